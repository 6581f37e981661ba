// The view buttons: which button takes a click, and the chart print's cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "buttons.h"
#include "graphics.h"
#include "platform.h"
#include "rows.h"
#include "testkit.h"
#include "view.h"

namespace {

struct ButtonsTest : testing::Test {
  static void SetUpTestSuite()
  {
    setenv("QOR_SCREEN", "headless", 1);
    setenv("FONT", (std::string(std::getenv("QOR_FONT_DIR")) + "/*.hex").c_str(), 1);
    g_init();
  }
  void SetUp() override
  {
    wv_v = wv_view();
    wv_clear();
  }
};

wv_click click(int16_t x, int16_t y, bool left = true, bool right = false)
{
  wv_click k;
  k.x = x, k.y = y;
  k.flags[0] = left, k.flags[1] = right;
  return k;
}

TEST_F(ButtonsTest, TheFirstMatchingButtonTakesTheClick)
{
  struct Case {
    int16_t x, y;
    float scale;
    int32_t t0;
    int16_t top;
  };
  const Case cases[] = {
      {125, 10, 1.4142135f, 0, 0},  // zoom in, tested before zoom out
      {100, 10, 1.4142135f, 0, 0},
      {150, 10, 0.70710677f, 0, 0},  // zoom out, before the mode buttons
      {75, 10, 1.0f, -120, 0},       // "→", before "←"
      {50, 16, 1.0f, 0, 0},          // "↓" (at top 0), before "←"
      {51, 16, 1.0f, 120, 0},        // "←"
      {25, 0, 1.0f, 0, 1},           // "↑", before "↓"
      {26, 0, 1.0f, 0, 0},           // "↓" at top 0
  };
  for (const Case& c : cases) {
    wv_v = wv_view();
    EXPECT_EQ(cmnbtn(click(c.x, c.y)), 1) << c.x;
    EXPECT_FLOAT_EQ(wv_v.scale, c.scale) << c.x;
    EXPECT_EQ(wv_v.t0, c.t0) << c.x;
    EXPECT_EQ(wv_v.top, c.top) << c.x;
  }
  // Mode buttons, the empty bar, the end button and the rows are not theirs.
  for (int16_t x : {151, 200, 350, 400, 449, 501, 600})
    EXPECT_EQ(cmnbtn(click(x, 8)), 0) << x;
  EXPECT_EQ(cmnbtn(click(300, 17)), 0);
  EXPECT_EQ(cmdscr(click(60, 200)), 0);  // a name cell is not a scroll button
}

// The chart print with no named rows: the axis and the first visible row's
// cell, y 16-64, in five bands of ten screen rows.
TEST_F(ButtonsTest, ChartWithoutNamesStopsAtTheFirstRow)
{
  std::string printer = testing::TempDir() + "printer";
  setenv("QOR_PRINTER", printer.c_str(), 1);
  pf_reset();
  setenv("QOR_SCREEN", "headless", 1);
  g_init();
  EXPECT_EQ(cmdprt(click(475, 8)), 1);
  // The screen is whole again afterwards: the frame's top edge and the menu.
  EXPECT_EQ(pf_point(600, 0), 5);
  EXPECT_EQ(pf_point(639, 300), 5);
  pf_reset();  // closes the printer's file
  unsetenv("QOR_PRINTER");
  std::string bytes = slurp(printer);
  size_t bands = 0;
  for (size_t at = bytes.find("\x1bJ1280"); at != std::string::npos; at = bytes.find("\x1bJ1280", at + 1))
    bands++;
  EXPECT_EQ(bands, 5u);
  EXPECT_EQ(bytes.size(), 4 + 5 * (6 + 1280 * 3 + 2) + 6);
}

}  // namespace
