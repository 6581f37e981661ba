/*
 * Sends bytes to the printer one at a time through the port calls and builds the hard copies on
 * top of that. A hard copy reads the print area once, then walks it in bands of rows, packing each
 * column into three bytes. copy_begin and copy_end bracket it; copy_end calls g_endprn, where a
 * failed print is reported.
 */
#include "printer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.h"
#include "graphics.h"
#include "graphics_state.h"
#include "platform.h"
#include "text.h"

namespace {

constexpr int32_t port_data = 0x40;
constexpr int32_t port_status = 0x42;
constexpr int32_t port_control = 0x46;

// 1 when the dot shows with the mask; rows beyond the 16-bit range are blank.
int dot(int32_t x, int32_t y, int16_t mask) {
  // The copy loops ask for rows past ymax in the last band; row 32768 would wrap to -32768 in the
  // cast.
  if (y > INT16_MAX) return 0;
  return (g_point(static_cast<int16_t>(x), static_cast<int16_t>(y)) & mask) != 0;
}

void band_head(int32_t columns) {
  char head[16];
  std::snprintf(head, sizeof head, "%04d", columns);
  g_putcprn(0x1B);
  g_putcprn('J');
  g_putsprn(head);
}

void crlf() {
  g_putcprn(0x0D);
  g_putcprn(0x0A);
}

// A hard copy starts in graphics line spacing and ends back in text spacing.
void copy_begin() {
  g_putcprn(0x1B);
  g_putcprn('B');
  crlf();
}

void copy_end() {
  g_putcprn(0x1B);
  g_putcprn('A');
  crlf();
  crlf();
  g_endprn();
}

// The report of a dropped print on the text screen's bottom line, kept to one
// line: a long printer path loses its head so that the reason still shows.
void show_fault(const char* verb, const char* path, const char* reason) {
  constexpr size_t width = 79;
  std::string head = std::string("printer: cannot ") + verb + " ";
  std::string tail = std::string(": ") + reason;
  std::string name = path;
  if (head.size() + name.size() + tail.size() > width) {
    // With "printer: cannot write " (22 bytes), ": No space left on device" (25) and 3 for the
    // dots, a long path keeps its last 29 bytes.
    size_t room = head.size() + tail.size() + 3 < width ? width - head.size() - tail.size() - 3 : 0;
    name = "..." + name.substr(name.size() > room ? name.size() - room : 0);
  }
  std::string line = head + name + tail;
  line.resize(tx_sjiscut(line.c_str(), width));
  cn_locate(1, 25);
  cn_dellines(1);
  std::printf("%s", line.c_str());
  std::fflush(stdout);
}

}  // namespace

void g_putcprn(int16_t value) {
  if (value < 0 || value > 255) {
    tx_err("error at g_putcprn\n");
    tx_err("引数の値が間違っている．\n");
    tx_err("d = %d\n", value);
    std::exit(1);
  }
  while ((pf_inp(port_status) & 0x04) == 0) {
  }
  pf_outp(port_data, value);
  pf_outp(port_control, 0x0E);
  pf_outp(port_control, 0x0F);
}

void g_endprn() {
  pf_prnfault f;
  if (pf_prnend(&f) == 0) return;
  const char* verb = f.opening ? "open" : "write";
  const char* reason = std::strerror(f.error);
  tx_err("printer: cannot %s %s: %s\n", verb, f.path, reason);
  show_fault(verb, f.path, reason);
}

void g_putsprn(const char* text) {
  // Read as unsigned: where char is signed, a byte such as 0x82 would be negative and g_putcprn
  // would end the program.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    g_putcprn(*p);
}

void g_hcopy2(int16_t, int16_t mask) {
  int16_t xmin, ymin, xmax, ymax;
  g_areaof(xmin, ymin, xmax, ymax);
  copy_begin();
  for (int32_t y = ymin; y <= ymax; y += 10) {
    // Doubled because each column goes out twice: 640 screen dots give "1280".
    band_head((xmax - xmin + 1) * 2);
    for (int32_t x = xmin; x <= xmax; ++x) {
      int16_t b[3] = {0, 0, 0};
      // Two bits a row, four rows a byte: row 5 sets bits 2 and 3 of b[1]. Ten rows fill 20 of the
      // 24 dots, so bits 4 to 7 of b[2] stay 0.
      for (int32_t k = 0; k < 10; ++k)
        if (dot(x, y + k, mask)) b[k / 4] |= static_cast<int16_t>(3 << (2 * (k % 4)));
      for (int twice = 0; twice < 2; ++twice)
        for (int16_t v : b) g_putcprn(v);
    }
    crlf();
  }
  copy_end();
}

void g_hcopy1(int16_t, int16_t mask) {
  int16_t xmin, ymin, xmax, ymax;
  g_areaof(xmin, ymin, xmax, ymax);
  copy_begin();
  for (int32_t y = ymin; y <= ymax; y += 20) {
    band_head(xmax - xmin + 1);
    for (int32_t x = xmin; x <= xmax; ++x) {
      int16_t b[3] = {0, 0, 0};
      // One bit a row: row 13 sets bit 5 of b[1]. Here too the last four dots stay blank.
      for (int32_t k = 0; k < 20; ++k)
        if (dot(x, y + k, mask)) b[k / 8] |= static_cast<int16_t>(1 << (k % 8));
      for (int16_t v : b) g_putcprn(v);
    }
    crlf();
  }
  copy_end();
}

void g_dumpcol(int16_t b1, int16_t b2, int16_t b3) {
  if (b1 == 0 && b2 == 0 && b3 == 0) return;
  char bits[25];
  // Last byte and high bit first, so the lowest dot of the column is at the left; b1 = 1 alone
  // puts its star at the right end.
  const int16_t order[3] = {b3, b2, b1};
  for (int i = 0; i < 24; ++i) bits[i] = (order[i / 8] >> (7 - i % 8)) & 1 ? '*' : ' ';
  bits[24] = '\0';
  std::printf("%2x%2x%2x  %s\n", b3, b2, b1, bits);
}
