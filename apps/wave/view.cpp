/*
 * Holds the one shared view and converts between dots, times and rows through it, without drawing.
 * The conversions read scale, t0 and top; zoom, pan and scroll change these and refresh t_end or
 * last in the same call, so the edges stay in step. Values that could outgrow their type are
 * bounded before they are narrowed.
 */
#include "view.h"

#include <cmath>

#include "rows.h"

wv_view wv_v;

namespace {

constexpr int32_t TIME_LIMIT = 1 << 30;

int32_t clamp(int64_t v, int64_t lo, int64_t hi)
{
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Truncated toward zero, and kept far from the 32-bit ends.
int32_t trunc32(double v)
{
  if (std::isnan(v))
    return 0;
  // The double is bounded first because casting one beyond the 64-bit range is undefined; 4e9 lies
  // outside TIME_LIMIT, so the outcome is unchanged.
  return clamp(static_cast<int64_t>(v < -4e9 ? -4e9 : v > 4e9 ? 4e9 : v), -TIME_LIMIT, TIME_LIMIT);
}

// The visible span in time units: 509 / scale, truncated.
int32_t span()
{
  return trunc32(509.0 / wv_v.scale);
}

}  // namespace

int32_t rndflt(double f)
{
  return trunc32(f + 0.5);
}

int32_t timx(int32_t x)
{
  float f = static_cast<float>(x - 130) / wv_v.scale;
  return clamp(int64_t(rndflt(f)) + wv_v.t0, -TIME_LIMIT, TIME_LIMIT);
}

int16_t xtim(int32_t t)
{
  // Subtracted in 64 bits, as t and t0 of opposite sign could overflow 32.
  float d = static_cast<float>(int64_t(t) - wv_v.t0) * wv_v.scale;
  double x = static_cast<double>(d) + 130.0;
  return static_cast<int16_t>(clamp(trunc32(x), -30000, 30000));
}

int16_t rowy(int32_t y)
{
  return static_cast<int16_t>(clamp((y - 40) / 24 + wv_v.top, 0, WV_ROWS - 1));
}

int32_t yrow(int16_t r)
{
  return 24 * (r - wv_v.top) + 40;
}

wv_ticks tkstep(float scale)
{
  static const struct {
    float upto;
    wv_ticks ticks;
  } table[] = {
      {0.06251f, {200, 1000, 2000}}, {0.1251f, {100, 500, 1000}}, {0.251f, {20, 100, 500}},
      {0.51f, {20, 100, 200}},       {1.01f, {10, 50, 100}},      {2.01f, {2, 10, 50}},
      {4.01f, {2, 10, 20}},
  };
  // Bounds ascend and sit just above the nominal scales, so a rounded zoom step still finds its
  // entry: 0.7071 takes the one up to 1.01.
  for (const auto& row : table)
    if (scale <= row.upto)
      return row.ticks;
  return {1, 5, 10};
}

void vw_zoom(bool in, bool left, bool right)
{
  // A step that would leave the scale outside its limits is not done.
  auto step = [](double factor) {
    float s = static_cast<float>(wv_v.scale * factor);
    if (s >= WV_SCALEMIN && s <= WV_SCALEMAX)
      wv_v.scale = s;
  };
  if (left)
    step(in ? 1.4142135 : 0.7071068123730965);
  if (right)
    step(in ? 2.0 : 0.5);
  wv_v.t_end = trunc32(509.0 / wv_v.scale + wv_v.t0);
}

void vw_pan(bool right_arrow, bool left, bool right)
{
  int32_t s = span();
  int64_t t0 = wv_v.t0;
  int32_t sign = right_arrow ? -1 : 1;
  if (left)
    t0 += sign * (s / 4);
  if (right)
    t0 += sign * (s / 2);
  t0 = clamp(t0, -TIME_LIMIT, TIME_LIMIT);
  // Cut to tens toward zero: -127 becomes -120.
  wv_v.t0 = static_cast<int32_t>(t0 / 10 * 10);
  wv_v.t_end = wv_v.t0 + s;
}

void vw_scroll(bool up, bool left, bool right)
{
  int32_t top = wv_v.top;
  int32_t sign = up ? 1 : -1;
  if (left)
    top += sign;
  if (right)
    top += 2 * sign;
  wv_v.top = static_cast<int16_t>(clamp(top, 0, WV_TOPMAX));
  wv_v.last = static_cast<int16_t>(wv_v.top + WV_SHOWN - 1);
}
