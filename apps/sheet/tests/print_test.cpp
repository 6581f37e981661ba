// The A4 and B4 prints against the printer file: whole streams of small
// drawings compared with the page layout's rule, the column bytes and the
// colour rules, a larger drawing decoded back to its dots, and the view and
// the screen after the print commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "print.h"
#include "render.h"
#include "screen_kit.h"

namespace {

// The page layout of one print, as the printer sees it.
struct print_kind {
  const char* name;
  std::string start, end;
  int regions;
  int16_t ox[3];     // partition column of each region, left to right
  int16_t colour[3];  // region colours
  int32_t first_row;  // screen row of the first stripe of a band
  int32_t rows;       // screen rows a stripe's column reads
  bool one_block;     // all regions in one graphics block a stripe (A4)
  void (*out)();
};

const print_kind A4 = {"A4", std::string("\x1bL006\x1b" "B\r\n\r\n\r\n\r\n\r\n"), std::string("\f\x1bL000\x1b" "A"),
                       2, {3, 6, 0}, {1, 2, 0}, 1, 20, true, outa4};
const print_kind B4 = {"B4", std::string("\x1b" "B\r\n"), std::string("\x1b" "A\r\n\r\n"),
                       3, {1, 4, 7}, {1, 2, 4}, 0, 21, false, outb4};
const print_kind* const kinds[] = {&A4, &B4};

constexpr int32_t bands = 4, stripes = 19, columns = 535;

// Drawing point of region r, screen column x, of the band a at screen row y:
// one drawing unit a dot, a band 3 partitions of 127 units down.
int32_t drawing_x(const print_kind& k, int r, int32_t x) { return 179 * k.ox[r] + x; }
int32_t drawing_y(int32_t a, int32_t y) { return 381 * a + y; }

using dots_fn = std::function<bool(int region, int32_t X, int32_t Y)>;

// The stream the layout gives when exactly the drawing points `on` print.
std::string expected_stream(const print_kind& k, const dots_fn& on)
{
  std::string s = k.start;
  for (int32_t a = 0; a < bands; ++a)
    for (int32_t i = 0; i < stripes; ++i) {
      int32_t y = k.first_row + 20 * i;
      if (k.one_block) s += "\x1bJ" + std::to_string(535 * k.regions);
      for (int r = 0; r < k.regions; ++r) {
        if (!k.one_block) s += "\x1bJ0535";
        for (int32_t x = 1; x <= columns; ++x) {
          uint32_t bits = 0;
          for (int32_t row = 0; row < k.rows; ++row)
            if (on(r, drawing_x(k, r, x), drawing_y(a, y + row))) bits |= 1u << row;
          for (int b = 0; b < 3; ++b) s += static_cast<char>(bits >> (8 * b) & 0xFF);
        }
      }
      s += "\r\n";
    }
  return s + k.end;
}

// Where a first difference lies, in the layout's terms.
std::string first_difference(const print_kind& k, const std::string& got, const std::string& want)
{
  if (got == want) return "";
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  std::string where = "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
                      ", first difference at byte " + std::to_string(i);
  size_t stripe = k.one_block ? 6 + 3 * columns * k.regions + 2 : k.regions * (6 + 3 * columns) + 2;
  if (i >= k.start.size()) {
    size_t in = i - k.start.size(), s = in / stripe, off = in % stripe;
    where += " (band " + std::to_string(s / stripes) + ", stripe " + std::to_string(s % stripes) +
             ", byte " + std::to_string(off) + " of the stripe)";
  }
  return where;
}

using dot = std::tuple<int, int32_t, int32_t>;  // region, drawing x, drawing y

// Every printed dot of a stream, checking its framing on the way.
std::set<dot> decode(const print_kind& k, const std::string& s)
{
  std::set<dot> dots;
  size_t i = 0;
  auto take = [&](const std::string& want) {
    bool ok = s.compare(i, want.size(), want) == 0;
    if (!ok) ADD_FAILURE() << k.name << ": expected framing at byte " << i;
    i += want.size();
    return ok;
  };
  if (!take(k.start)) return dots;
  for (int32_t a = 0; a < bands; ++a)
    for (int32_t n = 0; n < stripes; ++n) {
      int32_t y = k.first_row + 20 * n;
      if (k.one_block && !take("\x1bJ" + std::to_string(535 * k.regions))) return dots;
      for (int r = 0; r < k.regions; ++r) {
        if (!k.one_block && !take("\x1bJ0535")) return dots;
        for (int32_t x = 1; x <= columns; ++x, i += 3) {
          uint32_t bits = uint8_t(s[i]) | uint8_t(s[i + 1]) << 8 | uint8_t(s[i + 2]) << 16;
          EXPECT_EQ(bits >> k.rows, 0u) << k.name << ": high bits of the third byte at " << i;
          for (int32_t row = 0; row < k.rows; ++row)
            if (bits >> row & 1) dots.emplace(r, drawing_x(k, r, x), drawing_y(a, y + row));
        }
      }
      if (!take("\r\n")) return dots;
    }
  take(k.end);
  EXPECT_EQ(i, s.size()) << k.name;
  return dots;
}

std::string printer_file() { return testing::TempDir() + "print.out"; }

class Print : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override
  {
    sh_free();
    unsetenv("QOR_PRINTER");
    pf_reset();
  }
  static void start(const std::string& script = "")
  {
    std::remove(printer_file().c_str());
    setenv("QOR_PRINTER", printer_file().c_str(), 1);
    fresh_screen(script);
  }
  // What the printer received; the screen and the printer start afresh.
  static std::string printed()
  {
    pf_reset();
    std::string s = slurp(printer_file());
    std::remove(printer_file().c_str());
    return s;
  }
};

