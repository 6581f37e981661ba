// Dots and symbol units of the editing grid, and the editor state.
#include "glyph.h"

gl_editor gl_ed;

namespace {
constexpr int16_t origin_x = 369, origin_y = 191;
}

// C++ division truncates toward zero, as the grid's units need: dots 368-370
// are all unit 0.
int16_t symx(int16_t px) { return static_cast<int16_t>((px - origin_x) / 2); }
int16_t symy(int16_t py) { return static_cast<int16_t>((py - origin_y) / 2); }
int16_t pixx(int16_t u) { return static_cast<int16_t>(2 * u + origin_x); }
int16_t pixy(int16_t v) { return static_cast<int16_t>(2 * v + origin_y); }

bool gl_inside(const gl_click& c) { return c.x >= 0 && c.x <= 539 && c.y >= 0 && c.y <= 383; }
