// The command loop of qorwave and its four modes: single line (the default),
// bus, row move and row delete. Each mode runs its own loop of clicks and
// returns with the click on a mode button or the end button that ended it,
// which the command loop dispatches at once.
#ifndef QOR_WAVE_MODES_H
#define QOR_WAVE_MODES_H

#include <cstdint>

#include "draw.h"

// Runs until the end button is clicked.
void cmdlop();

wv_click modsgl(const wv_click& k);
wv_click modbus(const wv_click& k);
wv_click modmov(const wv_click& k);
wv_click moddel(const wv_click& k);

// The edits of the single-line and bus modes at row r and the time t of a
// click; a time outside 16 bits, on either side, changes nothing (not even
// the alternation). They do not draw.
// Single line: an edge is added at t, or removed when there is one; at
// t <= 0 the level at time 0 is flipped (or a 0 put there).
void edtsgl(int16_t r, int32_t t);
// Bus: true when the click removed the event at t, so nothing is asked.
bool edtdel(int16_t r, int32_t t);
// Bus: puts the typed value at t (replacing the value at 0 when t is 0).
void edtbus(int16_t r, int32_t t, const char* value);

#endif
