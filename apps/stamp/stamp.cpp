// qorstamp: appends one line to a run log, "MM DD hh mm ss word1 word2".
//
// The clock is read once, so that the date and the time of a line always
// belong to the same second. The exit status is the result of closing the log.
#include <cstdio>
#include <ctime>

#include "stampline.h"
#include "text.h"

int main(int argc, char** argv)
{
  if (argc != 4) {
    tx_err("usage: qorstamp <log file> <word> <word>\n");
    return 1;
  }
  FILE* log = tx_open(argv[1], "a");
  if (log == nullptr) {
    tx_err("%s: cannot open the log file\n", argv[1]);
    return 1;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  outstp(log, local, argv[2], argv[3]);
  return tx_close(log) == 0 ? 0 : 1;
}
