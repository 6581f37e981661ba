/*
 * Hides the differences between two mouse driver dialects behind one set of calls made through
 * pf_int33. ms_init must run first: it resets the driver, tells the dialect from the reply, reads
 * the DOS version and loads the arrow shape. The dialect kept in g_ms then decides how ms_show and
 * ms_get deal with the driver and, with the DOS version, whether the text cursor is sent home
 * after a call.
 */
#include "mouse.h"

#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "text.h"

namespace {

constexpr int16_t dialect_nec = 0;
constexpr int16_t dialect_microsoft = 1;

struct mouse {
  int16_t dialect = dialect_microsoft;
  int16_t dos = 0;
  int16_t shown = -1;  // Microsoft dialect: -1 hidden, 0 shown
};

mouse g_ms;

// Sixteen rows of two bytes are given; the other 32 bytes are zero.
const unsigned char arrow[64] = {
    0x00, 0x00, 0x40, 0x00, 0x60, 0x00, 0x70, 0x00, 0x78, 0x00, 0x7C, 0x00, 0x7E, 0x00,
    0x7F, 0x00, 0x7F, 0x80, 0x7C, 0x00, 0x6C, 0x00, 0x46, 0x00, 0x06, 0x00, 0x03, 0x00,
    0x03, 0x00, 0x00, 0x00};

// The NEC driver under DOS 5 leaves the console's cursor elsewhere after a
// call; sending it home keeps the text screen's output where it belongs.
void home_after_call() {
  if (g_ms.dialect == dialect_nec && g_ms.dos == 5) std::fputc(0x1E, stdout);
}

void driver(int16_t ax, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0,
            const unsigned char* shape = nullptr) {
  pf_regs r{ax, bx, cx, dx};
  pf_int33(r, shape);
}

}  // namespace

void ms_init() {
  pf_regs r{0, 0, 0, 0};
  pf_int33(r, nullptr);
  if (r.ax == 0) {
    tx_err("マウスが使えません．\n");
    std::exit(1);
  }
  if (r.bx == 0) {
    g_ms.dialect = dialect_nec;
    // Sent directly, because home_after_call depends on the DOS version, which is read only below.
    std::fputc(0x1E, stdout);
  } else if (r.bx == 2) {
    g_ms.dialect = dialect_microsoft;
  } else {
    tx_err("mouse.sys が NEC 版か MicroSoft 版か判断できません．\n");
    std::exit(1);
  }
  // The low byte is the major version. It must be stored before ms_shape, which ends in
  // home_after_call.
  g_ms.dos = static_cast<int16_t>(pf_dosver() & 0xFF);
  g_ms.shown = -1;
  ms_shape(0, 0, arrow);
}

void ms_show(int16_t flag) {
  if (g_ms.dialect == dialect_nec) {
    driver(flag == 1 ? 1 : 2);
    home_after_call();
    return;
  }
  // The driver counts shows and hides, so repeated calls are dropped here; otherwise two hides
  // would need two shows.
  if (flag == 1 && g_ms.shown == -1) {
    g_ms.shown = 0;
    driver(1);
  } else if (flag == 0 && g_ms.shown == 0) {
    g_ms.shown = -1;
    driver(2);
  }
}

int16_t ms_get(int16_t* x, int16_t* y, int16_t* flags) {
  pf_regs r{3, 0, 0, 0};
  pf_int33(r, nullptr);
  home_after_call();
  *x = r.cx;
  *y = r.dx;
  int16_t left, right, result;
  // The NEC dialect reports each button in its own register, ax left and bx right, as -1 when
  // pressed; the Microsoft one puts both in bx, 1 for left and 2 for right. With both down the
  // result is 1, so only flags shows the right button.
  if (g_ms.dialect == dialect_nec) {
    if (r.ax == 0 && r.bx == 0) left = 0, right = 0, result = 0;
    else if (r.ax == -1 && r.bx == 0) left = 1, right = 0, result = 1;
    else if (r.ax == 0 && r.bx == -1) left = 0, right = 1, result = 2;
    else left = 1, right = 1, result = 1;
  } else {
    if (r.bx == 0) left = 0, right = 0, result = 0;
    else if (r.bx == 1) left = 1, right = 0, result = 1;
    else if (r.bx == 2) left = 0, right = 1, result = 2;
    else left = 1, right = 1, result = 1;
  }
  flags[0] = left;
  flags[1] = right;
  return result;
}

void ms_shape(int16_t hx, int16_t hy, const unsigned char* pattern) {
  hx = hx < 0 ? 0 : hx > 15 ? 15 : hx;
  hy = hy < 0 ? 0 : hy > 31 ? 31 : hy;
  driver(9, hx, hy, 0, pattern);
  home_after_call();
}

void ms_dump(const char* label, int16_t ax, int16_t bx, int16_t cx, int16_t dx) {
  std::printf("%s ax=%d bx=%d cx=%d dx=%d\n", label, ax, bx, cx, dx);
}
