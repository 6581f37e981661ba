// The trackers on the headless screen: what they draw as the pointer moves,
// read from the platform's log of primitives, and the click they return.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "glyph.h"
#include "graphics.h"
#include "mouse.h"
#include "platform.h"
#include "testkit.h"

namespace {

class Tracker : public ::testing::Test {
 protected:
  // Starts screen and mouse on a mouse script of these lines.
  static void start(const std::string& script) {
    std::string path = testing::TempDir() + "track.mouse";
    spit(path, script);
    const char* dir = std::getenv("QOR_FONT_DIR");
    std::string fonts = std::string(dir != nullptr ? dir : ".") + "/*.hex";
    setenv("FONT", fonts.c_str(), 1);
    setenv("QOR_SCREEN", "headless", 1);
    setenv("QOR_MOUSE_SCRIPT", path.c_str(), 1);
    pf_reset();
    g_init();
    ms_init();
  }
  // The lines drawn while f ran, as "x1 y1 x2 y2".
  template <typename F>
  static std::vector<std::string> lines_of(F f) {
    pf_logon(true);
    f();
    std::vector<std::string> lines;
    for (const std::string& entry : pf_log())
      if (entry.rfind("line ", 0) == 0) lines.push_back(entry.substr(5));
    pf_logon(false);
    return lines;
  }
};

// Moving only down redraws only the horizontal line, moving only across only
// the vertical one; the feedback starts and ends at the last position.
TEST_F(Tracker, CrosshairRedrawsOnlyTheLineThatMoved) {
  start("move 300 200\nmove 300 250\nmove 320 250\nclick 320 250 L\n");
  gl_ed.lx = 300, gl_ed.ly = 200;
  gl_click c;
  std::vector<std::string> drawn = lines_of([&] { trkcur(c); });
  const std::vector<std::string> expected = {
      "300 1 300 382", "1 200 538 200",  // shown at the start
      "1 200 538 200", "1 250 538 250",  // moved down
      "300 1 300 382", "320 1 320 382",  // moved across
      "320 1 320 382", "1 250 538 250",  // erased after the click
  };
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(c.x, 320);
  EXPECT_EQ(c.y, 250);
  EXPECT_EQ(c.left, 1);
  EXPECT_EQ(c.right, 0);
  // Nothing is left on the screen.
  for (int16_t y : {int16_t{200}, int16_t{250}}) EXPECT_EQ(g_point(100, y), 0);
}

// The press counts, not the release; the next tracker starts there. The
// outline (x 539, y 383) is outside for the trackers: no feedback there.
TEST_F(Tracker, ThePressCountsAndTheOutlineIsOutside) {
  // The move after the press lets the button up there.
  start("move 300 200\npress R\nmove 400 300\nmove 539 100\nmove 100 383\nclick 100 383 L\n");
  gl_ed.lx = 300, gl_ed.ly = 200;
  gl_click c;
  trkcur(c);
  EXPECT_EQ(c.x, 300);
  EXPECT_EQ(c.y, 200);
  EXPECT_EQ(c.right, 1);
  EXPECT_EQ(gl_ed.lx, 300);
  EXPECT_EQ(gl_ed.ly, 200);
  std::vector<std::string> drawn = lines_of([&] { trklin(100, 100, c); });
  const std::vector<std::string> expected = {
      "300 1 300 382", "1 200 538 200", "100 100 300 200",  // at the last position
      "300 1 300 382", "1 200 538 200", "100 100 300 200",  // erased on leaving
  };
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, 383);
  EXPECT_EQ(gl_ed.ly, 383);
}

}  // namespace
