// The pattern reader's pairs: whatever their form, they read as their two
// words say, in the order of their times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fixture_helper.h"
#include "testkit.h"
#include "text.h"

namespace {

// A hexadecimal value as the reader queues it: bits, least significant first.
std::string bits_of(const std::string& hex)
{
  std::string msb;
  for (char c : hex) {
    int d = c <= '9' ? c - '0' : c - 'a' + 10;
    for (int b = 3; b >= 0; b--)
      msb += (d >> b & 1) ? '1' : '0';
  }
  return std::string(msb.rbegin(), msb.rend());
}

// Pairs in every form a file may hold them (times of one to ten digits, with
// zeros before, with a sign; line values and hexadecimal ones; one or more
// blanks of every kind, CR LF) over many of the stream's buffers, for two
// pins, the second one's times going back now and then.
TEST(PatternFile, PairsOfEveryFormReadAsTheirWords)
{
  std::mt19937 rng(3);
  const char* const blanks[] = {" ", "\t", "  ", "\n", "\r\n", " \r\n", "\n\n", "\v", "\f "};
  const char* const lines[] = {"0", "1", "x", "z"};
  const char* const hexes[] = {"a", "3", "1f", "fffffffff", "00"};
  struct want {
    int32_t time;
    int order;
    std::string where, value;
  };
  std::vector<want> wanted;
  std::string text;
  std::string last[2];
  for (int pin = 0; pin < 2; pin++) {
    const char* name = pin ? "b" : "a";
    const int count = 3000;
    text += std::string("a ") + name + " " + std::to_string(count) + blanks[rng() % 9];
    int64_t t = 0;
    for (int i = 0; i < count; i++) {
      t += pin && rng() % 10 == 0 ? -static_cast<int64_t>(rng() % 3000) : rng() % 400;
      if (i == count / 2)
        t = 1999990000;  // ten digits from here on
      std::string time = std::to_string(t);
      switch (rng() % 12) {
        case 0:
          time = "00" + time;
          break;
        case 1:
          time = "+" + time;
          break;
        default:
          break;
      }
      const bool bus = rng() % 8 == 0;
      std::string value = bus ? hexes[rng() % 5] : lines[rng() % 4];
      text += time + blanks[rng() % 9] + value + blanks[rng() % 9];
      wanted.push_back({static_cast<int32_t>(t), static_cast<int>(wanted.size()), std::string("top.") + name,
                        bus ? bits_of(value) : value});
      last[pin] = wanted.back().value;
    }
  }
  text += "e\n";
  std::stable_sort(wanted.begin(), wanted.end(), [](const want& x, const want& y) { return x.time < y.time; });

  fx_reset();
  sim.self = fx_element("top", "top", {"a", "b"});
  FILE* fp = open_bytes(text);
  ASSERT_NE(fp, nullptr);
  inpwav(fp);
  tx_close(fp);
  std::vector<fx_queued> got = fx_drain();
  ASSERT_EQ(got.size(), wanted.size());
  for (size_t i = 0; i < got.size(); i++) {
    ASSERT_EQ(got[i].time, wanted[i].time) << i;
    ASSERT_EQ(got[i].where, wanted[i].where) << i;
    ASSERT_EQ(got[i].value, wanted[i].value) << i;
  }
  EXPECT_EQ(sim.maxtime, wanted.back().time);
  EXPECT_EQ(fx_get(sim.self, 1)[0], last[0][0]);
  EXPECT_EQ(fx_get(sim.self, 2)[0], last[1][0]);
}

}  // namespace
