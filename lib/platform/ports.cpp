// The parallel printer's ports: the status port always reports ready, and each
// strobe pulse appends the data latch to the file that QOR_PRINTER names.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "platform.h"
#include "text.h"

namespace {

struct printer {
  int32_t latch = 0;
  bool strobe_low = false;
  bool opened = false;
  FILE* out = nullptr;
};

printer g_p;

void close_printer() {
  if (g_p.out && std::fclose(g_p.out) != 0) {
    tx_err("printer: cannot write %s\n", std::getenv("QOR_PRINTER"));
    std::_Exit(1);
  }
  g_p.out = nullptr;
}

void take_byte() {
  if (!g_p.opened) {
    g_p.opened = true;
    const char* path = std::getenv("QOR_PRINTER");
    if (!path || !*path) return;
    g_p.out = tx_open(path, "ab");
    if (!g_p.out) {
      tx_err("printer: cannot open %s: %s\n", path, std::strerror(errno));
      std::exit(1);
    }
    static bool registered = false;
    if (!registered) std::atexit(close_printer);
    registered = true;
  }
  if (g_p.out && std::fputc(g_p.latch, g_p.out) == EOF) {
    tx_err("printer: cannot write %s\n", std::getenv("QOR_PRINTER"));
    std::exit(1);
  }
}

}  // namespace

int32_t pf_inp(int32_t port) {
  if (port == 0x42) return 0x04 | (g_p.strobe_low ? 0 : 0x80);
  return 0;
}

void pf_outp(int32_t port, int32_t value) {
  if (port == 0x40) {
    g_p.latch = value & 0xFF;
  } else if (port == 0x46) {
    if (value == 0x0E) {
      g_p.strobe_low = true;
    } else if (value == 0x0F) {
      if (g_p.strobe_low) take_byte();
      g_p.strobe_low = false;
    }
  }
}

void pf_ports_reset() {
  if (g_p.out) std::fflush(g_p.out);
  FILE* keep = g_p.out;
  g_p = printer();
  // The stream stays registered with atexit; a reset only starts a new file.
  if (keep) std::fclose(keep);
}
