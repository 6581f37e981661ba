// The view of qorwave: which rows and which stretch of time the screen shows,
// and the conversions between dots and times or rows. Nothing here draws.
//
// Dots: the waveform area is x 130-639, y 40-399; visible place p (row
// top + p) has its name cell from y 24p + 40 and its waveform band from
// y 24p + 44, 16 dots high. The scale (dots per time unit) is a 32-bit float,
// stored back after every step. Times are computed in 32 bits and dot
// positions kept inside the 16-bit range, so that no view of 16-bit times
// overflows; the scale stays within 1/256..1024.
#ifndef QOR_WAVE_VIEW_H
#define QOR_WAVE_VIEW_H

#include <cstdint>

constexpr int16_t WV_SHOWN = 15;   // visible rows
constexpr int16_t WV_TOPMAX = 85;  // WV_ROWS - WV_SHOWN
constexpr float WV_SCALEMIN = 1.0f / 256;
constexpr float WV_SCALEMAX = 1024.0f;

struct wv_view {
  int16_t top = 0;    // row in the first visible place, 0..85
  int16_t last = 14;  // top + 14
  int32_t t0 = 0;     // time at the left edge of the waveform area
  int32_t t_end = 509;  // time at the right edge
  float scale = 1.0f;
  int16_t fill = 1;   // 0 while the chart is drawn for printing
  int16_t px = 300, py = 200;  // where the crosshair was last
};

// Module state: the view.
extern wv_view wv_v;

// f + 0.5 truncated toward zero.
int32_t rndflt(double f);
// Time at dot x.
int32_t timx(int32_t x);
// Dot x of time t, truncated, within -30000..30000.
int16_t xtim(int32_t t);
// Row at dot y, 0..99.
int16_t rowy(int32_t y);
// Dot y of the top of row r.
int32_t yrow(int16_t r);

// Tick steps of the time axis for a scale.
struct wv_ticks {
  int32_t minor, medium, label;
};
wv_ticks tkstep(float scale);

// The view buttons' arithmetic; left and right are the click's flags.
void vw_zoom(bool in, bool left, bool right);
void vw_pan(bool right_arrow, bool left, bool right);
void vw_scroll(bool up, bool left, bool right);

#endif
