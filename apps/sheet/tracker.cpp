// One tracker loop for all six trackers; what differs is the feedback drawn
// beside the crosshair, passed in as a function of the cursor position.
#include "tracker.h"

#include <algorithm>
#include <vector>

#include "graphics.h"
#include "mouse.h"
#include "render.h"
#include "shapes.h"
#include "symdraw.h"

namespace {

constexpr int16_t cross_colour = 5;
constexpr int16_t band_colour = 2;

struct feedback {
  void (*draw)(int16_t x, int16_t y, const void* what);  // null: crosshair only
  const void* what;
};

bool inside(int16_t x, int16_t y) { return x < 536 && y < 380; }

void vertical(int16_t x) { g_line(x, 1, x, 379, cross_colour); }
void horizontal(int16_t y) { g_line(1, y, 535, y, cross_colour); }

void extra(const feedback& f, int16_t x, int16_t y) {
  if (f.draw != nullptr) f.draw(x, y, f.what);
}

void whole(const feedback& f, int16_t x, int16_t y) {
  vertical(x);
  horizontal(y);
  extra(f, x, y);
}

// The idle count of a poll that found the pointer where it was.
void idle() {
  volatile int16_t count = 0;
  while (count <= 1000) count = static_cast<int16_t>(count + 1);
}

void track(int16_t* ox, int16_t* oy, int16_t* flags, const feedback& f, bool hide_first) {
  int16_t& cx = sh.cx;
  int16_t& cy = sh.cy;
  g_area(1, 1, 535, 379);
  g_wmode(1);
  if (inside(cx, cy)) {
    if (hide_first) ms_show(0);
    whole(f, cx, cy);
  } else {
    ms_show(1);
  }
  int16_t x, y, fl[2];
  for (;;) {
    int16_t pressed = ms_get(&x, &y, fl);
    *ox = x, *oy = y, flags[0] = fl[0], flags[1] = fl[1];
    bool was = inside(cx, cy), is = inside(x, y);
    if (was && is) {
      if (x == cx && y == cy) {
        idle();
      } else if (x == cx) {
        horizontal(cy);
        extra(f, cx, cy);
        cy = y;
        horizontal(cy);
        extra(f, cx, cy);
      } else if (y == cy) {
        vertical(cx);
        extra(f, cx, cy);
        cx = x;
        vertical(cx);
        extra(f, cx, cy);
      } else {
        whole(f, cx, cy);
        cx = x, cy = y;
        whole(f, cx, cy);
      }
    } else if (is) {
      ms_show(0);
      cx = x, cy = y;
      whole(f, cx, cy);
    } else if (was) {
      whole(f, cx, cy);
      cx = x, cy = y;
      ms_show(1);
    } else {
      cx = x, cy = y;
      idle();
    }
    if (pressed != 0) break;
  }
  int16_t rx, ry, rf[2];
  while (ms_get(&rx, &ry, rf) != 0) {
  }
  if (inside(cx, cy)) whole(f, cx, cy);
  else ms_show(0);
  g_wmode(0);
}

void preview(int16_t x, int16_t y, const void* what) {
  drwpre(x, y, *static_cast<const int16_t*>(what));
}

struct anchor {
  int16_t x, y;
};

void band(int16_t x, int16_t y, const void* what) {
  const anchor* a = static_cast<const anchor*>(what);
  g_line(a->x, a->y, x, y, band_colour);
}

void show_con(int16_t x, int16_t y, const void* what) {
  shwcon(x, y, static_cast<con*>(const_cast<void*>(what)));
}
void show_ele(int16_t x, int16_t y, const void* what) {
  shwele(x, y, static_cast<ele*>(const_cast<void*>(what)));
}
void show_lin(int16_t x, int16_t y, const void* what) {
  shwlin(x, y, static_cast<lin*>(const_cast<void*>(what)));
}

void drag(int16_t* x, int16_t* y, int16_t* flags, const feedback& f) {
  sh.cx = *x;
  sh.cy = *y;
  track(x, y, flags, f, true);
}

}  // namespace

void trkcur(int16_t* x, int16_t* y, int16_t* flags) {
  track(x, y, flags, {nullptr, nullptr}, true);
}

void trkele(int16_t* x, int16_t* y, int16_t* flags, int16_t slot) {
  track(x, y, flags, {preview, &slot}, true);
}

// The tracker before the rubber band has always left the driver's cursor
// hidden, so this one does not hide it again.
void trklin(int16_t ax, int16_t ay, int16_t* x, int16_t* y, int16_t* flags) {
  anchor a{ax, ay};
  track(x, y, flags, {band, &a}, false);
}

void drgcon(int16_t* x, int16_t* y, int16_t* flags, con* j) { drag(x, y, flags, {show_con, j}); }
void drgele(int16_t* x, int16_t* y, int16_t* flags, ele* e) { drag(x, y, flags, {show_ele, e}); }
void drglin(int16_t* x, int16_t* y, int16_t* flags, lin* w) { drag(x, y, flags, {show_lin, w}); }

