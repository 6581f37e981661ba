#include "files.h"

#include <cstdio>

#include "patfile.h"
#include "program.h"
#include "text.h"

void inppat(const char* path)
{
  FILE* fp;
  int16_t opened = oppat(path, &fp);
  if (opened == 0)
    return;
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

void outpat(const char* path)
{
  if (!svpat(path))
    wv_fatal("outpat");
}
