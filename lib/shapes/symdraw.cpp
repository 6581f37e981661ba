// Symbol drawing: the orientation table, arcs turned and mirrored, text
// placement and pin marks.
#include "symdraw.h"

#include <cstdio>
#include <cstring>

#include "graphics.h"

namespace {

struct point {
  int16_t x, y;
};

// Screen point of the symbol point (dx, dy); the whole sum is truncated, not
// the position plus a truncated offset.
point place(int16_t x, int16_t y, int16_t o, int16_t dx, int16_t dy) {
  // Truncating the full sum matters for fractional scales: at scale 2.5, position 100 and offset 3
  // in orientation 2 give 100 - 7.5 = 92.5, hence 92, while truncating the offset first would give
  // 93.
  const double s = sy_scale;
  double px = x, py = y;
  switch (o) {
    case 0: return {g_trunc16(px + s * dx), g_trunc16(py + s * dy)};
    case 1: return {g_trunc16(px + s * dy), g_trunc16(py - s * dx)};
    case 2: return {g_trunc16(px - s * dx), g_trunc16(py - s * dy)};
    case 3: return {g_trunc16(px - s * dy), g_trunc16(py + s * dx)};
    case 4: return {g_trunc16(px - s * dx), g_trunc16(py + s * dy)};
    case 5: return {g_trunc16(px - s * dy), g_trunc16(py - s * dx)};
    case 6: return {g_trunc16(px + s * dx), g_trunc16(py - s * dy)};
    // Stands for orientation 7; callers pass o through reduce first.
    default: return {g_trunc16(px + s * dy), g_trunc16(py + s * dx)};
  }
}

// Clamps instead of wrapping: 40000 becomes 32767, so an oversized coordinate stays on its own
// side of the screen.
int16_t sat16(int32_t v) {
  return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

// C++ remainders keep the sign of the dividend, hence the added 8: -3 gives -3, then 5; 15 gives
// 7.
int16_t reduce(int16_t o) { return static_cast<int16_t>(((o % 8) + 8) % 8); }

// The result may be null for a symbol without pictures, and both callers test for that.
const sy_picture* chosen(const sy_symbol* sym, char polarity) {
  return polarity == 'p' ? sym->positive : sym->negative;
}

void sy_drawsegs(const sy_picture* pict, int16_t x, int16_t y, int16_t o) {
  for (const sy_segment* s = pict->segs; s != nullptr; s = s->next) {
    point a = place(x, y, o, s->x1, s->y1);
    point b = place(x, y, o, s->x2, s->y2);
    g_line(a.x, a.y, b.x, b.y, sy_color);
  }
}

// The mirrored orientations run the arc backwards, so start and end swap.
void sy_drawarcs(const sy_picture* pict, int16_t x, int16_t y, int16_t o) {
  for (const sy_arc* a = pict->arcs; a != nullptr; a = a->next) {
    point c = place(x, y, o, a->x, a->y);
    int16_t r = g_trunc16(sy_scale * a->radius);
    // Held in 32 bits because adding up to 270 to a 16-bit angle can exceed the 16-bit range.
    int32_t a1 = a->angle1, a2 = a->angle2, start, end;
    switch (o) {
      case 0: start = a1; end = a2; break;
      case 1: start = a1 + 90; end = a2 + 90; break;
      case 2: start = a1 + 180; end = a2 + 180; break;
      case 3: start = a1 + 270; end = a2 + 270; break;
      // An arc 0 to 90 mirrored left to right becomes 90 to 180: start = 180 - 90, end = 180 - 0.
      // Without the swap the pair would describe the rest of the circle.
      case 4: start = 180 - a2; end = 180 - a1; break;
      case 5: start = 90 - a2; end = 90 - a1; break;
      case 6: start = -a2; end = -a1; break;
      default: start = -90 - a2; end = -90 - a1; break;
    }
    // Both angles shift together, so the sweep is kept. A full circle 0 to 360 in orientation 1 is
    // 90 to 450 and becomes -270 to 90.
    if (start > 360 || end > 360) {
      start -= 360;
      end -= 360;
    }
    if (start < -360 || end < -360) {
      start += 360;
      end += 360;
    }
    g_arc(c.x, c.y, r, r, sy_color, sat16(start), sat16(end));
  }
}

// Class 'e' is rejected before the filter is looked at, so neither '*' nor 'e' lets it through;
// sy_drawnames fills those places.
bool passes(const sy_text* t, char filter) {
  if (t->cls == 'e') return false;
  if (filter == '*') return true;
  if (filter == ' ') return t->shown != 'n';
  return t->cls == filter;
}

// Text orientation: the remainder keeps the sign of the sum.
int16_t text_orientation(int16_t o, int16_t rotation) {
  // Unlike reduce, this doesn't fold negatives: 5 + 6 gives 3, but 0 - 3 stays -3, and
  // sy_placetext draws nothing for it.
  return static_cast<int16_t>((o + rotation) % 8);
}

void sy_drawtexts(const sy_picture* pict, char filter, int16_t x, int16_t y, int16_t o) {
  for (const sy_text* t = pict->texts; t != nullptr; t = t->next) {
    if (!passes(t, filter)) continue;
    // Only the anchor is scaled; sy_placetext works in fixed dot offsets.
    point a = place(x, y, o, t->x, t->y);
    sy_placetext(t->text, a.x, a.y, t->direction, text_orientation(o, t->rotation));
  }
}

void sy_drawpins(const sy_symbol* sym, int16_t x, int16_t y, int16_t o, char polarity) {
  for (const sy_pin* p = sym->pins; p != nullptr; p = p->next) {
    point c = place(x, y, o, p->x, p->y);
    // The arm length follows the scale: 3 dots at 1.0, 7 at 2.5 (7.5 truncated).
    int16_t d = g_trunc16(sy_scale * 3.0);
    int16_t x1 = sat16(c.x - d), x2 = sat16(c.x + d), y1 = sat16(c.y - d), y2 = sat16(c.y + d);
    // Both marks are first drawn in colour 0, so a redraw in the other polarity leaves no trace of
    // the old mark, and a line ending at the pin is blanked under a circle's centre.
    g_line(x1, c.y, x2, c.y, 0);
    g_line(c.x, y1, c.x, y2, 0);
    g_circle(c.x, c.y, d, 0);
    if (p->kind == polarity) {
      g_line(x1, c.y, x2, c.y, sy_color);
      g_line(c.x, y1, c.x, y2, sy_color);
    } else {
      g_circle(c.x, c.y, d, sy_color);
    }
  }
}

// Start point offsets per text orientation and direction letter:
// x = ax + x0 + xn * n, y = ay + y0 + yn * n, n the text's length in bytes.
struct offset {
  int8_t x0, xn, y0, yn;
};

// The position of a letter here is its column in layout, so the two orders must stay the same.
const char letters[] = "lrud";

// Rows 2 and 6 stay empty because sy_placetext turns them into 0 and 4 before the lookup. Each
// byte takes 8 dots along the line, so centring uses 4: three letters with 'r' in row 0 start at
// ax - 24, ay + 4, and with 'u' at ax - 12, ay + 8.
const offset layout[8][4] = {
    /* 0 */ {{0, 0, 4, 0}, {0, -8, 4, 0}, {0, -4, 8, 0}, {0, -4, 0, 0}},
    /* 1 */ {{4, 0, 0, 0}, {4, 0, 0, 8}, {8, 0, 0, 4}, {0, 0, 0, 4}},
    /* 2 */ {},
    /* 3 */ {{-4, 0, 0, 0}, {-4, 0, 0, -8}, {-8, 0, 0, -4}, {0, 0, 0, -4}},
    /* 4 */ {{0, -8, 4, 0}, {0, 0, 4, 0}, {0, -4, 8, 0}, {0, -4, 0, 0}},
    /* 5 */ {{4, 0, 0, 0}, {4, 0, 0, 8}, {0, 0, 0, 4}, {8, 0, 0, 4}},
    /* 6 */ {},
    /* 7 */ {{-4, 0, 0, 0}, {-4, 0, 0, -8}, {0, 0, 0, -4}, {-8, 0, 0, -4}},
};

// Other letters pass through unchanged and are turned away by the lookup in sy_placetext.
char exchanged(char d) {
  switch (d) {
    case 'u': return 'd';
    case 'd': return 'u';
    case 'l': return 'r';
    case 'r': return 'l';
    default: return d;
  }
}

}  // namespace

void sy_placetext(const char* text, int16_t ax, int16_t ay, char direction, int16_t t) {
  if (t == 2 || t == 6) {
    t = static_cast<int16_t>(t - 2);
    direction = exchanged(direction);
  }
  // The zero letter needs its own test: strchr would match the terminator of letters and give
  // column 4, past the end of the row.
  if (t < 0 || t > 7 || direction == 0) return;
  const char* at = std::strchr(letters, direction);
  if (at == nullptr) return;
  const offset& off = layout[t][at - letters];
  size_t len = std::strlen(text);
  // The cap holds the offset to 32000 dots at most; the text itself is passed on whole.
  int32_t n = len > 4000 ? 4000 : static_cast<int32_t>(len);
  point start = {sat16(ax + off.x0 + off.xn * n), sat16(ay + off.y0 + off.yn * n)};
  // Maps 0 and 4 to 2, 1 and 5 to 4, 3 and 7 to 0. Mirrored text thus runs the same way as
  // unmirrored text, and only its start point differs. It has to be set before g_stext.
  g_tvector(static_cast<int16_t>(((t + 1) * 2) % 8));
  g_stext(start.x, start.y, text, sy_color);
}

void sy_draw(const sy_symbol* sym, char filter, int16_t x, int16_t y, int16_t orientation,
             char polarity) {
  int16_t o = reduce(orientation);
  const sy_picture* pict = chosen(sym, polarity);
  // A missing picture skips only the picture's items; the pins belong to the symbol and are still
  // drawn. They come last so that their marks lie over the lines.
  if (pict != nullptr) {
    sy_drawsegs(pict, x, y, o);
    sy_drawarcs(pict, x, y, o);
    sy_drawtexts(pict, filter, x, y, o);
  }
  sy_drawpins(sym, x, y, o, polarity);
}

void sy_drawnames(const sy_symbol* sym, const char* name, int16_t x, int16_t y,
                  int16_t orientation, char polarity) {
  int16_t o = reduce(orientation);
  const sy_picture* pict = chosen(sym, polarity);
  if (pict == nullptr) return;
  for (const sy_text* t = pict->texts; t != nullptr; t = t->next) {
    // The place's own text and shown flag are ignored: name is drawn even where the place is
    // marked hidden.
    if (t->cls != 'e') continue;
    point a = place(x, y, o, t->x, t->y);
    sy_placetext(name, a.x, a.y, t->direction, text_orientation(o, t->rotation));
  }
}

void sy_clrscr(void) {
  // The graphics are cleared by g_cls; character 27 is ESC, which makes the printed string the
  // ANSI erase-display sequence.
  g_cls(7);
  std::printf("%c[2J", 27);
}
