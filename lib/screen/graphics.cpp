// The graphics wrapper over the platform's raster graphics.
#include "graphics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graphics_state.h"
#include "platform.h"
#include "text.h"

namespace {

// The wrapper's own record of the settings it last asked the platform for. Drawing calls read it
// to choose passes, fonts and text direction, so a setting changed behind its back would leave it
// out of step.
struct wrapper {
  int16_t xmin = 0, ymin = 0, xmax = 639, ymax = 399;
  int16_t wmode = 3;  // the platform's numbers: 3 PSET, 4 XOR
  // Matches none of the letters in use, so the first text after g_init selects its font.
  char font = 'x';
  int16_t tdir = 2;
};

wrapper g_w;

// 3.14159 / 180: the arcs of stored drawings were laid out with this value.
constexpr double degree = 0.017453277777777776;

const char* const font_k = "t'system'h16w16b";
const char* const font_s = "t'preview'h7w7b";
const char* const font_a = "t'system'w8b";

// Codes other than 0, 2, 4 and 6 leave the platform's vector as it stands.
void set_vector(int16_t code) {
  switch (code) {
    case 0: pf_tvector(0, -1); break;
    case 2: pf_tvector(1, 0); break;
    case 4: pf_tvector(0, 1); break;
    case 6: pf_tvector(-1, 0); break;
    default: break;
  }
}

// Selects a font only when the letter changes; each letter must therefore stand for one fixed
// options string.
void use_font(char letter, const char* options) {
  if (g_w.font == letter) return;
  pf_fontsel(options);
  g_w.font = letter;
}

// Arc in two halves split at the middle angle, so that a whole turn is drawn.
void arc_halves(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t colour,
                int16_t angle1, int16_t angle2) {
  pf_color(colour);
  // Negated because y grows downward: 90 degrees gives a sine near -1 and so the top of the
  // ellipse.
  double t1 = -angle1 * degree, t2 = -angle2 * degree;
  // For 0 to 360 about (100, 100) with radius 50, the ends come out at (150, 100) and (149, 100),
  // too close to tell a full turn from a sliver; the middle point (50, 99) settles it.
  double tm = (t1 + t2) * 0.5;
  double t[3] = {t1, tm, t2};
  int32_t px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = g_trunc16(x + rx * std::cos(t[i]));
    py[i] = g_trunc16(y + ry * std::sin(t[i]));
  }
  int32_t x1 = x - rx, y1 = y - ry, x2 = x + rx, y2 = y + ry;
  pf_arc(x1, y1, x2, y2, px[0], py[0], px[1], py[1]);
  pf_arc(x1, y1, x2, y2, px[1], py[1], px[2], py[2]);
}

void text_across(int16_t x, int16_t y, const char* text, int16_t colour, char letter,
                 const char* options) {
  pf_color(colour);
  use_font(letter, options);
  pf_tvector(1, 0);
  pf_move(x, y);
  pf_text(text);
  // Puts back the direction set by g_tvector, which g_stext relies on without setting it itself.
  set_vector(g_w.tdir);
}

}  // namespace

void g_init() {
  const char* font = pf_fontpattern();
  if (!font || pf_fontreg(font) == 0) {
    tx_err("error g_init\n");
    tx_err("フォントがありません。環境変数 font でフォントを正しくセットして下さい。\n");
    tx_err("例 set font=a:\\sys\\*.fon\n");
    std::exit(1);
  }
  if (pf_gmode(0x51) == 0) {
    tx_err("error g_init\n");
    tx_err("PC 9801  カラーでありません \n");
    std::exit(1);
  }
  // Also forgets the cached font.
  g_w = wrapper();
  // Values carry red in bit 2 and green in bit 1, so index 2 (red) takes 4 and index 4 (green)
  // takes 2.
  static const int32_t colour_value[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  for (int32_t i = 0; i < 8; ++i) pf_palette(i, colour_value[i]);
}

void g_wmode(int16_t mode) {
  if (mode == 0) {
    g_w.wmode = 3;
    if (pf_wmode(3) == -1) {
      std::printf("error(g_wmode) _GPSETを設定できなかった．\n");
      std::exit(1);
    }
  } else if (mode == 1) {
    g_w.wmode = 4;
    if (pf_wmode(4) == -1) {
      std::printf("error(g_wmode) _GXORを設定できなかった．\n");
      std::exit(1);
    }
  } else {
    std::printf("error(g_wmode) modeが０または１でない．\n");
    std::printf("mode=%d\n", mode);
    std::exit(1);
  }
}

void g_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Kept as given, not sorted: with x1 greater than x2, g_point returns 0 everywhere.
  g_w.xmin = x1, g_w.ymin = y1, g_w.xmax = x2, g_w.ymax = y2;
  pf_clip(x1, y1, x2, y2);
}

