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

struct handler {
  wv_button button;
  void (*run)(const wv_click&);
};

// The buttons in the order they are tried: the first one under the click
// takes it.
const handler zooms[] = {{BTN_ZOOMIN, zomin}, {BTN_ZOOMOUT, zomout}};
const handler scrolls[] = {{BTN_UP, scrup}, {BTN_DOWN, scrdn}, {BTN_RIGHT, panrgt}, {BTN_LEFT, panlft}};

template <size_t N>
int16_t take(const handler (&table)[N], const wv_click& k)
{
  for (const handler& h : table) {
    if (onbtn(k, h.button)) {
      h.run(k);
      return 1;
    }
  }
  return 0;
}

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

int16_t cmdzom(const wv_click& k) { return take(zooms, k); }

int16_t cmdscr(const wv_click& k) { return take(scrolls, k); }

int16_t setnam(const wv_click& k)
{
  if (k.x < 0 || k.x > 130 || k.y < 40 || k.y > 399)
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
  if (!onbtn(k, BTN_PRINT))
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
