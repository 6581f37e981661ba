/*
 * Checks the console operations twice over: by the exact bytes they write to the standard output,
 * and by what those bytes do to the text plane's cursor, lines, switches and colours. Both kinds
 * run from tables of named calls. The plane keeps its state between calls, so a test resets it
 * before feeding it. Operations that read the standard input run in a child process with prepared
 * input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console.h"
#include "restore.h"
#include "testkit.h"
#include "textplane.h"

namespace {

// Returns what f wrote to the standard output. Google Test allows one such capture at a time, so f
// must not start its own.
std::string written(const std::function<void()>& f) {
  ::testing::internal::CaptureStdout();
  f();
  return ::testing::internal::GetCapturedStdout();
}

TEST(Console, EscapeBytes) {
  struct row {
    const char* name;
    std::function<void()> call;
    std::string bytes;
  };
  // The line comes before the column, two digits each. Positions 0 to 80 and 0 to 25 are taken and
  // the ones beyond write nothing, whereas a line count of 0, -3 or 100 turns into 1. Colours 2
  // and 4 become codes 31 and 32, so the index is not simply added to 30.
  const row rows[] = {
      {"bell", [] { cn_bell(); }, "\x07"},
      {"cursor on", [] { cn_curon(); }, "\x1b[>5l"},
      {"cursor off", [] { cn_curoff(); }, "\x1b[>5h"},
      {"clear", [] { cn_cls(); }, "\x1b[2J"},
      {"keys shown", [] { cn_fkey(5); }, "\x1b[>1l"},
      {"keys hidden", [] { cn_fkey(0); }, "\x1b[>1h"},
      {"home", [] { cn_home(); }, "\x1e"},
      {"locate 1 25", [] { cn_locate(1, 25); }, "\x1b[25;01H"},
      {"locate 80 5", [] { cn_locate(80, 5); }, "\x1b[05;80H"},
      {"locate 0 0", [] { cn_locate(0, 0); }, "\x1b[00;00H"},
      {"locate 81 1", [] { cn_locate(81, 1); }, ""},
      {"locate 0 26", [] { cn_locate(0, 26); }, ""},
      {"locate -1 3", [] { cn_locate(-1, 3); }, ""},
      {"delete 25", [] { cn_dellines(25); }, "\x1b[25M"},
      {"delete 0", [] { cn_dellines(0); }, "\x1b[01M"},
      {"delete -3", [] { cn_dellines(-3); }, "\x1b[01M"},
      {"delete 100", [] { cn_dellines(100); }, "\x1b[01M"},
      {"insert 99", [] { cn_inslines(99); }, "\x1b[99L"},
      {"insert 100", [] { cn_inslines(100); }, "\x1b[01L"},
      {"bottom", [] { cn_bottom(); }, "\x1b[25B"},
      {"scroll down", [] { cn_scrdown(); }, "\x1b[25A\x1bM"},
      {"column 0", [] { cn_column(0); }, "\r"},
      {"column 3", [] { cn_column(3); }, "\r\x0c\x0c\x0c"},
      {"20 lines", [] { cn_lines(20); }, "\x1b[>3h"},
      {"25 lines", [] { cn_lines(25); }, "\x1b[>3l"},
      {"24 lines", [] { cn_lines(24); }, ""},
      {"black", [] { cn_color(0); }, "\x1b[30m"},
      {"red", [] { cn_color(2); }, "\x1b[31m"},
      {"green", [] { cn_color(4); }, "\x1b[32m"},
      {"yellow", [] { cn_color(6); }, "\x1b[33m"},
      {"white", [] { cn_color(7); }, "\x1b[m"},
  };
  for (const row& r : rows) EXPECT_EQ(written(r.call), r.bytes) << r.name;
}

TEST(Console, PositionReportAndKeyboard) {
  child_result r = run_child(
      [] {
        int16_t x = -1, y = -1;
        cn_getpos(&x, &y);
        std::printf("|%d %d|", x, y);
        // One printf a key, because the order in which a call's arguments are evaluated is not
        // fixed and the keys must come as q, r, then 0.
        std::printf("%d ", cn_inkey());
        std::printf("%d ", cn_inkey());
        std::printf("%d", cn_inkey());
      },
      "\x1b[07;42Rqr");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[6n|42 7|113 114 0");
  // At the end of the input neither waits.
  r = run_child([] {
    int16_t x = -1, y = -1;
    // The start values of -1 show that cn_getpos stores 0 in both when no report arrives.
    cn_getpos(&x, &y);
    std::printf("|%d %d|%d", x, y, cn_inkey());
  });
  EXPECT_EQ(r.out, "\x1b[6n|0 0|0");
}

// What each operation does to the text screen: its bytes fed to the plane
// after a screen with "A" to "Y" at the start of lines 1 to 25 (keys hidden).
std::string lines_of_plane() {
  std::string s;
  for (int32_t l = 1; l <= TP_LINES; ++l) s += tp_line(l).substr(0, 1) + (tp_line(l).empty() ? "." : "");
  return s;
}

void lettered_screen() {
  tp_reset();
  std::string init = "\x1b[>1h";
  for (int l = 1; l <= 25; ++l) init += "\x1b[" + std::to_string(l) + ";1H" + std::string(1, char('A' + l - 1));
  tp_feed(init.data(), init.size());
}

// The operation's bytes reach the plane through the standard output, as
// once the backend runs.
void feed(const std::function<void()>& call) {
  tp_attach();
  written(call);
}

TEST(Console, EachOperationOnTheTextScreen) {
  struct row {
    const char* name;
    std::function<void()> call;
    int32_t column, line;  // the cursor afterwards
    const char* lines;     // the first letter of every line
  };
  const char* all = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const row rows[] = {
      {"clear", [] { cn_cls(); }, 1, 1, "........................."},
      {"locate 1 25", [] { cn_locate(1, 25); }, 1, 25, all},
      {"locate 80 5", [] { cn_locate(80, 5); }, 80, 5, all},
      {"locate 0 0", [] { cn_locate(0, 0); }, 1, 1, all},
      {"locate 81 1 writes nothing", [] { cn_locate(81, 1); }, 2, 25, all},
      {"home", [] { cn_home(); }, 1, 1, all},
      {"delete 2 at line 3", [] { cn_locate(4, 3); cn_dellines(2); }, 1, 3,
       "ABEFGHIJKLMNOPQRSTUVWXY.."},
      {"delete 25 at line 1", [] { cn_locate(1, 1); cn_dellines(25); }, 1, 1,
       "........................."},
      {"insert 1 at line 24", [] { cn_locate(1, 24); cn_inslines(1); }, 1, 24,
       "ABCDEFGHIJKLMNOPQRSTUVW.X"},
      {"bottom", [] { cn_locate(5, 3); cn_bottom(); }, 5, 25, all},
      {"scroll down from line 10", [] { cn_locate(5, 10); cn_scrdown(); }, 5, 1,
       ".ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"column 3", [] { cn_locate(9, 7); cn_column(3); }, 4, 7, all},
      {"bell", [] { cn_bell(); }, 2, 25, all},
  };
  for (const row& r : rows) {
    // Rebuilt for each row, so that no row depends on the one before it.
    lettered_screen();
    feed(r.call);
    tp_status st = tp_state();
    EXPECT_EQ(st.column, r.column) << r.name;
    EXPECT_EQ(st.line, r.line) << r.name;
    EXPECT_EQ(lines_of_plane(), r.lines) << r.name;
  }
}

TEST(Console, SwitchesAndColoursOnTheTextScreen) {
  tp_reset();
  EXPECT_TRUE(tp_state().cursor);
  EXPECT_TRUE(tp_state().keys);
  feed([] { cn_curoff(); cn_fkey(0); cn_lines(20); });
  EXPECT_FALSE(tp_state().cursor);
  EXPECT_FALSE(tp_state().keys);
  EXPECT_EQ(tp_state().lines, 20);
  // cn_lines(24) writes nothing, so the 20 set above must still stand.
  feed([] { cn_curon(); cn_fkey(5); cn_lines(24); });
  EXPECT_TRUE(tp_state().cursor);
  EXPECT_TRUE(tp_state().keys);
  EXPECT_EQ(tp_state().lines, 20);
  feed([] { cn_lines(25); });
  EXPECT_EQ(tp_state().lines, 25);
  // Each colour lands in the cell written after it; the colours keep the
  // console's order.
  feed([] {
    cn_locate(1, 1);
    for (int16_t c = 0; c < 8; ++c) {
      cn_color(c);
      std::printf("x");
    }
    // Written without a new colour, y shows that colour 7 stays in force.
    std::printf("y");
  });
  for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(tp_colour(c + 1, 1), c) << c;
  EXPECT_EQ(tp_colour(9, 1), 7);
  // The restore at the end of a run leaves a clear screen, cursor and keys shown.
  feed([] { cn_curoff(); cn_fkey(0); cn_locate(3, 3); std::printf("z"); });
  feed([] { cn_endscr(); });
  EXPECT_EQ(tp_line(3), "");
  EXPECT_TRUE(tp_state().cursor);
  EXPECT_TRUE(tp_state().keys);
}

}  // namespace