// A 31 x 21 dot box, no texts, no pins.
const char* const box_text = "(_box ((l 0 0 30 0 30 20 0 20 0 0)) () ())";
// A line right of its one pin, which is unwired in a drawing of it.
const char* const stub_text = "(_stub ((l 5 0 15 0)) () ((p 0 0 p)))";

bool box_at(int32_t x0, int32_t y0, int32_t X, int32_t Y)
{
  bool across = x0 <= X && X <= x0 + 30, down = y0 <= Y && Y <= y0 + 20;
  return (across && (Y == y0 || Y == y0 + 20)) || (down && (X == x0 || X == x0 + 30));
}

// Small drawings whose printed dots are known, in both prints.
TEST_F(Print, StreamsFollowTheLayout)
{
  struct row {
    const char* what;
    std::function<void()> draw;
    dots_fn a4, b4;
  } rows[] = {
      {"empty drawing", [] {}, [](int, int32_t, int32_t) { return false; },
       [](int, int32_t, int32_t) { return false; }},
      // Rows 10-30 cross the bytes and the first two stripes of the first band.
      {"one element",
       [] { newele(600, 10, library_symbol(0, box_text), 0, 'p'); },
       [](int, int32_t X, int32_t Y) { return box_at(600, 10, X, Y); },
       [](int, int32_t X, int32_t Y) { return box_at(600, 10, X, Y); }},
      // Unwired marks (crosses of 3 units, colour 5) print in the left A4
      // region only; the right A4 region draws them in colour 0, B4 prints
      // no colour 5.
      {"unwired marks",
       [] {
         sy_symbol* s = library_symbol(0, stub_text);
         newele(600, 100, s, 0, 'p');
         newele(1300, 900, s, 0, 'p');
       },
       [](int r, int32_t X, int32_t Y) {
         bool cross = (Y == 100 && 597 <= X && X <= 603) || (X == 600 && 97 <= Y && Y <= 103);
         return (Y == 100 && 605 <= X && X <= 615) || (Y == 900 && 1305 <= X && X <= 1315) ||
                (r == 0 && cross);
       },
       [](int, int32_t X, int32_t Y) {
         return (Y == 100 && 605 <= X && X <= 615) || (Y == 900 && 1305 <= X && X <= 1315);
       }},
      // Two boxes 537 units (a region) apart share their screen dots: the later
      // region's box overwrites the earlier one's, which does not print.
      {"overwritten region",
       [] {
         sy_symbol* s = library_symbol(0, box_text);
         newele(600, 500, s, 0, 'p');
         newele(1137, 500, s, 0, 'p');
       },
       [](int, int32_t X, int32_t Y) { return box_at(1137, 500, X, Y); },
       [](int, int32_t X, int32_t Y) { return box_at(1137, 500, X, Y); }},
      // Wires on the first band's rows 0 and 380 print there and nowhere
      // else: the rows outside the cleared area do not carry them into the
      // later bands. A4 never prints row 0.
      {"edge rows",
       [] {
         newlin(600, 380, 700, 380);
         newlin(600, 0, 700, 0);
       },
       [](int, int32_t X, int32_t Y) { return Y == 380 && 600 <= X && X <= 700; },
       [](int, int32_t X, int32_t Y) { return (Y == 380 || Y == 0) && 600 <= X && X <= 700; }},
  };
  for (const row& w : rows)
    for (const print_kind* k : kinds) {
      SCOPED_TRACE(std::string(w.what) + " " + k->name);
      sh_free();
      start();
      w.draw();
      k->out();
      std::string got = printed();
      EXPECT_EQ(first_difference(*k, got, expected_stream(*k, k == &A4 ? w.a4 : w.b4)), "");
    }
}

