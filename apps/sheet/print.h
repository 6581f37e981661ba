// The A4 and B4 prints: the whole drawing on the 24-dot printer, one printer
// dot a drawing unit (the view at zoom 3), through g_putcprn and g_putsprn.
//
// The drawing is printed in four bands down (partition rows 0, 3, 6 and 9).
// For each band the print regions are drawn on the screen with drwclr, each
// in its own colour and all on the same area, a later region's dots
// overwriting an earlier one's; the screen is then read back and each
// region's dots are sent side by side on the paper:
//   A4: regions at partition columns 3 (colour 1) and 6 (colour 2); a dot
//       prints in a region when its colour index AND the region's colour is
//       not 0.
//   B4: columns 1 (colour 1), 4 (colour 2) and 7 (colour 4); a dot prints
//       when its colour index equals the region's colour.
// A stripe is 20 screen rows, one printer line, three bytes a dot column
// with bit 0 of each byte the topmost row: A4 reads rows y to y + 19 (bits
// 4-7 of the third byte clear), B4 rows y to y + 20 (the fifth bit of the
// third byte reads the first row of the next stripe). Screen columns 1-535
// are printed; A4 rows 1-380 of a band, B4 rows 0-380.
//
// The view (n, ox, oy and the drawing scale) is the same after a print as
// before it. The screen is the only image buffer; nothing is allocated.
#ifndef QOR_SHEET_PRINT_H
#define QOR_SHEET_PRINT_H

#include <cstdint>

// The commands of " A4印 " and " B4印 ": print, rebuild the screen, and return
// with the next click. After A4 the name box stays empty.
void prta4(int16_t* x, int16_t* y, int16_t* flags);
void prtb4(int16_t* x, int16_t* y, int16_t* flags);

// The whole print: start sequence, the four bands, end sequence, which ends
// the print (its bytes are in the printer file when it returns). outb4 also
// clears the drawing area and redraws the drawing.
void outa4();
void outb4();

// One band whose regions start at partition row oy.
void bnda4(int16_t oy);
void bndb4(int16_t oy);

// The 535 columns of one A4 region of the stripe at screen row y.
void stra4(int16_t y, int16_t colour);
// One B4 graphics block: ESC "J", "0535" and the 535 columns.
void strb4(int16_t y, int16_t colour);

// The three bytes of the dot column at screen column x of the stripe at row y.
int16_t a4byt1(int16_t x, int16_t y, int16_t colour);
int16_t a4byt2(int16_t x, int16_t y, int16_t colour);
int16_t a4byt3(int16_t x, int16_t y, int16_t colour);
int16_t b4byt1(int16_t x, int16_t y, int16_t colour);
int16_t b4byt2(int16_t x, int16_t y, int16_t colour);
int16_t b4byt3(int16_t x, int16_t y, int16_t colour);

#endif
