// Symbol drawing against the framebuffer: pixel probes where the orientation
// table, the arc angles, the pin marks and the text placement put the dots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics.h"
#include "shapes.h"
#include "symdraw.h"

namespace {

constexpr int16_t X0 = 300, Y0 = 200;

struct dot {
  int32_t x, y;
};

// The orientation table, written out independently of the code under test.
dot placed(int o, double s, int dx, int dy) {
  const int m[8][4] = {{1, 0, 0, 1},  {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0},
                       {-1, 0, 0, 1}, {0, -1, -1, 0}, {1, 0, 0, -1},  {0, 1, 1, 0}};
  double x = X0 + s * (m[o][0] * dx + m[o][1] * dy);
  double y = Y0 + s * (m[o][2] * dx + m[o][3] * dy);
  return {static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
}

bool lit(dot d) { return g_point(static_cast<int16_t>(d.x), static_cast<int16_t>(d.y)) != 0; }

// Rasterised curves may land one dot off the exact point.
bool lit_near(dot d) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (lit({d.x + dx, d.y + dy})) return true;
  return false;
}

struct box {
  int32_t x1 = 10000, y1 = 10000, x2 = -10000, y2 = -10000;
  bool empty() const { return x1 > x2; }
};

box lit_box() {
  box b;
  for (int16_t y = 0; y < 400; ++y)
    for (int16_t x = 0; x < 640; ++x)
      if (g_point(x, y) != 0) {
        b.x1 = std::min<int32_t>(b.x1, x);
        b.y1 = std::min<int32_t>(b.y1, y);
        b.x2 = std::max<int32_t>(b.x2, x);
        b.y2 = std::max<int32_t>(b.y2, y);
      }
  return b;
}

class SymDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The font folder sits beside bin/ in the build tree.
    const char* dir = std::getenv("QOR_FONT_DIR");
    const char* bin = std::getenv("QOR_BIN");
    std::string fonts = dir != nullptr ? dir : std::string(bin != nullptr ? bin : ".") + "/../fonts";
    std::string pattern = fonts + "/*.hex";
    setenv("FONT", pattern.c_str(), 1);
    g_init();
  }
  void SetUp() override {
    lt_init();
    sy_init();
    clear();
  }
  static void clear() {
    g_area(0, 0, 639, 399);
    g_cls(7);
  }
};

// Positive picture: a segment along +x and a quarter arc 0-90 about (30, 0);
// negative picture of its own: a segment along -y. Pin a (kind p) and pin b
// (kind n) away from the lines.
sy_symbol* probe_symbol() {
  sy_symbol* s = sy_newsym("probe");
  s->positive = sy_newpict();
  s->negative = sy_newpict();
  sy_addseg(s->positive, sy_newseg(0, 0, 20, 0));
  sy_addarc(s->positive, sy_newarc(30, 0, 8, 0, 90));
  sy_addseg(s->negative, sy_newseg(0, 0, 0, -20));
  sy_addpin(s, sy_newpin("a", -10, 10, 'p'));
  sy_addpin(s, sy_newpin("b", 10, 20, 'n'));
  return s;
}

TEST_F(SymDraw, EightOrientationsBothPolaritiesTwoScales) {
  sy_symbol* sym = probe_symbol();
  for (double s : {1.0, 2.5}) {
    for (int o = 0; o < 8; ++o) {
      for (char pol : {'p', 'n'}) {
        SCOPED_TRACE("scale " + std::to_string(s) + " o " + std::to_string(o) + " " + pol);
        clear();
        sy_scale = s;
        sy_color = 6;
        sy_draw(sym, '*', X0, Y0, static_cast<int16_t>(o), pol);
        if (pol == 'p') {
          EXPECT_TRUE(lit(placed(o, s, 20, 0)));
          EXPECT_TRUE(lit(placed(o, s, 10, 0)));
          EXPECT_FALSE(lit(placed(o, s, 0, -15)));
          EXPECT_EQ(g_point(static_cast<int16_t>(placed(o, s, 20, 0).x),
                            static_cast<int16_t>(placed(o, s, 20, 0).y)),
                    6);
        } else {
          EXPECT_TRUE(lit(placed(o, s, 0, -20)));
          EXPECT_TRUE(lit(placed(o, s, 0, -10)));
          EXPECT_FALSE(lit(placed(o, s, 15, 0)));
        }
        // The arc 0-90 turns with the symbol; mirrored, it runs the other
        // way round, so its middle lies where the table sends the symbol's
        // 45-degree point and never opposite it.
        if (pol == 'p') {
          dot c = placed(o, s, 30, 0);
          int32_t r = static_cast<int32_t>(std::trunc(s * 8));
          dot mid_sym = placed(o, s, 30 + 6, -6);  // the symbol's 45-degree side
          double ux = mid_sym.x - c.x, uy = mid_sym.y - c.y, len = std::hypot(ux, uy);
          dot on = {c.x + static_cast<int32_t>(std::lround(r * ux / len)),
                    c.y + static_cast<int32_t>(std::lround(r * uy / len))};
          dot off = {c.x - static_cast<int32_t>(std::lround(r * ux / len)),
                     c.y - static_cast<int32_t>(std::lround(r * uy / len))};
          EXPECT_TRUE(lit_near(on));
          EXPECT_FALSE(lit_near(off));
        }
        // Pin marks: a cross where the kind equals the polarity letter.
        int32_t d = static_cast<int32_t>(std::trunc(s * 3.0));
        dot a = placed(o, s, -10, 10), b = placed(o, s, 10, 20);
        dot cross = pol == 'p' ? a : b, ring = pol == 'p' ? b : a;
        EXPECT_TRUE(lit(cross));
        EXPECT_TRUE(lit({cross.x + d, cross.y}));
        EXPECT_TRUE(lit({cross.x, cross.y - d}));
        EXPECT_FALSE(lit(ring));
        EXPECT_TRUE(lit_near({ring.x + d, ring.y}));
        EXPECT_TRUE(lit_near({ring.x, ring.y - d}));
      }
    }
  }
  sy_freesym(sym);
}