// The bytes of a column: which screen row each bit reads, and which colour
// indices print in which region.
TEST_F(Print, ColumnBytes)
{
  using byte_fn = int16_t (*)(int16_t, int16_t, int16_t);
  const byte_fn a4[3] = {a4byt1, a4byt2, a4byt3}, b4[3] = {b4byt1, b4byt2, b4byt3};
  struct row {
    const byte_fn* fns;
    int16_t stripe, dot_row;
    int byte, bit;  // -1: no byte holds the row
  } rows[] = {
      {a4, 1, 5, 0, 4},    {b4, 0, 5, 0, 5},   // a dot at (10, 5) in the first stripe
      {a4, 1, 1, 0, 0},    {a4, 1, 8, 0, 7},   {a4, 1, 9, 1, 0},   {a4, 1, 16, 1, 7},
      {a4, 1, 17, 2, 0},   {a4, 1, 20, 2, 3},  {a4, 1, 21, -1, 0}, {a4, 1, 0, -1, 0},
      {a4, 361, 380, 2, 3}, {b4, 0, 0, 0, 0},  {b4, 0, 16, 2, 0},  {b4, 0, 20, 2, 4},
      {b4, 20, 20, 0, 0},  {b4, 0, 21, -1, 0}, {b4, 360, 380, 2, 4},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(std::string(w.fns == a4 ? "A4" : "B4") + " stripe " + std::to_string(w.stripe) + " row " +
                 std::to_string(w.dot_row));
    g_area(0, 0, 639, 399);
    g_cls(0);
    g_pset(10, w.dot_row, 1);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(w.fns[b](10, w.stripe, 1), b == w.byte ? 1 << w.bit : 0) << "byte " << b + 1;
      EXPECT_EQ(w.fns[b](11, w.stripe, 1), 0) << "the next column, byte " << b + 1;
    }
  }
  // Colour indices 0-7 that print in the regions of colour 1, 2 and 4.
  const char* const prints_a4[] = {"01010101", "00110011", "00001111"};
  const char* const prints_b4[] = {"01000000", "00100000", "00001000"};
  const int16_t colours[3] = {1, 2, 4};
  for (int c = 0; c < 3; ++c) {
    std::string got_a4, got_b4;
    for (int16_t index = 0; index < 8; ++index) {
      g_pset(10, 1, index);
      got_a4 += a4byt1(10, 1, colours[c]) == 1 ? '1' : '0';
      got_b4 += b4byt1(10, 1, colours[c]) == 1 ? '1' : '0';
    }
    EXPECT_EQ(got_a4, prints_a4[c]) << "A4 region colour " << colours[c];
    EXPECT_EQ(got_b4, prints_b4[c]) << "B4 region colour " << colours[c];
  }
}

// The drawing's dots as the editor shows them at zoom 3 with the view at each
// region of each band, one region at a time.
std::set<dot> shown(const print_kind& k)
{
  std::set<dot> dots;
  for (int32_t a = 0; a < bands; ++a)
    for (int r = 0; r < k.regions; ++r) {
      g_area(0, 0, 639, 399);
      g_cls(0);
      sh.n = 3, sh.ox = k.ox[r], sh.oy = static_cast<int16_t>(3 * a);
      drwclr(7);
      for (int32_t y = k.first_row; y <= 380; ++y)
        for (int32_t x = 1; x <= columns; ++x)
          if (pf_point(x, y) != 0) dots.emplace(r, drawing_x(k, r, x), drawing_y(a, y));
    }
  return dots;
}

std::string listed(const std::set<dot>& dots)
{
  std::string s;
  int count = 0;
  for (const dot& d : dots) {
    if (++count > 8) return s + " ...";
    s += " " + std::to_string(std::get<0>(d)) + ":" + std::to_string(std::get<1>(d)) + "," +
         std::to_string(std::get<2>(d));
  }
  return s;
}

