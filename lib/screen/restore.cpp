/*
 * Restores both screens at exit; g_area comes first because g_cls clears only inside the area.
 */
#include "restore.h"

#include <cstdio>

#include "graphics.h"

void cn_endscr() {
  g_area(0, 0, 639, 399);
  g_cls(7);
  std::printf("%c[2J", 27);
  std::printf("%c[>5l", 27);
  std::printf("%c[>1l", 27);
}

void cn_endtxt() {
  std::printf("%c[>5l", 27);
  std::printf("%c[>1l", 27);
}
