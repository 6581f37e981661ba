// The framebuffer and its drawing primitives.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <utility>

#include <new>

#include "backend.h"
#include "platform.h"
#include "text.h"
#include "textplane.h"

namespace {

struct raster {
  uint8_t fb[PF_HEIGHT][PF_WIDTH];
  int32_t palette[8];
  int32_t colour;
  bool xor_mode;
  // Clipping rectangle already cut to the screen; empty when x1 > x2.
  int32_t cx1, cy1, cx2, cy2;
  int32_t px, py;  // current position
  int32_t tdx, tdy;  // text vector, y up
  bool logging;
  std::vector<std::string> log;
  uint64_t draws;  // calls that may have changed dots
};

raster g_r;

void reset_drawing() {
  for (int32_t i = 0; i < 8; ++i) g_r.palette[i] = i;
  g_r.colour = 7;
  g_r.xor_mode = false;
  g_r.cx1 = 0, g_r.cy1 = 0, g_r.cx2 = PF_WIDTH - 1, g_r.cy2 = PF_HEIGHT - 1;
  g_r.px = 0, g_r.py = 0;
  g_r.tdx = 1, g_r.tdy = 0;
}

// Defined after g_r, so it runs once g_r exists and gives the palette, colour and clipping
// rectangle usable values before main, without a pf_reset.
struct raster_init {
  raster_init() { reset_drawing(); }
} g_raster_init;

// Takes 64-bit coordinates so that sums made by the callers do not wrap before the test. The
// clipping rectangle never reaches past the screen, so this one test also keeps the index into fb
// in range. In XOR, colour 3 on dot 5 gives 6, and a second time gives 5 again.
inline void plot(int64_t x, int64_t y) {
  if (x < g_r.cx1 || x > g_r.cx2 || y < g_r.cy1 || y > g_r.cy2) return;
  uint8_t& d = g_r.fb[y][x];
  d = g_r.xor_mode ? static_cast<uint8_t>((d ^ g_r.colour) & 7)
                   : static_cast<uint8_t>(g_r.colour);
}

// Fills a normalised box, cut to the clipping rectangle first.
void fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // Cutting first bounds the loops by the screen however large the box is. A box outside the
  // rectangle ends with x1 > x2 or y1 > y2 and draws nothing.
  x1 = std::max<int64_t>(x1, g_r.cx1), x2 = std::min<int64_t>(x2, g_r.cx2);
  y1 = std::max<int64_t>(y1, g_r.cy1), y2 = std::min<int64_t>(y2, g_r.cy2);
  for (int64_t y = y1; y <= y2; ++y)
    for (int64_t x = x1; x <= x2; ++x) plot(x, y);
}

// Order of directions counter-clockwise from +x, with y pointing up.
int half_of(int64_t x, int64_t y) { return (y < 0 || (y == 0 && x < 0)) ? 1 : 0; }
// Within one half turn the sign of the cross product gives the order: (1, 0) against (0, 1) gives
// 1, so it comes before. Two equal directions are not before each other, which arc relies on.
bool before(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  int ha = half_of(ax, ay), hb = half_of(bx, by);
  if (ha != hb) return ha < hb;
  return ax * by - ay * bx > 0;
}

}  // namespace

void pf_note(const char* fmt, ...) {
  if (!g_r.logging) return;
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  // Longer lines are cut to 255 characters.
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  g_r.log.emplace_back(buf);
}

void pf_logon(bool on) {
  g_r.logging = on;
  g_r.log.clear();
}

std::vector<std::string>& pf_log() { return g_r.log; }

const uint8_t* pf_pixels() { return &g_r.fb[0][0]; }

uint64_t pf_draws() { return g_r.draws; }

int32_t pf_colour_value(int32_t index) { return g_r.palette[index & 7]; }

int32_t pf_gmode(int32_t mode) {
  pf_note("gmode %d", mode);
  if (mode != 0x51) return 0;
  pf_backend& b = pf_backend_get();
  if (pf_backend_failed()) return 0;
  // The screen comes out of a mode switch whole and in PSET; the wrapper
  // relies on that and does not set either itself.
  g_r.xor_mode = false;
  g_r.cx1 = 0, g_r.cy1 = 0, g_r.cx2 = PF_WIDTH - 1, g_r.cy2 = PF_HEIGHT - 1;
  b.present();
  return 1;
}

void pf_palette(int32_t i, int32_t v) {
  pf_note("palette %d %d", i, v);
  // An index out of range is ignored, but a value is masked: 9 is stored as 1.
  if (i >= 0 && i < 8) g_r.palette[i] = v & 7;
}

void pf_color(int32_t c) {
  pf_note("color %d", c);
  g_r.colour = c & 7;
}

int32_t pf_wmode(int32_t mode) {
  pf_note("wmode %d", mode);
  if (mode == 3 || mode == 4) {
    g_r.xor_mode = mode == 4;
    return 0;
  }
  return -1;
}

