// The trackers against scripted mouse moves: what they return, where the
// cursor position stays, what shows while they wait (the script's probes,
// run in a child so that a failed probe is an exit status) and that the
// screen is left exactly as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render.h"
#include "screen_kit.h"
#include "tracker.h"

namespace {

std::string click_text(int16_t x, int16_t y, const int16_t* f)
{
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(f[0]) +
         std::to_string(f[1]);
}

// Runs the body in a child on a fresh screen reading the script; the body's
// standard output is the result.
child_result scripted(const std::string& script, const std::function<void()>& body)
{
  return run_child([&] {
    fresh_screen(script);
    body();
  });
}

TEST(Tracker, PressWithoutMoveReturnsThePointAndTheNextTrackerStartsThere)
{
  child_result r = scripted(
      "move 100 50\n"
      "expect 100 10 5\nexpect 10 50 5\nexpect 200 10 0\n"  // moved from (200, 200)
      "press L\nrelease\n"
      "expect 100 10 5\nexpect 300 50 5\n"  // the second tracker drew it again
      "click 600 390 R\n",
      [] {
        int16_t x, y, f[2];
        trkcur(&x, &y, f);
        std::printf("%s %d %d %d|", click_text(x, y, f).c_str(), sh.cx, sh.cy, lit(0, 0, 639, 399));
        trkcur(&x, &y, f);
        std::printf("%s %d", click_text(x, y, f).c_str(), lit(0, 0, 639, 399));
      });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "100 50 10 100 50 0|600 390 01 0");
}

TEST(Tracker, ClicksAndButtons)
{
  struct row {
    const char* script;
    const char* result;  // x y left right, then the cursor position
  } rows[] = {
      {"click 120 80 LR\n", "120 80 11 120 80"},
      // Moves made while the button is held are not followed.
      {"move 100 100\npress L\ndrag 150 150\nrelease\n", "100 100 10 100 100"},
      // x 536 is outside: the crosshair goes and the press returns there.
      {"move 300 100\nexpect 300 10 5\nmove 536 100\nexpect 300 10 0\nexpect 10 100 0\npress R\nrelease\n",
       "536 100 01 536 100"},
      {"move 20 379\nmove 20 380\nexpect 20 10 0\nclick 20 380 L\n", "20 380 10 20 380"},
  };
  for (const row& w : rows) {
    child_result r = scripted(w.script, [] {
      int16_t x, y, f[2];
      trkcur(&x, &y, f);
      std::printf("%s %d %d", click_text(x, y, f).c_str(), sh.cx, sh.cy);
    });
    EXPECT_EQ(r.status, 0) << w.script << r.err;
    EXPECT_EQ(r.out, w.result) << w.script;
  }
}

