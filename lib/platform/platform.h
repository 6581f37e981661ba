// The stand-in for the PC-9801 platform below the screen layer: a 640 x 400
// framebuffer of palette indices 0-7 with its drawing primitives, fonts read
// from .hex glyph files, the mouse driver in its two dialects, the printer
// ports and the DOS version query.
//
// The framebuffer is plain memory and works at any time; the backend (a window
// or none, chosen by QOR_SCREEN) is started by the first graphics mode switch
// or mouse reset. Every primitive clips each dot against the clipping
// rectangle and the screen and touches each dot at most once, so a figure drawn
// twice in exclusive-or leaves the screen as it was. Boxes given with their
// corners in any order are normalised.
#ifndef QOR_PLATFORM_PLATFORM_H
#define QOR_PLATFORM_PLATFORM_H

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t PF_WIDTH = 640;
constexpr int32_t PF_HEIGHT = 400;

// ---- raster graphics ----

// Switches to a graphics mode; 0x51 (640 x 400, colour) is the one there is.
// Afterwards the clipping rectangle is the whole screen and the write mode
// PSET. Returns 0 on failure, leaving the state as it was.
int32_t pf_gmode(int32_t mode);

// Index i (0-7) shows colour value v: bit 2 red, bit 1 green, bit 0 blue.
void pf_palette(int32_t i, int32_t v);

void pf_color(int32_t c);

// 3 PSET, 4 XOR; returns -1 for any other mode.
int32_t pf_wmode(int32_t mode);

void pf_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// what = 1 clears the clipping rectangle to the background.
void pf_clear(int32_t what);

void pf_move(int32_t x, int32_t y);
void pf_lineto(int32_t x, int32_t y);

// kind 2 outlined, 3 filled.
void pf_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind);

// Arc of the ellipse inscribed in the box, counter-clockwise as seen on the
// screen from the ray through (sx, sy) to the ray through (ex, ey), both from
// the centre. Equal rays give only the dots on that ray.
void pf_arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx,
            int32_t sy, int32_t ex, int32_t ey);

void pf_pset(int32_t x, int32_t y);

// Colour index of the dot; 0 outside the screen.
int32_t pf_point(int32_t x, int32_t y);

// Text vector with y pointing up: (1, 0) reads left to right on the screen.
void pf_tvector(int32_t dx, int32_t dy);

// Draws a Shift-JIS text from the current position along the text vector with
// the selected font; the current position is the corner of the first cell from
// which the letters hang.
void pf_text(const char* sjis);

// ---- fonts ----

// Registers the .hex font files matching the glob(3) pattern; the face name is
// the file's base name without ".hex". A match that is not a regular file is
// skipped unread. Returns the number registered.
int32_t pf_fontreg(const char* pattern);

// The font files to register: FONT when it is set, else the fonts beside the
// program (share/qor/fonts/*.hex next to the bin/ of an installed suite, or
// fonts/*.hex next to the bin/ of a build), else null.
const char* pf_fontpattern();

// Selects a font by an option string such as "t'system'h16w16b": t'face',
// h height, w width. Returns 0 when the face is not registered (the previous
// font stays selected).
int32_t pf_fontsel(const char* options);

// ---- mouse driver (software interrupt 0x33) and DOS ----

struct pf_regs {
  int16_t ax, bx, cx, dx;
};

// One driver call: function in ax; function 9 takes the 64-byte cursor shape.
void pf_int33(pf_regs& r, const unsigned char* shape);

// The DOS major version (QOR_DOS_VERSION, default 5).
int32_t pf_dosver();

// ---- printer ports ----

int32_t pf_inp(int32_t port);
void pf_outp(int32_t port, int32_t value);

// Why a print was dropped.
struct pf_prnfault {
  int32_t opening;   // 1: the printer file did not open; 0: it was not written
  int32_t error;     // the system's error number
  const char* path;  // the printer file (valid until the next print begins)
};

// The end of a print: every byte strobed since the last end is in the printer
// file, which is closed; the next byte opens it again. Returns 0 when the
// print reached the file whole, or when no file is named. Otherwise -1 with
// *fault filled (when fault is not null): the bytes after the failure were
// not sent and a regular file is cut back to what it held before the print.
int32_t pf_prnend(pf_prnfault* fault);

// ---- screen pictures ----

// Writes the screen: ".png" as a picture in the palette's colours with the
// text screen over it, anything else as 400 lines of 640 digits 0-7 of the
// graphics alone. Returns 0 on failure.
int32_t pf_dump(const char* path);

// The screen as 400 lines of 640 digits, as the .txt dump has it.
std::string pf_screentext();

// ---- for tests ----

// Empties the framebuffer, resets the drawing state, the fonts, the mouse
// script and the printer, and reads the environment again on the next use.
void pf_reset();

// When on, each primitive appends one line naming it and its arguments.
void pf_logon(bool on);
std::vector<std::string>& pf_log();

#endif