void pf_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  pf_note("clip %d %d %d %d", x1, y1, x2, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A rectangle wholly off the screen becomes empty: x from 700 to 800 gives cx1 = 700 and cx2 =
  // 639, and plot then refuses every dot.
  g_r.cx1 = std::max(x1, 0), g_r.cx2 = std::min(x2, PF_WIDTH - 1);
  g_r.cy1 = std::max(y1, 0), g_r.cy2 = std::min(y2, PF_HEIGHT - 1);
}

void pf_clear(int32_t what) {
  pf_note("clear %d", what);
  ++g_r.draws;
  int32_t x1 = 0, y1 = 0, x2 = PF_WIDTH - 1, y2 = PF_HEIGHT - 1;
  // Any other value clears the whole screen, clipping or not. Dots are set to 0 directly, so the
  // write mode has no effect.
  if (what == 1) x1 = g_r.cx1, y1 = g_r.cy1, x2 = g_r.cx2, y2 = g_r.cy2;
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) g_r.fb[y][x] = 0;
}

void pf_move(int32_t x, int32_t y) {
  pf_note("move %d %d", x, y);
  g_r.px = x, g_r.py = y;
}

void pf_lineto(int32_t x, int32_t y) {
  pf_note("line %d %d %d %d", g_r.px, g_r.py, x, y);
  ++g_r.draws;
  int64_t x0 = g_r.px, y0 = g_r.py;
  int64_t dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
  int64_t sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  // Bresenham's method: err weighs the two axes, and each turn steps along x, y or both, so no dot
  // comes twice. From (0, 0) to (4, 2) err starts at 4 - 2 = 2 and the dots are (0, 0), (1, 1),
  // (2, 1), (3, 2), (4, 2).
  int64_t err = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x && y0 == y) break;
    int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  g_r.px = x, g_r.py = y;
}

void pf_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind) {
  pf_note("rect %d %d %d %d %d", x1, y1, x2, y2, kind);
  ++g_r.draws;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The outline of a flat box would run over the same dots twice and vanish in XOR, so it is
  // filled in one pass.
  if (kind == 3 || x1 == x2 || y1 == y2) {
    fill(x1, y1, x2, y2);
    return;
  }
  fill(x1, y1, x2, y1);
  fill(x1, y2, x2, y2);
  // The sides leave out the corner rows, which the top and bottom have drawn. For rows 10 and 11
  // the range is 11 to 10, and fill draws nothing.
  fill(x1, y1 + 1, x1, y2 - 1);
  fill(x2, y1 + 1, x2, y2 - 1);
}

static void arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy,
                int32_t ex, int32_t ey) {
  pf_note("arc %d %d %d %d %d %d %d %d", x1, y1, x2, y2, sx, sy, ex, ey);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int64_t rx = (int64_t(x2) - x1) / 2, ry = (int64_t(y2) - y1) / 2;
  int64_t cx = x1 + rx, cy = y1 + ry;

  // One quarter of the outline, stepped along both axes so that it has no
  // gaps, then mirrored; each dot is kept once.
  std::vector<std::pair<int64_t, int64_t>> q;
  // A zero radius would be a divisor below; the figure is then a straight line or a single dot.
  if (rx == 0 || ry == 0) {
    for (int64_t x = 0; x <= rx; ++x) q.emplace_back(x, 0);
    for (int64_t y = 0; y <= ry; ++y) q.emplace_back(0, y);
  } else {
    for (int64_t x = 0; x <= rx; ++x) {
      double t = double(x) / double(rx);
      q.emplace_back(x, std::llround(double(ry) * std::sqrt(std::max(0.0, 1 - t * t))));
    }
    // With both radii 10, the pass along x gives y = 4 at x = 9 and y = 0 at x = 10; rows 1 to 3
    // at the right edge come from this pass.
    for (int64_t y = 0; y <= ry; ++y) {
      double t = double(y) / double(ry);
      q.emplace_back(std::llround(double(rx) * std::sqrt(std::max(0.0, 1 - t * t))), y);
    }
  }
  std::vector<std::pair<int64_t, int64_t>> dots;
  dots.reserve(q.size() * 4);
  for (auto [x, y] : q) {
    dots.emplace_back(x, y);
    dots.emplace_back(-x, y);
    dots.emplace_back(x, -y);
    dots.emplace_back(-x, -y);
  }
  // Mirroring repeats the dots on the axes, and the two passes share dots. In XOR an even number
  // of plots would erase them.
  std::sort(dots.begin(), dots.end());
  dots.erase(std::unique(dots.begin(), dots.end()), dots.end());

  // Directions with y up; a ray from the centre to the centre points right.
  int64_t ax = int64_t(sx) - cx, ay = cy - int64_t(sy);
  int64_t bx = int64_t(ex) - cx, by = cy - int64_t(ey);
  if (ax == 0 && ay == 0) ax = 1;
  if (bx == 0 && by == 0) bx = 1;
  // True when the arc crosses the +x direction, as from 270 to 90 degrees; passing one of the two
  // tests is then enough. For equal rays it is false and both tests must hold, which leaves just
  // the dots on the ray.
  bool wraps = before(bx, by, ax, ay);
  for (auto [dx, dy] : dots) {
    int64_t vx = dx, vy = -dy;
    bool in;
    // The centre dot, present when a radius is 0, has no direction to compare and is always kept.
    if (vx == 0 && vy == 0) {
      in = true;
    } else {
      bool after_start = !before(vx, vy, ax, ay);
      bool before_end = !before(bx, by, vx, vy);
      in = wraps ? (after_start || before_end) : (after_start && before_end);
    }
    if (in) plot(cx + dx, cy + dy);
  }
}

