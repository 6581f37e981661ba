// Drawing of the records, the palette, the library page and the whole view.
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "render.h"
#include "shapes.h"
#include "symdraw.h"

namespace {

// Draws the sheet's records, palette and library page through the graphics and symbol calls,
// reading the shared state in sh. The whole-view passes walk the partitions around the view and
// hand each record to drwele or drwlin, which convert its position to screen dots and go on to
// terminals, junctions and names. Erasing is the same drawing in colour 0. The clip, sy_scale and
// sy_color are shared settings that outlast a call, so their order matters.
constexpr int16_t record_colour = 7;
constexpr int16_t mark_colour = 5;

int16_t clamp_cell(int32_t v) { return static_cast<int16_t>(v < 0 ? 0 : v > 11 ? 11 : v); }

// The cells from one partition before the view to two after it.
struct cells {
  int16_t i0, i1, j0, j1;
};
// Records are filed by origin or midpoint, so one filed just outside the view can still reach into
// it. Both bounds are inclusive: ox 5 and n 3 give columns 4 to 9.
cells around_view() {
  return {clamp_cell(sh.ox - 1), clamp_cell(sh.ox + sh.n + 1),
          clamp_cell(sh.oy - 1), clamp_cell(sh.oy + sh.n + 1)};
}

// The symbol an element draws with: none when the library lacks it.
const sy_symbol* symbol_of(const ele* e) {
  const sy_symbol* s = e->sym;
  if (s == nullptr || std::strcmp(s->name, e->symnam.c_str()) != 0) return nullptr;
  return s;
}

}  // namespace

void drwpal() {
  g_area(539, 37, 639, 287);
  g_cls(0);
  for (int16_t k = 0; k < 10; ++k) drwslt(k, 5);
  // drwslt leaves the drawing area as clip, so the palette clip must be set again before the
  // symbols.
  g_area(540, 38, 638, 286);
  sy_scale = 1.0;
  sy_color = record_colour;
  for (int16_t k = 0; k < 10; ++k) {
    const sy_symbol* s = sh.pal[k].sym;
    if (s == nullptr) continue;
    sh_rect r = sltrct(k);
    sy_draw(s, ' ', static_cast<int16_t>(r.x1 + 25), static_cast<int16_t>(r.y1 + 25),
            s->orientation, s->polarity);
  }
  zomscl();
  g_area(1, 1, 535, 379);
}

int16_t drwpag(int16_t direction) {
  int16_t count = sh.nlib;
  if (direction == -1 && sh.page > 0) sh.page = static_cast<int16_t>(sh.page - 28);
  else if (direction == 1 && sh.page < count - 28)
    sh.page = static_cast<int16_t>(sh.page + 28);
  g_area(1, 1, 535, 379);
  sy_scale = 1.0;
  sy_color = record_colour;
  for (int16_t r = 0; r < 4; ++r)
    for (int16_t c = 0; c < 7; ++c) {
      int32_t index = int32_t{sh.page} + 7 * r + c;
      const sy_symbol* s = index < count ? sh.lib[index] : nullptr;
      // The first empty entry ends the page, not just its row.
      if (s == nullptr) return sh.page;
      sy_draw(s, ' ', static_cast<int16_t>(35 + 70 * c), static_cast<int16_t>(45 + 90 * r),
              s->orientation, s->polarity);
    }
  return sh.page;
}

void drwall() {
  g_area(1, 1, 535, 379);
  drwppr(4);
  cells c = around_view();
  for (int16_t i = c.i0; i <= c.i1; ++i)
    for (int16_t j = c.j0; j <= c.j1; ++j) {
      // Wires come first within a cell, so its symbols are drawn over what drwter blanks at the
      // wire ends.
      for (const lin* w = sh.grid[i][j].lins; w != nullptr; w = w->next) drwlin(w, record_colour);
      for (const ele* e = sh.grid[i][j].eles; e != nullptr; e = e->next) drwele(e, ' ', record_colour);
    }
  g_area(0, 0, 639, 399);
}

void drwclr(int16_t colour) {
  g_area(0, 0, 536, 380);
  cells c = around_view();
  for (int16_t i = c.i0; i <= c.i1; ++i)
    for (int16_t j = c.j0; j <= c.j1; ++j) {
      for (const ele* e = sh.grid[i][j].eles; e != nullptr; e = e->next) drwele(e, ' ', colour);
      for (const lin* w = sh.grid[i][j].lins; w != nullptr; w = w->next) drwlin(w, colour);
    }
  g_area(0, 0, 639, 399);
}

