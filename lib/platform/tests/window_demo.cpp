// A small editor for the window tests, built on the screen layer as the
// suite's editors are: a drawing area where each left click leaves a box and
// shows the count on line 1 of the text screen, a name button that prompts on
// line 25 and reads the answer with tx_line, an end button that writes
// "name\nclicks\n" to the file named on the command line.
#include <cstdio>
#include <cstring>

#include "console.h"
#include "graphics.h"
#include "mouse.h"
#include "restore.h"
#include "text.h"

namespace {

struct click {
  int16_t x, y, left;
};

// Waits for a press, then for its release.
click next_click() {
  int16_t x, y, f[2];
  while (ms_get(&x, &y, f) == 0) {
  }
  click c{x, y, f[0]};
  while (ms_get(&x, &y, f) != 0) {
  }
  return c;
}

bool inside(const click& c, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return c.x >= x1 && c.x <= x2 && c.y >= y1 && c.y <= y2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    cn_endscr();
    tx_err("usage: window_demo FILE\n");
    return 1;
  }
  ms_init();
  g_init();
  g_cls(0);
  std::printf("%c[2J%c[>5h%c[>1h", 27, 27, 27);
  g_box(0, 0, 539, 399, 7);
  g_box(540, 0, 639, 39, 7);
  g_ktext(574, 12, "名前", 7);
  g_box(540, 360, 639, 399, 7);
  g_ktext(574, 372, "終了", 7);
  ms_show(1);
  char name[20] = "?";
  int clicks = 0;
  for (;;) {
    click c = next_click();
    if (inside(c, 540, 360, 639, 399)) break;
    if (inside(c, 540, 0, 639, 39)) {
      cn_curon();
      cn_locate(1, 25);
      std::printf("名前＝");
      char answer[20];
      if (tx_line(stdin, answer, 19) > 0) std::strcpy(name, answer);
      cn_cls();
      cn_curoff();
      continue;
    }
    if (inside(c, 1, 1, 538, 398) && c.left) {
      ++clicks;
      g_boxf(c.x - 3, c.y - 3, c.x + 3, c.y + 3, static_cast<int16_t>(2 + clicks % 5));
      cn_locate(1, 1);
      std::printf("clicks %d", clicks);
    }
  }
  FILE* fp = std::fopen(argv[1], "w");
  bool ok = fp && std::fprintf(fp, "%s\n%d\n", name, clicks) > 0;
  if (fp && std::fclose(fp) != 0) ok = false;
  cn_endscr();
  if (!ok) {
    tx_err("window_demo: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
