// The fixed screen furniture: frames, menu buttons, palette slots, the name
// box and the paper frames. The buttons are one table, walked by every
// button operation.
#include <cstdio>

#include "graphics.h"
#include "render.h"

namespace {

struct button {
  sh_rect frame;
  const char* label;
  int16_t lx, ly;  // label point
};

// The values index the buttons table, so both must keep the same order. Buttons drawn together
// also need adjacent values, since group and btnsym walk a range such as up to right or symbol to
// page_on.
enum : int16_t {
  up, down, left, right, tidy, grid, zoom_in, zoom_out, symbol, page_back, page_on,
  wire, move, erase, polarity, name, print, check, a4, finish, b4, button_count
};

// Neighbouring frames share their edge coordinates. The click handlers in buttons.cpp hold their
// own copies of some of these rectangles, such as the arrows and the print button, so a frame
// moved here must be moved there as well.
const button buttons[button_count] = {
    {{539, 0, 564, 21}, "↑", 544, 3},
    {{564, 0, 589, 21}, "↓", 569, 3},
    {{589, 0, 614, 21}, "←", 594, 3},
    {{614, 0, 639, 21}, "→", 619, 3},
    {{539, 21, 564, 37}, "整", 544, 22},
    {{564, 21, 589, 37}, "網", 569, 22},
    {{589, 21, 614, 37}, "拡", 594, 22},
    {{614, 21, 639, 37}, "縮", 619, 22},
    {{539, 287, 589, 303}, "素子", 548, 288},
    {{589, 287, 614, 303}, "前", 594, 288},
    {{614, 287, 639, 303}, "後", 619, 288},
    {{539, 303, 589, 319}, "信号", 548, 304},
    {{589, 303, 639, 319}, "移動", 598, 304},
    {{539, 319, 589, 335}, "削除", 548, 320},
    {{589, 319, 639, 335}, "正負", 598, 320},
    {{539, 335, 589, 351}, "名前", 548, 336},
    {{589, 335, 639, 351}, "印刷", 598, 336},
    {{539, 351, 589, 367}, "接続検", 540, 352},
    {{589, 351, 639, 367}, " A4印 ", 590, 352},
    {{539, 367, 589, 383}, "終了", 548, 368},
    {{589, 367, 639, 383}, " B4印 ", 590, 368},
};

constexpr int16_t label_colour = 7;
constexpr int16_t box_colour = 5;

void whole_screen() { g_area(0, 0, 639, 399); }
void drawing_area() { g_area(0, 0, 536, 380); }

// Only the box takes the given colour, which is how a running command (2) differs from an idle one
// (5); the label keeps its own colour.
void draw(int16_t b, int16_t colour) {
  const button& k = buttons[b];
  g_box(k.frame.x1, k.frame.y1, k.frame.x2, k.frame.y2, colour);
  g_ktext(k.lx, k.ly, k.label, label_colour);
}

// Buttons first to last, drawn as one operation.
void group(int16_t first, int16_t last, int16_t colour) {
  // The buttons lie to the right of x 536, outside the drawing area, so the area is widened for
  // them and set back afterwards for whatever draws on the sheet next.
  whole_screen();
  for (int16_t b = first; b <= last; ++b) draw(b, colour);
  drawing_area();
}

struct paper {
  int16_t x1, y1, x2, y2;  // drawing units
};
// The first frame has the same corners as the grid in drwgrd, which must change with it.
const paper papers[] = {{557, 20, 1590, 1503}, {199, 20, 1769, 1503}};

bool in_x(int16_t x) { return 0 <= x && x <= 536; }
bool in_y(int16_t y) { return 0 <= y && y <= 380; }

}  // namespace

void btnarw(int16_t colour) { group(up, right, colour); }
void btntdy(int16_t colour) { group(tidy, tidy, colour); }
void btngrd(int16_t colour) { group(grid, grid, colour); }
void btnzom(int16_t colour) { group(zoom_in, zoom_out, colour); }
void btnlin(int16_t colour) { group(wire, wire, colour); }
void btners(int16_t colour) { group(erase, erase, colour); }
void btnnam(int16_t colour) { group(name, name, colour); }
void btnchk(int16_t colour) { group(check, check, colour); }
void btnmov(int16_t colour) { group(move, move, colour); }
void btnpol(int16_t colour) { group(polarity, polarity, colour); }
void btnprt(int16_t colour) { group(print, print, colour); }
void btna4(int16_t colour) { group(a4, a4, colour); }
void btnb4(int16_t colour) { group(b4, b4, colour); }
void btnfin(int16_t colour) { group(finish, finish, colour); }

