// Reading the framebuffer back in tests of everything that draws.
#ifndef QOR_PLATFORM_TESTS_PROBE_H
#define QOR_PLATFORM_TESTS_PROBE_H

#include <cstdint>
#include <string>

#include "platform.h"

// How many dots of the rectangle (corners included) are not the background.
inline int32_t dots_set(int32_t x0 = 0, int32_t y0 = 0, int32_t x1 = PF_WIDTH - 1,
                        int32_t y1 = PF_HEIGHT - 1)
{
  int32_t n = 0;
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      n += pf_point(x, y) != 0;
  return n;
}

// The dots of a w x h rectangle of the screen, one digit a dot, '.' for 0.
inline std::string region(int32_t x0, int32_t y0, int32_t w, int32_t h)
{
  std::string s;
  for (int32_t y = y0; y < y0 + h; ++y) {
    for (int32_t x = x0; x < x0 + w; ++x) {
      int32_t c = pf_point(x, y);
      s += c ? static_cast<char>('0' + c) : '.';
    }
    s += '\n';
  }
  return s;
}

#endif
