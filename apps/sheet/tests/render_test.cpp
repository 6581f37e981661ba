// Rendering against the framebuffer: marks, junctions, wire names, element
// labels by zoom, the cells a redraw visits, paper frames, the palette and
// the library page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render.h"
#include "screen_kit.h"
#include "symdraw.h"

namespace {

class Render : public ::testing::Test {
 protected:
  void SetUp() override { fresh_screen(); }
  void TearDown() override { sh_free(); }
  static void clear()
  {
    g_area(0, 0, 639, 399);
    g_cls(0);
  }
  static void view(int16_t ox, int16_t oy, int16_t n)
  {
    sh.ox = ox, sh.oy = oy, sh.n = n;
    zomscl();
  }
};

TEST_F(Render, JunctionMarks)
{
  struct row {
    int16_t count, n;
    int32_t r1, r2;  // radii of the two circles; -1: a single dot
  } rows[] = {{2, 3, -1, -1}, {1, 3, -1, -1}, {3, 3, 1, 2}, {3, 1, 3, 6}, {4, 2, 1, 3}, {3, 7, 0, 0}};
  for (const row& w : rows) {
    clear();
    view(0, 0, w.n);
    con j;
    j.x = static_cast<int16_t>(300 * w.n / 3), j.y = static_cast<int16_t>(210 * w.n / 3);
    j.count = w.count;
    drwcon(&j, 7);
    std::string where = std::to_string(w.count) + "@" + std::to_string(w.n);
    if (w.r1 < 0) {
      EXPECT_EQ(lit(0, 0, 639, 399), 1) << where;
      EXPECT_EQ(pf_point(300, 210), 7) << where;
    } else {
      EXPECT_EQ(pf_point(300 + w.r2, 210), 7) << where;
      EXPECT_EQ(pf_point(300 + w.r1, 210), 7) << where;
      EXPECT_EQ(lit(300 + w.r2 + 1, 0, 639, 399), 0) << where;
    }
  }
}

TEST_F(Render, TerminalMarks)
{
  struct row {
    char pol;
    int16_t n;
    const char* probe;  // dots at x 294-306 on the terminal's row
  } rows[] = {
      {'p', 3, "...7777777..."},  // a cross of 3 units each way
      {'n', 3, "...7.....7..."},  // a circle of radius 3
      {'n', 12, "......7......"},
      {'p', 1, "7777777777777"},
  };
  for (const row& w : rows) {
    clear();
    view(0, 0, w.n);
    ter t;
    t.x = static_cast<int16_t>(300 * w.n / 3), t.y = static_cast<int16_t>(210 * w.n / 3);
    t.pol = w.pol;
    drwter(&t, 7);
    std::string got;
    for (int x = 294; x <= 306; ++x) got += pf_point(x, 210) ? '0' + pf_point(x, 210) : '.';
    EXPECT_EQ(got, w.probe) << w.pol << w.n;
    // Drawn again in another polarity, the first mark is gone.
    t.pol = w.pol == 'p' ? 'n' : 'p';
    drwter(&t, 0);
    EXPECT_EQ(lit(0, 0, 639, 399), 0) << w.pol << w.n;
  }
}

// A named wire's name: beside a steep wire, turned, or above a flat one.
TEST_F(Render, WireNames)
{
  struct row {
    int16_t x1, y1, x2, y2;
    int16_t tx, ty, orient;
  } rows[] = {{100, 100, 100, 200, 103, 150, 3}, {100, 100, 200, 100, 150, 97, 0},
              {100, 100, 200, 150, 150, 122, 0}, {100, 100, 150, 200, 128, 150, 3}};
  view(0, 0, 3);
  for (const row& w : rows) {
    clear();
    lin wire;
    wire.x1 = w.x1, wire.y1 = w.y1, wire.x2 = w.x2, wire.y2 = w.y2;
    wire.name = "ck";
    drwlin(&wire, 7);
    std::string got = pf_screentext();
    clear();
    g_line(w.x1, w.y1, w.x2, w.y2, 7);
    sy_color = 7;
    sy_placetext("ck", w.tx, w.ty, 'd', w.orient);
    EXPECT_EQ(got, pf_screentext()) << w.x2 << "," << w.y2;
    clear();
    wire.name = "?";
    drwlin(&wire, 7);
    EXPECT_EQ(lit(0, 0, 639, 399), std::max(w.x2 - w.x1, w.y2 - w.y1) + 1);  // the line alone
  }
}

// Labels by zoom and name; unwired terminals keep their marks at every zoom.
TEST_F(Render, ElementLabelsAndMarks)
{
  sy_symbol* and2 = library_symbol(0, and2_text);
  sy_symbol* out = library_symbol(1, out_text);
  view(5, 5, 3);
  ele* g = newele(1000, 700, and2, 0, 'p');  // screen (105, 65)
  auto label = [] { return lit(100, 40, 200, 62); };  // above the box: the name
  auto body = [] { return lit(80, 66, 160, 90); };
  drwele(g, ' ', 7);
  EXPECT_EQ(label(), 0);  // "?": no label
  EXPECT_GT(body(), 0);
  EXPECT_EQ(pf_point(95, 70), 5);  // the unwired pin a at (990, 705): a cross
  g->instance = "U1";
  clear();
  drwele(g, ' ', 7);
  EXPECT_GT(label(), 0);
  int32_t at3 = lit(0, 0, 639, 399);
  g->instance = "?x";  // counts as unnamed
  clear();
  drwele(g, ' ', 7);
  EXPECT_EQ(label(), 0);

  g->instance = "U1";
  view(5, 5, 4);  // no texts, no name, still the marks
  clear();
  drwele(g, ' ', 7);
  EXPECT_LT(lit(0, 0, 639, 399), at3);
  EXPECT_EQ(lit(scrx(1000), scry(700) - 20, scrx(1000) + 40, scry(700) - 2), 0);
  EXPECT_EQ(pf_point(scrx(990), scry(705)), 5);

  // An unnamed port shows its "?" in colour 5.
  view(5, 5, 3);
  clear();
  ele* o = newele(1200, 800, out, 0, 'p');  // screen (305, 165)
  drwele(o, ' ', 7);
  int32_t fives = 0;
  for (int y = 140; y <= 160; ++y)
    for (int x = 290; x <= 330; ++x) fives += pf_point(x, y) == 5;
  EXPECT_GT(fives, 0);
  // Erasing takes it all away, the "?" label included.
  ersele(o);
  EXPECT_EQ(lit(0, 0, 639, 399), 0);
}

// An element whose symbol is missing, or whose symbol record no longer has
// its name, draws nothing, and erasing it draws nothing either.
TEST_F(Render, ElementWithoutItsSymbolDrawsNothing)
{
  sy_symbol* and2 = library_symbol(0, and2_text);
  view(5, 5, 3);
  ele* lost = makele(1000, 700, "U9", "_nosuch", 0, 'p', lt_nil);
  ASSERT_EQ(lost->sym, nullptr);
  ter* t = makter(990, 705, "a", 'p', lt_nil);
  lnkter(lost, t);
  addele(lost);
  addter(t);
  ele* renamed = newele(1100, 700, and2, 0, 'p');
  renamed->symnam = "_other";
  g_box(100, 60, 240, 90, 3);
  std::string before = pf_screentext();
  for (const ele* e : {static_cast<const ele*>(lost), static_cast<const ele*>(renamed)}) {
    drwele(e, ' ', 7);
    drwins(e, 7);
    ersele(e);
  }
  drwall();  // no paper frame edge lies in this view
  drwclr(2);
  EXPECT_EQ(pf_screentext(), before);
}

// An orientation read from a file outside 0-7 draws as its value modulo 8,
// and records anywhere in the 16-bit range draw (clipped) without harm.
TEST_F(Render, OrientationsAndPositionsFromAFile)
{
  sy_symbol* and2 = library_symbol(0, and2_text);
  view(5, 5, 3);
  ele* e = makele(1000, 700, "U1", "_and2", 5, 'p', lt_nil);
  drwele(e, ' ', 7);
  std::string five = pf_screentext();
  for (int16_t o : {13, -3, 29}) {
    clear();
    e->orient = o;
    drwele(e, ' ', 7);
    EXPECT_EQ(pf_screentext(), five) << o;
  }
  for (int16_t x : {INT16_MIN, INT16_MAX})
    for (int16_t n : {1, 3, 12}) {
      view(0, 0, n);
      e->x = e->y = x;
      lin w;
      w.x1 = w.y1 = x, w.x2 = w.y2 = static_cast<int16_t>(-x - 1);
      w.name = "far";
      drwele(e, ' ', 7);
      drwlin(&w, 7);
      ersele(e);
      erslin(&w);
    }
  ASSERT_NE(and2, nullptr);
  delete e;
}

// After ersele of an element with a wired terminal the wire is whole again
// up to the terminal, whose mark is drawn in colour 7.
TEST_F(Render, ErasingAnElementRepairsItsWires)
{
  sy_symbol* and2 = library_symbol(0, and2_text);
  view(5, 5, 3);
  ele* g = newele(1000, 700, and2, 0, 'p');
  lin* w = newlin(1040, 710, 1090, 710);  // from pin y at screen (145, 75)
  ASSERT_NE(w->ter1, nullptr);
  drwall();
  ersele(g);
  for (int x = 142; x <= 195; ++x) EXPECT_EQ(pf_point(x, 75), 7) << x;
  EXPECT_EQ(pf_point(145, 72), 7);  // the cross of the terminal
  EXPECT_EQ(lit(100, 60, 130, 90), 0);  // the element's box is gone
}

// A redraw visits one partition before the view to two after it: a wire is
// filed by its midpoint, so one that crosses the view from a cell beyond that
// is not drawn.
TEST_F(Render, RedrawVisitsTheCellsAroundTheView)
{
  struct row {
    int16_t ox;
    int16_t first, last;  // columns drawn
  } rows[] = {{0, 0, 4}, {9, 8, 11}, {5, 4, 9}};
  for (const row& w : rows) {
    sh_free();
    sh_init();
    view(w.ox, 0, 3);
    // One long horizontal wire per column, row y = 40 + 10 i, midpoint in column i.
    for (int16_t i = 0; i < 12; ++i) {
      int16_t mid = static_cast<int16_t>(179 * i + 89);
      newlin(static_cast<int16_t>(mid - 2000), static_cast<int16_t>(40 + 10 * i),
             static_cast<int16_t>(mid + 2000), static_cast<int16_t>(40 + 10 * i));
    }
    clear();
    drwall();
    for (int16_t i = 0; i < 12; ++i)
      EXPECT_EQ(pf_point(268, 40 + 10 * i), w.first <= i && i <= w.last ? 7 : 0)
          << "ox " << w.ox << " column " << i;
  }
}

// Paper frames: an edge whose fixed coordinate lies outside the area is left
// out; the others are clipped.
TEST_F(Render, PaperFrames)
{
  view(5, 0, 3);  // A4 x 557-1590 lands at -338..695, B4 199-1769 at -696..874
  drwppr(4);
  EXPECT_EQ(pf_point(0, 100), 0);    // no left edges
  EXPECT_EQ(pf_point(10, 20), 4);    // the top edges, clipped
  EXPECT_EQ(pf_point(536, 20), 4);
  view(0, 0, 3);  // A4 left at 557, top 20, right 1590 (out), bottom 1503 (out)
  clear();
  drwppr(2);
  EXPECT_EQ(pf_point(199, 100), 2);  // B4's left edge; A4's at 557 lies outside
  EXPECT_EQ(pf_point(300, 20), 2);
}

// Each button operation draws its frame in the colour it is given, leaves
// the others alone, and leaves the clip at the drawing area.
TEST_F(Render, ButtonFrames)
{
  struct row {
    void (*draw)(int16_t);
    int16_t x, y;          // a dot of its frame's edge
    int16_t ox, oy;        // a dot of a neighbour's frame that it does not draw
  } rows[] = {
      {btnarw, 552, 0, 552, 37},    {btntdy, 539, 30, 576, 37},  {btngrd, 576, 21, 600, 37},
      {btnzom, 639, 30, 552, 37},   {btnsym, 600, 303, 560, 319}, {btnlin, 560, 319, 560, 335},
      {btnmov, 639, 310, 560, 303}, {btners, 560, 319, 600, 335}, {btnpol, 600, 319, 560, 335},
      {btnnam, 560, 351, 600, 351}, {btnprt, 600, 351, 560, 351}, {btnchk, 560, 367, 600, 367},
      {btna4, 600, 367, 560, 367},  {btnfin, 560, 383, 600, 383}, {btnb4, 639, 375, 560, 375},
  };
  for (const row& w : rows) {
    clear();
    w.draw(2);
    EXPECT_EQ(pf_point(w.x, w.y), 2) << w.x << "," << w.y;
    EXPECT_EQ(pf_point(w.ox, w.oy), 0) << w.x << "," << w.y;
    g_line(536, 0, 537, 0, 6);  // the clip ends at x 536
    EXPECT_EQ(pf_point(537, 0), 0);
  }
  // The edges between the symbol row's buttons show dotted.
  clear();
  btnsym(5);
  EXPECT_EQ(pf_point(589, 288), 0);
  EXPECT_EQ(pf_point(589, 289), 5);
  EXPECT_EQ(pf_point(614, 302), 0);
  EXPECT_EQ(pf_point(614, 303), 5);
  // The menu: every frame idle, the paper frames in colour 2 where in view.
  view(0, 0, 3);
  clear();
  drwmnu();
  for (const row& w : rows) EXPECT_EQ(pf_point(w.x, w.y), 5) << w.x << "," << w.y;
  EXPECT_EQ(pf_point(199, 100), 2);
  EXPECT_EQ(pf_point(0, 390), 5);
  EXPECT_EQ(pf_point(300, 383), 5);
}

TEST_F(Render, PaletteMarkerAndEmptySlots)
{
  sy_symbol* a = library_symbol(0, and2_text);
  library_symbol(1, out_text);
  drwpal();
  EXPECT_EQ(pf_point(584, 80), 5);   // slot 0: orientation 0, the marker
  EXPECT_EQ(pf_point(634, 80), 0);   // slot 5: empty, no marker
  EXPECT_EQ(pf_point(539, 137), 5);  // the frame of the empty slot 2 ...
  EXPECT_EQ(lit(551, 149, 577, 175), 0);  // ... and nothing inside it
  EXPECT_GT(lit(541, 39, 587, 85), 0);
  a->orientation = 1;
  drwpal();
  EXPECT_EQ(pf_point(584, 80), 0);
  // Active slots show their frame in colour 2, their boxes stay 5.
  drwslt(0, 2);
  EXPECT_EQ(pf_point(560, 37), 2);
  EXPECT_EQ(pf_point(544, 47), 5);
}

// With 30 symbols: the page at 28 shows two; on it "後" stays, and "前" at 0
// stays at 0.
TEST_F(Render, LibraryPages)
{
  for (int16_t i = 0; i < 30; ++i) library_symbol(i, i % 2 ? out_text : and2_text);
  auto cell_lit = [](int r, int c) { return lit(5 + 70 * c, 30 + 90 * r, 70 + 70 * c, 70 + 90 * r) > 0; };
  EXPECT_EQ(drwpag(-1), 0);
  EXPECT_TRUE(cell_lit(3, 6));
  clrdrw();
  EXPECT_EQ(drwpag(1), 28);
  EXPECT_TRUE(cell_lit(0, 0));
  EXPECT_TRUE(cell_lit(0, 1));
  EXPECT_FALSE(cell_lit(0, 2));
  EXPECT_FALSE(cell_lit(1, 0));
  clrdrw();
  EXPECT_EQ(drwpag(1), 28);
  EXPECT_EQ(drwpag(-1), 0);
  EXPECT_EQ(drwpag(0), 0);
}

}  // namespace
