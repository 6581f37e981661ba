// The pointer trackers: one loop that follows the mouse, with the feedback it
// draws passed in. Feedback is drawn and erased by exclusive-or, so nothing
// under it is ever redrawn.
#include "glyph.h"
#include "graphics.h"
#include "mouse.h"

namespace {

// Parts of a feedback, so that a crosshair redraws only the line that moved.
enum : int { vertical = 1, horizontal = 2, rest = 4, all = 7 };

struct feedback {
  void (*draw)(const feedback& f, int16_t x, int16_t y, int parts);
  bool hides_first;  // hides the pointer before the first drawing
  bool crosshair;    // its vertical and horizontal lines move on their own
  int16_t ax = 0, ay = 0, kind = 0;
};

int16_t at(int32_t v) { return static_cast<int16_t>(v); }

void crosshair(int16_t x, int16_t y, int parts) {
  if (parts & vertical) g_line(x, 1, x, 382, 5);
  if (parts & horizontal) g_line(1, y, 538, y, 5);
}

void draw_cursor(const feedback&, int16_t x, int16_t y, int parts) { crosshair(x, y, parts); }

void draw_box(const feedback& f, int16_t x, int16_t y, int) { g_box(f.ax, f.ay, x, y, 2); }

void draw_band(const feedback& f, int16_t x, int16_t y, int parts) {
  crosshair(x, y, parts);
  if (parts & rest) g_line(f.ax, f.ay, x, y, 2);
}

void draw_name(const feedback&, int16_t x, int16_t y, int) {
  g_box(at(x - 1), at(y - 1), at(x + 1), at(y + 1), 2);
  g_box(x, at(y - 8), at(x + 64), at(y + 8), 2);
  for (int16_t i = 1; i <= 3; ++i) g_line(at(x + 16 * i), at(y - 7), at(x + 16 * i), at(y + 7), 2);
}

// The terminal cursor of kind k: its label box, the divider between the
// label's cells and the body edge, laid out for the pin on the right; the
// other sides turn the offsets (dx, dy) by quarter turns.
void draw_terminal(const feedback& f, int16_t x, int16_t y, int) {
  static const int16_t turn[4][4] = {{1, 0, 0, 1}, {0, -1, -1, 0}, {-1, 0, 0, -1}, {0, 1, 1, 0}};
  const int16_t* m = turn[f.kind % 4];
  auto px = [&](int dx, int dy) { return at(x + m[0] * dx + m[1] * dy); };
  auto py = [&](int dx, int dy) { return at(y + m[2] * dx + m[3] * dy); };
  auto line = [&](int dx1, int dy1, int dx2, int dy2, int16_t c) {
    g_line(px(dx1, dy1), py(dx1, dy1), px(dx2, dy2), py(dx2, dy2), c);
  };
  g_line(x, at(y - 6), x, at(y + 6), 5);
  g_line(at(x - 6), y, at(x + 6), y, 5);
  g_box(px(-42, -8), py(-42, -8), px(-10, 8), py(-10, 8), 2);
  line(-26, -7, -26, 7, 2);
  line(-6, -20, -6, 20, 5);
}

bool tracked(int16_t x, int16_t y) { return x <= 538 && y <= 382; }

// An empty count, the time the pointer is given to move.
void pause() {
  volatile int32_t count = 0;
  while (count < 1000) count = count + 1;
}

void track(const feedback& f, gl_click& c) {
  g_area(1, 1, 538, 382);
  g_wmode(1);
  if (tracked(gl_ed.lx, gl_ed.ly)) {
    if (f.hides_first) ms_show(0);
    f.draw(f, gl_ed.lx, gl_ed.ly, all);
  } else {
    ms_show(1);
  }
  int16_t flags[2] = {0, 0};
  do {
    int16_t x, y;
    ms_get(&x, &y, flags);
    c = {x, y, flags[0], flags[1]};
    bool was_in = tracked(gl_ed.lx, gl_ed.ly), is_in = tracked(x, y);
    if (was_in && is_in) {
      if (x == gl_ed.lx && y == gl_ed.ly) {
        pause();
        continue;
      }
      int parts = all;
      if (f.crosshair && x == gl_ed.lx) parts = horizontal | rest;
      if (f.crosshair && y == gl_ed.ly) parts = vertical | rest;
      f.draw(f, gl_ed.lx, gl_ed.ly, parts);
      gl_ed.lx = x, gl_ed.ly = y;
      f.draw(f, x, y, parts);
    } else if (is_in) {
      ms_show(0);
      gl_ed.lx = x, gl_ed.ly = y;
      f.draw(f, x, y, all);
    } else if (was_in) {
      f.draw(f, gl_ed.lx, gl_ed.ly, all);
      gl_ed.lx = x, gl_ed.ly = y;
      ms_show(1);
    } else {
      gl_ed.lx = x, gl_ed.ly = y;
      pause();
    }
  } while (flags[0] == 0 && flags[1] == 0);
  // The release may come elsewhere; the press is what counts.
  do {
    int16_t x, y;
    ms_get(&x, &y, flags);
  } while (flags[0] != 0 || flags[1] != 0);
  if (tracked(gl_ed.lx, gl_ed.ly)) f.draw(f, gl_ed.lx, gl_ed.ly, all);
  else ms_show(0);
  g_wmode(0);
}

}  // namespace

void trkcur(gl_click& c) { track({draw_cursor, true, true}, c); }

void trkbox(int16_t ax, int16_t ay, gl_click& c) { track({draw_box, false, false, ax, ay}, c); }

void trklin(int16_t ax, int16_t ay, gl_click& c) { track({draw_band, false, true, ax, ay}, c); }

void trknam(gl_click& c) { track({draw_name, true, false}, c); }

void trkter(gl_click& c, int16_t k) { track({draw_terminal, true, false, 0, 0, k}, c); }
