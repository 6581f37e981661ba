// What the sequential, bus and memory models read of an element and its type:
// the terminal positions of their pin tables and the delay records up to
// their last output. Binding must refuse anything shorter, and let through
// exactly that much, with which events at every position run without
// reading past either list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fixture_helper.h"

namespace {

struct need {
  const char* type;
  int pins;    // terminal positions of the pin table
  int delays;  // position of the last output whose delay is read
};

const need needs[] = {
    {"_rsff", 4, 2}, {"_dffr", 5, 3}, {"_dffrs", 6, 3}, {"_jkffr", 6, 4}, {"_jkffrs", 7, 4},
    {"_reg", 4, 3},  {"_mux", 4, 4},  {"_cnt", 5, 3},   {"_ntri", 3, 3},  {"_lin2", 3, 0},
    {"_lin3", 4, 0}, {"_lin4", 5, 0}, {"_lin5", 6, 0},  {"_lin6", 7, 0},  {"_lin7", 8, 0},
    {"_lin8", 9, 0}, {"_mem", 5, 2},
};

// One element U1 of the type with that many terminals p1, p2, ... and delay
// records.
cr_element* build(const need& n, int pins, int delays)
{
  fx_reset();
  std::vector<std::string> names;
  for (int k = 1; k <= pins; k++) names.push_back("p" + std::to_string(k));
  std::vector<const char*> terminals;
  for (const std::string& s : names) terminals.push_back(s.c_str());
  cr_element* e = fx_element("U1", n.type, terminals);
  fx_delays(n.type, std::vector<std::pair<int32_t, int32_t>>(static_cast<size_t>(delays), {1, 2}));
  return e;
}

class ModelNeeds : public testing::Test {
 protected:
  // The traces' pauses read the end of the input and go on.
  static void SetUpTestSuite() { ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr); }
};

TEST_F(ModelNeeds, ShorterElementsAndTypesAreRefused)
{
  for (const need& n : needs) {
    SCOPED_TRACE(n.type);
    build(n, n.pins - 1, n.delays);
    EXPECT_EXIT(fx_bind(), testing::ExitedWithCode(1), "");
    if (n.delays > 0) {
      build(n, n.pins, n.delays - 1);
      EXPECT_EXIT(fx_bind(), testing::ExitedWithCode(1), "");
    }
  }
}

TEST_F(ModelNeeds, ExactlyEnoughRunsEveryPosition)
{
  for (const need& n : needs) {
    SCOPED_TRACE(n.type);
    cr_element* e = build(n, n.pins, n.delays);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    fx_bind();
    // Rounds of 0, 1, 0 at every position reach each output of every model.
    int32_t t = 0;
    for (const char* v : {"0", "1", "0"})
      for (int k = 1; k <= n.pins; k++) fx_event(e, k, v, t += 10);
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fx_drain().empty());
  }
}

}  // namespace
