// What the editor draws where: the screen furniture (frames, menu buttons,
// palette slots, the name box, the paper frames), the palette, the library
// page, the redraw of the drawing and the drawing of single records.
//
// Layout (dots, rectangles inclusive): the whole screen frame (0,0)-(639,399);
// the drawing area inside the frame (0,0)-(536,380), cleared as
// (1,1)-(535,379); the menu column x 539-639 with the palette of ten slots
// (539,37)-(639,287) between its buttons; the bottom line frame
// (0,383)-(639,399) around text line 25; the name box (539,383)-(639,399).
//
// Colours: 0 erases; 2 marks what is active or picked, and the trackers'
// images; 4 the paper frames of a redraw; 5 idle frames, palette boxes,
// crosshair and guide lines, marks of unwired terminals and the "?" of an
// unnamed port; 7 the drawing, labels and symbols.
//
// The record operations draw into whatever clip is set and never change the
// write mode, so a tracker may call them in exclusive-or. Every button
// operation, drwslt and drwnam draw with the whole screen as clip and leave
// (0,0)-(536,380). An element whose symbol is missing from the library draws
// nothing.
#ifndef QOR_SHEET_RENDER_H
#define QOR_SHEET_RENDER_H

#include <cstdint>

#include "sheet.h"

// A screen rectangle, both bounds included.
struct sh_rect {
  int16_t x1, y1, x2, y2;
  bool holds(int16_t x, int16_t y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// Frames, every button idle, the ten slot frames idle and the paper frames in
// colour 2; neither the palette's symbols nor the name box.
void drwmnu();

// The frames of the whole screen, the drawing area and the bottom line.
void frmscr(int16_t colour);
void frmdrw(int16_t colour);
void frmbot(int16_t colour);

// One button (or group) with its frame in the colour and its label in 7.
void btnarw(int16_t colour);  // the four scroll arrows
void btntdy(int16_t colour);
void btngrd(int16_t colour);
void btnzom(int16_t colour);  // both zoom buttons
void btnsym(int16_t colour);  // symbol selection and the two page buttons
void btnlin(int16_t colour);
void btners(int16_t colour);
void btnnam(int16_t colour);
void btnchk(int16_t colour);
void btnmov(int16_t colour);
void btnpol(int16_t colour);
void btnprt(int16_t colour);
void btna4(int16_t colour);
void btnb4(int16_t colour);
void btnfin(int16_t colour);

// Palette slot k (0-9): its square, its polarity and rotate boxes, and the
// marker of palette orientation 0 when it holds a symbol.
sh_rect sltrct(int16_t slot);
void drwslt(int16_t slot, int16_t colour);

// The name box in the colour and the drawing name in colour 7.
void drwnam(int16_t colour);

// The A4 and B4 paper frames in the colour, each edge only when it lies in
// the drawing area.
void drwppr(int16_t colour);

// Clears the palette and draws the ten slots idle with their symbols.
void drwpal();

// Turns the library page (-1 back, 0 stay, 1 on) and draws it; the page
// start, a multiple of 28, is returned and kept for the next call. The page
// is drawn over what the area holds: callers clear it first.
int16_t drwpag(int16_t direction);

// The paper frames in colour 4 and every wire and element of the partitions
// around the view.
void drwall();

// Every element and then every wire of the partitions around the view, in
// one colour, without paper frames.
void drwclr(int16_t colour);

// filter: ' ' the shown texts, '*' all, 'x' none.
void drwele(const ele* e, char filter, int16_t colour);
void drwins(const ele* e, int16_t colour);
void drwter(const ter* t, int16_t colour);
void drwlin(const lin* w, int16_t colour);
void drwcon(const con* j, int16_t colour);
// The other wires at the wire's two end junctions.
void drwnbr(const lin* w, int16_t colour);

void ersele(const ele* e);
void erster(const ter* t);
void erslin(const lin* w);
void erscon(const con* j);

// Clears the drawing area.
void clrdrw();
// Clears the text screen, hides its cursor and the function-key line.
void rstscr();

#endif
