#include "draw.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "console.h"
#include "graphics.h"
#include "mouse.h"
#include "rows.h"
#include "view.h"

namespace {

struct button {
  int16_t x1, x2;
  int16_t label_x;
  const char* label;
  int16_t colour;
};

const button buttons[] = {
    {0, 25, 6, "↑", 5},          {25, 50, 31, "↓", 5},        {50, 75, 56, "←", 5},
    {75, 100, 81, "→", 5},       {100, 125, 106, "拡", 5},    {125, 150, 131, "縮", 5},
    {150, 200, 160, "単線", 4},  {200, 250, 201, "集合線", 4}, {250, 300, 251, "行移動", 4},
    {300, 350, 301, "行削除", 4}, {450, 500, 460, "印刷", 5},  {500, 550, 510, "終了", 5},
    {350, 400, 360, "ＺＥ", 5},   {400, 450, 410, "ＺＦ", 5},
};

void area_clip() { g_area(130, 40, 639, 399); }

struct cell {
  int16_t yt, yb;  // name cell
  int16_t yT, yB;  // waveform band
};

cell cell_of(int16_t r)
{
  int16_t p = static_cast<int16_t>(r - wv_v.top);
  int16_t yt = static_cast<int16_t>(24 * p + 40);
  return {yt, std::min<int16_t>(static_cast<int16_t>(yt + 24), 399), static_cast<int16_t>(yt + 4),
          static_cast<int16_t>(yt + 20)};
}

void low(int16_t xa, int16_t xb, const cell& c) { g_line(xa, c.yB, xb, c.yB, 7); }

// A high level from xa to xb; closed at xb unless it is the row's last level.
void high(int16_t xa, int16_t xb, const cell& c, bool closed)
{
  g_line(xa, c.yT, xa, c.yB, 7);
  g_line(xa, c.yT, xb, c.yT, 7);
  if (closed) {
    g_line(xb, c.yT, xb, c.yB, 7);
    if (xb - xa >= 2)
      g_boxf(static_cast<int16_t>(xa + 1), static_cast<int16_t>(c.yT + 1),
             static_cast<int16_t>(xb - 1), c.yB, 4);
  } else {
    g_boxf(static_cast<int16_t>(xa + 1), static_cast<int16_t>(c.yT + 1),
           static_cast<int16_t>(xb - 1), c.yB, 4);
  }
}

void undefined(int16_t xa, int16_t xb, const cell& c)
{
  g_boxf(static_cast<int16_t>(xa + 1), static_cast<int16_t>(c.yT + 4),
         static_cast<int16_t>(xb - 1), static_cast<int16_t>(c.yB - 4), 2);
}

bool is(const std::string& v, const char* a) { return v == a; }
bool unknown(const std::string& v) { return v == "x" || v == "z"; }

// Nothing drawn for the stretch from xa to xb reaches the waveform area; an
// undefined band of no width still reaches one dot to each side.
bool hidden(int16_t xa, int16_t xb) { return xb < 130 || xa > 639; }

void pause()
{
  volatile int count = 0;
  while (count < 1000)
    count = count + 1;
}

void cross(int16_t x, int16_t y, bool vertical, bool horizontal)
{
  if (vertical)
    g_line(x, 41, x, 398, 5);
  if (horizontal)
    g_line(131, y, 638, y, 5);
}

bool inside(int16_t x, int16_t y) { return x >= 130 && x <= 639 && y >= 40 && y <= 399; }

}  // namespace

void drwbtn(wv_button b, int16_t c)
{
  const button& k = buttons[b];
  g_area(0, 0, 639, 399);
  g_box(k.x1, 0, k.x2, 16, c < 0 ? k.colour : c);
  g_ktext(k.label_x, 1, k.label, 7);
  area_clip();
}

void drwaxs()
{
  g_area(0, 0, 639, 399);
  g_boxf(110, 17, 638, 39, 0);
  g_box(130, 16, 639, 40, 5);
  wv_ticks k = tkstep(wv_v.scale);
  g_tvector(2);
  // 32-bit times, so that the loop ends even at the top of the 16-bit range.
  for (int32_t t = wv_v.t0; t <= wv_v.t_end; t += k.minor) {
    int16_t x = xtim(t);
    g_line(x, t % k.medium == 0 ? 30 : 35, x, 40, 5);
    if (t % k.label == 0 && wv_v.t0 < t && t < wv_v.t_end - 9) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", t);
      g_stext(static_cast<int16_t>(x - 12), 29, text, 7);
    }
  }
  area_clip();
}

void drwcel(int16_t r)
{
  cell c = cell_of(r);
  g_area(0, 40, 130, 399);
  g_boxf(1, static_cast<int16_t>(c.yt + 1), 129, static_cast<int16_t>(c.yb - 1), 0);
  g_box(0, c.yt, 130, c.yb, 5);
  if (!wv_rows[r].name.empty())
    g_atext(1, static_cast<int16_t>(c.yt + 4), wv_rows[r].name.c_str(), 7);
}

