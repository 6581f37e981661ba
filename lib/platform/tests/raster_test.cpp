/*
 * Draws with the primitives and checks the framebuffer by single dots, by counts and by small
 * pictures in digits. Most cases rely on the state a reset leaves: blank screen, no clipping, PSET
 * and colour 7. The exclusive-or cases use the fact that a dot touched twice returns to its old
 * value, which exposes figures that visit a dot more than once. The last case runs in a child
 * process and inspects the file left behind when it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform.h"
#include "probe.h"

namespace {

class Raster : public ::testing::Test {
 protected:
  void SetUp() override { pf_reset(); }
};

TEST_F(Raster, FiguresTouchEachDotOnceSoXorTwiceRestores) {
  struct figure {
    const char* name;
    std::function<void()> draw;
    int32_t dots;  // dots left by one exclusive-or drawing on a blank screen
  };
  // Counts include both ends: the steep line covers rows 10 to 30, so 21 dots, and the box has two
  // rows of 11 plus four more dots on each side, 30 in all. For the curves, -1 means only that
  // something must be drawn.
  const figure figures[] = {
      {"horizontal line", [] { pf_move(10, 10); pf_lineto(20, 10); }, 11},
      {"steep line", [] { pf_move(10, 10); pf_lineto(13, 30); }, 21},
      {"backward diagonal", [] { pf_move(30, 30); pf_lineto(20, 20); }, 11},
      {"single dot line", [] { pf_move(5, 5); pf_lineto(5, 5); }, 1},
      {"box", [] { pf_rect(10, 10, 20, 15, 2); }, 11 * 2 + 4 * 2},
      {"inverted box", [] { pf_rect(20, 15, 10, 10, 2); }, 11 * 2 + 4 * 2},
      {"flat box", [] { pf_rect(10, 10, 20, 10, 2); }, 11},
      {"filled box", [] { pf_rect(10, 10, 19, 14, 3); }, 50},
      {"circle", [] { pf_arc(90, 90, 110, 110, 110, 100, 110, 101); }, -1},
      {"ellipse", [] { pf_arc(50, 80, 150, 120, 150, 100, 150, 101); }, -1},
      {"quarter arc", [] { pf_arc(90, 90, 110, 110, 100, 90, 90, 100); }, -1},
      {"dot", [] { pf_pset(3, 4); }, 1},
  };
  for (const figure& f : figures) {
    SCOPED_TRACE(f.name);
    // Clears the previous figure's state, so each count starts from a blank screen.
    pf_reset();
    pf_color(5);
    pf_wmode(4);
    f.draw();
    int32_t once = dots_set();
    if (f.dots >= 0) {
      EXPECT_EQ(once, f.dots);
    }
    EXPECT_GT(once, 0);
    // Every dot that changed took the colour itself: none was touched twice.
    for (int32_t y = 0; y < PF_HEIGHT; ++y)
      for (int32_t x = 0; x < PF_WIDTH; ++x) ASSERT_TRUE(pf_point(x, y) == 0 || pf_point(x, y) == 5);
    f.draw();
    EXPECT_EQ(dots_set(), 0);
  }
}

TEST_F(Raster, XorCombinesWithTheDotAndPsetReplacesIt) {
  pf_color(6);
  pf_pset(1, 1);
  pf_wmode(4);
  pf_color(3);
  pf_pset(1, 1);
  // 6 xor 3 is 5.
  EXPECT_EQ(pf_point(1, 1), 5);
  pf_wmode(3);
  pf_pset(1, 1);
  EXPECT_EQ(pf_point(1, 1), 3);
  EXPECT_EQ(pf_wmode(2), -1);
}

TEST_F(Raster, ModeSwitchStartsWithTheWholeScreenInPset) {
  pf_clip(10, 10, 20, 20);
  pf_wmode(4);
  pf_color(7);
  pf_pset(0, 0);
  // Has to undo both the clip and exclusive-or set above: the dot at (639, 399) lies outside the
  // old clip, and the one at (1, 1), drawn twice, would vanish if exclusive-or were still on.
  ASSERT_EQ(pf_gmode(0x51), 1);
  pf_color(3);
  pf_pset(1, 1);
  pf_pset(1, 1);
  pf_pset(639, 399);
  EXPECT_EQ(pf_point(1, 1), 3);
  EXPECT_EQ(pf_point(639, 399), 3);
  EXPECT_EQ(pf_point(0, 0), 0);
  // A refused mode leaves the state alone.
  pf_wmode(4);
  EXPECT_EQ(pf_gmode(0x50), 0);
  // Exclusive-or with colour 3 is still in force, so the 3 already there becomes 0.
  pf_pset(1, 1);
  EXPECT_EQ(pf_point(1, 1), 0);
}

TEST_F(Raster, SmallCircleAndArcs) {
  pf_color(7);
  // The circle has its centre at (5, 5). The end ray lies just below the start ray on the screen,
  // so the counter-clockwise sweep goes almost all the way round and draws the full circle.
  pf_arc(2, 2, 8, 8, 8, 5, 8, 6);
  EXPECT_EQ(region(0, 0, 11, 11),
            "...........\n"
            "...........\n"
            "....777....\n"
            "...7...7...\n"
            "..7.....7..\n"
            "..7.....7..\n"
            "..7.....7..\n"
            "...7...7...\n"
            "....777....\n"
            "...........\n"
            "...........\n");
  pf_reset();
  pf_color(2);
  // Counter-clockwise on the screen from the top to the left: the upper left.
  pf_arc(2, 2, 8, 8, 5, 2, 2, 5);
  EXPECT_EQ(region(0, 0, 11, 11),
            "...........\n"
            "...........\n"
            "....22.....\n"
            "...2.......\n"
            "..2........\n"
            "..2........\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n");
  pf_reset();
  // From the left to the top goes the long way round.
  pf_arc(2, 2, 8, 8, 2, 5, 5, 2);
  // The circle has 16 dots and the quarter above 5, leaving 11 for the rest; the two end dots
  // belong to both arcs, which makes 13.
  EXPECT_EQ(dots_set(), 16 - 5 + 2);  // both end dots are on the arc
}

TEST_F(Raster, DegenerateArcsAndNegativeBoxes) {
  // A box shrunk to one point still draws that dot, here in the colour a reset leaves.
  pf_arc(10, 10, 10, 10, 10, 10, 10, 11);
  EXPECT_EQ(dots_set(), 1);
  EXPECT_EQ(pf_point(10, 10), 7);
  pf_reset();
  // A box given from its far corner is the same ellipse.
  pf_arc(8, 8, 2, 2, 8, 5, 8, 6);
  EXPECT_EQ(dots_set(), 16);
  pf_reset();
  // Equal rays draw the dots on that ray only.
  pf_arc(0, 0, 20, 20, 20, 10, 20, 10);
  EXPECT_EQ(dots_set(), 1);
  EXPECT_EQ(pf_point(20, 10), 7);
}

TEST_F(Raster, ClippingAndClearOfTheClipRectangle) {
  pf_color(7);
  pf_rect(0, 0, 639, 399, 3);
  pf_clip(100, 50, 10, 20);  // corners in either order
  pf_clear(1);
  EXPECT_EQ(pf_point(9, 20), 7);
  EXPECT_EQ(pf_point(10, 20), 0);
  EXPECT_EQ(pf_point(100, 50), 0);
  EXPECT_EQ(pf_point(101, 50), 7);
  EXPECT_EQ(pf_point(100, 51), 7);
  // The clip covers columns 10 to 100 and rows 20 to 50, both ends included, so 91 * 31 = 2821
  // dots were cleared.
  EXPECT_EQ(dots_set(), 640 * 400 - 91 * 31);

  pf_reset();
  pf_clip(10, 10, 20, 20);
  pf_color(1);
  // The ends lie far off the screen on both sides, yet exactly the 11 dots in columns 10 to 20
  // must appear.
  pf_move(-1000, 15);
  pf_lineto(1000, 15);
  // Clipping leaves columns 10 to 15 of rows 10 to 12.
  pf_rect(-5, -5, 15, 12, 3);
  // This outline passes far outside the clip and must add nothing, even with coordinates this
  // large.
  pf_arc(-30000, -30000, 30000, 30000, 30000, 0, 30000, 1);
  // The picture starts at (8, 8), so the clip's corner (10, 10) is its third column in its third
  // row.
  EXPECT_EQ(region(8, 8, 14, 10),
            "..............\n"
            "..............\n"
            "..111111......\n"
            "..111111......\n"
            "..111111......\n"
            "..............\n"
            "..............\n"
            "..11111111111.\n"
            "..............\n"
            "..............\n");
  for (int32_t y = 0; y < PF_HEIGHT; ++y)
    for (int32_t x = 0; x < PF_WIDTH; ++x)
      if (x < 10 || x > 20 || y < 10 || y > 20) {
        ASSERT_EQ(pf_point(x, y), 0) << x << "," << y;
      }
  EXPECT_EQ(pf_point(10, 15), 1);
  EXPECT_EQ(pf_point(20, 15), 1);
  EXPECT_EQ(pf_point(15, 12), 1);
  EXPECT_EQ(pf_point(16, 13), 0);
  // A clip wholly off the screen draws nothing.
  pf_reset();
  pf_clip(700, 500, 800, 600);
  pf_rect(0, 0, 639, 399, 3);
  EXPECT_EQ(dots_set(), 0);
}

TEST_F(Raster, ReadsOutsideTheScreenGiveZero) {
  pf_color(7);
  pf_rect(0, 0, 639, 399, 3);
  // The first dot beyond each edge, then a pair far outside on both axes.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 400}, {-32768, 32767}})
    EXPECT_EQ(pf_point(x, y), 0);
  EXPECT_EQ(pf_point(639, 399), 7);
}

TEST_F(Raster, TextDumpIsFourHundredLinesOfDigits) {
  pf_color(3);
  pf_pset(639, 0);
  pf_color(7);
  pf_pset(0, 399);
  std::string path = ::testing::TempDir() + "screen.txt";
  ASSERT_EQ(pf_dump(path.c_str()), 1);
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  std::string s = all.str();
  // Each line is 640 digits and a newline.
  ASSERT_EQ(s.size(), 641u * 400);
  EXPECT_EQ(s.substr(0, 641), std::string(639, '0') + "3\n");
  // Row 399 begins after 399 such lines.
  EXPECT_EQ(s.substr(641 * 399), "7" + std::string(639, '0') + "\n");
  EXPECT_EQ(s, pf_screentext());
}

TEST_F(Raster, PngDumpShowsThePalettesColours) {
  pf_palette(2, 4);
  pf_color(2);
  pf_pset(0, 0);
  std::string path = ::testing::TempDir() + "screen.png";
  ASSERT_EQ(pf_dump(path.c_str()), 1);
  std::ifstream in(path, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  // A PNG header holds width and height from byte 16 as big-endian numbers: 0x0280 is 640 and
  // 0x0190 is 400. The explicit length keeps the zero bytes in the string.
  EXPECT_EQ(head.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));
  // An unwritable path is reported by the return value and does not end the program.
  EXPECT_EQ(pf_dump("/nonexistent-dir/x.png"), 0);
  EXPECT_EQ(pf_dump("/nonexistent-dir/x.txt"), 0);
}

TEST_F(Raster, LogNamesEachPrimitive) {
  pf_logon(true);
  pf_color(4);
  pf_move(1, 2);
  pf_lineto(3, 4);
  // The line entry starts with the position set by the move, so it can be read on its own.
  EXPECT_EQ(pf_log(), (std::vector<std::string>{"color 4", "move 1 2", "line 1 2 3 4"}));
  // Keeps later tests in the same process from adding to the log.
  pf_logon(false);
}

}  // namespace

namespace {

TEST(ScreenDumpDeathTest, ScreenIsWrittenOnceMoreWhenTheProgramEnds) {
  std::string path = ::testing::TempDir() + "at-exit.txt";
  // A file left from an earlier run could otherwise satisfy the check.
  std::remove(path.c_str());
  // The environment changes stay in the child process; only the file passes the result back.
  EXPECT_EXIT(
      {
        setenv("QOR_SCREEN", "headless", 1);
        setenv("QOR_SCREEN_DUMP", path.c_str(), 1);
        pf_reset();
        pf_gmode(0x51);
        pf_color(4);
        pf_pset(2, 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  // The dot at x = 2 has colour 4, and 3 + 637 digits fill the row.
  EXPECT_EQ(first, "004" + std::string(637, '0'));
}

}  // namespace
