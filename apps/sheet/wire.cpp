// The wire command: a start point, an end point, and the wire made by the
// next click, which may start the next wire at once.
#include "buttons.h"
#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "render.h"
#include "shell.h"
#include "tracker.h"

namespace {

const int16_t mark_colour = 2;

struct wire_point {
  int16_t x = 0, y = 0;    // drawing position
  int16_t sx = 0, sy = 0;  // where its mark stands
  bool record = false;     // a terminal or junction (square), else a free point (cross)
};

// The point a click means, or false when it falls on a terminal that holds a
// wire already.
bool take_point(int16_t cx, int16_t cy, wire_point& p)
{
  int16_t X = drwx(cx), Y = drwy(cy);
  ter* t;
  con* c;
  nrstrc(X, Y, t, c);
  if (t != nullptr && t->wire != nullptr) {
    errdrw("edtlin");
    return false;
  }
  if (t != nullptr || c != nullptr) {
    p.x = t != nullptr ? t->x : c->x;
    p.y = t != nullptr ? t->y : c->y;
    p.sx = scrx(p.x);
    p.sy = scry(p.y);
    p.record = true;
  } else {
    p.x = X;
    p.y = Y;
    p.sx = cx;
    p.sy = cy;
    p.record = false;
  }
  return true;
}

void square(const wire_point& p, int16_t colour)
{
  g_box(static_cast<int16_t>(p.sx - 4), static_cast<int16_t>(p.sy - 4),
        static_cast<int16_t>(p.sx + 4), static_cast<int16_t>(p.sy + 4), colour);
}

void cross(const wire_point& p, int16_t colour)
{
  g_line(static_cast<int16_t>(p.sx - 4), static_cast<int16_t>(p.sy - 4),
         static_cast<int16_t>(p.sx + 4), static_cast<int16_t>(p.sy + 4), colour);
  g_line(static_cast<int16_t>(p.sx - 4), static_cast<int16_t>(p.sy + 4),
         static_cast<int16_t>(p.sx + 4), static_cast<int16_t>(p.sy - 4), colour);
}

void mark(const wire_point& p)
{
  if (p.record)
    square(p, mark_colour);
  else
    cross(p, mark_colour);
}

void unmark(const wire_point& p)
{
  cross(p, 0);
  square(p, 0);
}

void band(const wire_point& a, const wire_point& b, int16_t colour)
{
  g_line(a.sx, a.sy, b.sx, b.sy, colour);
}

void make_wire(const wire_point& a, const wire_point& b)
{
  unmark(a);
  unmark(b);
  lin* w = newlin(a.x, a.y, b.x, b.y);
  drwlin(w, 7);
  drwnbr(w, 7);
}

}  // namespace

void edtlin(int16_t* x, int16_t* y, int16_t* flags)
{
  enum { no_start, start_taken, end_taken, done } state = no_start;
  wire_point start, end;
  btnlin(2);
  while (state != done) {
    switch (state) {
    case no_start:
      trkcur(x, y, flags);
      if (sh_viewclk(*x, *y, flags))
        break;
      if (inarea(*x, *y) == 0) {
        state = done;
        break;
      }
      if (flags[1] != 0 || !take_point(*x, *y, start))
        break;
      mark(start);
      state = start_taken;
      break;
    case start_taken:
      trklin(start.sx, start.sy, x, y, flags);
      if (*x == start.sx && *y == start.sy)
        break;
      if (sh_viewclk(*x, *y, flags))
        break;
      if (inarea(*x, *y) == 0) {
        unmark(start);
        state = done;
        break;
      }
      if (flags[1] != 0) {
        unmark(start);
        state = no_start;
        break;
      }
      if (!take_point(*x, *y, end))
        break;
      if (end.record && end.sx == start.sx && end.sy == start.sy)
        break;
      mark(end);
      band(start, end, mark_colour);
      state = end_taken;
      break;
    case end_taken:
      trkcur(x, y, flags);
      if (sh_viewclk(*x, *y, flags)) {
        band(start, end, mark_colour);
        break;
      }
      if (inarea(*x, *y) == 0) {
        make_wire(start, end);
        state = done;
        break;
      }
      if (flags[1] != 0) {
        unmark(end);
        band(start, end, 0);
        state = start_taken;
        break;
      }
      make_wire(start, end);
      // The click that made the wire starts the next one.
      if (take_point(*x, *y, start)) {
        mark(start);
        state = start_taken;
      } else {
        state = no_start;
      }
      break;
    case done:
      break;
    }
  }
  btnlin(5);
}