void pf_pset(int32_t x, int32_t y) {
  pf_note("pset %d %d", x, y);
  ++g_r.draws;
  plot(x, y);
}

int32_t pf_point(int32_t x, int32_t y) {
  pf_note("point %d %d", x, y);
  if (x < 0 || x >= PF_WIDTH || y < 0 || y >= PF_HEIGHT) return 0;
  return g_r.fb[y][x];
}

void pf_tvector(int32_t dx, int32_t dy) {
  pf_note("tvector %d %d", dx, dy);
  g_r.tdx = dx, g_r.tdy = dy;
}

namespace {

// Code point of one Shift-JIS character, or 0 when it has none.
uint32_t decode_sjis(const char* s, size_t n) {
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return static_cast<unsigned char>(s[0]) < 0x80 ? s[0] : 0;
  // n must be 1 or 2, the room there is here.
  char in[2];
  std::memcpy(in, s, n);
  unsigned char out[8];
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t il = n, ol = sizeof out;
  // Puts the shared converter back in its initial state, whatever the previous call left behind.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Four of the eight bytes left means exactly one code point came out; anything else counts as
  // none.
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 4) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24;
}

}  // namespace

uint32_t pf_sjis_code(const char* s, size_t n) { return decode_sjis(s, n); }

void pf_text(const char* sjis) {
  pf_note("text %d %d %s", g_r.px, g_r.py, sjis);
  ++g_r.draws;
  // Reading direction and the direction in which the rows hang, on the screen.
  int64_t ux = g_r.tdx, uy = -g_r.tdy;
  int64_t vx = -uy, vy = ux;
  int64_t x = g_r.px, y = g_r.py;
  for (size_t i = 0; sjis[i];) {
    // A lead byte right before the terminator counts as one byte, so the loop cannot step past the
    // end.
    size_t n = (tx_sjislead(static_cast<unsigned char>(sjis[i])) && sjis[i + 1]) ? 2 : 1;
    uint32_t cp = decode_sjis(sjis + i, n);
    i += n;
    int32_t height = 16;
    const pf_glyph* g = cp ? pf_glyph_of(cp, height) : nullptr;
    // A character without a glyph still takes its room, 8 dots a byte.
    int32_t width = g ? g->width : static_cast<int32_t>(8 * n);
    if (g) {
      // The font height drops the lower rows of a glyph and never scales it. Bit 15 is the
      // leftmost dot for both widths, as 8-dot rows are stored in the high byte.
      for (int32_t r = 0; r < height && r < 16; ++r)
        for (int32_t c = 0; c < g->width; ++c)
          if (g->rows[r] & (0x8000u >> c)) plot(x + c * ux + r * vx, y + c * uy + r * vy);
    }
    x += width * ux, y += width * uy;
  }
}

std::string pf_screentext() {
  std::string s;
  s.reserve((PF_WIDTH + 1) * PF_HEIGHT);
  for (int32_t y = 0; y < PF_HEIGHT; ++y) {
    for (int32_t x = 0; x < PF_WIDTH; ++x) s += static_cast<char>('0' + g_r.fb[y][x]);
    s += '\n';
  }
  return s;
}

void pf_reset() {
  std::memset(g_r.fb, 0, sizeof g_r.fb);
  // The count is raised and not zeroed, so a reset shows up as a change too. The logging switch
  // also stays as it was.
  ++g_r.draws;
  reset_drawing();
  g_r.log.clear();
  pf_fonts_reset();
  pf_ports_reset();
  pf_mouse_reset();
  pf_backend_reset();
  tp_reset();
}

void pf_arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy,
            int32_t ex, int32_t ey) {
  ++g_r.draws;
  try {
    arc(x1, y1, x2, y2, sx, sy, ex, ey);
  } catch (const std::bad_alloc&) {
    pf_nomem();
  }
}

[[noreturn]] void pf_nomem() {
  tx_err("platform: out of memory\n");
  // std::exit runs the atexit handlers, so bytes the printer port still holds are written on the
  // way out.
  std::exit(1);
}
