/*
 * Checks the mouse driver from outside: scripts are written to temporary files, the environment
 * selects dialect and script, and pf_int33 is called as a program would call it. Each set-up goes
 * through use_driver, whose reset makes the new environment count, then function 0 resets the
 * driver and function 3 reads one pointer state at a time. The environment and the platform's
 * state are shared by the whole process, so a test has to set what it depends on. Cases in which
 * the program must exit run as death tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform.h"

namespace {

std::string script(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << text;
  return path;
}

void use_driver(const char* dialect, const std::string& script_path) {
  setenv("QOR_SCREEN", "headless", 1);
  setenv("QOR_MOUSE_DRIVER", dialect, 1);
  if (script_path.empty()) unsetenv("QOR_MOUSE_SCRIPT");
  else setenv("QOR_MOUSE_SCRIPT", script_path.c_str(), 1);
  // Must follow the environment changes; it also rewinds the script and empties the framebuffer.
  pf_reset();
}

pf_regs call(int16_t ax) {
  pf_regs r{ax, 0, 0, 0};
  pf_int33(r, nullptr);
  return r;
}

struct state {
  int16_t x, y, buttons;
};

// Reads the script's states one by one, as both dialects answer them.
void reads_in_both_dialects(const std::string& s, const std::vector<state>& want) {
  for (const char* dialect : {"microsoft", "nec"}) {
    SCOPED_TRACE(dialect);
    use_driver(dialect, s);
    // The reset must not use up a script state: the first read below has to return the first one
    // wanted.
    call(0);
    bool nec = dialect[0] == 'n';
    for (const state& w : want) {
      pf_regs r = call(3);
      EXPECT_EQ(r.cx, w.x);
      EXPECT_EQ(r.dx, w.y);
      if (nec) {
        // Here each button has its own register, -1 when held; the other dialect returns the sum
        // in bx. Both buttons held give ax = bx = -1 here and bx = 3 there.
        EXPECT_EQ(r.ax, (w.buttons & 1) ? -1 : 0);
        EXPECT_EQ(r.bx, (w.buttons & 2) ? -1 : 0);
      } else {
        EXPECT_EQ(r.bx, w.buttons);
      }
    }
  }
}

TEST(MouseDriver, ResetAnswersWithTheDialect) {
  std::string s = script("reset.txt", "move 1 1\n");
  struct row {
    const char* dialect;
    const char* script;
    int16_t ax, bx;
  };
  // The script column is just a flag for whether the script file is used. An empty dialect must
  // answer like "microsoft", and without a script no driver answers.
  const row rows[] = {{"microsoft", "s", -1, 2}, {"", "s", -1, 2}, {"nec", "s", -1, 0},
                      {"none", "s", 0, 0}, {"microsoft", "", 0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.dialect << " script " << r.script);
    use_driver(r.dialect, *r.script ? s : "");
    pf_regs got = call(0);
    EXPECT_EQ(got.ax, r.ax);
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
  // The click gives three states, up, down and up at (30, 40), and "idle 2" repeats the last one
  // twice. The comment line gives none.
  const std::vector<state> want = {{10, 20, 0}, {10, 20, 1}, {10, 20, 0}, {30, 40, 0}, {30, 40, 2},
                        {30, 40, 0}, {30, 40, 0}, {30, 40, 0}, {30, 40, 3}, {5, 6, 0}};
  reads_in_both_dialects(s, want);
}

// "drag" keeps what "press" holds down, across idles and further drags, and
// what "release", "move" and "click" let up.
TEST(MouseDriver, DragMovesWithTheButtonsAsHeld) {
  std::string s = script("drag.txt",
                         "drag 1 2\n"
                         "press R\n"
                         "drag 3 4\n"
                         "idle 2\n"
                         "drag 5 6 # still held\n"
                         "release\n"
                         "drag 7 8\n"
                         "press LR\n"
                         "move 9 10\n"
                         "drag 11 12\n"
                         "press L\n"
                         "click 13 14 R\n"
                         "drag 15 16\n");
  // "idle 2" repeats (3, 4) with R held, which makes three in a row. The click's first state
  // already drops the L pressed before it.
  const std::vector<state> want = {{1, 2, 0},   {1, 2, 2},   {3, 4, 2},   {3, 4, 2},   {3, 4, 2},
                        {5, 6, 2},   {5, 6, 0},   {7, 8, 0},   {7, 8, 3},   {9, 10, 0},
                        {11, 12, 0}, {11, 12, 1}, {13, 14, 0}, {13, 14, 2}, {13, 14, 0},
                        {15, 16, 0}};
  reads_in_both_dialects(s, want);
}

TEST(MouseDriverDeathTest, UsedUpScriptEndsWithStatusThree) {
  std::string s = script("short.txt", "move 1 2\n");
  use_driver("microsoft", s);
  call(0);
  call(3);
  // The exit happens in a child process, so the test program itself goes on.
  EXPECT_EXIT(call(3), ::testing::ExitedWithCode(3), "used up");
}

TEST(MouseDriverDeathTest, ExpectChecksTheScreenAndDumpWritesIt) {
  std::string dump = ::testing::TempDir() + "scripted.txt";
  // A file left by an earlier run could otherwise pass for this one's dump.
  std::remove(dump.c_str());
  std::string s = script("expect.txt", "expect 3 4 6\ndump " + dump +
                                           "\nmove 0 0\nexpect 3 4 0\nmove 1 1\n");
  use_driver("microsoft", s);
  call(0);
  // Drawn after use_driver, which clears the screen, and before the first read, which runs the
  // first expect and the dump.
  pf_color(6);
  pf_pset(3, 4);
  // One read runs expect and dump and stops at "move 0 0"; the next one meets the failing expect.
  EXPECT_EQ(call(3).cx, 0);
  std::ifstream in(dump);
  std::string first;
  std::getline(in, first);
  std::getline(in, first);
  std::getline(in, first);
  std::getline(in, first);
  // The fifth line is row 4, where the dot at x = 3 is the fourth digit.
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 5), "00060");
  EXPECT_EXIT(call(3), ::testing::ExitedWithCode(4), "\\(3, 4\\) is 6, not 0");
}

TEST(MouseDriverDeathTest, UnreadableScriptLineEndsWithStatusFour) {
  // An unknown command, missing numbers, a bad button, words that are no numbers and a word too
  // many must all be refused.
  for (const char* line : {"jump 1 2", "move 1", "press M", "click 1 2", "idle x", "drag 1",
                           "drag 1 2 L", "drag x 2"}) {
    SCOPED_TRACE(line);
    use_driver("microsoft", script("bad.txt", std::string(line) + "\n"));
    call(0);
    EXPECT_EXIT(call(3), ::testing::ExitedWithCode(4), "cannot read");
  }
}

TEST(MouseDriver, DosVersionFromTheEnvironment) {
  unsetenv("QOR_DOS_VERSION");
  EXPECT_EQ(pf_dosver(), 5);
  // No pf_reset comes between the changes, so pf_dosver has to look at the environment on each
  // call. 700 must come back limited to 255.
  setenv("QOR_DOS_VERSION", "3", 1);
  EXPECT_EQ(pf_dosver(), 3);
  setenv("QOR_DOS_VERSION", "700", 1);
  EXPECT_EQ(pf_dosver(), 255);
  unsetenv("QOR_DOS_VERSION");
}

}  // namespace