// The driver's cursor shows while the pointer is outside the area and is
// hidden again when the tracker returns: the show (1) and hide (2) calls.
TEST(Tracker, DriverCursorOutsideTheAreaOnly)
{
  child_result r = scripted("move 100 100\nmove 600 100\nidle 2\nmove 100 100\nclick 600 390 L\n", [] {
    pf_logon(true);
    int16_t x, y, f[2];
    trkcur(&x, &y, f);
    for (const std::string& line : pf_log())
      if (line.rfind("int33 1 ", 0) == 0 || line.rfind("int33 2 ", 0) == 0) std::printf("%c", line[6]);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1212");
}

TEST(Tracker, UsedUpScriptEndsWithStatusThree)
{
  child_result r = scripted("move 10 10\n", [] {
    int16_t x, y, f[2];
    trkcur(&x, &y, f);
  });
  EXPECT_EQ(r.status, 3);
}

// Moves along one axis, along both, out of the area and back, idle reads,
// under each kind of feedback: the screen afterwards equals the screen before.
TEST(Tracker, ScreenLeftAsItWas)
{
  const std::string moves =
      "move 100 100\nidle 3\nmove 100 150\nmove 130 150\nmove 200 250\nmove 600 250\n"
      "move 610 260\nmove 300 20\nmove 300 21\nmove 535 379\nmove 0 0\nclick 400 300 L\n";
  child_result r = scripted(moves + moves + moves, [] {
    library_symbol(0, and2_text);
    g_box(5, 5, 300, 200, 7);
    g_line(0, 300, 530, 120, 3);
    std::string before = pf_screentext();
    int16_t x, y, f[2];
    trkcur(&x, &y, f);
    trkele(&x, &y, f, 0);
    trklin(50, 60, &x, &y, f);
    std::printf("%d", pf_screentext() == before);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1");
}

// Guide lines from a point relative to the pointer at (200, 200): the dot on
// the edge where the line ends.
TEST(Tracker, GuideLines)
{
  struct row {
    int16_t a, b;
    int16_t ex, ey;  // -1: no line at all
  } rows[] = {
      {10, 20, 535, 220},  {-10, 20, 190, 379}, {-10, -20, 1, 180},  {10, -20, 210, 1},
      {10, 21, 210, 379},  {-10, 21, 190, 379}, {-10, 19, 1, 219},   {10, -19, 535, 181},
      {0, 30, -1, -1},     {30, 0, -1, -1},
  };
  fresh_screen();
  for (const row& w : rows) {
    g_area(0, 0, 639, 399);
    g_cls(0);
    g_area(1, 1, 535, 379);
    drwgid(static_cast<int16_t>(200 + w.a), static_cast<int16_t>(200 + w.b), 200, 200);
    if (w.ex < 0) {
      EXPECT_EQ(lit(0, 0, 639, 399), 0) << w.a << "," << w.b;
    } else {
      EXPECT_EQ(pf_point(w.ex, w.ey), 5) << w.a << "," << w.b;
      EXPECT_EQ(pf_point(200 + w.a, 200 + w.b), 5) << w.a << "," << w.b;
    }
  }
}

// The preview of a slot in orientation 5 puts its guide lines at the pins as
// orientation 5 turns them: pin y (40, 10) turns to (-10, -40), a point
// above and left of the pointer whose line runs to the top edge.
TEST(Tracker, PreviewTurnsTheGuideLines)
{
  fresh_screen();
  sy_symbol* s = library_symbol(0, and2_text);
  s->orientation = 5;
  g_area(1, 1, 535, 379);
  drwpre(300, 200, 0);
  EXPECT_EQ(pf_point(290, 1), 5);
  EXPECT_EQ(pf_point(290, 100), 5);
  EXPECT_EQ(pf_point(290, 161), 2);  // the pin end of the symbol's own line
  s->orientation = 0;
  g_area(0, 0, 639, 399);
  g_cls(0);
  g_area(1, 1, 535, 379);
  drwpre(300, 200, 0);
  EXPECT_EQ(pf_point(290, 1), 0);
  EXPECT_EQ(pf_point(535, 210), 5);  // y at (340, 210): to the right edge
}

// Drags: the record jumps to the pointer, follows it, and stays at the last
// point drawn inside when the press comes from outside; the screen is as
// before (the command has erased the record before the drag).
struct dragged {
  ele* e;
  ter* t;
  lin* w;
};

TEST(Tracker, DragElementMovesEndOneOfAWireLoopingOnATerminal)
{
  child_result r = scripted("move 155 65\nmove 160 70\nmove 600 70\nclick 600 70 L\n", [] {
    sy_symbol* s = library_symbol(0, out_text);
    ele* e = newele(1000, 700, s, 0, 'p');
    remele(e);
    ter* t = e->ters;  // pin p at (990, 700)
    remter(t);
    lin* w = maklin(t->x, t->y, t->x, t->y, "?", lt_nil);
    w->ter1 = w->ter2 = t;
    t->wire = w;
    std::string before = pf_screentext();
    int16_t x = 105, y = 65, f[2];
    drgele(&x, &y, f, e);
    std::printf("%s e %d %d t %d %d w %d %d %d %d %d", click_text(x, y, f).c_str(), e->x, e->y,
                t->x, t->y, w->x1, w->y1, w->x2, w->y2, pf_screentext() == before);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "600 70 10 e 1055 705 t 1045 705 w 1045 705 990 700 1");
}

// A wire from the element's input a (end 1) to its output y (end 2), the
// element dragged by exactly y - a: end 1, moved with a, comes to rest on y's
// old point before y is moved, and must still not be taken for y's end.
TEST(Tracker, DragElementByTheSpanOfItsOwnWire)
{
  child_result r = scripted("click 155 70 L\n", [] {
    sy_symbol* s = library_symbol(0, and2_text);
    ele* e = newele(1000, 700, s, 0, 'p');
    lin* w = newlin(990, 705, 1040, 710);
    remele(e);
    for (ter* t = e->ters; t != nullptr; t = t->nxtele) remter(t);
    remlin(w);
    std::string before = pf_screentext();
    int16_t x = 155, y = 70, f[2];
    drgele(&x, &y, f, e);
    std::printf("%d %d %d %d %d %d|%d", w->ter1->x, w->x1, w->y1, w->ter2->x, w->x2, w->y2,
                pf_screentext() == before);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1040 1040 710 1090 1090 715|1");
}

TEST(Tracker, DragWireMovesItsJunctionsAndTheOtherWireEnds)
{
  child_result r = scripted("move 200 100\nmove 210 100\nclick 210 100 L\n", [] {
    // w from j1 (1000, 700) to j2 (1100, 700); a second wire o from j1 to
    // (1000, 800), its end 1 on j1.
    lin* w = newlin(1000, 700, 1100, 700);
    lin* o = newlin(1000, 700, 1000, 800);
    con* j1 = w->con1;
    con* j2 = w->con2;
    for (lin* v : {w, o}) remlin(v);
    remcon(j1);
    remcon(j2);
    std::string before = pf_screentext();
    int16_t x = 155, y = 65, f[2];
    drglin(&x, &y, f, w);
    // The midpoint (1050, 700) goes to drwx(210), drwy(100) = (1105, 735).
    std::printf("%d %d %d %d|%d %d %d %d|%d %d|%d", w->x1, w->y1, w->x2, w->y2, o->x1, o->y1,
                o->x2, o->y2, j1->x, j1->y, pf_screentext() == before);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1055 735 1155 735|1055 735 1000 800|1055 735|1");
}

TEST(Tracker, DragJunctionWithAWireOnBothItsEnds)
{
  child_result r = scripted("move 300 200\nclick 300 200 L\n", [] {
    lin* w = newlin(1000, 700, 1000, 700);  // one junction of count 2
    lin* o = newlin(1000, 700, 1100, 700);
    con* j = w->con1;
    for (lin* v : {w, o}) remlin(v);
    remcon(j);
    g_box(100, 50, 120, 90, 7);
    std::string before = pf_screentext();
    int16_t x = 105, y = 65, f[2];
    drgcon(&x, &y, f, j);
    std::printf("%d %d %d %d %d %d|%d", j->x, w->x1, w->x2, o->x1, o->y1, o->x2,
                pf_screentext() == before);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1195 1195 1195 1195 835 1100|1");
}

}  // namespace
