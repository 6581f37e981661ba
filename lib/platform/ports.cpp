// The parallel printer's ports: the status port always reports ready, and each
// strobe pulse appends the data latch to the file that QOR_PRINTER names.
//
// A print is the run of bytes up to pf_prnend. Its first byte opens the file
// (for appending, without waiting on a FIFO or a device), its bytes are
// gathered and written in blocks, and its end writes the rest and closes the
// file, so that the file holds the whole print as soon as the print is over.
// When the file cannot be opened or written, the rest of that print is not
// sent, what it had written already is cut off again where the file allows
// it, and the end reports why; the next print tries the file anew.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "backend.h"
#include "platform.h"
#include "text.h"

namespace {

constexpr size_t block = 1 << 16;

struct printer {
  int32_t latch = 0;
  bool strobe_low = false;
  bool started = false;  // a byte of the current print has come
  int fd = -1;
  off_t before = -1;  // the file's size when the print began, for a regular file
  pf_prnfault fault{};
  bool failed = false;
  std::string path;
  size_t held = 0;
  unsigned char buf[block];
};

printer g_p;

void fail(int32_t opening, int error) {
  g_p.failed = true;
  g_p.fault.opening = opening;
  g_p.fault.error = error;
  g_p.fault.path = g_p.path.c_str();
  g_p.held = 0;
}

void drain() {
  size_t done = 0;
  while (done < g_p.held && !g_p.failed) {
    ssize_t n = write(g_p.fd, g_p.buf + done, g_p.held - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else fail(0, n < 0 ? errno : ENOSPC);
  }
  g_p.held = 0;
}

int32_t end_print(pf_prnfault* fault) {
  if (g_p.started && g_p.fd >= 0) {
    drain();
    if (g_p.failed && g_p.before >= 0) {
      // A dropped print leaves the file as it was before the print.
      int cut = ftruncate(g_p.fd, g_p.before);
      (void)cut;
    }
    if (close(g_p.fd) != 0 && !g_p.failed && errno != EINTR) fail(0, errno);
  }
  g_p.fd = -1;
  g_p.started = false;
  g_p.before = -1;
  g_p.held = 0;
  bool failed = g_p.failed;
  g_p.failed = false;
  if (!failed) return 0;
  if (fault) *fault = g_p.fault;
  return -1;
}

// Bytes sent without an end of their print still reach the file at exit.
void end_at_exit() {
  pf_prnfault f;
  if (end_print(&f) != 0)
    tx_err("printer: cannot %s %s: %s\n", f.opening ? "open" : "write", f.path, std::strerror(f.error));
}

void begin_print() {
  g_p.started = true;
  g_p.failed = false;
  const char* path = std::getenv("QOR_PRINTER");
  if (!path || !*path) return;
  g_p.path = path;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail(1, errno);
    return;
  }
  // Only the open may not wait; the bytes go out as a printer takes them.
  int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  struct stat st;
  g_p.before = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
  g_p.fd = fd;
  static bool registered = false;
  if (!registered) std::atexit(end_at_exit);
  registered = true;
}

void take_byte() {
  if (!g_p.started) begin_print();
  if (g_p.fd < 0 || g_p.failed) return;
  g_p.buf[g_p.held++] = static_cast<unsigned char>(g_p.latch);
  if (g_p.held == block) drain();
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

int32_t pf_prnend(pf_prnfault* fault) { return end_print(fault); }

void pf_ports_reset() {
  end_print(nullptr);
  g_p.latch = 0;
  g_p.strobe_low = false;
  g_p.path.clear();
}
