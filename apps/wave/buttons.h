// The view buttons that work inside every mode of qorwave: scroll arrows, zoom
// buttons, print button and (in the single-line and bus modes) the name cells.
// Each handler returns 1 when the click was its own and it has done its
// action, else 0.
#ifndef QOR_WAVE_BUTTONS_H
#define QOR_WAVE_BUTTONS_H

#include <cstdint>

#include "draw.h"

// cmdzom, cmdscr, setnam, cmdprt, in this order.
int16_t cmnbtn(const wv_click& k);
int16_t cmdzom(const wv_click& k);
int16_t cmdscr(const wv_click& k);
int16_t setnam(const wv_click& k);
int16_t cmdprt(const wv_click& k);

void zomin(const wv_click& k);
void zomout(const wv_click& k);
void scrup(const wv_click& k);
void scrdn(const wv_click& k);
void panrgt(const wv_click& k);
void panlft(const wv_click& k);
// Asks for the name of row r; the end of the input keeps the old name.
void inpnam(int16_t r);

#endif
