// The screen of qorwave: menu bar, time axis, name cells and waveforms of the
// 15 visible rows, the time readout on the text screen, and the crosshair
// tracker every mode waits on. Drawing reads the rows and the view and never
// changes them.
#ifndef QOR_WAVE_DRAW_H
#define QOR_WAVE_DRAW_H

#include <cstdint>

// Menu bar buttons, in the order drwmnu draws them; the last two, for the
// empty stretch x 350-450, are drawn by no operation.
enum wv_button : int16_t {
  BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT, BTN_ZOOMIN, BTN_ZOOMOUT,
  BTN_SINGLE, BTN_BUS, BTN_MOVE, BTN_DELETE, BTN_PRINT, BTN_END,
  BTN_ZE, BTN_ZF,
};
// Draws a button's outline in colour c (its normal colour when c < 0) and its
// label; the clip region is the waveform area afterwards.
void drwbtn(wv_button b, int16_t c = -1);

void drwaxs();
void drwcel(int16_t r);
void drwsgl(int16_t r);
void drwbus(int16_t r);
void drwrow(int16_t r);
void drwrng(int16_t a, int16_t b);
void drwall();
void drwcfr(int16_t r, int16_t c);
void drwmnu();
void drwtim(int16_t x);

// A click: position and the two button flags.
struct wv_click {
  int16_t x = 0, y = 0;
  int16_t flags[2] = {0, 0};
  bool left() const { return flags[0] != 0; }
  bool right() const { return flags[1] != 0; }
};
// The click lies on the button's rectangle, edges included (so a click on an
// edge shared by two buttons lies on both).
bool onbtn(const wv_click& k, wv_button b);

// Waits for one click with the crosshair in the waveform area and the time
// readout following it; returns it once the buttons are up again.
wv_click trkcur();

#endif