void drwsgl(int16_t r)
{
  cell c = cell_of(r);
  g_area(131, 41, 638, 398);
  g_boxf(131, c.yT, 638, c.yB, 0);
  const wv_event* e = wv_rows[r].events;
  if (!e)
    return;
  // With levels 0 and 1 alone no dot is drawn in two colours, so the order of
  // drawing does not matter, and a stretch of no width on a column that an
  // edge already filled from top to bottom adds nothing: many events on one
  // dot then cost one edge.
  bool levels = true;
  for (const wv_event* k = e; k && levels; k = k->next)
    levels = is(k->value, "0") || is(k->value, "1");
  int32_t edge = INT32_MIN;  // the column last filled by an edge
  for (; e->next; e = e->next) {
    const wv_event* n = e->next;
    int16_t xa = xtim(e->time), xb = xtim(n->time);
    if (xa > 639)
      return;  // every later stretch starts further right
    if (hidden(xa, xb) || (levels && xa == xb && xa == edge))
      continue;
    if (is(e->value, "0") && (is(n->value, "1") || unknown(n->value))) {
      low(xa, xb, c);
    } else if (is(e->value, "1") && (is(n->value, "0") || unknown(n->value))) {
      high(xa, xb, c, true);
      edge = xb;
    } else if (unknown(e->value) && (is(n->value, "0") || is(n->value, "1"))) {
      undefined(xa, xb, c);
    }
  }
  int16_t xa = xtim(e->time), xb = xtim(int32_t(e->time) + 2000);
  if (is(e->value, "0"))
    low(xa, xb, c);
  else if (is(e->value, "1"))
    high(xa, xb, c, false);
  else if (unknown(e->value))
    undefined(xa, xb, c);
}

void drwbus(int16_t r)
{
  cell c = cell_of(r);
  g_area(131, 41, 638, 398);
  g_boxf(131, c.yT, 638, c.yB, wv_v.fill);
  if (wv_v.fill == 0) {
    g_line(131, c.yT, 638, c.yT, 7);
    g_line(131, c.yB, 638, c.yB, 7);
  }
  g_tvector(2);
  for (const wv_event* e = wv_rows[r].events; e; e = e->next) {
    int16_t x = xtim(e->time);
    if (x > 638)
      break;
    int16_t chars = static_cast<int16_t>(e->value.size());
    // Nothing of the mark, its cleared cells or its text reaches the area.
    if (x + 9 * chars + 16 < 131)
      continue;
    g_line(x, c.yT, x, c.yB, 7);
    for (int16_t i = 1; i <= chars; i++)
      g_boxf(static_cast<int16_t>(x + 7 * i - 5), static_cast<int16_t>(c.yB - 2),
             static_cast<int16_t>(x + 7 * i + 2), static_cast<int16_t>(c.yB - 12),
             wv_v.fill == 1 ? 1 : 0);
    g_stext(static_cast<int16_t>(x + 2), static_cast<int16_t>(c.yB - 2), e->value.c_str(), 7);
  }
}

void drwrow(int16_t r)
{
  if (chkbus(r))
    drwbus(r);
  else
    drwsgl(r);
}

void drwrng(int16_t a, int16_t b)
{
  for (int16_t r = a; r <= b; r++) {
    drwcel(r);
    drwrow(r);
  }
}

void drwall()
{
  g_area(131, 41, 638, 398);
  g_boxf(131, 41, 638, 398, 0);
  drwrng(wv_v.top, wv_v.last);
}

void drwcfr(int16_t r, int16_t c)
{
  cell k = cell_of(r);
  // The name cells' column, so that the frame shows whatever clip was set.
  g_area(0, 40, 130, 399);
  g_box(0, k.yt, 130, k.yb, c);
}

void drwmnu()
{
  g_area(0, 0, 639, 399);
  g_box(0, 0, 639, 399, 5);
  for (int16_t r = wv_v.top; r <= wv_v.last; r++)
    drwcfr(r, 5);
  g_area(0, 0, 639, 399);
  g_box(130, 40, 639, 399, 5);
  drwaxs();
  for (int16_t b = BTN_UP; b <= BTN_END; b++)
    drwbtn(static_cast<wv_button>(b));
}

void drwtim(int16_t x)
{
  int32_t t = timx(x);
  if (t < 0)
    t = 0;
  cn_locate(72, 1);
  std::printf("t=%-4d", t);
}

bool onbtn(const wv_click& k, wv_button b)
{
  const button& r = buttons[b];
  return k.x >= r.x1 && k.x <= r.x2 && k.y >= 0 && k.y <= 16;
}

wv_click trkcur()
{
  area_clip();
  g_wmode(1);
  int16_t& lx = wv_v.px;
  int16_t& ly = wv_v.py;
  if (inside(lx, ly)) {
    ms_show(0);
    cross(lx, ly, true, true);
  } else {
    ms_show(1);
  }
  wv_click k;
  for (;;) {
    int16_t x, y;
    ms_get(&x, &y, k.flags);
    k.x = x, k.y = y;
    bool was = inside(lx, ly), now = inside(x, y);
    if (was && now) {
      drwtim(x);
      bool dx = x != lx, dy = y != ly;
      if (dx || dy) {
        cross(lx, ly, dx, dy);
        cross(x, y, dx, dy);
      } else {
        pause();
      }
      lx = x, ly = y;
    } else if (now) {
      drwtim(x);
      ms_show(0);
      lx = x, ly = y;
      cross(x, y, true, true);
    } else if (was) {
      cross(lx, ly, true, true);
      lx = x, ly = y;
      ms_show(1);
    } else {
      lx = x, ly = y;
      pause();
    }
    if (k.flags[0] || k.flags[1])
      break;
  }
  int16_t f[2];
  int16_t x, y;
  do
    ms_get(&x, &y, f);
  while (f[0] || f[1]);
  if (inside(lx, ly))
    cross(lx, ly, true, true);
  else
    ms_show(0);
  g_wmode(0);
  return k;
}
