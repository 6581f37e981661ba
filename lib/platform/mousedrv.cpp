// The mouse driver behind software interrupt 0x33, in the dialect that
// QOR_MOUSE_DRIVER names ("microsoft", "nec" or "none"), and the DOS version.
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "platform.h"

namespace {

// Answers mouse calls from one shared state. Function 0 picks the dialect, looks for a script or a
// backend pointer and records whether both a driver and a pointer exist; the cursor calls and
// fresh pointer reads do nothing until that has succeeded. Function 3 then reads the script or the
// backend and packs the buttons in the dialect's way.
enum class dialect { none, nec, microsoft };

struct driver {
  bool reset = false;
  dialect kind = dialect::none;
  bool scripted = false;
  pf_pointer last;
};

driver g_m;

dialect dialect_from_env() {
  const char* v = std::getenv("QOR_MOUSE_DRIVER");
  if (!v || !*v || std::strcmp(v, "microsoft") == 0) return dialect::microsoft;
  if (std::strcmp(v, "nec") == 0) return dialect::nec;
  return dialect::none;
}

}  // namespace

void pf_int33(pf_regs& r, const unsigned char* shape) {
  pf_note("int33 %d %d %d %d", r.ax, r.bx, r.cx, r.dx);
  switch (r.ax) {
    case 0: {
      pf_backend& b = pf_backend_get();
      g_m.kind = dialect_from_env();
      g_m.scripted = pf_script_open();
      pf_pointer probe;
      // An open script counts as a pointer, and the short circuit then leaves the backend unread.
      bool pointer = g_m.scripted || b.read_pointer(probe);
      g_m.reset = g_m.kind != dialect::none && pointer;
      if (!g_m.reset) {
        r.ax = 0;
        break;
      }
      r.ax = -1;
      r.bx = g_m.kind == dialect::nec ? 0 : 2;
      break;
    }
    case 1:
    case 2:
      if (g_m.reset) pf_backend_get().show_cursor(r.ax == 1);
      break;
    case 3: {
      // Without a successful reset, the last stored state is reported again.
      pf_pointer p = g_m.last;
      if (g_m.reset) {
        pf_backend& b = pf_backend_get();
        if (g_m.scripted) {
          pf_script_read(p);
          b.present();
        } else {
          b.read_pointer(p);
        }
      }
      g_m.last = p;
      r.cx = static_cast<int16_t>(p.x);
      r.dx = static_cast<int16_t>(p.y);
      if (g_m.kind == dialect::nec) {
        // With both buttons down, nec gives ax = -1 and bx = -1; otherwise bx is 3 and ax keeps
        // the function number.
        r.ax = (p.buttons & 1) ? -1 : 0;
        r.bx = (p.buttons & 2) ? -1 : 0;
      } else {
        r.bx = static_cast<int16_t>(p.buttons & 3);
      }
      break;
    }
    case 9:
      if (g_m.reset && shape) pf_backend_get().cursor_shape(r.bx, r.cx, shape);
      break;
    default:
      break;
  }
}

int32_t pf_dosver() {
  const char* v = std::getenv("QOR_DOS_VERSION");
  if (!v || !*v) return 5;
  int32_t n = std::atoi(v);
  // Text that is not a number becomes 0 through atoi.
  return n < 0 ? 0 : n > 255 ? 255 : n;
}

void pf_mouse_reset() {
  g_m = driver();
  pf_script_reset();
}
