// What the editor's screen tests share: a fresh screen with the fonts and a
// mouse script, symbols built from their text, and the framebuffer read back.
#ifndef QOR_SHEET_TESTS_SCREEN_KIT_H
#define QOR_SHEET_TESTS_SCREEN_KIT_H

#include <cstdlib>
#include <string>

#include "fixture.h"
#include "graphics.h"
#include "lists.h"
#include "mouse.h"
#include "platform.h"
#include "shapes.h"
#include "sheet.h"
#include "testkit.h"
#include "text.h"

// A box 30 x 20 from the origin with pins a (-10, 5), b (-10, 15) and y (40, 10),
// a shown function text and an element-name place above it.
inline const char* const and2_text =
    "(_and2 ((l 0 0 30 0 30 20 0 20 0 0) (l -10 5 0 5) (l -10 15 0 15) (l 30 10 40 10)"
    " (s ? y e 0 -4 r 0) (s & y f 8 12 r 0)) () ((a -10 5 p) (b -10 15 p) (y 40 10 p)))";
inline const char* const out_text =
    "(_out ((l 0 5 -5 0 0 -5 20 -5 20 5 0 5) (l -10 0 -5 0) (s ? y e 0 -8 r 0)) ()"
    " ((p -10 0 p)))";

// A cleared screen and the start state of the editor; the mouse reads the
// script (one command a line) when one is given.
inline void fresh_screen(const std::string& script = "")
{
  pf_reset();
  const char* dir = std::getenv("QOR_FONT_DIR");
  std::string fonts = std::string(dir != nullptr ? dir : ".") + "/*.hex";
  setenv("FONT", fonts.c_str(), 1);
  if (!script.empty()) {
    std::string path = testing::TempDir() + "mouse.script";
    spit(path, script);
    setenv("QOR_MOUSE_SCRIPT", path.c_str(), 1);
    ms_init();
  }
  lt_init();
  g_init();
  sy_init();
  sh_init();
  g_area(0, 0, 639, 399);
  g_cls(0);
}

// Puts a symbol into library entry i and palette slot i.
inline sy_symbol* library_symbol(int16_t i, const std::string& text)
{
  sy_symbol* s = put_symbol(i, text);
  if (i < SH_SLOTS) sh.pal[i].sym = s;
  return s;
}

inline int32_t lit(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  int32_t n = 0;
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) n += pf_point(x, y) != 0;
  return n;
}

#endif
