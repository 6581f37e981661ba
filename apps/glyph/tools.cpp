// The tools and the command loop. Each tool runs its own loop of clicks in
// the drawing area and ends with the first click outside it, which the loop
// dispatches again: one click ends a tool and starts the next.
#include "glyph.h"
#include "graphics.h"
#include "printer.h"

namespace {

enum : int16_t { active = 2, normal = 5 };

int16_t ux(const gl_click& c) { return symx(c.x); }
int16_t uy(const gl_click& c) { return symy(c.y); }

// The first row that holds the click wins; bounds are inclusive.
const gl_route routes[] = {
    {539, 0, 639, 50, "cmdenm", cmdenm},
    {539, 50, 639, 103, "cmdfnm", cmdfnm},
    {539, 103, 639, 303, "cmdter", cmdter},
    {539, 303, 589, 319, "cmdlin", cmdlin},
    {589, 303, 639, 319, "cmdrec", cmdrec},
    {539, 335, 589, 351, "cmddel", cmddel},
    {589, 335, 639, 351, "cmdprt", cmdprt},
    {589, 367, 639, 383, "end", nullptr},
};

// The name tools differ only in their button and the item they add.
void name_tool(gl_click& c, void (*button)(int16_t), void (*add)(int16_t, int16_t)) {
  button(active);
  for (;;) {
    trknam(c);
    if (!gl_inside(c)) break;
    add(ux(c), uy(c));
    drwsym();
  }
  button(normal);
}

void delete_outline(int16_t colour) {
  g_area(0, 0, 639, 399);
  g_box(539, 335, 589, 351, colour);
  g_area(1, 1, 538, 382);
}

}  // namespace

const gl_route* dsprow(int16_t x, int16_t y) {
  for (const gl_route& r : routes)
    if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return &r;
  return nullptr;
}

void cmdlop() {
  gl_click c;
  trkcur(c);
  for (;;) {
    const gl_route* r = dsprow(c.x, c.y);
    if (r == nullptr) {
      trkcur(c);
    } else if (r->tool == nullptr) {
      return;
    } else {
      r->tool(c);
    }
  }
}

void cmdenm(gl_click& c) { name_tool(c, btnele, newenm); }

void cmdfnm(gl_click& c) { name_tool(c, btnfnc, newfnm); }

void cmdter(gl_click& c) {
  int16_t k = terkind(c.x, c.y);
  btnter(k, active);
  for (;;) {
    trkter(c, k);
    if (!gl_inside(c)) break;
    newter(ux(c), uy(c), k);
    drwsym();
  }
  btnter(k, normal);
}

// First point, then the band from S to E, then a click that confirms E: a
// left click stores S-E and starts the next line there, a right click takes
// E back, a click outside stores S-E and ends.
void cmdlin(gl_click& c) {
  enum { first, start, band, confirm, done } state = first;
  gl_click s, e;
  btnlin(active);
  while (state != done) {
    switch (state) {
      case first:
        trkcur(c);
        if (!gl_inside(c)) state = done;
        else if (!c.right) state = start;
        break;
      case start:
        s = c;
        state = band;
        break;
      case band:
        trklin(s.x, s.y, c);
        if (!gl_inside(c)) {
          state = done;
        } else if (c.right) {
          state = first;
        } else {
          e = c;
          g_line(s.x, s.y, e.x, e.y, 2);
          state = confirm;
        }
        break;
      case confirm:
        trkcur(c);
        if (c.right && gl_inside(c)) {
          g_line(s.x, s.y, e.x, e.y, 0);
          state = band;
        } else {
          newseg(ux(s), uy(s), ux(e), uy(e));
          drwsym();
          state = gl_inside(c) ? start : done;
        }
        break;
      case done:
        break;
    }
  }
  btnlin(normal);
}

void cmdrec(gl_click& c) {
  btnrec(active);
  for (;;) {
    trkcur(c);
    if (!gl_inside(c)) break;
    if (c.right) continue;
    gl_click p = c;
    trkbox(p.x, p.y, c);
    if (!gl_inside(c)) break;
    if (c.right) continue;
    g_box(p.x, p.y, c.x, c.y, 7);
    newrec(ux(p), uy(p), ux(c), uy(c));
    drwsym();
  }
  btnrec(normal);
}

void cmddel(gl_click& c) {
  delete_outline(active);
  for (;;) {
    trkcur(c);
    if (c.right) continue;
    if (!gl_inside(c)) break;
    if (delat(ux(c), uy(c))) {
      clrgrd();
      drwsym();
    }
  }
  delete_outline(normal);
}

// The left button prints the symbol at both scales on an empty screen; the
// other prints the screen as it stands, menu and grid included.
void cmdprt(gl_click& c) {
  if (c.left) {
    g_area(0, 0, 639, 399);
    g_cls(0);
    g_box(0, 0, 539, 383, 7);
    drwsym();
    g_hcopy2(1, 7);
    drwmnu();
    drwsym();
  } else {
    btnprt(active);
    g_area(0, 0, 639, 399);
    g_hcopy2(1, 7);
    btnprt(normal);
  }
  trkcur(c);
}
