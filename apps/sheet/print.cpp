// The A4 and B4 prints: bands drawn on the screen region by region, read back
// dot by dot and sent as 24-dot graphics lines.
#include "print.h"

#include "graphics.h"
#include "printer.h"
#include "render.h"
#include "sheet.h"
#include "tracker.h"

namespace {

constexpr int16_t ESC = 27, CR = 13, LF = 10, FF = 12;
constexpr int16_t columns = 535;  // screen columns 1-535 of each region
constexpr int16_t bands[] = {0, 3, 6, 9};

struct region {
  int16_t ox, colour;
};
constexpr region a4_regions[] = {{3, 1}, {6, 2}};
constexpr region b4_regions[] = {{1, 1}, {4, 2}, {7, 4}};

// A dot test: does the screen dot print in the region of this colour?
using dot_test = bool (*)(int16_t index, int16_t colour);
bool a4_dot(int16_t index, int16_t colour) { return (index & colour) != 0; }
bool b4_dot(int16_t index, int16_t colour) { return index == colour; }

// Rows y + first to y + first + count - 1 as bits 0 upwards.
int16_t column_byte(dot_test prints, int16_t x, int32_t y, int16_t first, int16_t count,
                    int16_t colour) {
  int16_t b = 0;
  for (int16_t k = 0; k < count; ++k)
    if (prints(g_point(x, static_cast<int16_t>(y + first + k)), colour)) b |= static_cast<int16_t>(1 << k);
  return b;
}

void crlf() {
  g_putcprn(CR);
  g_putcprn(LF);
}

void graphics_line(const char* count) {
  g_putcprn(ESC);
  g_putsprn("J");
  g_putsprn(count);
}

struct saved_view {
  int16_t n, ox, oy;
};
saved_view save_view() { return {sh.n, sh.ox, sh.oy}; }
void restore_view(const saved_view& v) {
  sh.n = v.n, sh.ox = v.ox, sh.oy = v.oy;
  zomscl();
}

// Draws the regions of one band, in order, on a cleared drawing area. The
// frame rows and columns are cleared too: the bands read rows 0 and 380,
// where an earlier band's dots would otherwise print again.
template <size_t N>
void draw_band(const region (&regions)[N], int16_t oy) {
  g_area(0, 0, 536, 380);
  g_cls(0);
  sh.n = 3;
  sh.oy = oy;
  for (const region& r : regions) {
    sh.ox = r.ox;
    drwclr(r.colour);
  }
}

void whole_screen_cleared() {
  g_area(0, 0, 639, 399);
  g_cls(0);
}

}  // namespace

int16_t a4byt1(int16_t x, int16_t y, int16_t c) { return column_byte(a4_dot, x, y, 0, 8, c); }
int16_t a4byt2(int16_t x, int16_t y, int16_t c) { return column_byte(a4_dot, x, y, 8, 8, c); }
int16_t a4byt3(int16_t x, int16_t y, int16_t c) { return column_byte(a4_dot, x, y, 16, 4, c); }
int16_t b4byt1(int16_t x, int16_t y, int16_t c) { return column_byte(b4_dot, x, y, 0, 8, c); }
int16_t b4byt2(int16_t x, int16_t y, int16_t c) { return column_byte(b4_dot, x, y, 8, 8, c); }
int16_t b4byt3(int16_t x, int16_t y, int16_t c) { return column_byte(b4_dot, x, y, 16, 5, c); }

void stra4(int16_t y, int16_t c) {
  for (int16_t x = 1; x <= columns; ++x) {
    g_putcprn(a4byt1(x, y, c));
    g_putcprn(a4byt2(x, y, c));
    g_putcprn(a4byt3(x, y, c));
  }
}

void strb4(int16_t y, int16_t c) {
  graphics_line("0535");
  for (int16_t x = 1; x <= columns; ++x) {
    g_putcprn(b4byt1(x, y, c));
    g_putcprn(b4byt2(x, y, c));
    g_putcprn(b4byt3(x, y, c));
  }
}

void bnda4(int16_t oy) {
  draw_band(a4_regions, oy);
  for (int16_t y = 1; y <= 379; y = static_cast<int16_t>(y + 20)) {
    graphics_line("1070");  // both regions in one block
    for (const region& r : a4_regions) stra4(y, r.colour);
    crlf();
  }
}

void bndb4(int16_t oy) {
  draw_band(b4_regions, oy);
  for (int16_t y = 0; y <= 360; y = static_cast<int16_t>(y + 20)) {
    for (const region& r : b4_regions) strb4(y, r.colour);
    crlf();
  }
}

void outa4() {
  const saved_view v = save_view();
  g_putcprn(ESC);
  g_putsprn("L006");
  g_putcprn(ESC);
  g_putsprn("B");
  for (int i = 0; i < 5; ++i) crlf();
  for (int16_t oy : bands) bnda4(oy);
  g_putcprn(FF);
  g_putcprn(ESC);
  g_putsprn("L000");
  g_putcprn(ESC);
  g_putsprn("A");
  g_endprn();
  restore_view(v);
}

void outb4() {
  const saved_view v = save_view();
  g_putcprn(ESC);
  g_putsprn("B");
  crlf();
  for (int16_t oy : bands) bndb4(oy);
  g_putcprn(ESC);
  g_putsprn("A");
  crlf();
  crlf();
  g_endprn();
  restore_view(v);
  clrdrw();
  drwall();
}

// The whole screen goes for the print and is rebuilt after it, all but the
// name box.
void prta4(int16_t* x, int16_t* y, int16_t* flags) {
  whole_screen_cleared();
  outa4();
  whole_screen_cleared();
  drwmnu();
  btna4(2);
  drwpal();
  drwall();
  btna4(5);
  trkcur(x, y, flags);
}

// The menu and the palette stay on the screen during the print, the B4
// button shown active.
void prtb4(int16_t* x, int16_t* y, int16_t* flags) {
  drwmnu();
  btnb4(2);
  drwpal();
  outb4();
  drwmnu();
  drwpal();
  clrdrw();
  drwall();
  trkcur(x, y, flags);
}
