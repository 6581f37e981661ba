/*
 * Drives the mouse calls through scripts written to temporary files. Each case sets the
 * environment, resets the platform so that it is read afresh, calls function 0 to open the script
 * and then polls with function 3, one pointer state a call. Cases that end the program run in a
 * child process, so the test itself goes on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform.h"

namespace {

std::string script(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // anything opens it.
  std::ofstream(path) << text;
  return path;
}

void use_driver(const char* dialect, const std::string& script_path) {
  setenv("QOR_SCREEN", "headless", 1);
  setenv("QOR_MOUSE_DRIVER", dialect, 1);
  if (script_path.empty()) unsetenv("QOR_MOUSE_SCRIPT");
  else setenv("QOR_MOUSE_SCRIPT", script_path.c_str(), 1);
  // Must follow the environment changes, since an already loaded script would otherwise stay in
  // use.
  pf_reset();
}

pf_regs call(int16_t ax) {
  pf_regs r{ax, 0, 0, 0};
  pf_int33(r, nullptr);
  return r;
}

TEST(MouseDriver, ResetAnswersWithTheDialect) {
  std::string s = script("reset.txt", "move 1 1\n");
  struct row {
    const char* dialect;
    const char* script;
    int16_t ax, bx;
  };
  // The script column is only a flag: "s" uses the file, "" none. An empty dialect counts as
  // microsoft, and without a script the headless screen offers no pointer, so reset answers 0.
  const row rows[] = {{"microsoft", "s", -1, 2}, {"", "s", -1, 2}, {"nec", "s", -1, 0},
                      {"none", "s", 0, 0}, {"microsoft", "", 0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.dialect << " script " << r.script);
    use_driver(r.dialect, *r.script ? s : "");
    pf_regs got = call(0);
    EXPECT_EQ(got.ax, r.ax);
    // A failed reset leaves bx as the caller had it, so it is not compared.
    if (r.ax) {
      EXPECT_EQ(got.bx, r.bx);
    }
  }
}

TEST(MouseDriver, ScriptStatesInBothDialects) {
  std::string s = script("states.txt",
                         "# a comment line\n"
                         "move 10 20\n"
                         "press L   # left down\n"
                         "release\n"
                         "click 30 40 R\n"
                         "idle 2\n"
                         "press LR\n"
                         "move 5 6\n");
  struct state {
    int16_t x, y, buttons;
  };
  // One row per read: the click gives rows four to six, "idle 2" the next two, and "press LR"
  // keeps the click's position. The comment line takes no read.
  const state want[] = {{10, 20, 0}, {10, 20, 1}, {10, 20, 0}, {30, 40, 0}, {30, 40, 2},
                        {30, 40, 0}, {30, 40, 0}, {30, 40, 0}, {30, 40, 3}, {5, 6, 0}};
  for (const char* dialect : {"microsoft", "nec"}) {
    SCOPED_TRACE(dialect);
    use_driver(dialect, s);
    call(0);
    bool nec = dialect[0] == 'n';
    for (const state& w : want) {
      pf_regs r = call(3);
      EXPECT_EQ(r.cx, w.x);
      EXPECT_EQ(r.dx, w.y);
      if (nec) {
        EXPECT_EQ(r.ax, (w.buttons & 1) ? -1 : 0);
        EXPECT_EQ(r.bx, (w.buttons & 2) ? -1 : 0);
      } else {
        EXPECT_EQ(r.bx, w.buttons);
      }
    }
  }
}

TEST(MouseDriverDeathTest, UsedUpScriptEndsWithStatusThree) {
  std::string s = script("short.txt", "move 1 2\n");
  use_driver("microsoft", s);
  call(0);
  // Takes the only state; function 0 has opened the script without using any.
  call(3);
  EXPECT_EXIT(call(3), ::testing::ExitedWithCode(3), "used up");
}

TEST(MouseDriverDeathTest, ExpectChecksTheScreenAndDumpWritesIt) {
  std::string dump = ::testing::TempDir() + "scripted.txt";
  std::remove(dump.c_str());
  std::string s = script("expect.txt", "expect 3 4 6\ndump " + dump +
                                           "\nmove 0 0\nexpect 3 4 0\nmove 1 1\n");
  use_driver("microsoft", s);
  call(0);
  pf_color(6);
  // The dot must be there before the first read, which runs the first expect and the dump on its
  // way to "move 0 0".
  pf_pset(3, 4);
  EXPECT_EQ(call(3).cx, 0);
  std::ifstream in(dump);
  std::string first;
  std::getline(in, first);
  std::getline(in, first);
  std::getline(in, first);
  // The fifth line read is screen row 4, where the dot at x = 3 makes "00060".
  std::getline(in, first);
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 5), "00060");
  EXPECT_EXIT(call(3), ::testing::ExitedWithCode(4), "\\(3, 4\\) is 6, not 0");
}

TEST(MouseDriverDeathTest, UnreadableScriptLineEndsWithStatusFour) {
  for (const char* line : {"jump 1 2", "move 1", "press M", "click 1 2", "idle x"}) {
    SCOPED_TRACE(line);
    use_driver("microsoft", script("bad.txt", std::string(line) + "\n"));
    // Opening does not parse, so the bad line is only noticed by the read below.
    call(0);
    EXPECT_EXIT(call(3), ::testing::ExitedWithCode(4), "cannot read");
  }
}

TEST(MouseDriver, DosVersionFromTheEnvironment) {
  unsetenv("QOR_DOS_VERSION");
  EXPECT_EQ(pf_dosver(), 5);
  setenv("QOR_DOS_VERSION", "3", 1);
  EXPECT_EQ(pf_dosver(), 3);
  setenv("QOR_DOS_VERSION", "700", 1);
  EXPECT_EQ(pf_dosver(), 255);
  unsetenv("QOR_DOS_VERSION");
}

}  // namespace
