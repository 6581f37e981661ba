// The editor's screen: frame, grid with preview, bottom strip, the menu
// buttons, and the symbol at both scales.
#include <cstddef>

#include "glyph.h"
#include "graphics.h"
#include "symdraw.h"

namespace {

enum : int16_t { normal = 5, label_colour = 7 };

void whole() { g_area(0, 0, 639, 399); }
void drawing_area() { g_area(0, 0, 539, 383); }

struct cell {
  int16_t x1, y1, x2, y2;
};

// A menu cell: its outline, its label in the 16-dot font and what else it shows.
struct button {
  cell at;
  const char* label;  // null for none
  int16_t lx, ly;
  void (*extra)(const cell&);
};

void element_sample(const cell&) {
  g_box(599, 10, 629, 40, label_colour);
  g_tvector(2);
  g_stext(607, 9, "?", label_colour);
}

void function_sample(const cell&) {
  g_box(599, 60, 629, 93, label_colour);
  g_tvector(2);
  g_stext(599, 102, "jkff", label_colour);
}

// Cells in the order drwmnu draws them; the terminal kinds come between the
// function name and the line button and are drawn by btnter.
enum { b_ele, b_fnc, b_lin, b_rec, b_empty1, b_empty2, b_del, b_empty3, b_empty4, b_prt,
       b_empty5, b_end, b_count };
const button buttons[b_count] = {
    {{539, 0, 639, 50}, "素子名", 544, 25, element_sample},
    {{539, 50, 639, 103}, "機能名", 544, 75, function_sample},
    {{539, 303, 589, 319}, "線分", 549, 304, nullptr},
    {{589, 303, 639, 319}, "四辺形", 590, 304, nullptr},
    {{539, 319, 589, 335}, nullptr, 0, 0, nullptr},
    {{589, 319, 639, 335}, nullptr, 0, 0, nullptr},
    {{539, 335, 589, 351}, "削除", 549, 336, nullptr},
    {{589, 351, 639, 367}, nullptr, 0, 0, nullptr},
    {{539, 351, 589, 367}, nullptr, 0, 0, nullptr},
    {{589, 335, 639, 351}, "印刷", 599, 336, nullptr},
    {{539, 367, 589, 383}, nullptr, 0, 0, nullptr},
    {{589, 367, 639, 383}, "終了", 599, 368, nullptr},
};

void draw_button(int which, int16_t c) {
  const button& b = buttons[which];
  whole();
  g_box(b.at.x1, b.at.y1, b.at.x2, b.at.y2, c);
  if (b.label != nullptr) g_ktext(b.lx, b.ly, b.label, label_colour);
  if (b.extra != nullptr) b.extra(b.at);
  drawing_area();
}

cell terminal_cell(int16_t k) {
  int16_t left = k < 4 ? 539 : 589;
  int16_t top = static_cast<int16_t>(103 + 50 * (k % 4));
  return {left, top, static_cast<int16_t>(left + 50), static_cast<int16_t>(top + 50)};
}

// Where each kind's button shows the terminal mark P and the sample label L:
// x counted from the cell's left or right edge, y from its top or bottom.
struct terminal_picture {
  bool from_right, from_bottom;
  int16_t px, py, lx, ly;
};
const terminal_picture terminal_pictures[4] = {
    {true, false, -6, 25, -19, 29},   // pin on the right
    {false, false, 25, 6, 21, 18},    // on top
    {false, false, 6, 25, 11, 29},    // on the left
    {false, true, 25, -6, 21, -11},   // at the bottom
};

}  // namespace

void drwfrm(int16_t c) {
  whole();
  g_box(0, 0, 639, 399, c);
  drawing_area();
}

void drwbot(int16_t c) {
  whole();
  g_box(0, 383, 639, 399, c);
  drawing_area();
}

void drwwin(int16_t c) {
  whole();
  g_box(0, 0, 539, 383, c);
  for (int16_t x = 269; x <= 469; x += 10) g_line(x, 11, x, 371, 1);
  g_boxf(340, 132, 398, 250, 0);
  for (int16_t y = 11; y <= 371; y += 10) g_line(269, y, 469, y, 1);
  for (int16_t y = 11; y <= 371; y += 20) g_line(269, y, 469, y, 5);
  g_boxf(340, 152, 398, 230, 0);
  g_line(369, 11, 369, 371, 5);
  g_line(269, 191, 469, 191, 5);
  g_box(100, 91, 200, 291, 1);
  g_line(150, 91, 150, 291, 1);
  g_line(100, 191, 200, 191, 1);
  g_ktext(115, 311, "標準倍率", label_colour);
  drawing_area();
}

void btnele(int16_t c) { draw_button(b_ele, c); }
void btnfnc(int16_t c) { draw_button(b_fnc, c); }
void btnlin(int16_t c) { draw_button(b_lin, c); }
void btnrec(int16_t c) { draw_button(b_rec, c); }
void btndel(int16_t c) { draw_button(b_del, c); }
void btnprt(int16_t c) { draw_button(b_prt, c); }
void btnend(int16_t c) { draw_button(b_end, c); }

void btnter(int16_t k, int16_t c) {
  cell at = terminal_cell(k);
  const terminal_picture& tp = terminal_pictures[k % 4];
  whole();
  g_box(at.x1, at.y1, at.x2, at.y2, c);
  g_box(static_cast<int16_t>(at.x1 + 10), static_cast<int16_t>(at.y1 + 10),
        static_cast<int16_t>(at.x2 - 10), static_cast<int16_t>(at.y2 - 10), label_colour);
  g_tvector(2);
  int16_t bx = tp.from_right ? at.x2 : at.x1;
  int16_t by = tp.from_bottom ? at.y2 : at.y1;
  int16_t px = static_cast<int16_t>(bx + tp.px), py = static_cast<int16_t>(by + tp.py);
  if (k < 4) {
    g_line(static_cast<int16_t>(px - 3), py, static_cast<int16_t>(px + 3), py, label_colour);
    g_line(px, static_cast<int16_t>(py - 3), px, static_cast<int16_t>(py + 3), label_colour);
  } else {
    g_circle(px, py, 3, label_colour);
  }
  g_stext(static_cast<int16_t>(bx + tp.lx), static_cast<int16_t>(by + tp.ly), "a", label_colour);
  drawing_area();
}

void drwmnu() {
  drwfrm(normal);
  drwwin(normal);
  drwbot(normal);
  btnele(normal);
  btnfnc(normal);
  for (int16_t k = 0; k < 8; ++k) btnter(k, normal);
  for (int which = b_lin; which < b_count; ++which) draw_button(which, normal);
}

void drwsym() {
  const struct {
    double scale;
    int16_t x;
  } views[2] = {{2.0, 369}, {1.0, 150}};
  for (const auto& v : views) {
    sy_scale = v.scale;
    sy_drawnames(gl_ed.symbol, "?", v.x, 191, 0, 'p');
    sy_draw(gl_ed.symbol, '*', v.x, 191, 0, 'p');
  }
}

void clrgrd() {
  g_area(1, 1, 538, 382);
  g_cls(0);
  whole();
  drwwin(normal);
}
