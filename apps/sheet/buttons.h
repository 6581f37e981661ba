// The buttons that act on the view (scroll arrows, zoom, tidy, grid), the
// polarity and rotate boxes of the palette slots, and the print button of
// the library page.
//
// Each handler takes a click (x, y, flags[0] left, flags[1] right) and
// returns 1 when it took it, else 0. The view handlers take only a click
// whose right flag is clear, also when the action changes nothing; the
// command loop and every drawing command offer each click first to viwbtn,
// then to scrarw. A view action keeps 0 <= ox, 0 <= oy, ox + n <= 12 and
// oy + n <= 12, and ends with the drawing area cleared and redrawn, except
// where it changes nothing at all.
#ifndef QOR_SHEET_BUTTONS_H
#define QOR_SHEET_BUTTONS_H

#include <cstdint>

// "拡" (589-614, 21-37), "縮" (614-639), "整" (539-564), "網" (564-589),
// tested in this order.
int16_t viwbtn(int16_t x, int16_t y, const int16_t* flags);

// "↑", "↓", "←", "→": x 539-564, 564-589, 589-614, 614-639, y 0-21.
int16_t scrarw(int16_t x, int16_t y, const int16_t* flags);

// Offers a click to viwbtn, then to scrarw: true when either took it.
bool sh_viewclk(int16_t x, int16_t y, const int16_t* flags);

// The view actions themselves.
void movup();
void movdwn();
void movlft();
void movrgt();
void zmin();
void zmout();
void tdydrw();
// The grid over the A4 paper frame, lines 50 dots apart, drawn by
// exclusive-or: a second call takes it away. The write mode stays
// exclusive-or.
void drwgrd();

// The rotate box of a slot (left: orientation + 1, else - 1, modulo 8) and
// its polarity box (left only: 'p' and 'n' swap). Either redraws the
// palette with every slot idle. A box of an empty slot consumes the click:
// the next click is read into x, y, flags with trkcur and 0 is returned.
int16_t rotslt(int16_t* x, int16_t* y, int16_t* flags);
int16_t polslt(int16_t* x, int16_t* y, int16_t* flags);

// The right button on "印刷" (589-639, 335-351): a hard copy of the whole
// screen; the print area stays the whole screen.
int16_t prtbtn(int16_t x, int16_t y, const int16_t* flags);

#endif
