// The graphics wrapper: the only way the suite draws on the 640 x 400,
// eight-colour graphics screen.
//
// Coordinates are dots, x 0-639 to the right and y 0-399 downward; colours are
// palette indices 0-7 (0 the background; after g_init 0 black, 1 blue, 2 red,
// 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white). Every operation clips to the
// print area set by g_area. g_init runs first, once; the one exception is the
// screen restore cn_endscr, which may run before it.
//
// In PSET mode lines and boxes are sent to the screen twice, in XOR mode once,
// so that an XOR figure drawn twice leaves the screen as it was.
#ifndef QOR_SCREEN_GRAPHICS_H
#define QOR_SCREEN_GRAPHICS_H

#include <cstdint>

// Registers the fonts named by the environment variable FONT, switches to the
// graphics mode and resets the module state; on failure prints its message on
// the error stream and ends the program with status 1.
void g_init();

// 0 PSET (a dot takes the colour), 1 XOR (the colour is combined with the dot
// by exclusive or); any other mode, or a refusal of the screen, prints its
// message on the standard output and ends the program with status 1.
void g_wmode(int16_t mode);

// Sets the print area and clipping rectangle (inclusive); also the region that
// g_point reads and the hard copies print.
void g_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Clears the clipping rectangle to the background; the argument is not used.
void g_cls(int16_t unused);

void g_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void g_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void g_boxf(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void g_circle(int16_t x, int16_t y, int16_t r, int16_t colour);

// Arc of the ellipse about (x, y) with half axes rx, ry, from angle1 to angle2
// in degrees, counter-clockwise as seen on the screen, 0 pointing right.
void g_arc(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t colour,
           int16_t angle1, int16_t angle2);

// The same arc drawn by the same steps; kept beside g_arc, not used.
void g_arc2(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t colour,
            int16_t angle1, int16_t angle2);

void g_pset(int16_t x, int16_t y, int16_t colour);

// Colour index of the dot, or 0 when (x, y) lies outside the print area.
int16_t g_point(int16_t x, int16_t y);

// Text direction for g_stext: 0 top to bottom, 2 left to right, 4 bottom to
// top, 6 upside down.
void g_tvector(int16_t code);

// Shift-JIS texts: g_ktext in the 16 x 16 font and g_atext in the 8-dot-wide
// font, both read left to right from (x, y); g_stext in the 7 x 7 font in the
// current text direction, starting 9 dots from (x, y) on the side the tops of
// the letters point to.
void g_ktext(int16_t x, int16_t y, const char* text, int16_t colour);
void g_atext(int16_t x, int16_t y, const char* text, int16_t colour);
void g_stext(int16_t x, int16_t y, const char* text, int16_t colour);

// A computed coordinate as a dot number: truncated toward zero and saturated
// to the 16-bit range, so that far-off figures clip instead of wrapping.
int16_t g_trunc16(double v);

#endif
