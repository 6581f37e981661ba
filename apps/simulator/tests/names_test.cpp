// Decimal words as the pattern and command readers take them.
#include <gtest/gtest.h>

#include <climits>

#include "names.h"

namespace {

// Feeds a table of words to decimal(), each with its own range, and checks whether the word is
// accepted and, if so, which value is stored.
TEST(Decimal, WordsAndRanges)
{
  const struct {
    const char* word;
    // Both bounds are inclusive: with hi at INT32_MAX, 2147483647 passes and 2147483648 is
    // refused.
    int64_t lo, hi;
    bool ok;
    int64_t value;
  } rows[] = {
      {"0", INT32_MIN, INT32_MAX, true, 0},
      {"2147483647", INT32_MIN, INT32_MAX, true, INT32_MAX},
      {"2147483648", INT32_MIN, INT32_MAX, false, 0},
      {"-2147483648", INT32_MIN, INT32_MAX, true, INT32_MIN},
      {"+12", 0, 100, true, 12},
      {" 12", 0, 100, true, 12},  // leading blanks as strtoll takes them
      {"007", 0, 100, true, 7},
      {"12a", 0, 100, false, 0},
      {"-", 0, 100, false, 0},
      {"", 0, 100, false, 0},
      {"999999999999999999", 0, INT64_MAX, true, 999999999999999999},  // 18 digits
      {"9223372036854775807", 0, INT64_MAX, true, INT64_MAX},
      {"9223372036854775808", 0, INT64_MAX, false, 0},
      {"-9223372036854775808", INT64_MIN, 0, true, INT64_MIN},
      {"00000000000000000000012", 0, 100, true, 12},  // more digits than any value
      {"32768", INT16_MIN, INT16_MAX, false, 0},
  };
  for (const auto& row : rows) {
    // No row expects -1, so accepting "0" without storing it would fail.
    int64_t v = -1;
    EXPECT_EQ(decimal(row.word, row.lo, row.hi, &v), row.ok) << row.word;
    // Refused rows carry a filler 0; v is left unchecked for them.
    if (row.ok) {
      EXPECT_EQ(v, row.value) << row.word;
    }
  }
}

}  // namespace
