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

// Keeps the base class's empty defaults: it shows nothing and reports no pointer.
class headless : public pf_backend {};

struct backends {
  pf_window_maker maker = nullptr;
  std::unique_ptr<pf_backend> active;
  bool failed = false;
};

backends& state() {
  // Built on first call, so a window backend can register even while other files' globals are
  // being constructed.
  static backends b;
  return b;
}

void dump_at_exit() {
  const char* path = std::getenv("QOR_SCREEN_DUMP");
  if (path && *path && !pf_dump(path)) tx_err("cannot write the screen to %s\n", path);
}

}  // namespace

int32_t pf_scale_setting(const char* value, bool* refused) {
  *refused = false;
  if (!value || !*value) return 0;
  if (value[0] >= '1' && value[0] <= '8' && value[1] == '\0') return value[0] - '0';
  *refused = true;
  return 0;
}

int32_t pf_fit_scale(int32_t w, int32_t h, int32_t frame_w, int32_t frame_h) {
  const int32_t s = 2;
  return PF_WIDTH * s + frame_w <= w && PF_HEIGHT * s + frame_h <= h ? s : 1;
}

pf_view pf_fit_view(int32_t w, int32_t h) {
  pf_view v;
  if (w <= 0 || h <= 0) return v;
  // Wider than the screen's shape: as high as the window; else as wide.
  if (int64_t{w} * PF_HEIGHT >= int64_t{h} * PF_WIDTH) {
    v.h = h;
    v.w = static_cast<int32_t>(int64_t{h} * PF_WIDTH / PF_HEIGHT);
  } else {
    v.w = w;
    v.h = static_cast<int32_t>(int64_t{w} * PF_HEIGHT / PF_WIDTH);
  }
  if (v.w < 1) v.w = 1;
  if (v.h < 1) v.h = 1;
  v.x = (w - v.w) / 2;
  v.y = (h - v.h) / 2;
  return v;
}

namespace {

// The dot whose stretch of pixels holds the centre of pixel p, as a scaled
// copy samples it: dots * (p + 1/2) / extent, rounded down.
int32_t dot_of(int32_t p, int32_t extent, int32_t dots) {
  if (p < 0 || extent <= 0) return 0;
  int64_t d = (2 * int64_t{p} + 1) * dots / (2 * int64_t{extent});
  return d >= dots ? dots - 1 : static_cast<int32_t>(d);
}

}  // namespace

pf_pointer pf_dot_at(const pf_view& v, int32_t wx, int32_t wy) {
  pf_pointer p;
  p.x = dot_of(wx - v.x, v.w, PF_WIDTH);
  p.y = dot_of(wy - v.y, v.h, PF_HEIGHT);
  return p;
}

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

// The maker stays registered, and the next pf_backend_get reads the environment again.
void pf_backend_reset() {
  state().active.reset();
  state().failed = false;
}
