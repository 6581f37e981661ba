// The printer module: bytes to the 24-pin dot-matrix printer on the parallel
// port, and hard copies of the graphics screen's print area in 24-dot
// graphics. Each band is ESC 'J', the column count as four digits, then three
// bytes a column, bit 0 of each byte the topmost of its dots; a dot prints when
// its colour index ANDed with the mask is not 0.
#ifndef QOR_SCREEN_PRINTER_H
#define QOR_SCREEN_PRINTER_H

#include <cstdint>

// Sends one byte (0-255), waiting until the printer takes it; any other value
// prints its message on the error stream and ends the program with status 1.
void g_putcprn(int16_t value);

// Sends every byte of a NUL-terminated text.
void g_putsprn(const char* text);

// Ends a print: every byte sent since the last end reaches the printer file.
// When the printer could not be opened or written, the print is dropped (its
// bytes after the failure go nowhere) and the reason is reported on the error
// stream and on the bottom line of the text screen; the program goes on and
// the next print tries the printer again.
void g_endprn();

// Hard copy of the print area, each screen dot as 2 x 2 printer dots (bands of
// 10 rows). The first argument is not used. A hard copy is one print.
void g_hcopy2(int16_t unused, int16_t mask);

// The same at one printer dot per screen dot (bands of 20 rows).
void g_hcopy1(int16_t unused, int16_t mask);

// Debug print of one printer column on the standard output.
void g_dumpcol(int16_t b1, int16_t b2, int16_t b3);

#endif
