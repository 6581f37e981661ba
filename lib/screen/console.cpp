/*
 * Drives the text console by writing escape sequences and control codes to the standard output,
 * and reads keys and the console's replies from the standard input. The output functions do not
 * flush; cn_getpos and cn_inkey flush before they read, so that everything written has gone out
 * first.
 */
#include "console.h"

#include <cstdio>
#include <poll.h>

namespace {

void esc(const char* s) { std::printf("%c%s", 27, s); }

void two_digits(int16_t n) {
  // Holds for 0-99 only, which the callers check; 7 gives 07.
  std::putchar('0' + n / 10);
  std::putchar('0' + n % 10);
}

void line_count(int16_t n, char op) {
  if (n < 1 || n > 99) n = 1;
  esc("[");
  two_digits(n);
  std::putchar(op);
}

}  // namespace

void cn_bell() { std::putchar(0x07); }
void cn_curon() { esc("[>5l"); }
void cn_curoff() { esc("[>5h"); }
void cn_cls() { esc("[2J"); }
void cn_fkey(int16_t flag) { esc(flag ? "[>1l" : "[>1h"); }
void cn_home() { std::putchar(0x1E); }

void cn_locate(int16_t x, int16_t y) {
  if (x < 0 || x > 80 || y < 0 || y > 25) return;
  // The line goes before the column: x 10, y 5 gives ESC [05;10H.
  esc("[");
  two_digits(y);
  std::putchar(';');
  two_digits(x);
  std::putchar('H');
}

void cn_dellines(int16_t n) { line_count(n, 'M'); }
void cn_inslines(int16_t n) { line_count(n, 'L'); }
void cn_bottom() { esc("[25B"); }

void cn_scrdown() {
  esc("[25A");
  // ESC M without the bracket is the reverse line feed, which scrolls the screen down when the
  // cursor is on the top line; with the bracket it would delete a line.
  esc("M");
}

void cn_column(int16_t n) {
  std::putchar(0x0D);
  for (int16_t i = 0; i < n; ++i) std::putchar(0x0C);
}

void cn_lines(int16_t n) {
  if (n == 20) esc("[>3h");
  else if (n == 25) esc("[>3l");
}

void cn_color(int16_t colour) {
  // The sequences use ANSI colour numbers, where red is 1 and blue 4, so colour 1 (blue) maps to
  // 34 and 2 (red) to 31.
  static const char* const seq[8] = {"[30m", "[34m", "[31m", "[35m",
                                     "[32m", "[36m", "[33m", "[m"};
  if (colour >= 0 && colour < 8) esc(seq[colour]);
}

void cn_getpos(int16_t* x, int16_t* y) {
  esc("[6n");
  std::fflush(stdout);
  // The report: ESC '[' line(2) ';' column(2) 'R'.
  char r[8] = {};
  for (int i = 0; i < 8; ++i) {
    int c = std::getchar();
    // The array starts as zeros, so digits missing from a short reply count as nothing.
    if (c == EOF) break;
    r[i] = static_cast<char>(c);
  }
  auto num = [](char a, char b) {
    int16_t v = 0;
    if (a >= '0' && a <= '9') v = static_cast<int16_t>(v * 10 + (a - '0'));
    if (b >= '0' && b <= '9') v = static_cast<int16_t>(v * 10 + (b - '0'));
    return v;
  };
  *y = num(r[2], r[3]);
  *x = num(r[5], r[6]);
}

int16_t cn_inkey() {
  std::fflush(stdout);
  // A key may already sit in the stream's buffer, where poll cannot see it.
  bool buffered = stdin->_IO_read_ptr < stdin->_IO_read_end;
  pollfd p{0, POLLIN, 0};
  // POLLHUP lets a closed input through to getchar, whose EOF then gives 0 like an idle keyboard.
  if (!buffered && (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP)))) return 0;
  int c = std::getchar();
  return c == EOF ? 0 : static_cast<int16_t>(c & 0xFF);
}
