#include "graphics.h"

void g_init() {}
void g_wmode(int16_t) {}
void g_area(int16_t, int16_t, int16_t, int16_t) {}
void g_cls(int16_t) {}
void g_line(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void g_box(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void g_boxf(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void g_circle(int16_t, int16_t, int16_t, int16_t) {}
void g_arc(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void g_arc2(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void g_pset(int16_t, int16_t, int16_t) {}
int16_t g_point(int16_t, int16_t) { return 0; }
void g_tvector(int16_t) {}
void g_ktext(int16_t, int16_t, const char*, int16_t) {}
void g_atext(int16_t, int16_t, const char*, int16_t) {}
void g_stext(int16_t, int16_t, const char*, int16_t) {}
int16_t g_trunc16(double v) {
  if (!(v == v)) return 0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(v);
}
