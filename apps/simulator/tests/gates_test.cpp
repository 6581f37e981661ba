// The delay rule, the one-character logic and the gate models, as tables.
#include <gtest/gtest.h>

#include "fixture_helper.h"

namespace {

TEST(DelayRule, FirstCharacterChooses)
{
  const struct {
    int32_t d0, d1;
    const char* value;
    int32_t want;
  } rows[] = {
      {3, 5, "0", 3}, {3, 5, "1", 5}, {3, 5, "x", 5}, {3, 5, "z", 5}, {7, 2, "x", 7},
      {4, 4, "z", 4}, {3, 5, "0110", 3}, {3, 5, "", 5}, {-4, -9, "x", -4},
  };
  for (const auto& r : rows) {
    sim_delay d{nullptr, nullptr, r.d0, r.d1};
    EXPECT_EQ(getdly(&d, r.value), r.want) << r.d0 << " " << r.d1 << " " << r.value;
  }
  EXPECT_EQ(addtime(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(addtime(INT32_MIN, -1), INT32_MAX);
}

TEST(DelayRule, RecordsSortByNameAndPairByPosition)
{
  fx_reset();
  cr_type* t = cr_newtyp("_and2");
  mkdly(t, "y", 5, 6);
  mkdly(t, "a", 1, 2);
  mkdly(t, "b", 3, 4);
  mkdly(t, "a", 9, 9);  // behind the equal name
  EXPECT_EQ(dlyat(t, 1)->d0, 1);
  EXPECT_EQ(dlyat(t, 2)->d0, 9);
  EXPECT_EQ(dlyat(t, 3)->d0, 3);
  EXPECT_EQ(dlyat(t, 4)->d0, 5);
  EXPECT_EQ(dlyat(t, 5), nullptr);
}

TEST(Logic, OneCharacterOperations)
{
  // Rows: a, b, and, or, xor. 'x' and 'z' read as '0'; another character
  // passes through where the other operand is the neutral one, else 'x'.
  const char* rows[] = {"000" "00", "0x000", "z0000", "xz000", "01011", "x1011", "10011",
                        "11110", "z1011", "1??1x", "??xxx", "0?0?x"};
  for (const char* r : rows) {
    EXPECT_EQ(logand(r[0], r[1]), r[2]) << r;
    EXPECT_EQ(logand(r[1], r[0]), r[2]) << r;
    EXPECT_EQ(logor(r[0], r[1]), r[3]) << r;
    EXPECT_EQ(logxor(r[0], r[1]), r[4]) << r;
  }
  const char* nots[] = {"01", "10", "x1", "z1", "?x"};
  for (const char* r : nots)
    EXPECT_EQ(lognot(r[0]), r[1]) << r;
}

// One row: the stored values by position, an event at a position, and what
// is queued (nothing when want is empty) with the stored output after it.
struct gate_row {
  const char* type;
  std::vector<const char*> stored;
  int pos;
  const char* value;
  const char* want;  // queued value, "" for none
  int32_t at;        // its time (event at 10, output delays (1 2))
};

void PrintTo(const gate_row& r, std::ostream* os)
{
  *os << r.type << " " << r.value << " at " << r.pos;
}

class Gates : public ::testing::TestWithParam<gate_row> {};

TEST_P(Gates, Evaluate)
{
  const gate_row& r = GetParam();
  fx_reset();
  std::vector<const char*> names = {"a", "b", "c", "d", "e"};
  names.resize(r.stored.size());
  cr_element* g = fx_element("g", r.type, names);
  std::vector<std::pair<int32_t, int32_t>> delays(r.stored.size() - 1, {7, 8});
  delays.push_back({1, 2});
  fx_delays(r.type, delays);
  fx_bind();
  fx_set(g, r.stored);
  fx_event(g, r.pos, r.value, 10);
  auto q = fx_drain();
  size_t out = r.stored.size();
  if (!*r.want) {
    EXPECT_TRUE(q.empty()) << q.size();
    EXPECT_EQ(fx_get(g, static_cast<int>(out))[0], r.stored.back()[0]);
  } else {
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0], (fx_queued{r.at, std::string("g.") + names.back(), r.want}));
    EXPECT_EQ(fx_get(g, static_cast<int>(out))[0], r.want[0]);
  }
  // The input keeps its length: only its first character was written.
  if (r.pos != static_cast<int>(out) || std::string(r.type).find("exor") != std::string::npos) {
    EXPECT_EQ(fx_get(g, r.pos).size(), std::string(r.stored[r.pos - 1]).size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gates,
    ::testing::Values(
        gate_row{"_and3", {"1", "1", "x", "x"}, 3, "1", "1", 12},
        gate_row{"_and3", {"1", "1", "x", "x"}, 3, "z", "0", 11},
        gate_row{"_and4", {"1", "1", "1", "1", "1"}, 4, "0", "0", 11},
        gate_row{"_and4", {"1", "1", "1", "0", "0"}, 4, "0", "", 0},
        gate_row{"_nand2", {"1", "x", "x"}, 2, "1", "0", 11},
        gate_row{"_nand3", {"0", "1", "1", "1"}, 1, "1", "0", 11},
        gate_row{"_nand4", {"1", "1", "1", "1", "0"}, 2, "x", "1", 12},
        gate_row{"_or2", {"0", "x", "x"}, 2, "10", "1", 12},
        gate_row{"_or3", {"0", "0", "1", "1"}, 3, "0", "0", 11},
        gate_row{"_or4", {"0", "0", "0", "x", "x"}, 4, "z", "0", 11},
        gate_row{"_nor2", {"x", "x", "x"}, 2, "0", "1", 12},
        gate_row{"_nor3", {"1", "0", "0", "0"}, 1, "1", "", 0},
        gate_row{"_nor4", {"0", "0", "0", "0", "0"}, 4, "x", "1", 12},
        gate_row{"_exor2", {"x", "x", "x"}, 2, "1", "1", 12},
        gate_row{"_exor2", {"1", "1", "0"}, 2, "0", "1", 12},
        gate_row{"_exor3", {"1", "1", "1", "1"}, 3, "1", "", 0},
        gate_row{"_exor4", {"1", "0", "0", "0", "1"}, 1, "0", "0", 11},
        // An event on an exclusive-OR output is stored; the gate's result
        // differs and is stored and queued again.
        gate_row{"_exor2", {"0", "0", "0"}, 3, "1", "0", 11},
        gate_row{"_not", {"x", "x"}, 1, "z", "1", 12},
        gate_row{"_not", {"0", "1"}, 1, "1", "0", 11},
        gate_row{"_not", {"0", "1"}, 1, "0", "", 0}));

TEST(Gates, TwoInputAndAddsTheDelayOfTheInputThatChanged)
{
  fx_reset();
  cr_element* g = fx_element("g", "_and2", {"i1", "i2", "o"});
  fx_delays("_and2", {{1, 2}, {3, 4}, {5, 6}});
  cr_element* h = fx_element("h", "_and3", {"a", "b", "c", "y"});
  fx_delays("_and3", {{1, 2}, {3, 4}, {3, 4}, {5, 6}});
  fx_bind();
  fx_set(g, {"1", "x", "0"});
  fx_event(g, 2, "1", 10);
  fx_set(h, {"1", "x", "1", "0"});
  fx_event(h, 2, "1", 10);
  EXPECT_EQ(fx_drain(), (std::vector<fx_queued>{{16, "h.y", "1"}, {20, "g.o", "1"}}));
  // Input 1 holding "1" and input 2 receiving "x": "0" after the delays of
  // "0" on the output and of "x" (the larger) on input 2.
  fx_set(g, {"1", "1", "1"});
  fx_event(g, 2, "x", 0);
  EXPECT_EQ(fx_drain(), (std::vector<fx_queued>{{4 + 5, "g.o", "0"}}));
}

TEST(Memory, NumericComparisonAndOrder)
{
  const struct {
    const char* a;
    const char* b;
    int want;
  } rows[] = {{"0", "0000", 0}, {"1", "10", 0}, {"01", "1", 1}, {"x1", "01", 0}, {"", "0", 0},
              {"1", "01", -1}, {"111", "0001", -1}, {"z", "x", 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(bincmp(r.a, r.b), r.want) << r.a << " " << r.b;
    EXPECT_EQ(bincmp(r.b, r.a), -r.want) << r.b << " " << r.a;
  }

  fx_reset();
  cr_element* m = fx_element("m", "_mem", {"a", "d", "i", "r", "w"});
  EXPECT_EQ(fndmem(m, "0"), nullptr);
  insmem(m, "101", "1");  // 5
  insmem(m, "1", "2");    // 1
  insmem(m, "11", "3");   // 3
  insmem(m, "1000", "4");  // 1 again, behind the first
  wrtmem(m, "0101", "5");  // 10: a new cell at the end
  wrtmem(m, "110", "6");   // 3: replaces
  std::string order;
  for (sim_cell* c = simext(m)->mem; c; c = c->next)
    order += std::string(c->addr) + "=" + c->value + " ";
  EXPECT_EQ(order, "1=2 1000=4 11=6 101=1 0101=5 ");
  EXPECT_STREQ(fndmem(m, "100"), "2");  // the first of the two cells of address 1
  EXPECT_STREQ(fndmem(m, "1100"), "6");
  EXPECT_EQ(fndmem(m, "0"), nullptr);
}

}  // namespace
