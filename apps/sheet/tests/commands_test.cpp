// The commands' own sets: what moves with a picked record, and the net of the
// connection check; then moves run on the screen stand-in, each wire of the
// moving set filed back exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands.h"
#include "fixture.h"
#include "screen_kit.h"

namespace {

const char* const loop_symbol = "(g () () ((a 0 0 p) (y 40 0 p)))";

int filed(const lin* w)
{
  int n = 0;
  for (auto& column : sh.grid)
    for (par& c : column)
      for (const lin* p = c.lins; p != nullptr; p = p->next)
        n += p == w;
  return n;
}

TEST_F(Sheet, MovingSetsHoldEachWireOnce)
{
  ele* e = newele(100, 100, put_symbol(0, loop_symbol), 0, 'p');
  lin* back = newlin(140, 100, 100, 100);  // from y back to a
  moving_set m = movset(e, nullptr, nullptr);
  EXPECT_EQ(m.wires, std::vector<lin*>{back});

  // A junction holding both ends of one wire, and two more wires.
  lin* dot = newlin(500, 500, 500, 500);
  lin* in = newlin(400, 500, 500, 500);
  lin* out = newlin(500, 500, 600, 500);
  m = movset(nullptr, fndcon(500, 500), nullptr);
  EXPECT_EQ(m.wires, (std::vector<lin*>{out, dot, in}));

  // A wire between two junctions that a second wire joins as well.
  lin* w = newlin(800, 800, 900, 800);
  lin* twin = newlin(800, 800, 900, 800);
  lin* side = newlin(900, 800, 900, 900);
  lin* far = newlin(700, 800, 800, 800);
  m = movset(nullptr, nullptr, w);
  EXPECT_EQ(m.wire, w);
  EXPECT_EQ(m.cons[0], fndcon(800, 800));
  EXPECT_EQ(m.cons[1], fndcon(900, 800));
  EXPECT_EQ(m.wires, (std::vector<lin*>{twin, far, side}));

  // A wire whose two ends share one junction moves that junction once.
  m = movset(nullptr, nullptr, dot);
  EXPECT_EQ(m.cons[1], nullptr);
  EXPECT_EQ(m.wires, (std::vector<lin*>{out, in}));
}

std::string names(const std::vector<lin*>& net)
{
  std::string s;
  for (const lin* w : net)
    s += w->name + " ";
  return s;
}

TEST_F(Sheet, NetsGoThroughJunctionsAndNamesOnly)
{
  put_symbol(0, loop_symbol);
  auto wire = [](int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* name) {
    lin* w = newlin(x1, y1, x2, y2);
    w->name = name;
    return w;
  };
  newele(1000, 100, sh.lib[0], 0, 'p');
  lin* a1 = wire(900, 100, 1000, 100, "a1");    // ends on terminal a
  lin* a2 = wire(1040, 100, 1100, 100, "a2");   // from terminal y: not joined to a1
  lin* b = wire(100, 100, 200, 100, "?");
  lin* c = wire(200, 100, 300, 100, "A");
  lin* d = wire(300, 100, 300, 200, "B");
  lin* e = wire(100, 500, 200, 500, "A");
  lin* f = wire(200, 500, 200, 600, "?");
  lin* g = wire(100, 900, 200, 900, "B");
  wire(600, 900, 700, 900, "?");
  std::vector<lin*> net;
  colnet(net, a1);
  EXPECT_EQ(net, std::vector<lin*>{a1});
  colnet(net, a2);
  EXPECT_EQ(net, std::vector<lin*>{a2});
  // Through junctions, then the first name found draws in its namesakes and
  // what joins them; the second name does not.
  colnet(net, b);
  EXPECT_EQ(names(net), "? A B A ? ");
  EXPECT_EQ(net, (std::vector<lin*>{b, c, d, e, f}));
  EXPECT_EQ(std::find(net.begin(), net.end(), g), net.end());
  colnet(net, f);
  EXPECT_EQ(net, (std::vector<lin*>{f, e, c, b, d}));

  // A chain of 300 wires: no room runs out, each wire once.
  delall();
  std::vector<lin*> chain;
  for (int16_t k = 0; k < 300; k++)
    chain.push_back(newlin(static_cast<int16_t>(5 * k), 50, static_cast<int16_t>(5 * k + 5), 50));
  colnet(net, chain[150]);
  EXPECT_EQ(net.size(), 300u);
  std::vector<lin*> sorted = net;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

// Runs the move command on the screen stand-in with a mouse script that ends
// with a click outside the drawing area.
void run_move(const std::string& script)
{
  fresh_screen(script + "click 600 390 L\n");
  sh.cx = 300;
  sh.cy = 300;
}

TEST(SheetMove, EachWireIsFiledBackOnce)
{
  // An element wired from its output back to its input.
  run_move("click 105 65 L\nmove 205 165\nclick 205 165 L\n");
  ele* e = newele(1000, 700, library_symbol(0, loop_symbol), 0, 'p');
  lin* back = newlin(1040, 700, 1000, 700);
  int16_t x = 600, y = 310, flags[2] = {1, 0};
  movobj(&x, &y, flags);
  EXPECT_EQ(e->x, 1100);
  EXPECT_EQ(e->y, 800);
  EXPECT_EQ(back->x1, 1140);
  EXPECT_EQ(back->x2, 1100);
  EXPECT_EQ(filed(back), 1);
  EXPECT_EQ(sh.grid[6][6].eles, e);
  EXPECT_EQ(fndter(1140, 800)->wire, back);
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 390);
  sh_free();

  // A wire between two junctions that a second wire also joins, picked at
  // its midpoint; then the junction that holds both ends of a wire of length 0.
  run_move("click 155 65 L\nmove 155 165\nclick 155 165 L\n"
           "click 305 65 L\nmove 305 115\nclick 305 115 L\n");
  lin* w = newlin(1000, 700, 1100, 700);
  lin* twin = newlin(1000, 700, 1100, 700);
  lin* dot = newlin(1200, 700, 1200, 700);
  x = 600;
  y = 310;
  movobj(&x, &y, flags);
  EXPECT_EQ(w->y1, 800);
  EXPECT_EQ(twin->y1, 800);
  EXPECT_EQ(twin->y2, 800);
  EXPECT_EQ(filed(w), 1);
  EXPECT_EQ(filed(twin), 1);
  ASSERT_NE(fndcon(1000, 800), nullptr);
  EXPECT_EQ(fndcon(1000, 800)->count, 2);
  EXPECT_EQ(fndcon(1000, 700), nullptr);
  EXPECT_EQ(dot->x1, 1200);
  EXPECT_EQ(dot->y1, 750);
  EXPECT_EQ(dot->y2, 750);
  EXPECT_EQ(filed(dot), 1);
  ASSERT_NE(fndcon(1200, 750), nullptr);
  EXPECT_EQ(fndcon(1200, 750)->count, 2);
  sh_free();
}

}  // namespace
