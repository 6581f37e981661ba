// Hit tests on the symbol and the deletion they serve. A symbol file may hold
// any 16-bit coordinate, so distances are computed in 64 bits, and the square
// of a cross product, which needs 67, in 128.
#include <cstring>

#include "glyph.h"

namespace {

bool near(int64_t x, int64_t y, int64_t px, int64_t py, int64_t r) {
  return (x - px) * (x - px) + (y - py) * (y - py) <= r * r;
}

bool on_segment(const sy_segment& s, int64_t x, int64_t y, int64_t r) {
  int64_t x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
  // Beyond an end (a segment of length 0 always takes the first test), the
  // distance to that end; else the distance to the line.
  if ((x2 - x1) * (x1 - x) + (y2 - y1) * (y1 - y) >= 0) return near(x, y, x1, y1, r);
  if ((y2 - y1) * (y2 - y) + (x2 - x1) * (x2 - x) <= 0) return near(x, y, x2, y2, r);
  int64_t len2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  __int128 cross = (y2 - y1) * (x - x1) + (x2 - x1) * (y1 - y);
  __int128 d = cross * cross / len2;
  return d <= static_cast<__int128>(r) * r;
}

}  // namespace

sy_text* fndtxt(int16_t x, int16_t y, int16_t r) {
  for (sy_text* t = gl_ed.symbol->positive->texts; t != nullptr; t = t->next)
    if (near(x, y, t->x, t->y, r)) return t;
  return nullptr;
}

sy_pin* fndpin(int16_t x, int16_t y, int16_t r) {
  for (sy_pin* p = gl_ed.symbol->pins; p != nullptr; p = p->next)
    if (near(x, y, p->x, p->y, r)) return p;
  return nullptr;
}

sy_segment* fndseg(int16_t x, int16_t y, int16_t r) {
  for (sy_segment* s = gl_ed.symbol->positive->segs; s != nullptr; s = s->next)
    if (on_segment(*s, x, y, r)) return s;
  return nullptr;
}

// Texts are searched before pins, and a partner goes only when the names are
// the same bytes.
bool delat(int16_t u, int16_t w) {
  sy_symbol* sym = gl_ed.symbol;
  if (sy_text* t = fndtxt(u, w, 4)) {
    sy_pin* p = fndpin(t->x, t->y, 4);
    if (p != nullptr && std::strcmp(p->name, t->text) == 0) sy_delpin(sym, p);
    sy_deltext(&sym->positive->texts, t);
    return true;
  }
  if (sy_pin* p = fndpin(u, w, 2)) {
    sy_text* t = fndtxt(p->x, p->y, 4);
    if (t != nullptr && std::strcmp(t->text, p->name) == 0) sy_deltext(&sym->positive->texts, t);
    sy_delpin(sym, p);
    return true;
  }
  if (sy_segment* s = fndseg(u, w, 2)) {
    sy_delseg(sym->positive, s);
    return true;
  }
  return false;
}
