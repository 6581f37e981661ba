// qorstamp: appends one line to a run log, "MM DD hh mm ss word1 word2".
//
// The clock is read once, so that the date and the time of a line always
// belong to the same second. The run succeeds only when the whole line
// reached the log and the log closed.
#include <cerrno>
#include <cstdio>
#include <cstring>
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
  errno = 0;
  outstp(log, local, argv[2], argv[3]);
  if (int err = tx_closeout(log)) {
    tx_err("%s: cannot write the log file: %s\n", argv[1], std::strerror(err));
    return 1;
  }
  return 0;
}
