/*
 * Opens the named file, passes the stream to the pattern or trace reader and closes it before
 * judging the result, since wv_fatal does not return.
 */
#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console.h"

#include "patfile.h"
#include "program.h"
#include "text.h"

void inppat(const char* path)
{
  FILE* fp;
  int16_t opened = oppat(path, &fp);
  if (opened == 0)
    return;
  // At -1 oppat has left fp null, so rdpat and tx_close are both skipped and the call ends in
  // wv_fatal.
  bool ok = opened > 0 && rdpat(fp);
  if (opened > 0)
    tx_close(fp);
  if (!ok)
    wv_fatal("inppat");
}

void inpout(const char* path)
{
  FILE* fp = tx_open(path, "r");
  if (!fp)
    wv_fatal("inpout");
  bool ok = rdout(fp);
  tx_close(fp);
  if (!ok)
    wv_fatal("inpout");
}

bool outpat(const char* path)
{
  if (svpat(path))
    return true;
  // The message and the system's reason on the text screen; the editing
  // goes on.
  int reason = errno;
  cn_cls();
  cn_locate(1, 24);
  errwav("outpat");
  std::printf("%s", std::strerror(reason));
  std::fflush(stdout);
  return false;
}
