// The edits of the single-line and bus modes at a clicked time, without a
// screen.
#include <gtest/gtest.h>

#include <string>

#include "modes.h"
#include "row_text.h"
#include "rows.h"

namespace {

struct ModesTest : testing::Test {
  void SetUp() override { wv_clear(); }
  void TearDown() override { wv_clear(); }
};

TEST_F(ModesTest, SingleLineClicks)
{
  edtsgl(0, 100);
  edtsgl(0, 200);
  EXPECT_EQ(row(0), "0@100 1@200");
  edtsgl(0, 100);
  EXPECT_EQ(row(0), "1@200");
  // Left of time 0: a 0 at time 0, from which the row alternates; again: 1.
  edtsgl(0, -5);
  EXPECT_EQ(row(0), "0@0 1@200");
  edtsgl(0, 0);
  EXPECT_EQ(row(0), "1@0 0@200");
}

// A row read from a file need not alternate; a click whose time lies outside
// 16 bits, on either side, leaves it exactly as it was.
TEST_F(ModesTest, ClicksOutside16BitsChangeNothing)
{
  for (int32_t t : {32768, 40000, -32769, -40000}) {
    wv_clear();
    insevt(0, newevt("0", 0));
    insevt(0, newevt("0", 10));
    edtsgl(0, t);
    EXPECT_EQ(row(0), "0@0 0@10") << t;
    EXPECT_FALSE(edtdel(0, t)) << t;
    edtbus(0, t, "ff");
    EXPECT_EQ(row(0), "0@0 0@10") << t;
  }
  // At the 16-bit ends the edits still work.
  wv_clear();
  edtsgl(0, 32767);
  edtbus(0, -32768, "a3");
  EXPECT_EQ(row(0), "a3@0 0@32767");
}

TEST_F(ModesTest, BusValues)
{
  insevt(0, newevt("0", 0));
  edtbus(0, 0, "ff");  // replaces the value at 0
  edtbus(0, 100, "a3");
  EXPECT_EQ(row(0), "ff@0 a3@100");
  EXPECT_TRUE(edtdel(0, 100));
  EXPECT_FALSE(edtdel(0, 0));  // time 0 is asked for, never removed unasked
  EXPECT_EQ(row(0), "ff@0");
}

}  // namespace