void drwele(const ele* e, char filter, int16_t colour) {
  const sy_symbol* s = symbol_of(e);
  if (s == nullptr) return;
  int16_t sx = scrx(e->x), sy = scry(e->y);
  // drwpag leaves sy_scale at 1.0, and the test below depends on the zoom's own scale.
  zomscl();
  sy_color = colour;
  // The scale is 3.0 / n: n 3 gives 1.0 and shows texts, n 4 gives 0.75 and draws the bare symbol.
  if (sy_scale > 0.9) {
    sy_draw(s, filter, sx, sy, e->orient, e->pol);
    if (e->instance[0] != '?') drwins(e, colour);
    else if (std::strcmp(e->symnam.c_str(), "_in") == 0 || std::strcmp(e->symnam.c_str(), "_out") == 0) drwins(e, mark_colour);
  } else {
    sy_draw(s, 'x', sx, sy, e->orient, e->pol);
  }
  int16_t m = colour == 0 || colour == 2 ? 0 : mark_colour;
  // Wired terminals are left to drwlin, which marks them in the wire's colour.
  for (const ter* t = e->ters; t != nullptr; t = t->nxtele)
    if (t->wire == nullptr) drwter(t, m);
}

// Uses the sy_scale already set; it does not call zomscl itself.
void drwins(const ele* e, int16_t colour) {
  const sy_symbol* s = symbol_of(e);
  if (s == nullptr) return;
  sy_color = colour;
  sy_drawnames(s, e->instance.c_str(), scrx(e->x), scry(e->y), e->orient, e->pol);
}

void drwter(const ter* t, int16_t colour) {
  int16_t sx = scrx(t->x), sy = scry(t->y);
  int16_t r = static_cast<int16_t>(9 / sh.n);
  int16_t xl = scrx(t->x - 3), xr = scrx(t->x + 3);
  int16_t yt = scry(t->y - 3), yb = scry(t->y + 3);
  // Both shapes are blanked first, so a mark of either polarity is replaced whole.
  g_line(xl, sy, xr, sy, 0);
  g_line(sx, yt, sx, yb, 0);
  g_circle(sx, sy, r, 0);
  if (t->pol == 'p') {
    g_line(xl, sy, xr, sy, colour);
    g_line(sx, yt, sx, yb, colour);
  } else {
    g_circle(sx, sy, r, colour);
  }
}

void drwlin(const lin* w, int16_t colour) {
  int16_t sx1 = scrx(w->x1), sy1 = scry(w->y1), sx2 = scrx(w->x2), sy2 = scry(w->y2);
  int16_t mx = static_cast<int16_t>((sx1 + sx2) / 2), my = static_cast<int16_t>((sy1 + sy2) / 2);
  g_line(sx1, sy1, sx2, sy2, colour);
  drwcon(w->con1, colour);
  drwcon(w->con2, colour);
  // In colour 0 drwter would only blank, so erasing a wire leaves its terminal marks alone.
  if (colour != 0) {
    if (w->ter1 != nullptr) drwter(w->ter1, colour);
    if (w->ter2 != nullptr) drwter(w->ter2, colour);
  }
  sy_color = colour;
  if (w->name == "?") return;
  int32_t dy = sy1 - sy2, dx = sx1 - sx2;
  // A steep wire has its name right of the midpoint, others above it. From (0,0) to (30,60) the
  // text goes to (18,30); equal spans count as flat.
  if ((dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx))
    sy_placetext(w->name.c_str(), static_cast<int16_t>(mx + 3), my, 'd', 3);
  else
    sy_placetext(w->name.c_str(), mx, static_cast<int16_t>(my - 3), 'd', 0);
}

void drwcon(const con* j, int16_t colour) {
  if (j == nullptr) return;
  int16_t sx = scrx(j->x), sy = scry(j->y);
  // Two ends are a plain bend and get a single dot; from three on, two circles mark the joint, of
  // radius 1 and 2 at n 3.
  if (j->count >= 3) {
    g_circle(sx, sy, static_cast<int16_t>(3 / sh.n), colour);
    g_circle(sx, sy, static_cast<int16_t>(6 / sh.n), colour);
  } else {
    g_line(sx, sy, sx, sy, colour);
  }
}

// Erasing a wire also blanks the junction marks at its ends; drawing the neighbours puts them
// back.
void drwnbr(const lin* w, int16_t colour) {
  for (const con* j : {w->con1, w->con2}) {
    if (j == nullptr) continue;
    sh_conwires(j, [&](const lin* o) {
      if (o != w) drwlin(o, colour);
    });
  }
}

void ersele(const ele* e) {
  if (symbol_of(e) == nullptr) return;
  drwele(e, '*', 0);
  // drwele can draw the "?" of an unnamed port in mark_colour even when called with 0, so the name
  // is erased after it.
  drwins(e, 0);
  for (const ter* t = e->ters; t != nullptr; t = t->nxtele) {
    drwter(t, 0);
    // The wire stays in the drawing, and redrawing it restores the end and mark just blanked.
    if (t->wire != nullptr) drwlin(t->wire, record_colour);
  }
}

void erster(const ter* t) { drwter(t, 0); }
void erslin(const lin* w) { drwlin(w, 0); }
void erscon(const con* j) { drwcon(j, 0); }

void clrdrw() {
  // The clip stops one dot inside the frame, so clearing keeps the frame lines.
  g_area(1, 1, 535, 379);
  g_cls(0);
  g_area(0, 0, 639, 399);
}

void rstscr() { std::printf("%c[2J%c[>5h%c[>1h", 27, 27, 27); }
