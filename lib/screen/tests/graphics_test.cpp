/*
 * Checks the graphics wrapper on the headless screen from two sides: the log of platform calls
 * that a piece of drawing makes, and the dots it leaves. The fixture resets the platform and
 * initialises the wrapper before each of its tests. Print area, write mode, text direction and
 * selected font carry over from call to call, so the order of calls inside a test matters. Paths
 * that end the program run in a child process, where the status and both streams can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform.h"
#include "probe.h"
#include "restore.h"
#include "testkit.h"

namespace {

using lines = std::vector<std::string>;

// The environment variable wins over the folder compiled in, so the tests can be pointed at other
// fonts without a rebuild.
std::string font_pattern() {
  const char* d = std::getenv("QOR_FONT_DIR");
  return std::string(d ? d : QOR_TEST_FONT_DIR) + "/*.hex";
}

// Starts each test from a reset screen with the fonts loaded and logging off; calls() switches the
// log on around one piece of drawing only.
class Graphics : public ::testing::Test {
 protected:
  // Both variables must be set before the calls below: g_init looks for its fonts through FONT.
  void SetUp() override {
    setenv("QOR_SCREEN", "headless", 1);
    setenv("FONT", font_pattern().c_str(), 1);
    pf_reset();
    g_init();
  }
  void TearDown() override { pf_logon(false); }
  // The platform calls that one piece of drawing makes.
  lines calls(const std::function<void()>& draw) {
    pf_logon(true);
    draw();
    lines got = pf_log();
    pf_logon(false);
    return got;
  }
};

TEST(GraphicsInit, MissingFontsAreFatalBeforeTheModeIsTouched) {
  const std::string want =
      "error g_init\n"
      "フォントがありません。環境変数 font でフォントを正しくセットして下さい。\n"
      "例 set font=a:\\sys\\*.fon\n";
  // A folder that the pattern matches is no font.
  std::string folder = ::testing::TempDir() + "folder.hex";
  // The result is not checked, as the folder may remain from an earlier run.
  mkdir(folder.c_str(), 0755);
  // The first pattern matches nothing, the second matches the folder; both must end in the same
  // message.
  for (std::string font : {std::string("/nonexistent/*.hex"), ::testing::TempDir() + "*.hex"}) {
    child_result r = run_child([font] {
      setenv("FONT", font.c_str(), 1);
      pf_logon(true);
      g_init();
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, want);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Graphics, InitRemapsThePaletteAndHandsNoClipOrModeToTheScreen) {
  lines got = calls([] { g_init(); });
  // Stops the test on a wrong count, since the lines below index into the log. The palette lines
  // exchange the middle and the high bit of the index: 2 (010) goes to 4 (100) and 5 (101) to 3
  // (011), while 0, 1, 6 and 7 stay.
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[1], "gmode 81");
  EXPECT_EQ(lines(got.begin() + 2, got.end()),
            (lines{"palette 0 0", "palette 1 1", "palette 2 4", "palette 3 5", "palette 4 2",
                   "palette 5 3", "palette 6 6", "palette 7 7"}));
}

TEST_F(Graphics, PsetFiguresAreSentTwiceXorFiguresOnce) {
  struct row {
    const char* name;
    std::function<void()> draw;
    lines pset, xor_;
  };
  // A second XOR pass would erase the first, hence the single one. Dots, clears and reads make the
  // same calls in both modes. A circle of radius 10 at (100, 50) is an arc in the box 90 40 110 60
  // that starts at (110, 50) and ends one dot below, which takes it all the way round.
  const row rows[] = {
      {"line", [] { g_line(1, 2, 3, 4, 5); },
       {"color 5", "move 1 2", "line 1 2 3 4", "move 1 2", "line 1 2 3 4"},
       {"color 5", "move 1 2", "line 1 2 3 4"}},
      {"box", [] { g_box(1, 2, 3, 4, 6); },
       {"color 6", "rect 1 2 3 4 2", "rect 1 2 3 4 2"}, {"color 6", "rect 1 2 3 4 2"}},
      {"filled box", [] { g_boxf(4, 3, 2, 1, 7); },
       {"color 7", "rect 4 3 2 1 3", "rect 4 3 2 1 3"}, {"color 7", "rect 4 3 2 1 3"}},
      {"circle", [] { g_circle(100, 50, 10, 3); },
       {"color 3", "arc 90 40 110 60 110 50 110 51"}, {"color 3", "arc 90 40 110 60 110 50 110 51"}},
      {"zero circle", [] { g_circle(100, 50, 0, 3); },
       {"color 3", "arc 100 50 100 50 100 50 100 51"},
       {"color 3", "arc 100 50 100 50 100 50 100 51"}},
      {"dot", [] { g_pset(7, 8, 2); }, {"color 2", "pset 7 8"}, {"color 2", "pset 7 8"}},
      {"clear", [] { g_cls(7); }, {"clear 1", "clear 1"}, {"clear 1", "clear 1"}},
      {"read", [] { g_point(7, 8); }, {"point 7 8", "point 7 8"}, {"point 7 8", "point 7 8"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set outside calls(), so that the log compared holds the figure alone.
    g_wmode(0);
    EXPECT_EQ(calls(r.draw), r.pset);
    g_wmode(1);
    EXPECT_EQ(calls(r.draw), r.xor_);
  }
  g_wmode(0);
}

TEST_F(Graphics, ArcsUseTheirOwnDegreeAndSplitAtTheMiddleAngle) {
  // 90 to 180: the middle point is at -135 degrees; 3.14159 / 180 puts the end
  // a dot above the centre line, where exact pi would give (310, 200).
  EXPECT_EQ(calls([] { g_arc(320, 200, 10, 10, 7, 90, 180); }),
            (lines{"color 7", "arc 310 190 330 210 320 190 312 192",
                   "arc 310 190 330 210 312 192 310 199"}));
  // With the short pi, 180 degrees falls just above the centre line, so y is 199.99995 and
  // truncates to 199. At 360 degrees x is a hair under 330 and truncates to 329, while y lands
  // just over 200.
  EXPECT_EQ(calls([] { g_arc(320, 200, 10, 20, 4, 0, 360); }),
            (lines{"color 4", "arc 310 180 330 220 330 200 310 199",
                   "arc 310 180 330 220 310 199 329 200"}));
}

TEST_F(Graphics, ArcPixels) {
  // The upper left quarter, its end dot one above the centre line.
  g_arc(320, 200, 10, 10, 7, 90, 180);
  EXPECT_EQ(pf_point(320, 190), 7);
  EXPECT_EQ(pf_point(310, 199), 7);
  EXPECT_EQ(pf_point(310, 200), 0);
  // The count over the whole screen equals the count in the upper left part, so no dot strays out
  // of the quarter.
  EXPECT_EQ(dots_set(), dots_set(0, 0, 320, 200));

  // A whole turn in two halves is the whole ellipse.
  g_cls(7);
  g_arc(200, 100, 30, 12, 5, 0, 360);
  std::string whole = pf_screentext();
  g_cls(7);
  // The reference ellipse goes straight to the platform as one arc, with the box worked out by
  // hand: 200 - 30 = 170 and 100 - 12 = 88.
  pf_color(5);
  pf_arc(170, 88, 230, 112, 230, 100, 230, 101);
  EXPECT_EQ(pf_screentext(), whole);

  // A circle is the arc all the way round.
  g_cls(7);
  // The region starts at (14, 14), so the centre (20, 20) is its seventh column and seventh row.
  g_circle(20, 20, 4, 6);
  EXPECT_EQ(region(14, 14, 13, 13),
            ".............\n"
            ".............\n"
            ".....666.....\n"
            "...66...66...\n"
            "...6.....6...\n"
            "..6.......6..\n"
            "..6.......6..\n"
            "..6.......6..\n"
            "...6.....6...\n"
            "...66...66...\n"
            ".....666.....\n"
            ".............\n"
            ".............\n");
}

TEST_F(Graphics, FiguresDrawnTwiceInXorLeaveTheScreenAsItWas) {
  g_boxf(0, 0, 639, 399, 0);
  g_boxf(100, 100, 300, 200, 3);
  g_stext(5, 5, "x", 2);
  std::string before = pf_screentext();
  g_wmode(1);
  // Both passes must draw exactly the same. A dot of colour 3 crossed by colour 5 becomes 6, and
  // crossed again becomes 3. The direction is set inside the pass, ahead of its texts, so the
  // letters run the same way both times.
  for (int i = 0; i < 2; ++i) {
    g_line(0, 0, 639, 399, 7);
    g_box(50, 50, 350, 250, 5);
    g_boxf(120, 80, 200, 260, 6);
    g_circle(200, 150, 60, 4);
    g_arc(200, 150, 80, 40, 1, 30, 300);
    g_pset(1, 1, 7);
    g_tvector(4);
    g_stext(250, 150, "XOR", 7);
    g_ktext(100, 300, "素子名", 7);
    g_atext(100, 320, "A-Z", 7);
  }
  g_wmode(0);
  EXPECT_EQ(pf_screentext(), before);
}

TEST_F(Graphics, PointReadsOnlyInsideThePrintArea) {
  // Filling the whole screen first means that a 0 outside the area comes from the area and not
  // from a blank dot.
  g_boxf(0, 0, 639, 399, 5);
  g_area(10, 20, 30, 40);
  struct probe {
    int16_t x, y, want;
  };
  // The corners (10, 20) and (30, 40) belong to the area; one dot further in either direction does
  // not.
  for (probe p : {probe{10, 20, 5}, {30, 40, 5}, {9, 20, 0}, {31, 40, 0}, {10, 19, 0},
                  {30, 41, 0}, {-1, -1, 0}, {700, 30, 0}}) {
    EXPECT_EQ(g_point(p.x, p.y), p.want) << p.x << "," << p.y;
  }
}

TEST_F(Graphics, DrawingIsClippedToTheAreaAndClearClearsOnlyIt) {
  g_boxf(0, 0, 639, 399, 7);
  g_area(100, 100, 199, 149);
  g_cls(7);
  // The area includes both its edges: 100 to 199 is 100 columns and 100 to 149 is 50 rows, so 5000
  // of 256000 dots are cleared.
  EXPECT_EQ(dots_set(), 640 * 400 - 100 * 50);
  g_line(0, 120, 639, 120, 2);
  g_box(50, 50, 150, 130, 3);
  g_area(0, 0, 639, 399);
  // Columns 98 and 99 lie left of the area and keep their 7; the line at row 120 begins at column
  // 100.
  EXPECT_EQ(region(98, 118, 6, 4),
            "77....\n"
            "77....\n"
            "772222\n"
            "77....\n");
  // Of the box, the lower right corner lies inside the area and is drawn; its right side at row 99
  // is above the area and is not.
  EXPECT_EQ(pf_point(150, 130), 3);
  EXPECT_EQ(pf_point(150, 99), 7);
  EXPECT_EQ(pf_point(99, 120), 7);
  EXPECT_EQ(pf_point(199, 120), 2);
  EXPECT_EQ(pf_point(200, 120), 7);
}

TEST_F(Graphics, BoxesLinesAndFilledBoxesOnAWholeScreen) {
  g_box(2, 1, 7, 4, 1);
  g_boxf(9, 1, 11, 2, 2);
  g_line(1, 6, 6, 8, 3);
  EXPECT_EQ(region(0, 0, 13, 10),
            ".............\n"
            "..111111.222.\n"
            "..1....1.222.\n"
            "..1....1.....\n"
            "..111111.....\n"
            ".............\n"
            ".33..........\n"
            "...33........\n"
            ".....33......\n"
            ".............\n");
  EXPECT_EQ(dots_set(), 16 + 6 + 6);
}

TEST_F(Graphics, FontsAreSelectedOnlyWhenTheLetterChanges) {
  auto selections = [](const lines& log) {
    lines s;
    for (const std::string& l : log)
      if (l.rfind("fontsel", 0) == 0) s.push_back(l);
    return s;
  };
  // Six texts need four selections: the second g_ktext and the second g_stext find their font
  // already in force, but the g_ktext after g_atext has to select again.
  EXPECT_EQ(selections(calls([] {
              g_ktext(0, 0, "a", 7);
              g_ktext(0, 20, "b", 7);
              g_atext(0, 40, "c", 7);
              g_ktext(0, 60, "d", 7);
              g_stext(0, 80, "e", 7);
              g_stext(0, 90, "f", 7);
            })),
            (lines{"fontsel t'system'h16w16b", "fontsel t'system'w8b", "fontsel t'system'h16w16b",
                   "fontsel t'preview'h7w7b"}));
}

TEST_F(Graphics, AcrossTextsLeaveTheDirectionAsItWas) {
  g_tvector(4);
  EXPECT_EQ(calls([] { g_ktext(10, 20, "A", 6); }),
            (lines{"color 6", "fontsel t'system'h16w16b", "tvector 1 0", "move 10 20", "text 10 20 A",
                   "tvector 0 1"}));
  // The start at 91, nine dots left of 100, shows that direction 4 is still in force after the
  // g_ktext above.
  lines st = calls([] { g_stext(100, 100, "B", 1); });
  EXPECT_EQ(st[2], "move 91 100");
}

TEST_F(Graphics, SmallTextStartsNineDotsTowardsTheTopsOfTheLetters) {
  struct row {
    int16_t code;
    const char* vector;
    const char* move;
  };
  // For a vector (dx, dy) the start is (x - 9 dy, y - 9 dx): code 0 with (0, -1) gives 109 100,
  // and code 2 with (1, 0) gives 100 91.
  for (row r : {row{0, "tvector 0 -1", "move 109 100"}, {2, "tvector 1 0", "move 100 91"},
                {4, "tvector 0 1", "move 91 100"}, {6, "tvector -1 0", "move 100 109"}}) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(calls([&] { g_tvector(r.code); }), lines{r.vector});
    lines got = calls([] { g_stext(100, 100, "Q", 3); });
    // Counted from the end, because a font selection is logged in the first round only and would
    // shift an index from the front.
    EXPECT_EQ(got.end()[-2], r.move);
    // The letters lie beside (100, 100), never across it.
    EXPECT_EQ(pf_point(100, 100), 0);
    EXPECT_GT(dots_set(90, 90, 110, 110), 0);
    g_cls(7);
  }
  // A code of 3 makes no platform call.
  EXPECT_EQ(calls([] { g_tvector(3); }), lines{});
}

TEST_F(Graphics, LabelsInTheThreeFontsDrawInTheirCells) {
  g_ktext(10, 10, "素子名", 7);
  EXPECT_GT(dots_set(10, 10, 57, 25), 60);
  // Equal counts mean that no dot falls outside the cells: three characters of 16 columns reach
  // from 10 to 57.
  EXPECT_EQ(dots_set(), dots_set(10, 10, 57, 25));
  g_cls(7);
  g_atext(10, 10, "NAME", 7);
  EXPECT_GT(dots_set(10, 10, 41, 25), 20);
  EXPECT_EQ(dots_set(), dots_set(10, 10, 41, 25));
  g_cls(7);
  g_tvector(2);
  // Row 19 less the nine dots of the small font puts the tops of the letters at row 10.
  g_stext(10, 19, "NAME", 7);
  EXPECT_GT(dots_set(10, 10, 41, 16), 20);
  EXPECT_EQ(dots_set(), dots_set(10, 10, 41, 16));
}

TEST(GraphicsMode, WrongModeIsFatalOnTheStandardOutput) {
  // Unlike the missing fonts, this error belongs on the standard output, and the error stream must
  // stay empty.
  child_result r = run_child([] { g_wmode(2); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "error(g_wmode) modeが０または１でない．\nmode=2\n");
  EXPECT_EQ(r.err, "");
}

TEST(GraphicsCoordinates, ComputedCoordinatesTruncateAndSaturate) {
  struct row {
    double v;
    int16_t want;
  };
  // The fraction is dropped towards zero, so -3.99 gives -3. Values past either end take the
  // nearest limit, as a plain cast of them would be undefined in C++, and NAN becomes 0.
  for (row r : {row{3.99, 3}, {-3.99, -3}, {-0.5, 0}, {32767.9, 32767}, {1e12, 32767},
                {-32768.5, -32768}, {-1e12, -32768}, {NAN, 0}, {INFINITY, 32767}}) {
    EXPECT_EQ(g_trunc16(r.v), r.want) << r.v;
  }
}

TEST(ScreenRestore, WorksBeforeInitAndClearsTheWholeScreen) {
  child_result r = run_child([] {
    setenv("QOR_SCREEN", "headless", 1);
    pf_reset();
    pf_color(7);
    pf_rect(0, 0, 639, 399, 3);
    // A small area is set on purpose: a clear that respected it would leave dots standing, and the
    // child would end with status 9.
    g_area(10, 10, 20, 20);
    cn_endscr();
    for (int32_t y = 0; y < PF_HEIGHT; ++y)
      for (int32_t x = 0; x < PF_WIDTH; ++x)
        if (pf_point(x, y)) std::exit(9);
    pf_logon(true);
    // (600, 300) lies outside the small area, so the read reaches the platform, with its two log
    // lines, only if cn_endscr has widened the area again. Otherwise the status is 8.
    g_point(600, 300);
    if (pf_log().size() != 2) std::exit(8);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[2J\x1b[>5l\x1b[>1l");
  ::testing::internal::CaptureStdout();
  cn_endtxt();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\x1b[>5l\x1b[>1l");
}

// A screen with every primitive and the three fonts, left in the build tree as
// a picture for people to look at.
TEST_F(Graphics, TestScreenPicture) {
  g_boxf(0, 0, 639, 399, 0);
  for (int16_t c = 0; c < 8; ++c) g_boxf(static_cast<int16_t>(10 + c * 30), 10, static_cast<int16_t>(35 + c * 30), 30, c);
  g_box(5, 5, 634, 394, 7);
  g_line(10, 40, 250, 120, 2);
  g_line(10, 120, 250, 40, 4);
  g_circle(320, 80, 40, 6);
  g_arc(450, 80, 60, 30, 5, 30, 240);
  g_arc(560, 80, 30, 30, 3, 90, 180);
  for (int16_t x = 10; x < 250; x += 4) g_pset(x, 130, 7);
  g_ktext(10, 150, "素子名 システム 16x16", 7);
  g_atext(10, 175, "system 8x16: 0123456789 ABCxyz", 5);
  const int16_t codes[4] = {2, 4, 6, 0};
  // All four texts share one point, so the directions spread out around it and none covers
  // another's start.
  const int16_t at[4][2] = {{300, 250}, {300, 250}, {300, 250}, {300, 250}};
  for (int i = 0; i < 4; ++i) {
    g_tvector(codes[i]);
    g_stext(at[i][0], at[i][1], "preview 7x7", static_cast<int16_t>(1 + i));
  }
  g_tvector(2);
  g_stext(10, 220, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7);
  g_stext(10, 232, "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 7);
  g_wmode(1);
  // In XOR the circle of colour 7 falls on the box of colour 7 and comes out as 0, a dark ring.
  g_boxf(450, 300, 600, 380, 7);
  g_circle(525, 340, 30, 7);
  g_wmode(0);
  std::string path = std::string(QOR_ARTEFACT_DIR) + "/screen_test.png";
  ASSERT_EQ(pf_dump(path.c_str()), 1);
  // A PNG file begins with the byte 0x89, so the letters are looked for from the second byte on.
  EXPECT_EQ(slurp(path).substr(1, 3), "PNG");
}

}  // namespace