void g_cls(int16_t) {
  pf_clear(1);
  pf_clear(1);
}

void g_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  pf_color(colour);
  // A second XOR pass would undo the first.
  for (int i = g_w.wmode == 3 ? 2 : 1; i > 0; --i) {
    // Set again for each pass, so the second starts at (x1, y1) wherever pf_lineto ended.
    pf_move(x1, y1);
    pf_lineto(x2, y2);
  }
}

void g_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  pf_color(colour);
  for (int i = g_w.wmode == 3 ? 2 : 1; i > 0; --i) pf_rect(x1, y1, x2, y2, 2);
}

void g_boxf(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  pf_color(colour);
  for (int i = g_w.wmode == 3 ? 2 : 1; i > 0; --i) pf_rect(x1, y1, x2, y2, 3);
}

void g_circle(int16_t x, int16_t y, int16_t r, int16_t colour) {
  pf_color(colour);
  int32_t x1 = x - r, y1 = y - r, x2 = x + r, y2 = y + r;
  // Runs from the rightmost point round to the dot just below it: for centre (100, 100) and r 50,
  // from (150, 100) to (150, 101).
  pf_arc(x1, y1, x2, y2, x2, y, x2, int32_t(y) + 1);
}

void g_arc(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t colour, int16_t angle1,
           int16_t angle2) {
  arc_halves(x, y, rx, ry, colour, angle1, angle2);
}

void g_arc2(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t colour, int16_t angle1,
            int16_t angle2) {
  arc_halves(x, y, rx, ry, colour, angle1, angle2);
}

void g_pset(int16_t x, int16_t y, int16_t colour) {
  pf_color(colour);
  pf_pset(x, y);
}

int16_t g_point(int16_t x, int16_t y) {
  // The limits are inclusive; a caller cannot tell 0 for outside from a background dot.
  if (x < g_w.xmin || x > g_w.xmax || y < g_w.ymin || y > g_w.ymax) return 0;
  pf_point(x, y);
  return static_cast<int16_t>(pf_point(x, y));
}

void g_tvector(int16_t code) {
  g_w.tdir = code;
  set_vector(code);
}

void g_ktext(int16_t x, int16_t y, const char* text, int16_t colour) {
  text_across(x, y, text, colour, 'k', font_k);
}

void g_atext(int16_t x, int16_t y, const char* text, int16_t colour) {
  text_across(x, y, text, colour, 'a', font_a);
}

void g_stext(int16_t x, int16_t y, const char* text, int16_t colour) {
  pf_color(colour);
  use_font('s', font_s);
  // Widened so that the 9-dot shift cannot wrap. In direction 2, text at (100, 50) starts at (100,
  // 41).
  int32_t sx = x, sy = y;
  switch (g_w.tdir) {
    case 0: sx += 9; break;
    case 2: sy -= 9; break;
    case 4: sx -= 9; break;
    case 6: sy += 9; break;
    default: break;
  }
  pf_move(sx, sy);
  pf_text(text);
}

int16_t g_trunc16(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it. Of other
  // values, 149.9 gives 149 and 40000 gives 32767.
  if (std::isnan(v)) return 0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(v);
}

void g_areaof(int16_t& xmin, int16_t& ymin, int16_t& xmax, int16_t& ymax) {
  xmin = g_w.xmin, ymin = g_w.ymin, xmax = g_w.xmax, ymax = g_w.ymax;
}
