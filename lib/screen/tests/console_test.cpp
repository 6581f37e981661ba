/*
 * Checks the console calls by the exact bytes they write and the values they read. A table of
 * calls goes through written(), which captures the standard output. The reading calls run in a
 * child process instead, because they need a prepared standard input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console.h"
#include "testkit.h"

namespace {

// Google Test allows one capture of the stream at a time, so f must not start its own.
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
  // cn_locate takes the column first but the sequence carries the row first, so (80, 5) becomes
  // 05;80. Zero is accepted, while 81, 26 and -1 write nothing. The line counts 0, -3 and 100 fall
  // back to 01 instead.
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
  // The report gives row 7 before column 42, so x is 42. cn_getpos must stop at the R: the q and r
  // behind it belong to cn_inkey, which then returns 0 for no key.
  child_result r = run_child(
      [] {
        int16_t x = -1, y = -1;
        cn_getpos(&x, &y);
        std::printf("|%d %d|", x, y);
        std::printf("%d ", cn_inkey());
        std::printf("%d ", cn_inkey());
        std::printf("%d", cn_inkey());
      },
      "\x1b[07;42Rqr");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[6n|42 7|113 114 0");
  // At the end of the input neither waits.
  r = run_child([] {
    // Starting from -1 shows that cn_getpos stores 0 in both when no report arrives.
    int16_t x = -1, y = -1;
    cn_getpos(&x, &y);
    std::printf("|%d %d|%d", x, y, cn_inkey());
  });
  EXPECT_EQ(r.out, "\x1b[6n|0 0|0");
}

}  // namespace
