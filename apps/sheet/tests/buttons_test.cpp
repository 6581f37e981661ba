// The view buttons, the palette boxes and the order in which the shell tests
// its rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "buttons.h"
#include "render.h"
#include "screen_kit.h"
#include "shell.h"
#include "tracker.h"

namespace {

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override { fresh_screen(); }
  void TearDown() override { sh_free(); }
  static std::string view() { return std::to_string(sh.n) + " " + std::to_string(sh.ox) + " " +
                                    std::to_string(sh.oy) + " " + std::to_string(sh.parity); }
  // A dot in the drawing area that a redraw clears.
  static void stray() { g_pset(400, 300, 3); }
  static bool redrawn() { return pf_point(400, 300) == 0; }
};

const int16_t left[2] = {1, 0}, right[2] = {0, 1}, both[2] = {1, 1};

// Which handler takes a click, shared edges and the right flag included.
TEST_F(Buttons, WhoTakesAClick)
{
  struct row {
    int16_t x, y;
    const int16_t* flags;
    const char* taker;  // "viwbtn", "scrarw" or the label of the command rectangle, "" for none
  } rows[] = {
      {564, 21, left, "viwbtn"},   {564, 21, right, ""},        {564, 21, both, ""},
      {589, 21, left, "viwbtn"},   {639, 37, left, "viwbtn"},   {550, 20, left, "scrarw"},
      {639, 0, left, "scrarw"},    {600, 10, right, ""},        {539, 287, left, "palette"},
      {589, 287, left, "palette"}, {600, 295, left, ""},        {630, 303, left, "移動"},
      {589, 303, left, "素子"},    {590, 304, left, "移動"},    {589, 351, left, "名前"},    {589, 367, left, "接続検"},
      {600, 367, left, " A4印 "},  {600, 383, left, " B4印 "},
      {560, 383, left, "終了"},    {560, 384, left, ""},        {536, 380, left, ""},
      {538, 200, left, ""},        {639, 399, left, ""},        {560, 336, right, "名前"},
  };
  for (const row& w : rows) {
    std::string got;
    const sheet_state view = sh;
    if (viwbtn(w.x, w.y, w.flags)) got = "viwbtn";
    else if (scrarw(w.x, w.y, w.flags)) got = "scrarw";
    else if (const sh_command* c = fndcmd(w.x, w.y)) got = c->label;
    EXPECT_EQ(got, w.taker) << w.x << "," << w.y << " " << w.flags[0] << w.flags[1];
    sh.n = view.n, sh.ox = view.ox, sh.oy = view.oy, sh.parity = view.parity;
  }
  EXPECT_EQ(std::strcmp(sh_commands[sh_command_count - 1].label, "終了"), 0);
}

// The commands' drawing area includes x 536 and y 380, which the trackers
// count as outside.
TEST(Shell, DrawingAreaOfTheCommands)
{
  struct row {
    int16_t x, y, in;
  } rows[] = {{0, 0, 1},   {536, 380, 1}, {537, 100, 0}, {100, 381, 0},
              {-1, 10, 0}, {10, -1, 0},   {300, 200, 1}};
  for (const row& w : rows) EXPECT_EQ(inarea(w.x, w.y), w.in) << w.x << "," << w.y;
}

// A command gets the click that chose it and leaves the click that ended it,
// which the loop dispatches without reading another: the script holds
// exactly the clicks the commands and the loop read, so one read too many
// would run it out (status 3).
std::string ran;
void first(int16_t* x, int16_t* y, int16_t* f)
{
  ran += "first " + std::to_string(*x) + "," + std::to_string(*y) + ";";
  trkcur(x, y, f);
}
void second(int16_t* x, int16_t* y, int16_t* f)
{
  ran += "second " + std::to_string(*x) + "," + std::to_string(*y) + std::to_string(f[1]) + ";";
  trkcur(x, y, f);
}

