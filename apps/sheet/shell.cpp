// Start-up, the command loop and the program.
#include "shell.h"

#include <cstdio>
#include <new>

#include "buttons.h"
#include "commands.h"
#include "sheetfile.h"
#include "graphics.h"
#include "lists.h"
#include "mouse.h"
#include "print.h"
#include "restore.h"
#include "shapes.h"
#include "tracker.h"

// The commands that a later build adds stand here with a null entry until
// they exist; a click on them is ignored.
const sh_command sh_commands[] = {
    {{539, 37, 639, 287}, "palette", putslt},
    {{539, 287, 589, 303}, "素子", selsym},
    {{539, 303, 589, 319}, "信号", edtlin},
    {{539, 319, 589, 335}, "削除", cmddel},
    {{539, 335, 589, 351}, "名前", cmdnam},
    {{539, 351, 589, 367}, "接続検", chkcon},
    {{589, 303, 639, 319}, "移動", movobj},
    {{589, 319, 639, 335}, "正負", cmdpol},
    {{589, 335, 639, 351}, "印刷", cmdprt},
    {{589, 351, 639, 367}, " A4印 ", prta4},
    {{589, 367, 639, 383}, " B4印 ", prtb4},
    {{539, 367, 589, 383}, "終了", nullptr},      // ends the loop
};
const int16_t sh_command_count = sizeof sh_commands / sizeof sh_commands[0];

const sh_command* fndcmd(int16_t x, int16_t y) { return fndcmd(sh_commands, sh_command_count, x, y); }

const sh_command* fndcmd(const sh_command* table, int16_t count, int16_t x, int16_t y) {
  for (int16_t i = 0; i < count; ++i)
    if (table[i].r.holds(x, y)) return &table[i];
  return nullptr;
}

int16_t inarea(int16_t x, int16_t y) { return 0 <= x && x <= 536 && 0 <= y && y <= 380; }

void sh_start() {
  sh_init();
  lt_init();
  ms_init();
  g_init();
  g_cls(0);
  std::printf("%c[2J", 27);
  std::printf("%c[>5h", 27);
  std::printf("%c[>1h", 27);
  sy_init();
  zomscl();
}

void cmdlop() { cmdlop(sh_commands, sh_command_count); }

void cmdlop(const sh_command* table, int16_t count) {
  int16_t x, y, flags[2];
  trkcur(&x, &y, flags);
  for (;;) {
    if (sh_viewclk(x, y, flags)) {
      trkcur(&x, &y, flags);
      continue;
    }
    const sh_command* c = fndcmd(table, count, x, y);
    if (c == &table[count - 1]) return;  // "終了"
    if (c == nullptr || c->run == nullptr) {
      trkcur(&x, &y, flags);
      continue;
    }
    c->run(&x, &y, flags);
  }
}

int sh_main(int argc, char** argv) {
  try {
    if (argc != 3) {
      cn_endscr();
      errdrw("main");
      return 1;
    }
    sh_start();
    drwmnu();
    inplib(argv[1]);
    drwpal();
    inpdrw(argv[2]);
    drwnam(5);
    drwall();
    // A save that cannot be made leaves the session open for another try.
    do
      cmdlop();
    while (!outdrw(argv[2]));
    cn_endscr();
    return 0;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}