// Named elements with every pin wired, and named wires, over all bands and
// regions, one of them across a band's lower edge; no two regions put dots on
// the same screen place. The print decodes to the dots the screen shows.
TEST_F(Print, LargerDrawingDecodesToItsDots)
{
  const std::string and2 = and2_text;
  for (const print_kind* k : kinds) {
    SCOPED_TRACE(k->name);
    sh_free();
    start();
    sy_symbol* s = library_symbol(0, and2);
    int name = 0;
    for (int32_t y0 : {100, 370, 500, 900, 1300})
      for (int32_t x0 : {560, 700, 1380, 1500}) {
        auto x = static_cast<int16_t>(x0), y = static_cast<int16_t>(y0);
        ele* e = newele(x, y, s, 0, 'p');
        e->instance = "U" + std::to_string(++name);
        newlin(static_cast<int16_t>(x - 10), static_cast<int16_t>(y + 5), static_cast<int16_t>(x - 30),
               static_cast<int16_t>(y + 5));
        newlin(static_cast<int16_t>(x - 10), static_cast<int16_t>(y + 15), static_cast<int16_t>(x - 10),
               static_cast<int16_t>(y + 45));
        lin* out = newlin(static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 10),
                          static_cast<int16_t>(x + 70), static_cast<int16_t>(y + 10));
        out->name = "s" + std::to_string(name);
      }
    std::set<dot> want = shown(*k);
    k->out();
    std::set<dot> got = decode(*k, printed());
    std::set<dot> missing, extra;
    for (const dot& d : want)
      if (!got.count(d)) missing.insert(d);
    for (const dot& d : got)
      if (!want.count(d)) extra.insert(d);
    EXPECT_TRUE(missing.empty()) << missing.size() << " dots missing:" << listed(missing);
    EXPECT_TRUE(extra.empty()) << extra.size() << " dots too many:" << listed(extra);
    std::set<int> regions, rows;
    for (const dot& d : got) regions.insert(std::get<0>(d)), rows.insert(std::get<2>(d) / 381);
    EXPECT_EQ(regions.size(), size_t(k->regions));
    EXPECT_EQ(rows.size(), size_t(bands));
    // The first element's box, at one dot a unit.
    for (int32_t X = 560; X <= 590; ++X) EXPECT_EQ(got.count({0, X, 100}), 1u) << X;
  }
}

// After either command the view is the one before it, the drawing is drawn
// again, the command returns with the next click, and the whole print went
// to the printer.
TEST_F(Print, CommandsRestoreTheView)
{
  struct row {
    const char* what;
    void (*command)(int16_t*, int16_t*, int16_t*);
    size_t bytes;
    int16_t name_box;  // the name box's left edge after the command
  } rows[] = {
      {"A4", prta4, 17 + 76 * (6 + 3210 + 2) + 8, 0},
      {"B4", prtb4, 4 + 76 * (3 * (6 + 1605) + 2) + 6, 5},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.what);
    sh_free();
    start("click 300 200 R\n");
    drwmnu();
    drwnam(5);
    sh.n = 2, sh.ox = 4, sh.oy = 6;
    zomscl();
    sy_symbol* s = library_symbol(0, box_text);
    newele(800, 900, s, 0, 'p');  // screen (3 * (800 - 716) / 2, 3 * (900 - 762) / 2) = (126, 207)
    drwall();
    g_pset(400, 300, 3);  // a stray dot that the redraw clears
    int16_t x = 0, y = 0, flags[2] = {0, 0};
    w.command(&x, &y, flags);
    EXPECT_EQ(std::to_string(sh.n) + " " + std::to_string(sh.ox) + " " + std::to_string(sh.oy), "2 4 6");
    EXPECT_DOUBLE_EQ(sy_scale, 1.5);
    EXPECT_EQ(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(flags[0]) +
                  std::to_string(flags[1]),
              "300 200 01");
    EXPECT_EQ(pf_point(126, 207), 7);
    EXPECT_EQ(pf_point(126 + 45, 207 + 30), 7);  // the far corner of the box, scaled
    EXPECT_EQ(pf_point(400, 300), 0);
    EXPECT_EQ(pf_point(600, 351), 5);  // the print buttons idle
    EXPECT_EQ(pf_point(600, 367), 5);
    EXPECT_EQ(pf_point(539, 390), w.name_box);
    EXPECT_EQ(printed().size(), w.bytes);
  }
}

}  // namespace
