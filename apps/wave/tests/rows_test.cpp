// The row table and the pattern and trace files, without a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patfile.h"
#include "row_text.h"
#include "rows.h"
#include "testkit.h"
#include "text.h"

namespace {

void fill(int16_t r, const std::vector<std::pair<const char*, int16_t>>& events)
{
  for (const auto& [v, t] : events)
    insevt(r, newevt(v, t));
}

struct RowsTest : testing::Test {
  void SetUp() override { wv_clear(); }
  void TearDown() override { wv_clear(); }
};

TEST_F(RowsTest, InsertKeepsTimeOrderAndEqualTimesInArrival)
{
  fill(0, {{"0", 0}, {"1", 50}, {"0", 100}});
  insevt(0, newevt("x", 50));   // behind the old 50
  insevt(0, newevt("z", -5));   // before the first
  insevt(0, newevt("1", 100));  // at the end, behind the old 100
  insevt(0, newevt("0", 70));
  EXPECT_EQ(row(0), "z@-5 0@0 1@50 x@50 0@70 0@100 1@100");
  // The tail stays right after deletions at the end.
  delevt(0, 100);
  delevt(0, 100);
  insevt(0, newevt("1", 90));
  EXPECT_EQ(row(0), "z@-5 0@0 1@50 x@50 0@70 1@90");
}

TEST_F(RowsTest, DeleteAndFind)
{
  fill(0, {{"0", 0}, {"1", 10}, {"x", 10}});
  delevt(0, 5);  // no event there
  EXPECT_EQ(row(0), "0@0 1@10 x@10");
  EXPECT_EQ(fndevt(0, 10)->value, "1");
  delevt(0, 10);  // only the first of two
  EXPECT_EQ(row(0), "0@0 x@10");
  EXPECT_EQ(fndevt(0, 3), nullptr);
  delevt(0, 0);
  delevt(0, 10);
  EXPECT_EQ(row(0), "");
  insevt(0, newevt("1", 4));
  EXPECT_EQ(row(0), "1@4");
}

TEST_F(RowsTest, Alternation)
{
  struct Case {
    std::vector<std::pair<const char*, int16_t>> in;
    const char* out;
    int16_t bus;
  };
  const Case cases[] = {
      {{{"0", 0}, {"0", 10}, {"x", 20}, {"1", 30}}, "0@0 1@10 0@20 1@30", 0},
      {{{"x", 0}, {"0", 10}, {"0", 20}}, "x@0 0@10 0@20", 0},
      {{{"1", 0}, {"1", 10}, {"z", 20}}, "1@0 0@10 1@20", 0},
      {{{"0", 0}, {"a3", 10}, {"0", 20}}, "0@0 a3@10 0@20", 1},
      {{{"1", 5}}, "1@5", 0},
      {{}, "", 0},
  };
  for (const Case& c : cases) {
    wv_clear();
    fill(3, c.in);
    EXPECT_EQ(chkbus(3), c.bus) << c.out;
    altrow(3);
    EXPECT_EQ(row(3), c.out);
  }
}

TEST_F(RowsTest, DeleteAndMoveRows)
{
  for (int16_t r = 0; r < WV_ROWS; r++)
    wv_rows[r].name = "r" + std::to_string(r);
  fill(5, {{"1", 0}});
  wv_delrow(5);
  EXPECT_EQ(wv_rows[5].name, "r6");
  EXPECT_EQ(wv_rows[98].name, "r99");
  EXPECT_EQ(wv_rows[99].name, "");
  EXPECT_EQ(wv_rows[99].events, nullptr);

  wv_clear();
  for (int16_t r = 0; r < 8; r++)
    wv_rows[r].name = "r" + std::to_string(r);
  fill(2, {{"0", 0}, {"1", 7}});
  wv_movrow(2, 5);
  const char* down[] = {"r0", "r1", "r3", "r4", "r5", "r2", "r6"};
  for (int16_t r = 0; r < 7; r++)
    EXPECT_EQ(wv_rows[r].name, down[r]);
  EXPECT_EQ(row(5), "0@0 1@7");
  insevt(5, newevt("0", 9));  // the moved row keeps its tail
  EXPECT_EQ(row(5), "0@0 1@7 0@9");
  wv_movrow(5, 2);
  const char* back[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
  for (int16_t r = 0; r < 7; r++)
    EXPECT_EQ(wv_rows[r].name, back[r]);
}

std::string written()
{
  return captured([](FILE* fp) { EXPECT_TRUE(wrpat(fp)); });
}

TEST_F(RowsTest, WriterWrapsAfterEveryEighthEvent)
{
  wv_rows[0].name = "clk";
  fill(0, {{"0", 0}, {"1", 100}, {"0", 200}});
  wv_rows[1].name = "data";
  for (int16_t i = 0; i < 8; i++)
    insevt(1, newevt(i % 2 ? "1" : "0", static_cast<int16_t>(10 * i)));
  wv_rows[2].name = "nothing";   // no events: left out
  fill(3, {{"1", 0}});           // no name: left out
  wv_rows[4].name = "nine";
  for (int16_t i = 0; i < 9; i++)
    insevt(4, newevt("1", i));
  wv_rows[5].name = "sixteen";
  for (int16_t i = 0; i < 16; i++)
    insevt(5, newevt("1ff", static_cast<int16_t>(-i)));
  const std::string blanks(15, ' ');
  EXPECT_EQ(written(),
            "a clk        3    0 0  100 1  200 0 \n"
            "a data       8    0 0   10 1   20 0   30 1   40 0   50 1   60 0   70 1 \n" +
                blanks + "\n" +
                "a nine       9    0 1    1 1    2 1    3 1    4 1    5 1    6 1    7 1 \n" +
                blanks + "   8 1 \n" +
                "a sixteen   16  -15 1ff  -14 1ff  -13 1ff  -12 1ff  -11 1ff  -10 1ff   -9 1ff   -8 1ff \n" +
                blanks + "  -7 1ff   -6 1ff   -5 1ff   -4 1ff   -3 1ff   -2 1ff   -1 1ff    0 1ff \n" +
                blanks + "\ne\n");
}

TEST_F(RowsTest, PatternReadsBackWhatWasWritten)
{
  FILE* fp = open_bytes("a clk 3 0 0 100 1 200 0\r\n a d\t2 5 a5 -32768 x\ne trailing words");
  ASSERT_TRUE(rdpat(fp));
  tx_close(fp);
  EXPECT_EQ(wv_rows[0].name, "clk");
  EXPECT_EQ(row(0), "0@0 1@100 0@200");
  EXPECT_EQ(row(1), "x@-32768 a5@5");
  std::string first = written();
  wv_clear();
  fp = open_bytes(first);
  ASSERT_TRUE(rdpat(fp));
  tx_close(fp);
  EXPECT_EQ(written(), first);

  // A row without events is read and not written.
  wv_clear();
  fp = open_bytes("a x 0 e");
  ASSERT_TRUE(rdpat(fp));
  tx_close(fp);
  EXPECT_EQ(wv_rows[0].name, "x");
  EXPECT_EQ(written(), "e\n");
}

TEST_F(RowsTest, PatternErrors)
{
  std::string many;
  for (int i = 0; i < 100; i++)
    many += "a p" + std::to_string(i) + " 1 0 1\n";
  const std::string name40(40, 'n');
  const char* refused[] = {
      "",                       // the end before 'e'
      "a clk 2 0 0 10 1",       // and again after a record
      "i\ne",                   // a record the simulator takes, not the editor
      "a clk 2 0 0 10",         // a record cut short
      "a clk",                  // no count
      "a clk two 0 0 e",        // count not a number
      "a clk 1 1O 0 e",         // time not a number
      "a clk 1 32768 0 e",      // outside 16 bits
      "a clk 1 -32769 0 e",
      "a clk 40000 0 0 e",
  };
  for (const char* text : refused) {
    wv_clear();
    FILE* fp = open_bytes(text);
    EXPECT_FALSE(rdpat(fp)) << text;
    tx_close(fp);
  }
  for (const std::string& text : {many + "a p100 1 0 1\ne", "a " + name40 + " 1 0 1 e",
                                  "a n 1 0 " + name40 + " e"}) {
    wv_clear();
    FILE* fp = open_bytes(text);
    EXPECT_FALSE(rdpat(fp)) << text.substr(0, 20);
    tx_close(fp);
  }
  wv_clear();
  FILE* fp = open_bytes(many + "e");
  EXPECT_TRUE(rdpat(fp));
  tx_close(fp);
  EXPECT_EQ(wv_rows[99].name, "p99");
}

TEST_F(RowsTest, TraceRowsInOrderOfFirstOccurrence)
{
  std::string text =
      "TOP.a 0 1\n"
      "s1% 0 0\n"
      "TOP.a 10 0\n"
      "\n"
      "TOP.a 40000 1\n"          // outside 16 bits: passed over
      "TOP.a 1O 1\n"             // not a number
      "cut 5\n"                  // a line cut short
      "s1% 20 1f extra\r\n" +
      std::string(40, 'n') + " 0 1\n"  // a name too long
      "TOP.a 30 1";
  FILE* fp = open_bytes(text);
  ASSERT_TRUE(rdout(fp));
  tx_close(fp);
  EXPECT_EQ(wv_rows[0].name, "TOP.a");
  EXPECT_EQ(row(0), "1@0 0@10 1@30");
  EXPECT_EQ(wv_rows[1].name, "s1%");
  EXPECT_EQ(row(1), "0@0 1f@20");
  EXPECT_EQ(wv_rows[2].name, "");

  // Names past the hundredth row are passed over; known names still read.
  wv_clear();
  std::string wide;
  for (int i = 0; i < 101; i++)
    wide += "n" + std::to_string(i) + " 0 1\n";
  wide += "n0 5 0\n";
  fp = open_bytes(wide);
  ASSERT_TRUE(rdout(fp));
  tx_close(fp);
  EXPECT_EQ(wv_rows[99].name, "n99");
  EXPECT_EQ(row(0), "1@0 0@5");
}

// Events in no time order, as traces and pattern files may hold them: each
// row is what insevt makes of its events one by one, equal times in the
// order of the file.
TEST_F(RowsTest, ReadersOrderEventsAsInsertionDoes)
{
  uint32_t x = 3;
  std::string trace, pattern;
  std::vector<std::pair<std::string, int16_t>> events[3];
  for (int i = 0; i < 3000; i++) {
    x = x * 1103515245u + 12345u;
    const int16_t t = static_cast<int16_t>((x >> 8) % 200) - 100;
    const std::string value = std::to_string(i);  // tells the events apart
    trace += "r" + std::to_string(i % 3) + " " + std::to_string(t) + " " + value + "\n";
    events[i % 3].emplace_back(value, t);
  }
  for (int r = 0; r < 3; r++) {
    pattern += "a r" + std::to_string(r) + " " + std::to_string(events[r].size());
    for (const auto& [v, t] : events[r])
      pattern += " " + std::to_string(t) + " " + v;
    pattern += "\n";
  }
  pattern += "e\n";
  for (bool is_trace : {true, false}) {
    wv_clear();
    FILE* fp = open_bytes(is_trace ? trace : pattern);
    ASSERT_TRUE(is_trace ? rdout(fp) : rdpat(fp));
    tx_close(fp);
    for (int16_t r = 0; r < 3; r++) {
      for (const auto& [v, t] : events[r])
        insevt(static_cast<int16_t>(50 + r), newevt(v.c_str(), t));
      EXPECT_EQ(row(r), row(static_cast<int16_t>(50 + r))) << is_trace << r;
      // Later insertions find the row's end as before.
      insevt(r, newevt("0", 32767));
      EXPECT_EQ(wv_rows[r].tail->time, 32767);
    }
  }
}

// A NUL byte in any word refuses a pattern file and passes a trace line by.
TEST_F(RowsTest, NulByteMakesABadWord)
{
  const std::string nul(1, '\0');
  for (const std::string& text : {"a" + nul + " clk 1 0 1 e", "e" + nul, "a c" + nul + "k 1 0 1 e",
                                  "a clk 1" + nul + " 0 1 e", "a clk 1 0" + nul + " 1 e", "a clk 1 0 1" + nul + " e",
                                  "a clk 1 0 " + nul + " e"}) {
    wv_clear();
    FILE* fp = open_bytes(text);
    EXPECT_FALSE(rdpat(fp)) << text.size();
    tx_close(fp);
  }
  wv_clear();
  FILE* fp = open_bytes("TOP.a 0 1\nTOP.a 5 " + nul + "\nTOP.a" + nul + "b 7 1\nTOP.a 10 0 " + nul + "\nTOP.a 20 1\n");
  ASSERT_TRUE(rdout(fp));
  tx_close(fp);
  EXPECT_EQ(row(0), "1@0 1@20");
  EXPECT_EQ(wv_rows[1].name, "");
}

TEST_F(RowsTest, SaveReplacesTheFileOnlyWhenWhole)
{
  std::string dir = testing::TempDir();
  std::string path = dir + "save.pat";
  spit(path, "old\n");
  wv_rows[0].name = "a";
  fill(0, {{"1", 0}});
  ASSERT_TRUE(svpat(path.c_str()));
  EXPECT_EQ(slurp(path), "a a          1    0 1 \ne\n");
  // A folder that does not exist: nothing is made.
  EXPECT_FALSE(svpat((dir + "none/save.pat").c_str()));

  FILE* fp = nullptr;
  EXPECT_EQ(oppat((dir + "missing.pat").c_str(), &fp), 0);
  EXPECT_EQ(oppat(dir.c_str(), &fp), 1);  // a folder opens but does not read
  EXPECT_FALSE(rdpat(fp));
  tx_close(fp);
}

}  // namespace
