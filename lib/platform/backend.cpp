// Choosing and starting the backend: QOR_SCREEN = "window" or "headless";
// without it a window when a display is there and the program has one.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "backend.h"
#include "platform.h"
#include "text.h"
#include "textplane.h"

namespace {

class headless : public pf_backend {};

struct backends {
  pf_window_maker maker = nullptr;
  std::unique_ptr<pf_backend> active;
  bool failed = false;
};

backends& state() {
  static backends b;
  return b;
}

void dump_at_exit() {
  const char* path = std::getenv("QOR_SCREEN_DUMP");
  if (path && *path && !pf_dump(path)) tx_err("cannot write the screen to %s\n", path);
}

}  // namespace

void pf_window_register(pf_window_maker maker) { state().maker = maker; }

pf_backend& pf_backend_get() {
  backends& b = state();
  if (b.active) return *b.active;
  tp_attach();
  const char* want = std::getenv("QOR_SCREEN");
  bool window;
  if (want && *want) {
    window = std::strcmp(want, "window") == 0;
  } else {
    window = b.maker && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
  }
  if (window) {
    if (!b.maker) {
      tx_err("QOR_SCREEN=window: this program has no window\n");
      std::exit(1);
    }
    b.active.reset(b.maker());
    b.failed = !b.active;
  }
  if (!b.active) b.active = std::make_unique<headless>();
  static bool registered = false;
  if (!registered) std::atexit(dump_at_exit);
  registered = true;
  return *b.active;
}

bool pf_backend_failed() { return state().failed; }

void pf_backend_reset() {
  state().active.reset();
  state().failed = false;
}
