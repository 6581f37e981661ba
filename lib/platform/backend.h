// What lies behind the platform: the backend that shows the framebuffer and
// delivers the pointer, and the state that the platform's parts share.
#ifndef QOR_PLATFORM_BACKEND_H
#define QOR_PLATFORM_BACKEND_H

#include <cstddef>
#include <cstdint>

// One reading of the pointer: buttons bit 0 left, bit 1 right.
struct pf_pointer {
  int32_t x = 0, y = 0, buttons = 0;
};

class pf_backend {
 public:
  virtual ~pf_backend() = default;
  // The framebuffer may have changed.
  virtual void present() {}
  virtual void show_cursor(bool) {}
  virtual void cursor_shape(int32_t, int32_t, const unsigned char*) {}
  // The pointer as the user moves it; false when the backend has none.
  virtual bool read_pointer(pf_pointer&) { return false; }
};

// The backend, started on first use; QOR_SCREEN chooses it.
pf_backend& pf_backend_get();
// True when the window was asked for and could not be opened.
bool pf_backend_failed();

// True once a window backend is linked into the program.
using pf_window_maker = pf_backend* (*)();
void pf_window_register(pf_window_maker maker);

// The framebuffer row by row and the palette's colour values, for backends.
const uint8_t* pf_pixels();
int32_t pf_colour_value(int32_t index);
// Counts the drawing calls: while it stands still, no dot has changed.
uint64_t pf_draws();

// The window's size and the screen's place in it, as plain arithmetic.
//
// The scale that QOR_SCALE sets: a whole number from 1 to 8, or 0 for the
// default when it is unset or empty. Anything else is refused (*refused set)
// and the default taken.
int32_t pf_scale_setting(const char* value, bool* refused);
// The default scale for a usable area of w x h pixels, with frame_w x
// frame_h of it taken by the window's decorations: 2 when the whole window
// fits, else the largest whole scale that fits, and 1 when none does.
int32_t pf_fit_scale(int32_t w, int32_t h, int32_t frame_w, int32_t frame_h);
// Where the screen lies in a window of w x h pixels: the largest rectangle
// of the screen's 640:400 shape, centred, bars on either side of it.
struct pf_view {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
pf_view pf_fit_view(int32_t w, int32_t h);
// The screen dot shown at window pixel (wx, wy), clamped to the screen.
pf_pointer pf_dot_at(const pf_view& v, int32_t wx, int32_t wy);

// Mouse script of the headless backend (and of a scripted window).
bool pf_script_open();   // false when QOR_MOUSE_SCRIPT is unset
void pf_script_read(pf_pointer& p);  // ends the program when used up
void pf_script_reset();

// Font data shared with the text output.
struct pf_glyph {
  uint8_t width = 8;  // 8 or 16
  uint16_t rows[16] = {};  // most significant bit leftmost
};
// The glyph of a code point in the selected font, or null; height receives
// the selected font's height in rows.
const pf_glyph* pf_glyph_of(uint32_t cp, int32_t& height);
// The glyph of a code point in a registered face, whatever font is selected.
const pf_glyph* pf_face_glyph(const char* face, uint32_t cp);
// The code point of one Shift-JIS character of n (1 or 2) bytes, or 0.
uint32_t pf_sjis_code(const char* s, size_t n);
void pf_fonts_reset();
void pf_ports_reset();
void pf_mouse_reset();
void pf_backend_reset();

// Ends the program with status 1 when memory runs out.
[[noreturn]] void pf_nomem();

// Appends a line to the platform log when logging is on.
void pf_note(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

#endif