TEST_F(SymDraw, SumsTruncatedTowardZero) {
  sy_symbol* sym = sy_newsym("t");
  sym->positive = sym->negative = sy_newpict();
  sy_addseg(sym->positive, sy_newseg(3, 3, 3, 3));
  sy_scale = 2.5;
  sy_draw(sym, '*', 100, 100, 2, 'p');  // 100 - 7.5 = 92.5
  EXPECT_TRUE(lit({92, 92}));
  EXPECT_FALSE(lit({93, 93}));
  clear();
  sy_scale = 1.0;
  sy_freesym(sym);
  sym = sy_newsym("t");
  sym->positive = sym->negative = sy_newpict();
  sy_addseg(sym->positive, sy_newseg(10, 0, 10, 0));
  sy_draw(sym, '*', 100, 100, 1, 'p');
  EXPECT_TRUE(lit({100, 90}));
  clear();
  sy_draw(sym, '*', 100, 100, 7, 'p');
  EXPECT_TRUE(lit({100, 110}));
  clear();
  sy_draw(sym, '*', 100, 100, 15, 'p');  // taken as 7
  EXPECT_TRUE(lit({100, 110}));
  sy_freesym(sym);
}

// Where the letters of a text land: the box of lit dots against the box the
// placement table and the 9-dot step of the text output give.
TEST_F(SymDraw, TextPlacement) {
  struct row {
    int16_t t;
    char dir;
    int32_t x1, y1, x2, y2;  // expected box of lit dots, around anchor (300, 200)
  };
  // "WWW": n = 3, 24 dots along the line, glyphs 7 dots across it.
  const row rows[] = {
      {0, 'l', 300, 195, 323, 201},  // begins at the anchor, below the top 9 dots up
      {0, 'r', 276, 195, 299, 201},  // ends at the anchor
      {2, 'l', 276, 195, 299, 201},  // drawn as 0 'r'
      {0, 'u', 288, 199, 311, 205},
      {0, 'd', 288, 191, 311, 197},
      {4, 'l', 276, 195, 299, 201},
      {1, 'l', 295, 177, 301, 200},  // reads upward from the anchor
      {3, 'l', 299, 200, 305, 223},  // reads downward
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.t) + r.dir);
    clear();
    sy_placetext("WWW", 300, 200, r.dir, r.t);
    box b = lit_box();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x1, r.x1 - 1);
    EXPECT_GE(b.y1, r.y1 - 1);
    EXPECT_LE(b.x2, r.x2 + 1);
    EXPECT_LE(b.y2, r.y2 + 1);
    EXPECT_LE(b.x1, r.x1 + 3);
    EXPECT_LE(b.y1, r.y1 + 3);
  }
  for (int16_t t : {-1, -7, 8}) {
    clear();
    sy_placetext("WWW", 300, 200, 'l', t);
    EXPECT_TRUE(lit_box().empty()) << t;
  }
  clear();
  sy_placetext("WWW", 300, 200, 'x', 0);
  EXPECT_TRUE(lit_box().empty());
}

TEST_F(SymDraw, TextFiltersAndNames) {
  sy_symbol* sym = sy_newsym("f");
  sym->positive = sym->negative = sy_newpict();
  sy_text** texts = &sym->positive->texts;
  sy_addtext(texts, sy_newtext("E", 'y', 'e', -100, 0, 'l', 0));   // left block
  sy_addtext(texts, sy_newtext("F", 'y', 'f', 0, 0, 'l', 0));      // middle
  sy_addtext(texts, sy_newtext("T", 'n', 't', 100, 0, 'l', 0));    // right, hidden
  sy_addtext(texts, sy_newtext("N", 'y', 'f', 0, 100, 'l', -3));   // negative: skipped
  struct row {
    char filter;
    bool e, f, t;
  };
  const row rows[] = {{'*', false, true, true}, {' ', false, true, false}, {'t', false, false, true},
                      {'e', false, false, false}, {'x', false, false, false}};
  auto region = [](int32_t x) {
    for (int16_t y = 185; y < 215; ++y)
      for (int16_t dx = 0; dx < 12; ++dx)
        if (g_point(static_cast<int16_t>(x + dx), y) != 0) return true;
    return false;
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.filter);
    clear();
    sy_draw(sym, r.filter, 300, 200, 0, 'p');
    EXPECT_EQ(region(200), r.e);
    EXPECT_EQ(region(300), r.f);
    EXPECT_EQ(region(400), r.t);
    EXPECT_EQ(lit_box().y2 < 290, true);
  }
  clear();
  sy_drawnames(sym, "U1", 300, 200, 0, 'p');
  EXPECT_TRUE(region(200));
  EXPECT_FALSE(region(300));
  sy_freesym(sym);
}

}  // namespace