// The edges between the three buttons of the row show dotted.
void btnsym(int16_t colour) {
  whole_screen();
  for (int16_t b = symbol; b <= page_on; ++b) draw(b, colour);
  // Every second dot of the shared edges is set to colour 0, from 288 to 302, which leaves the top
  // and bottom lines at 287 and 303 whole.
  for (int16_t y = 288; y <= 302; y = static_cast<int16_t>(y + 2)) {
    g_pset(589, y, 0);
    g_pset(614, y, 0);
  }
  drawing_area();
}

sh_rect sltrct(int16_t slot) {
  // Slots 0 to 4 fill the left column and 5 to 9 the right one, 50 dots apart: slot 7 gives left
  // 589 and top 37 + 50 * 2 = 137, so its square is (589,137)-(639,187).
  int16_t left = slot < 5 ? 539 : 589;
  int16_t top = static_cast<int16_t>(37 + 50 * (slot < 5 ? slot : slot - 5));
  return {left, top, static_cast<int16_t>(left + 50), static_cast<int16_t>(top + 50)};
}

void drwslt(int16_t slot, int16_t colour) {
  sh_rect r = sltrct(slot);
  whole_screen();
  const sy_symbol* s = sh.pal[slot].sym;
  // A small square inside the rotate box marks a symbol at orientation 0; an empty slot gets no
  // mark.
  if (s != nullptr && s->orientation == 0)
    g_box(static_cast<int16_t>(r.x2 - 7), static_cast<int16_t>(r.y2 - 7),
          static_cast<int16_t>(r.x2 - 3), static_cast<int16_t>(r.y2 - 3), box_colour);
  // The polarity box at the top left and the rotate box at the bottom right are 10 dots wide. The
  // click boxes in buttons.cpp lie one dot inside them, so the two places must agree.
  g_box(r.x1, r.y1, static_cast<int16_t>(r.x1 + 10), static_cast<int16_t>(r.y1 + 10), box_colour);
  g_box(static_cast<int16_t>(r.x2 - 10), static_cast<int16_t>(r.y2 - 10), r.x2, r.y2, box_colour);
  // The outer edges of both boxes lie on this frame, so it is drawn after them to give the whole
  // outline its own colour.
  g_box(r.x1, r.y1, r.x2, r.y2, colour);
  drawing_area();
}

void drwnam(int16_t colour) {
  whole_screen();
  g_box(539, 383, 639, 399, colour);
  g_atext(543, 383, sh.drwnam.c_str(), label_colour);
  drawing_area();
}

void drwppr(int16_t colour) {
  drawing_area();
  for (const paper& p : papers) {
    int16_t l = scrx(p.x1), t = scry(p.y1), r = scrx(p.x2), b = scry(p.y2);
    // An edge is drawn only when its fixed coordinate falls in the drawing area, limits included;
    // its ends are passed on untrimmed.
    if (in_x(l)) g_line(l, t, l, b, colour);
    if (in_y(b)) g_line(l, b, r, b, colour);
    if (in_x(r)) g_line(r, b, r, t, colour);
    if (in_y(t)) g_line(r, t, l, t, colour);
  }
  drawing_area();
}

// This and the next two frame functions leave the area at the whole screen, unlike the button
// functions.
void frmscr(int16_t colour) {
  whole_screen();
  g_box(0, 0, 639, 399, colour);
}

void frmdrw(int16_t colour) {
  whole_screen();
  g_box(0, 0, 536, 380, colour);
}

// Around text line 25, where the commands prompt.
void frmbot(int16_t colour) {
  whole_screen();
  g_box(0, 383, 639, 399, colour);
}

// The button calls after the frames set the drawing area again, so it is in force on return. The
// name box is not drawn here and needs its own call to drwnam.
void drwmnu() {
  drwppr(2);
  frmscr(box_colour);
  frmdrw(box_colour);
  frmbot(box_colour);
  btntdy(box_colour);
  btngrd(box_colour);
  btnarw(box_colour);
  btnzom(box_colour);
  for (int16_t k = 0; k < 10; ++k) drwslt(k, box_colour);
  btnsym(box_colour);
  btnlin(box_colour);
  btners(box_colour);
  btnnam(box_colour);
  btnchk(box_colour);
  btnmov(box_colour);
  btnpol(box_colour);
  btnprt(box_colour);
  btna4(box_colour);
  btnb4(box_colour);
  btnfin(box_colour);
}