void drwgid(int16_t px, int16_t py, int16_t x, int16_t y) {
  int32_t a = px - x, b = py - y;
  if (a == 0 || b == 0) return;
  enum { right, bottom, left, top } edge;
  if (a > 0 && b > 0) edge = b <= 2 * a ? right : bottom;
  else if (a < 0 && b > 0) edge = b >= -2 * a ? bottom : left;
  else if (a < 0) edge = -b <= -2 * a ? left : top;
  else edge = -b >= 2 * a ? top : right;
  switch (edge) {
    case right: g_line(px, py, 535, py, cross_colour); break;
    case bottom: g_line(px, py, px, 379, cross_colour); break;
    case left: g_line(px, py, 1, py, cross_colour); break;
    case top: g_line(px, py, px, 1, cross_colour); break;
  }
}

void drwpre(int16_t x, int16_t y, int16_t slot) {
  const sy_symbol* s = sh.pal[slot].sym;
  if (s == nullptr) return;
  zomscl();
  sy_color = band_colour;
  sy_draw(s, 'x', x, y, s->orientation, s->polarity);
  for (const sy_pin* p = s->pins; p != nullptr; p = p->next)
    drwgid(terscx(x, y, p->x, p->y, s->orientation), terscy(x, y, p->x, p->y, s->orientation), x, y);
}

// A drag image must be drawn from the final positions only: a wire bound
// twice to the moving records (both ends on one junction, or on two
// terminals of one element) is drawn once, after all its ends have moved, so
// that the same call at the same point erases exactly what it drew.
namespace {

void add_once(std::vector<lin*>& wires, lin* w) {
  if (std::find(wires.begin(), wires.end(), w) == wires.end()) wires.push_back(w);
}

void draw_wires(const std::vector<lin*>& wires) {
  for (const lin* w : wires) drwlin(w, band_colour);
}

}  // namespace

void shwcon(int16_t sx, int16_t sy, con* j) {
  j->x = drwx(sx);
  j->y = drwy(sy);
  std::vector<lin*> wires;
  for (lin* w = j->ends1; w != nullptr; w = w->next1) {
    w->x1 = j->x, w->y1 = j->y;
    add_once(wires, w);
  }
  for (lin* w = j->ends2; w != nullptr; w = w->next2) {
    w->x2 = j->x, w->y2 = j->y;
    add_once(wires, w);
  }
  drwcon(j, band_colour);
  draw_wires(wires);
}

void shwele(int16_t sx, int16_t sy, ele* e) {
  int16_t X = drwx(sx), Y = drwy(sy);
  int16_t dx = static_cast<int16_t>(X - e->x), dy = static_cast<int16_t>(Y - e->y);
  e->x = X, e->y = Y;
  std::vector<lin*> wires;
  for (ter* t = e->ters; t != nullptr; t = t->nxtele) {
    t->x = static_cast<int16_t>(t->x + dx);
    t->y = static_cast<int16_t>(t->y + dy);
    lin* w = t->wire;
    if (w == nullptr) continue;
    // The end is told by its binding: by position, an end that an earlier
    // terminal moved could land on this terminal's old point.
    if (w->ter1 == t) w->x1 = t->x, w->y1 = t->y;
    else w->x2 = t->x, w->y2 = t->y;
    add_once(wires, w);
  }
  drwele(e, ' ', band_colour);
  for (const ter* t = e->ters; t != nullptr; t = t->nxtele) drwgid(scrx(t->x), scry(t->y), sx, sy);
  draw_wires(wires);
}

namespace {

void shift_ends(con* j, const lin* w, int16_t dx, int16_t dy, std::vector<lin*>& wires) {
  for (lin* o = j->ends1; o != nullptr; o = o->next1) {
    if (o == w) continue;
    o->x1 = static_cast<int16_t>(o->x1 + dx);
    o->y1 = static_cast<int16_t>(o->y1 + dy);
    add_once(wires, o);
  }
  for (lin* o = j->ends2; o != nullptr; o = o->next2) {
    if (o == w) continue;
    o->x2 = static_cast<int16_t>(o->x2 + dx);
    o->y2 = static_cast<int16_t>(o->y2 + dy);
    add_once(wires, o);
  }
}

}  // namespace

// A wire whose two ends share one junction moves that junction once.
void shwlin(int16_t sx, int16_t sy, lin* w) {
  int16_t mx = static_cast<int16_t>((w->x1 + w->x2) / 2), my = static_cast<int16_t>((w->y1 + w->y2) / 2);
  int16_t dx = static_cast<int16_t>(drwx(sx) - mx), dy = static_cast<int16_t>(drwy(sy) - my);
  w->x1 = static_cast<int16_t>(w->x1 + dx), w->y1 = static_cast<int16_t>(w->y1 + dy);
  w->x2 = static_cast<int16_t>(w->x2 + dx), w->y2 = static_cast<int16_t>(w->y2 + dy);
  con* ends[2] = {w->con1, w->con2 == w->con1 ? nullptr : w->con2};
  std::vector<lin*> wires;
  for (con* j : ends) {
    if (j == nullptr) continue;
    j->x = static_cast<int16_t>(j->x + dx);
    j->y = static_cast<int16_t>(j->y + dy);
    shift_ends(j, w, dx, dy, wires);
  }
  drwlin(w, band_colour);
  for (const con* j : ends)
    if (j != nullptr) drwcon(j, band_colour);
  draw_wires(wires);
}
