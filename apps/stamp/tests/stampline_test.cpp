/*
 * Checks the log line by capturing what outstp writes to a stream and comparing the whole text,
 * newline included.
 */
#include "stampline.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit.h"

namespace {

std::string line(int year, int mon, int day, int h, int m, int s, const char* a, const char* b)
{
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so July 1991 is stored as 91 and 6.
  t.tm_year = year - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return captured([&](FILE* fp) { outstp(fp, t, a, b); });
}

TEST(StampLine, TwoDigitFieldsAndWords)
{
  EXPECT_EQ(line(1991, 7, 3, 9, 5, 3, "start", "net"), "07 03 09 05 03 start net\n");
  EXPECT_EQ(line(1991, 12, 31, 23, 59, 59, "a", "b"), "12 31 23 59 59 a b\n");
}

TEST(StampLine, NoYear)
{
  EXPECT_EQ(line(1990, 2, 1, 0, 0, 0, "x", "y"), line(2026, 2, 1, 0, 0, 0, "x", "y"));
}

}  // namespace
