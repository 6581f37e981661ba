#include "buttons.h"

#include <cstdio>
#include <string>

#include "console.h"
#include "graphics.h"
#include "printer.h"
#include "program.h"
#include "rows.h"
#include "view.h"

namespace {

bool within(const wv_click& k, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
  return k.x >= x1 && k.x <= x2 && k.y >= y1 && k.y <= y2;
}

bool on_bar(const wv_click& k, int16_t x1, int16_t x2) { return within(k, x1, 0, x2, 16); }

void redraw_view()
{
  drwaxs();
  drwall();
}

// The chart: the rows as shown without the bus rows' fill, cut below the last
// named visible row, printed with the colours whose bit 0 is set.
void chart()
{
  g_area(0, 0, 639, 399);
  g_cls(0);
  drwmnu();
  wv_v.fill = 0;
  drwall();
  wv_v.fill = 1;
  int16_t d = wv_v.last;
  while (d > wv_v.top && wv_rows[d].name.empty())
    d--;
  int16_t yb = static_cast<int16_t>(24 * (d - wv_v.top) + 64);
  g_area(0, 0, 639, 399);
  g_boxf(0, 0, 639, 15, 0);
  // Below the last cell there is nothing to clear.
  if (yb < 399)
    g_boxf(0, static_cast<int16_t>(yb + 1), 639, 399, 0);
  g_line(0, 16, 639, 16, 5);
  g_line(0, yb, 639, yb, 5);
  g_area(0, 16, 639, yb);
  g_hcopy2(1, 1);
  drwmnu();
  drwall();
}

}  // namespace

int16_t cmnbtn(const wv_click& k)
{
  return cmdzom(k) || cmdscr(k) || setnam(k) || cmdprt(k);
}

int16_t cmdzom(const wv_click& k)
{
  if (on_bar(k, 100, 125))
    zomin(k);
  else if (on_bar(k, 125, 150))
    zomout(k);
  else
    return 0;
  return 1;
}

int16_t cmdscr(const wv_click& k)
{
  if (on_bar(k, 0, 25))
    scrup(k);
  else if (on_bar(k, 25, 50))
    scrdn(k);
  else if (on_bar(k, 75, 100))
    panrgt(k);
  else if (on_bar(k, 50, 75))
    panlft(k);
  else
    return 0;
  return 1;
}

int16_t setnam(const wv_click& k)
{
  if (!within(k, 0, 40, 130, 399))
    return 0;
  int16_t r = static_cast<int16_t>((k.y - 40) / 24 + wv_v.top);
  if (r > WV_ROWS - 1)
    r = WV_ROWS - 1;
  drwcfr(r, 2);
  inpnam(r);
  drwcfr(r, 5);
  drwcel(r);
  return 1;
}

int16_t cmdprt(const wv_click& k)
{
  if (!on_bar(k, 450, 500))
    return 0;
  if (k.left()) {
    chart();
  } else {
    g_area(0, 0, 639, 399);
    g_hcopy2(1, 7);
  }
  return 1;
}

void zomin(const wv_click& k)
{
  vw_zoom(true, k.left(), k.right());
  redraw_view();
}

void zomout(const wv_click& k)
{
  vw_zoom(false, k.left(), k.right());
  redraw_view();
}

void scrup(const wv_click& k)
{
  vw_scroll(true, k.left(), k.right());
  drwall();
}

void scrdn(const wv_click& k)
{
  vw_scroll(false, k.left(), k.right());
  drwall();
}

void panrgt(const wv_click& k)
{
  vw_pan(true, k.left(), k.right());
  redraw_view();
}

void panlft(const wv_click& k)
{
  vw_pan(false, k.left(), k.right());
  redraw_view();
}

void inpnam(int16_t r)
{
  cn_curon();
  cn_locate(18, 25);
  std::printf("端子名＝");
  std::string name;
  bool answered = rdword(name);
  cn_cls();
  cn_curoff();
  if (answered)
    wv_rows[r].name = name;
}
