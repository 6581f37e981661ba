// Nearest-record searches over the 3 x 3 cells around a point.
#include "pick.h"

#include <algorithm>

namespace {

int64_t square(int64_t v)
{
  return v * v;
}

// Visits the wires of the search area in search order, keeping the first
// strictly nearest.
template <class T, class Dist>
T* nearest(int16_t x, int16_t y, T* par::*head, Dist dist, int64_t& best)
{
  int16_t c, r;
  sh_cell(x, y, c, r);
  best = PK_FAR;
  T* found = nullptr;
  for (int i = std::max(c - 1, 0); i <= std::min(c + 1, SH_COLS - 1); i++) {
    for (int j = std::max(r - 1, 0); j <= std::min(r + 1, SH_ROWS - 1); j++) {
      for (T* p = sh.grid[i][j].*head; p != nullptr; p = p->next) {
        int64_t d = dist(p);
        if (d < best) {
          best = d;
          found = p;
        }
      }
    }
  }
  return found;
}

// The least squared distance from v to a position of cell k along one axis;
// the edge cells also hold the positions clamped into them.
int64_t axis_gap(int64_t v, int k, int size, int last)
{
  int64_t lo = k == 0 ? INT64_MIN : int64_t{k} * size;
  int64_t hi = k == last ? INT64_MAX : int64_t{k} * size + size - 1;
  int64_t gap = v < lo ? lo - v : (v > hi ? v - hi : 0);
  return gap * gap;
}

// The same result for records filed at their own position, found faster: the
// point's own cell first, then the others unless no record of theirs can be
// nearer (or as near and earlier in search order) than the one found.
template <class T>
T* nearest_point(int16_t x, int16_t y, T* par::*head, int64_t& best)
{
  int16_t c, r;
  sh_cell(x, y, c, r);
  best = PK_FAR;
  T* found = nullptr;
  int found_order = 0;
  auto visit = [&](int i, int j) {
    int order = i * SH_ROWS + j;
    int64_t gap = axis_gap(x, i, SH_PARW, SH_COLS - 1) + axis_gap(y, j, SH_PARH, SH_ROWS - 1);
    if (gap > best || (gap == best && order > found_order))
      return;
    for (T* p = sh.grid[i][j].*head; p != nullptr; p = p->next) {
      int64_t d = square(int64_t{p->x} - x) + square(int64_t{p->y} - y);
      if (d < best || (d == best && found != nullptr && order < found_order)) {
        best = d;
        found = p;
        found_order = order;
      }
    }
  };
  visit(c, r);
  for (int i = std::max(c - 1, 0); i <= std::min(c + 1, SH_COLS - 1); i++)
    for (int j = std::max(r - 1, 0); j <= std::min(r + 1, SH_ROWS - 1); j++)
      if (i != c || j != r)
        visit(i, j);
  return found;
}


// Squared distance from P to segment AB as the design approximates it.
int64_t segment_dist(const lin* w, int64_t px, int64_t py)
{
  int64_t x1 = w->x1, y1 = w->y1, x2 = w->x2, y2 = w->y2;
  if ((x2 - x1) * (x1 - px) + (y2 - y1) * (y1 - py) >= 0)
    return square(px - x1) + square(py - y1);
  if ((x2 - x1) * (x2 - px) + (y2 - y1) * (y2 - py) <= 0)
    return square(px - x2) + square(py - y2);
  int64_t cross = (y2 - y1) * (px - x1) + (x1 - x2) * (py - y1);
  int64_t len2 = square(x2 - x1) + square(y2 - y1);
  const int64_t exact_cross = cross, exact_len2 = len2;
  while (cross >= 10000 || cross <= -10000) {
    cross /= 16;
    len2 /= 256;
  }
  // Far from a short wire (never inside the drawing space) the scaled length
  // reaches 0: measure exactly instead.
  if (len2 == 0)
    return static_cast<int64_t>(static_cast<double>(exact_cross) * static_cast<double>(exact_cross) /
                                static_cast<double>(exact_len2));
  return cross * cross / len2;
}

}  // namespace

ele* nrsele(int16_t x, int16_t y, int64_t& d)
{
  return nearest_point(x, y, &par::eles, d);
}

ter* nrster(int16_t x, int16_t y, int64_t& d)
{
  return nearest_point(x, y, &par::ters, d);
}

con* nrscon(int16_t x, int16_t y, int64_t& d)
{
  return nearest_point(x, y, &par::cons, d);
}

lin* nrslin(int16_t x, int16_t y, int64_t& d)
{
  return nearest(x, y, &par::lins, [=](const lin* w) { return segment_dist(w, x, y); }, d);
}

int64_t nrselin(int16_t x, int16_t y, ele*& e, lin*& w)
{
  int64_t de, dw;
  e = nrsele(x, y, de);
  w = nrslin(x, y, dw);
  if (dw < de) {
    e = nullptr;
    return dw;
  }
  w = nullptr;
  return de;
}

int64_t nrstrc(int16_t x, int16_t y, ter*& t, con*& c)
{
  int64_t dt, dc;
  t = nrster(x, y, dt);
  c = nrscon(x, y, dc);
  if (dt <= dc && dt <= PK_TRC) {
    c = nullptr;
    return dt;
  }
  if (dc <= dt && dc <= PK_TRC) {
    t = nullptr;
    return dc;
  }
  t = nullptr;
  c = nullptr;
  return PK_NONE;
}

int64_t nrsany(int16_t x, int16_t y, ele*& e, lin*& w, con*& c)
{
  int64_t de, dw, dc;
  e = nrsele(x, y, de);
  w = nrslin(x, y, dw);
  c = nrscon(x, y, dc);
  if (dw >= de && dc >= de) {
    w = nullptr;
    c = nullptr;
    return de;
  }
  e = nullptr;
  if (dc <= PK_CON) {
    w = nullptr;
    return dc;
  }
  c = nullptr;
  return dw;
}
