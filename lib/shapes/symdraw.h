// Symbol drawing through the graphics wrapper, in the drawing scale and
// drawing colour of shapes.h.
//
// A symbol point (dx, dy) drawn at (x, y) in orientation o with scale s lands
// at 0 (x+s dx, y+s dy), 1 (x+s dy, y-s dx), 2 (x-s dx, y-s dy),
// 3 (x-s dy, y+s dx), 4 (x-s dx, y+s dy), 5 (x-s dy, y-s dx), 6 (x+s dx, y-s dy),
// 7 (x+s dy, y+s dx): quarter turns counter-clockwise on the screen, then the
// same mirrored left to right. Each sum is computed in double and truncated
// toward zero. An orientation outside 0-7 is taken modulo 8.
#ifndef QOR_SHAPES_SYMDRAW_H
#define QOR_SHAPES_SYMDRAW_H

#include <cstdint>

#include "shapes.h"

// Draws the picture chosen by the polarity letter ('p' the positive one, any
// other the negative one): segments, arcs, the texts that pass the filter,
// then the pins, a cross where the pin's kind equals the polarity letter and
// a circle elsewhere. Filter '*' every text, ' ' the shown ones, any other
// letter the texts of that class; texts of class 'e' are never drawn here.
void sy_draw(const sy_symbol* sym, char filter, int16_t x, int16_t y, int16_t orientation,
             char polarity);

// Draws name at every element-name place (class 'e') of the chosen picture.
void sy_drawnames(const sy_symbol* sym, const char* name, int16_t x, int16_t y,
                  int16_t orientation, char polarity);

// Draws one text about the anchor (ax, ay) by its direction letter ('l' begins
// at the anchor, 'r' ends there, 'u' and 'd' centred, below and above) in text
// orientation t, kept readable: 2 is drawn as 0 and 6 as 4 with the letters
// exchanged. A negative orientation or an unknown letter draws nothing.
void sy_placetext(const char* text, int16_t ax, int16_t ay, char direction, int16_t t);

// Clears the print area and the text screen.
void sy_clrscr(void);

#endif
