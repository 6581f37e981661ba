// View buttons, palette boxes and the library page's print button.
#include "buttons.h"

#include "graphics.h"
#include "printer.h"
#include "render.h"
#include "shapes.h"
#include "tracker.h"

namespace {

struct view_button {
  sh_rect r;
  void (*act)();
};

const view_button view_buttons[] = {
    {{589, 21, 614, 37}, zmin},
    {{614, 21, 639, 37}, zmout},
    {{539, 21, 564, 37}, tdydrw},
    {{564, 21, 589, 37}, drwgrd},
};

const view_button arrows[] = {
    {{539, 0, 564, 21}, movup},
    {{564, 0, 589, 21}, movdwn},
    {{589, 0, 614, 21}, movlft},
    {{614, 0, 639, 21}, movrgt},
};

template <size_t N>
int16_t take(const view_button (&table)[N], int16_t x, int16_t y, const int16_t* flags) {
  if (flags[1] != 0) return 0;
  for (const view_button& b : table)
    if (b.r.holds(x, y)) {
      b.act();
      return 1;
    }
  return 0;
}

void redraw() {
  clrdrw();
  drwall();
}

// Slot under a click inside one of its boxes, or -1. The boxes lie one dot
// inside the squares drawn for them.
int16_t box_slot(int16_t x, int16_t y, int16_t left0, int16_t left5, int16_t top0) {
  for (int16_t k = 0; k < 10; ++k) {
    int16_t left = k < 5 ? left0 : left5;
    int16_t top = static_cast<int16_t>(top0 + 50 * (k < 5 ? k : k - 5));
    if (sh_rect{left, top, static_cast<int16_t>(left + 8), static_cast<int16_t>(top + 8)}.holds(x, y))
      return k;
  }
  return -1;
}

// The symbol of the slot whose box holds the click, or null: no box holds
// it, or the slot is empty and the click is consumed (the next one read).
sy_symbol* box_symbol(int16_t* x, int16_t* y, int16_t* flags, int16_t left0, int16_t left5,
                      int16_t top0) {
  int16_t k = box_slot(*x, *y, left0, left5, top0);
  if (k < 0) return nullptr;
  sy_symbol* s = sh.pal[k].sym;
  if (s == nullptr) trkcur(x, y, flags);
  return s;
}

// One partition along an axis: up and left while the view stays inside the
// 12 partitions, down and right down to 0.
void scroll(int16_t& offset, int16_t step) {
  if (step > 0 ? offset + sh.n >= 12 : offset <= 0) return;
  offset = static_cast<int16_t>(offset + step);
  redraw();
}

}  // namespace

int16_t viwbtn(int16_t x, int16_t y, const int16_t* flags) { return take(view_buttons, x, y, flags); }
int16_t scrarw(int16_t x, int16_t y, const int16_t* flags) { return take(arrows, x, y, flags); }

bool sh_viewclk(int16_t x, int16_t y, const int16_t* flags) {
  return viwbtn(x, y, flags) != 0 || scrarw(x, y, flags) != 0;
}

void movup() { scroll(sh.oy, 1); }
void movdwn() { scroll(sh.oy, -1); }
void movlft() { scroll(sh.ox, 1); }
void movrgt() { scroll(sh.ox, -1); }

// The zoom buttons alternate between keeping the top left partition and
// moving it, so that zooming in and out again gives the view back.
void zmin() {
  if (sh.n > 1) {
    if (sh.parity == 0) {
      ++sh.ox, ++sh.oy;
      sh.parity = 1;
    } else {
      sh.parity = 0;
    }
    --sh.n;
    zomscl();
  }
  redraw();
}

void zmout() {
  if (sh.n >= 12) return;
  if (sh.parity == 0) {
    sh.parity = 1;
  } else {
    --sh.ox, --sh.oy;
    sh.parity = 0;
  }
  ++sh.n;
  zomscl();
  if (sh.ox < 0) sh.ox = 0;
  if (sh.oy < 0) sh.oy = 0;
  if (sh.ox + sh.n > 12) sh.ox = static_cast<int16_t>(12 - sh.n);
  if (sh.oy + sh.n > 12) sh.oy = static_cast<int16_t>(12 - sh.n);
  redraw();
}

void tdydrw() {
  rstscr();
  redraw();
}

void drwgrd() {
  g_wmode(1);
  g_area(0, 0, 536, 380);
  int32_t x0 = scrx(557), y0 = scry(20), x1 = scrx(1590), y1 = scry(1503);
  for (int32_t x = x0; x <= x1; x += 50)
    g_line(static_cast<int16_t>(x), static_cast<int16_t>(y0), static_cast<int16_t>(x),
           static_cast<int16_t>(y1), 1);
  for (int32_t y = y0; y <= y1; y += 50)
    g_line(static_cast<int16_t>(x0), static_cast<int16_t>(y), static_cast<int16_t>(x1),
           static_cast<int16_t>(y), 1);
  g_area(0, 0, 536, 380);
}

int16_t rotslt(int16_t* x, int16_t* y, int16_t* flags) {
  sy_symbol* s = box_symbol(x, y, flags, 580, 630, 78);
  if (s == nullptr) return 0;
  s->orientation = static_cast<int16_t>((s->orientation + (flags[0] == 1 ? 1 : 7)) % 8);
  drwpal();
  return 1;
}

int16_t polslt(int16_t* x, int16_t* y, int16_t* flags) {
  sy_symbol* s = box_symbol(x, y, flags, 540, 590, 38);
  if (s == nullptr) return 0;
  if (flags[0] != 1) return 0;
  s->polarity = s->polarity == 'p' ? 'n' : 'p';
  drwpal();
  return 1;
}

int16_t prtbtn(int16_t x, int16_t y, const int16_t* flags) {
  if (flags[0] == 1) return 0;
  if (!sh_rect{589, 335, 639, 351}.holds(x, y)) return 0;
  btnprt(2);
  g_area(0, 0, 639, 399);
  g_hcopy2(0, 7);
  btnprt(5);
  g_area(0, 0, 639, 399);
  return 1;
}
