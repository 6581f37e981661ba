/*
 * Runs a session from argument check to exit status. The table and screen are set up first, then
 * the file is read, everything is drawn and cmdlop takes over. Failures met on the way go through
 * wv_fatal, or through the handler in wv_main when memory runs out.
 */
#include "program.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "console.h"
#include "draw.h"
#include "graphics.h"
#include "modes.h"
#include "mouse.h"
#include "files.h"
#include "restore.h"
#include "rows.h"
#include "shapes.h"
#include "text.h"
#include "view.h"

namespace {

const tx_msg messages[] = {
    {"chkarg 1", "qorwave <i/o> <input pattern file/output pattern file>"},
    {"chkarg 2", "第１引き数が i または o になっていません．"},
    {"inppat", "入力パターンファイルが読めません．"},
    {"inpout", "出力パターンファイルが読めません．"},
    {"outpat", "入力パターンファイルに書き込めません．"},
};

// Runs before iniwav, so its messages need no screen restore. Only the first letter of the mode is
// tested.
void chkarg(int argc, char** argv)
{
  if (argc != 3) {
    errwav("chkarg 1");
    std::exit(1);
  }
  if (argv[1][0] != 'i' && argv[1][0] != 'o') {
    errwav("chkarg 2");
    std::exit(1);
  }
}

void iniwav()
{
  wv_v = wv_view();
  wv_clear();
  g_init();
  g_area(0, 0, 639, 399);
  g_cls(0);
  std::printf("%c[2J", 27);
  std::printf("%c[>5h", 27);
  std::printf("%c[>1h", 27);
  sy_init();
  ms_init();
}

// With "o" cmdlop runs once and nothing is written. With "i" each end click tries a save, and a
// failed one enters cmdlop again with the table intact.
int run(int argc, char** argv)
{
  chkarg(argc, argv);
  bool edit = argv[1][0] == 'i';
  iniwav();
  drwmnu();
  if (edit)
    inppat(argv[2]);
  else
    inpout(argv[2]);
  drwall();
  // A save that cannot be made leaves the session open for another try.
  do
    cmdlop();
  while (edit && !outpat(argv[2]));
  cn_endscr();
  return 0;
}

}  // namespace

void errwav(const char* key)
{
  tx_keymsg(stdout, messages, sizeof messages / sizeof messages[0], key);
}

void wv_fatal(const char* key)
{
  cn_endscr();
  errwav(key);
  std::exit(1);
}

bool rdword(std::string& word)
{
  char w[WV_WORD + 1];
  int n;
  do
    n = tx_answer(w, WV_WORD);
  while (n == 0);
  // word is assigned only after a real answer, so at the end of the input it keeps its old
  // content.
  if (n < 0)
    return false;
  word = w;
  return true;
}

int wv_main(int argc, char** argv)
{
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    cn_endscr();
    std::printf("メモリが足りません．(qorwave)\n");
    return 1;
  }
}
