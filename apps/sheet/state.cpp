// The editor's module state, the cell of a point and the view conversions.
#include <algorithm>

#include "sheet.h"

sheet_state sh;

namespace {

int16_t clamp16(int64_t v)
{
  return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// The view keeps n in 1-12; a zoom of 0 must still not divide by zero.
int64_t zoom()
{
  return sh.n < 1 ? 1 : sh.n;
}

// Offset (dx, dy) turned: x = a dx + b dy, y = c dx + d dy.
const int8_t turn[8][4] = {
    {1, 0, 0, 1},   {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0},
    {-1, 0, 0, 1},  {0, -1, -1, 0}, {1, 0, 0, -1},  {0, 1, 1, 0},
};

}  // namespace

void sh_cell(int32_t x, int32_t y, int16_t& i, int16_t& j)
{
  i = static_cast<int16_t>(std::clamp<int32_t>(x / SH_PARW, 0, SH_COLS - 1));
  j = static_cast<int16_t>(std::clamp<int32_t>(y / SH_PARH, 0, SH_ROWS - 1));
}

void sh_linecell(const lin* w, int16_t& i, int16_t& j)
{
  sh_cell((w->x1 + w->x2) / 2, (w->y1 + w->y2) / 2, i, j);
}

void sh_turn(int16_t orient, int32_t dx, int32_t dy, int32_t& tx, int32_t& ty)
{
  const int8_t* t = turn[((orient % 8) + 8) % 8];
  tx = t[0] * dx + t[1] * dy;
  ty = t[2] * dx + t[3] * dy;
}

int16_t scrx(int32_t x)
{
  return clamp16(3 * (int64_t{x} - int64_t{SH_PARW} * sh.ox) / zoom());
}

int16_t scry(int32_t y)
{
  return clamp16(3 * (int64_t{y} - int64_t{SH_PARH} * sh.oy) / zoom());
}

int16_t drwx(int32_t sx)
{
  return clamp16(int64_t{SH_PARW} * sh.ox + int64_t{sx} * zoom() / 3);
}

int16_t drwy(int32_t sy)
{
  return clamp16(int64_t{SH_PARH} * sh.oy + int64_t{sy} * zoom() / 3);
}

namespace {

void terscr(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int16_t orient, int64_t& px,
            int64_t& py)
{
  // Scaling before turning: s(-d) = -s(d) when the division truncates.
  int32_t tx, ty;
  sh_turn(orient, dx, dy, tx, ty);
  px = sx + 3 * int64_t{tx} / zoom();
  py = sy + 3 * int64_t{ty} / zoom();
}

}  // namespace

int16_t terscx(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int16_t orient)
{
  int64_t px, py;
  terscr(sx, sy, dx, dy, orient, px, py);
  return clamp16(px);
}

int16_t terscy(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int16_t orient)
{
  int64_t px, py;
  terscr(sx, sy, dx, dy, orient, px, py);
  return clamp16(py);
}

void zomscl()
{
  sy_scale = 3.0 / static_cast<double>(zoom());
}
