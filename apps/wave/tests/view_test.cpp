// The view arithmetic: dots and times, rows, tick steps, zoom, pan and scroll.
#include <gtest/gtest.h>

#include "view.h"

namespace {

// wv_v is shared by the whole program, so each test starts from the defaults: scale 1, t0 0, top
// 0.
struct ViewTest : testing::Test {
  void SetUp() override { wv_v = wv_view(); }
};

TEST_F(ViewTest, DotsAndTimes)
{
  EXPECT_EQ(timx(130), 0);
  EXPECT_EQ(timx(639), 509);
  // Left of the area: -30 plus 0.5 is -29.5, which truncates to -29.
  EXPECT_EQ(timx(100), -29);
  EXPECT_EQ(xtim(0), 130);
  EXPECT_EQ(xtim(2100), 2230);
  wv_v.scale = 2.0f;
  // At two dots per unit the dots stand for 0, 0.5, 1 and 1.5; halves round up.
  const int32_t times[] = {0, 1, 1, 2};
  for (int32_t x = 130; x < 134; x++)
    EXPECT_EQ(timx(x), times[x - 130]) << x;
  // Far times keep their dots inside the 16-bit range.
  wv_v.scale = 1024.0f;
  wv_v.t0 = -32768;
  // 65535 units times 1024 is far past 16 bits, so the clamp decides.
  EXPECT_EQ(xtim(32767), 30000);
  EXPECT_EQ(xtim(-32768), 130);
  wv_v.scale = 1.0f / 256;
  wv_v.t0 = 30000;
  EXPECT_EQ(timx(639), 30000 + 509 * 256);
  // 4767 units / 256 is 18.6 dots, and the fraction is dropped.
  EXPECT_EQ(xtim(32767 + 2000), 130 + 18);
  EXPECT_EQ(rndflt(-0.6), 0);
  EXPECT_EQ(rndflt(2.5), 3);
}

TEST_F(ViewTest, Rows)
{
  EXPECT_EQ(rowy(40), 0);
  EXPECT_EQ(rowy(399), 14);
  // -20 / 24 truncates to 0, so a dot just above the area still gives the top row.
  EXPECT_EQ(rowy(20), 0);
  wv_v.top = 85;
  EXPECT_EQ(rowy(399), 99);
  EXPECT_EQ(rowy(20), 85);
  // 3960 / 24 + 85 is 250, held to the last row.
  EXPECT_EQ(rowy(4000), 99);
  EXPECT_EQ(yrow(86), 64);
}

TEST_F(ViewTest, TickSteps)
{
  struct Case {
    float scale;
    wv_ticks ticks;
  };
  // Some scales lie on either side of a bound, such as 4.0 and 4.02 around 4.01.
  const Case cases[] = {
      {1.0f / 256, {200, 1000, 2000}}, {0.0625f, {200, 1000, 2000}}, {0.125f, {100, 500, 1000}},
      {0.25f, {20, 100, 500}},         {0.5f, {20, 100, 200}},        {0.7071068f, {10, 50, 100}},
      {1.0f, {10, 50, 100}},           {1.4142135f, {2, 10, 50}},     {2.0f, {2, 10, 50}},
      {4.0f, {2, 10, 20}},             {4.02f, {1, 5, 10}},           {1024.0f, {1, 5, 10}},
  };
  for (const Case& c : cases) {
    wv_ticks t = tkstep(c.scale);
    EXPECT_EQ(t.minor, c.ticks.minor) << c.scale;
    EXPECT_EQ(t.medium, c.ticks.medium) << c.scale;
    EXPECT_EQ(t.label, c.ticks.label) << c.scale;
  }
}

TEST_F(ViewTest, Zoom)
{
  vw_zoom(true, true, false);
  EXPECT_EQ(wv_v.scale, static_cast<float>(1.0 * 1.4142135));
  EXPECT_EQ(wv_v.t_end, 359);
  vw_zoom(false, true, false);
  EXPECT_EQ(wv_v.scale, static_cast<float>(static_cast<float>(1.4142135) * 0.7071068123730965));
  // Both flags: two steps, each stored as a float.
  wv_v = wv_view();
  vw_zoom(true, true, true);
  EXPECT_EQ(wv_v.scale, static_cast<float>(static_cast<float>(1.4142135) * 2.0));
  EXPECT_EQ(wv_v.t_end, 179);
  // The zoom ends at its limits, and t_end is the truncated sum.
  wv_v = wv_view();
  // Ten doublings reach 1024; the last two are refused and leave the scale alone.
  for (int i = 0; i < 12; i++)
    vw_zoom(true, false, true);
  EXPECT_EQ(wv_v.scale, 1024.0f);
  // Eighteen halvings lead from 1024 to 1/256; the other twelve change nothing.
  for (int i = 0; i < 30; i++)
    vw_zoom(false, false, true);
  EXPECT_EQ(wv_v.scale, 1.0f / 256);
  EXPECT_EQ(wv_v.t_end, 509 * 256);
  wv_v = wv_view();
  wv_v.t0 = -100;
  vw_zoom(true, true, false);
  EXPECT_EQ(wv_v.t_end, 259);  // 359.9 - 100
  wv_v.t0 = -1000;
  vw_zoom(false, true, false);
  EXPECT_EQ(wv_v.t_end, -491);  // -490.99... truncates toward zero
}

TEST_F(ViewTest, Pan)
{
  vw_pan(true, true, false);  // "→" left: earlier times
  // A quarter of 509 is 127, and -127 cut to tens toward zero is -120.
  EXPECT_EQ(wv_v.t0, -120);
  EXPECT_EQ(wv_v.t_end, 389);
  wv_v = wv_view();
  vw_pan(false, false, true);  // "←" right
  EXPECT_EQ(wv_v.t0, 250);
  EXPECT_EQ(wv_v.t_end, 759);
  wv_v = wv_view();
  vw_pan(false, true, true);  // both: a quarter and a half
  EXPECT_EQ(wv_v.t0, 380);
  // Far pans stay within 32 bits.
  wv_v.scale = 1.0f / 256;
  // Each pan adds 65152, so the sum would pass 32 bits were t0 not held at 2^30.
  for (int i = 0; i < 100000; i++)
    vw_pan(false, false, true);
  EXPECT_GT(wv_v.t0, 1000000000);
  EXPECT_GT(wv_v.t_end, wv_v.t0);
}

TEST_F(ViewTest, Scroll)
{
  wv_v.top = 84;
  // Two rows up from 84 would be 86, past the highest top.
  vw_scroll(true, false, true);
  EXPECT_EQ(wv_v.top, 85);
  EXPECT_EQ(wv_v.last, 99);
  wv_v.top = 1;
  vw_scroll(false, false, true);
  EXPECT_EQ(wv_v.top, 0);
  EXPECT_EQ(wv_v.last, 14);
  vw_scroll(true, true, true);
  EXPECT_EQ(wv_v.top, 3);
  EXPECT_EQ(wv_v.last, 17);
}

}  // namespace
