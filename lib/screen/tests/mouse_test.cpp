/*
 * Runs the mouse module against a driver played from a script. use_driver sets the dialect, the
 * DOS version and the script before ms_init starts the module, as a program would. The tests then
 * compare three things: the values from ms_get, the driver calls in the platform log, and the
 * cursor-home bytes on the standard output. Fatal paths run in child processes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mouse.h"
#include "platform.h"
#include "testkit.h"

namespace {

using lines = std::vector<std::string>;

// The variables stay set after a test, so a test that depends on them has to choose its own. They
// are set before pf_reset, and ms_init must follow.
void use_driver(const char* dialect, const char* dos, const std::string& script) {
  setenv("QOR_SCREEN", "headless", 1);
  setenv("QOR_MOUSE_DRIVER", dialect, 1);
  setenv("QOR_DOS_VERSION", dos, 1);
  std::string path = ::testing::TempDir() + "mouse-script.txt";
  spit(path, script);
  setenv("QOR_MOUSE_SCRIPT", path.c_str(), 1);
  pf_reset();
}

// The driver calls made, by function number.
lines driver_calls() {
  lines got;
  for (const std::string& l : pf_log())
    if (l.rfind("int33", 0) == 0) got.push_back(l);
  // Emptying the log makes the next call return only what happened since.
  pf_log().clear();
  return got;
}

TEST(Mouse, ButtonsDecodeTheSameInBothDialects) {
  // One ms_get uses up one line of the script, and ms_init uses none. A move also reports the
  // buttons as released. For LR the result is 1 although both flags are set.
  const char* script = "move 1 2\npress L\npress R\npress LR\nmove 640 399\n";
  struct want {
    int16_t x, y, result, left, right;
  };
  const want w[] = {{1, 2, 0, 0, 0}, {1, 2, 1, 1, 0}, {1, 2, 2, 0, 1}, {1, 2, 1, 1, 1},
                    {640, 399, 0, 0, 0}};
  for (const char* dialect : {"microsoft", "nec"}) {
    SCOPED_TRACE(dialect);
    use_driver(dialect, "3", script);
    ms_init();
    for (const want& e : w) {
      // The -9 would show up in the comparison if ms_get left a value unwritten.
      int16_t x = -9, y = -9, flags[2] = {-9, -9};
      EXPECT_EQ(ms_get(&x, &y, flags), e.result);
      EXPECT_EQ(x, e.x);
      EXPECT_EQ(y, e.y);
      EXPECT_EQ(flags[0], e.left);
      EXPECT_EQ(flags[1], e.right);
    }
  }
}

TEST(Mouse, MicrosoftDialectCallsTheDriverOnlyOnAChange) {
  use_driver("microsoft", "5", "");
  pf_logon(true);
  ms_init();
  EXPECT_EQ(driver_calls(), (lines{"int33 0 0 0 0", "int33 9 0 0 0"}));
  // The cursor counts as hidden after ms_init, so this needs no call. The Microsoft driver counts
  // hides and shows, and a repeated hide would take as many shows to undo.
  ms_show(0);
  EXPECT_EQ(driver_calls(), lines{});
  ms_show(1);
  ms_show(1);
  EXPECT_EQ(driver_calls(), lines{"int33 1 0 0 0"});
  ms_show(0);
  ms_show(0);
  EXPECT_EQ(driver_calls(), lines{"int33 2 0 0 0"});
  pf_logon(false);
}

TEST(Mouse, NecDialectCallsTheDriverEveryTime) {
  use_driver("nec", "3", "");
  ::testing::internal::CaptureStdout();
  pf_logon(true);
  ms_init();
  // Drops the calls of ms_init, so that the comparison starts with ms_show.
  driver_calls();
  ms_show(0);
  ms_show(0);
  ms_show(1);
  EXPECT_EQ(driver_calls(), (lines{"int33 2 0 0 0", "int33 2 0 0 0", "int33 1 0 0 0"}));
  pf_logon(false);
  ::testing::internal::GetCapturedStdout();
}

TEST(Mouse, CursorHomeAfterDriverCallsUnderNecAndDosFive) {
  struct row {
    const char* dialect;
    const char* dos;
    const char* init;  // bytes written by ms_init
    const char* rest;  // then by ms_get, ms_show and ms_shape
  };
  // With DOS 3 the NEC dialect still writes one byte during ms_init, but none afterwards. With DOS
  // 5 ms_get, ms_show and ms_shape add one each.
  const row rows[] = {{"nec", "5", "\x1e\x1e", "\x1e\x1e\x1e"},
                      {"nec", "3", "\x1e", ""},
                      {"microsoft", "5", "", ""}};
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.dialect << " DOS " << r.dos);
    use_driver(r.dialect, r.dos, "move 0 0\n");
    ::testing::internal::CaptureStdout();
    ms_init();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), r.init);
    ::testing::internal::CaptureStdout();
    int16_t x, y, f[2];
    ms_get(&x, &y, f);
    ms_show(1);
    // The text serves as 64 arbitrary bytes, the full length ms_shape expects: 16 rows of two and
    // 32 more.
    ms_shape(0, 0, reinterpret_cast<const unsigned char*>("0123456789012345678901234567890123456789012345678901234567890123"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), r.rest);
  }
}

TEST(Mouse, ShapeHotSpotIsClamped) {
  use_driver("microsoft", "5", "");
  ms_init();
  // Logging starts after ms_init, which sets a shape of its own that would otherwise be in the
  // list.
  pf_logon(true);
  unsigned char pattern[64] = {};
  // The numbers after function 9 are the hot spot: 20 is cut to 15 and -3 raised to 0, then -1 to
  // 0 and 40 to 31.
  ms_shape(20, -3, pattern);
  ms_shape(-1, 40, pattern);
  EXPECT_EQ(driver_calls(), (lines{"int33 9 15 0 0", "int33 9 0 31 0"}));
  pf_logon(false);
}

TEST(Mouse, MissingDriverIsFatal) {
  for (const char* dialect : {"none", "microsoft"}) {
    // The changes to the environment stay in the child along with the exit.
    child_result r = run_child([dialect] {
      setenv("QOR_SCREEN", "headless", 1);
      setenv("QOR_MOUSE_DRIVER", dialect, 1);
      if (dialect[0] == 'm') unsetenv("QOR_MOUSE_SCRIPT");  // headless without a script
      pf_reset();
      ms_init();
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "マウスが使えません．\n");
    EXPECT_EQ(r.out, "");
  }
}

TEST(Mouse, ScriptThatRunsOutEndsWithStatusThree) {
  use_driver("nec", "5", "click 10 10 L\n");
  child_result r = run_child([] {
    ms_init();
    int16_t x, y, f[2];
    // The loop has no exit of its own; the driver ends the program when the script has no state
    // left.
    for (;;) ms_get(&x, &y, f);
  });
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("used up"), std::string::npos);
  // Reset and shape, then three reads that found a state and the one that did not.
  EXPECT_EQ(r.out, "\x1e\x1e\x1e\x1e\x1e");
}

TEST(Mouse, DumpPrintsRegisters) {
  ::testing::internal::CaptureStdout();
  ms_dump("get", 3, -1, 10, 20);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "get ax=3 bx=-1 cx=10 dx=20\n");
}

}  // namespace