TEST(Shell, TheClickThatEndsACommandIsDispatchedAtOnce)
{
  static const sh_command table[] = {
      {{539, 303, 589, 319}, "first", first},
      {{589, 303, 639, 319}, "second", second},
      {{589, 319, 639, 335}, "none", nullptr},
      {{539, 367, 589, 383}, "end", nullptr},
  };
  child_result r = run_child([] {
    fresh_screen(
        "click 100 100 L\nclick 550 310 L\nclick 600 310 R\nclick 600 330 L\n"
        "click 600 10 L\nclick 600 310 L\nclick 560 370 L\n");
    cmdlop(table, 4);
    std::printf("%s", ran.c_str());
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "first 550,310;second 600,3101;second 600,3100;");
}

TEST_F(Buttons, ZoomInAndOutGivesTheViewBack)
{
  const char* steps[] = {"2 6 6 1", "1 6 6 0", "1 6 6 0", "2 6 6 1", "3 5 5 0"};
  zmin();
  EXPECT_EQ(view(), steps[0]);
  zmin();
  EXPECT_EQ(view(), steps[1]);
  stray();
  zmin();  // at n 1: redrawn, unchanged
  EXPECT_EQ(view(), steps[2]);
  EXPECT_TRUE(redrawn());
  zmout();
  EXPECT_EQ(view(), steps[3]);
  zmout();
  EXPECT_EQ(view(), steps[4]);
  EXPECT_DOUBLE_EQ(sy_scale, 1.0);
}

TEST_F(Buttons, ZoomOutAtTheEdges)
{
  struct row {
    int16_t n, ox, oy, parity;
    const char* after;
    bool redraw;
  } rows[] = {
      {11, 1, 1, 0, "12 0 0 1", true},  {12, 0, 0, 1, "12 0 0 1", false},
      {3, 0, 9, 1, "4 0 8 0", true},    {4, 8, 0, 0, "5 7 0 1", true},
      {2, 0, 0, 1, "3 0 0 0", true},
  };
  for (const row& w : rows) {
    sh.n = w.n, sh.ox = w.ox, sh.oy = w.oy, sh.parity = w.parity;
    stray();
    zmout();
    EXPECT_EQ(view(), w.after) << w.n << " " << w.ox << " " << w.oy;
    EXPECT_EQ(redrawn(), w.redraw) << w.n;
    EXPECT_LE(sh.ox + sh.n, 12);
    EXPECT_LE(sh.oy + sh.n, 12);
  }
  EXPECT_DOUBLE_EQ(sy_scale, 1.0);
}

TEST_F(Buttons, ScrollingStopsAtTheEdges)
{
  struct row {
    void (*act)();
    int16_t n, ox, oy;
    int16_t ox2, oy2;  // the origin after; unchanged means not even a redraw
  } rows[] = {
      {movup, 3, 5, 9, 5, 9},   {movup, 3, 5, 8, 5, 9},   {movdwn, 3, 5, 0, 5, 0},
      {movdwn, 3, 5, 1, 5, 0},  {movlft, 12, 0, 0, 0, 0}, {movlft, 2, 9, 0, 10, 0},
      {movrgt, 3, 0, 5, 0, 5},  {movrgt, 3, 1, 5, 0, 5},
  };
  for (const row& w : rows) {
    sh.n = w.n, sh.ox = w.ox, sh.oy = w.oy;
    stray();
    w.act();
    EXPECT_EQ(sh.ox, w.ox2);
    EXPECT_EQ(sh.oy, w.oy2);
    EXPECT_EQ(redrawn(), w.ox != w.ox2 || w.oy != w.oy2) << w.n << " " << w.ox << " " << w.oy;
  }
}

TEST_F(Buttons, GridTwiceGivesTheScreenBack)
{
  for (int16_t n : {1, 3, 7, 12}) {
    sh.n = n, sh.ox = n == 12 ? 0 : 3, sh.oy = 0;
    g_area(0, 0, 639, 399);
    g_cls(0);
    g_box(100, 150, 300, 300, 7);
    std::string before = pf_screentext();
    drwgrd();
    EXPECT_EQ(pf_point(scrx(557), scry(20) + 1), 1) << n;
    EXPECT_NE(pf_screentext(), before);
    drwgrd();
    EXPECT_EQ(pf_screentext(), before) << n;
    g_wmode(0);
  }
}

// The boxes of the slots: which clicks they take and what they change.
TEST_F(Buttons, PaletteBoxes)
{
  sy_symbol* a = library_symbol(0, and2_text);
  sy_symbol* b = library_symbol(1, out_text);
  sh.pal[7].sym = a;  // one symbol in two slots
  struct row {
    int16_t x, y;
    const int16_t* flags;
    int16_t rot, pol;  // what each handler returns
    int16_t orient;    // of the symbol a afterwards
    char polarity;
  } rows[] = {
      {584, 82, left, 1, 0, 1, 'p'},   {584, 82, right, 1, 0, 0, 'p'},  {588, 86, right, 1, 0, 7, 'p'},
      {580, 78, left, 1, 0, 0, 'p'},   {579, 82, left, 0, 0, 0, 'p'},   {589, 82, left, 0, 0, 0, 'p'},
      {544, 42, left, 0, 1, 0, 'n'},   {544, 42, right, 0, 0, 0, 'n'},  {540, 38, left, 0, 1, 0, 'p'},
      {549, 42, left, 0, 0, 0, 'p'},   {634, 182, left, 1, 0, 1, 'p'},  {594, 142, left, 0, 1, 1, 'n'},
  };
  for (const row& w : rows) {
    int16_t x = w.x, y = w.y, f[2] = {w.flags[0], w.flags[1]};
    EXPECT_EQ(rotslt(&x, &y, f), w.rot) << w.x << "," << w.y;
    EXPECT_EQ(polslt(&x, &y, f), w.pol) << w.x << "," << w.y;
    EXPECT_EQ(a->orientation, w.orient) << w.x << "," << w.y;
    EXPECT_EQ(a->polarity, w.polarity) << w.x << "," << w.y;
  }
  EXPECT_EQ(b->orientation, 0);
  EXPECT_EQ(b->polarity, 'p');
}

// A box of an empty slot consumes its click: the next click is read.
TEST_F(Buttons, BoxOfAnEmptySlotReadsTheNextClick)
{
  child_result r = run_child([] {
    fresh_screen("click 600 10 L\nclick 610 20 R\n");
    int16_t x = 584, y = 232, f[2] = {1, 0};
    int16_t taken = rotslt(&x, &y, f);
    std::printf("%d %d %d|", taken, x, y);
    x = 544, y = 242;
    taken = polslt(&x, &y, f);
    std::printf("%d %d %d %d%d", taken, x, y, f[0], f[1]);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0 600 10|0 610 20 01");
}

// The library page's print button: the right button on "印刷" alone.
TEST_F(Buttons, LibraryPagePrint)
{
  std::string path = testing::TempDir() + "printer";
  setenv("QOR_PRINTER", path.c_str(), 1);
  pf_reset();
  fresh_screen();
  EXPECT_EQ(prtbtn(600, 340, left), 0);
  EXPECT_EQ(prtbtn(600, 334, right), 0);
  EXPECT_TRUE(slurp(path).empty());
  EXPECT_EQ(prtbtn(600, 340, right), 1);
  EXPECT_FALSE(slurp(path).empty());
  EXPECT_EQ(pf_point(589, 340), 5);  // the button back to idle
  unsetenv("QOR_PRINTER");
}

}  // namespace
