// The drawing of rows, name cells and the time axis, probed on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "draw.h"
#include "graphics.h"
#include "platform.h"
#include "rows.h"
#include "view.h"

namespace {

struct DrawTest : testing::Test {
  void SetUp() override
  {
    setenv("QOR_SCREEN", "headless", 1);
    setenv("FONT", (std::string(std::getenv("QOR_FONT_DIR")) + "/*.hex").c_str(), 1);
    pf_reset();
    g_init();
    wv_v = wv_view();
    wv_clear();
  }
  void TearDown() override { wv_clear(); }
};

void put(int16_t r, const char* value, int16_t t) { insevt(r, newevt(value, t)); }

// Dots of colour c in the box, edges included.
int count(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c)
{
  int n = 0;
  for (int32_t y = y1; y <= y2; y++)
    for (int32_t x = x1; x <= x2; x++)
      n += pf_point(x, y) == c;
  return n;
}

TEST_F(DrawTest, SingleLineRows)
{
  put(0, "1", 100);                 // band y 44-60
  put(1, "0", 0), put(1, "0", 50);  // band y 68-84
  put(2, "x", 0), put(2, "1", 20), put(2, "z", 40), put(2, "0", 60);  // band y 92-108
  drwall();
  struct Probe {
    int32_t x, y, c;
  };
  const Probe probes[] = {
      {229, 50, 0}, {230, 50, 7}, {230, 44, 7}, {231, 45, 4}, {638, 60, 4},  // high to dot 2230
      {150, 84, 0}, {180, 84, 7}, {600, 84, 7},                              // 0 then 0: a gap
      {131, 96, 2}, {149, 104, 2}, {140, 95, 0}, {140, 105, 0},  // x, then 1
      {150, 92, 7}, {151, 93, 4}, {170, 100, 7},                             // 1 up to z at 40
      {171, 100, 2}, {189, 100, 2}, {190, 100, 0}, {200, 108, 7},            // z, then 0
  };
  for (const Probe& p : probes)
    EXPECT_EQ(pf_point(p.x, p.y), p.c) << p.x << "," << p.y;
}

// At the smallest scale 256 time units share a dot: an undefined stretch of
// no width at either edge of the area still shows its one dot inside.
TEST_F(DrawTest, UndefinedBandsOfNoWidthAtTheEdges)
{
  wv_v.scale = 1.0f / 256;
  put(0, "x", 10), put(0, "0", 20);
  put(1, "x", 400), put(1, "0", 410);
  drwall();  // both stretches of row 0 on dot 130
  EXPECT_EQ(pf_point(131, 52), 2);
  EXPECT_EQ(pf_point(132, 52), 0);
  wv_v.t0 = -130000;  // dot 639 holds the times 304 to 559
  drwall();
  EXPECT_EQ(pf_point(638, 76), 2);
  EXPECT_EQ(pf_point(637, 76), 0);
}

TEST_F(DrawTest, BusRowsShownAndPrinted)
{
  put(0, "a3", 0);
  put(0, "1f", 100);
  drwall();
  // Band in colour 1, the mark at dot 130 hidden by the area's edge, the text
  // in white over two cleared cells from dot 132.
  EXPECT_EQ(pf_point(131, 45), 1);
  EXPECT_EQ(pf_point(130, 45), 5);  // the cell's edge, not the mark
  EXPECT_GT(count(132, 48, 146, 58, 7), 0);
  EXPECT_EQ(count(147, 45, 229, 59, 7), 0);
  EXPECT_EQ(pf_point(230, 45), 7);
  wv_v.fill = 0;
  drwall();
  EXPECT_EQ(pf_point(300, 44), 7);  // outlines instead of the band
  EXPECT_EQ(pf_point(300, 60), 7);
  EXPECT_EQ(pf_point(300, 50), 0);
  EXPECT_GT(count(132, 48, 146, 58, 7), 0);
}

TEST_F(DrawTest, NameCellsClipAtTheArea)
{
  wv_rows[3].name = "a_name_far_longer_than_its_cell";  // cell y 112-136
  drwall();
  drwcel(3);
  EXPECT_GT(count(1, 116, 129, 131, 7), 0);
  EXPECT_EQ(count(131, 116, 260, 131, 7), 0);
  EXPECT_EQ(pf_point(0, 112), 5);
  EXPECT_EQ(pf_point(130, 136), 5);
}

TEST_F(DrawTest, TimeAxis)
{
  drwaxs();
  // Ticks every 10 units, longer every 50; labels at 100 to 400, not at 0 or 500.
  EXPECT_EQ(pf_point(130, 30), 5);
  EXPECT_EQ(pf_point(140, 34), 0);
  EXPECT_EQ(pf_point(140, 35), 5);
  EXPECT_EQ(pf_point(180, 30), 5);
  EXPECT_GT(count(218, 20, 240, 28, 7), 0);   // "100" left of dot 230
  EXPECT_EQ(count(118, 17, 129, 28, 7), 0);   // no "0"
  EXPECT_EQ(count(618, 17, 638, 28, 7), 0);   // no "500"
  EXPECT_GT(count(518, 20, 540, 28, 7), 0);   // "400"
  // At the top of the 16-bit range the loop still ends.
  wv_v.t0 = 32760;
  wv_v.t_end = 32760 + 509;
  drwaxs();
  EXPECT_EQ(pf_point(130, 35), 5);
}

}  // namespace
