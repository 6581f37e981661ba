// The pointer trackers: every wait of the editor for a click.
//
// A tracker polls the mouse until a button is pressed and released and keeps
// an image under the pointer while it waits: the crosshair across the drawing
// area and the tracker's own feedback. All of it is drawn by exclusive-or
// inside the clip (1,1)-(535,379), so drawing the same image twice at one
// place erases it; nothing behind the image is saved. While the cursor
// position (cx < 536 and cy < 380, no lower bound) is inside, the image shows
// and the mouse driver's cursor is hidden; outside, the driver's cursor
// shows. The cursor position survives from one tracker to the next.
//
// Each tracker returns the position and both button flags read at the press,
// after the buttons have been released, and leaves neither its image nor the
// driver's cursor on the screen, in PSET mode.
//
// The drag trackers move their record as the pointer moves (the caller has
// taken the record and all that moves with it out of the grid); when they
// return, the record lies where its image was last drawn inside the area.
#ifndef QOR_SHEET_TRACKER_H
#define QOR_SHEET_TRACKER_H

#include <cstdint>

#include "sheet.h"

// The crosshair alone.
void trkcur(int16_t* x, int16_t* y, int16_t* flags);

// The crosshair and the placement preview of palette slot k.
void trkele(int16_t* x, int16_t* y, int16_t* flags, int16_t slot);

// The crosshair and a rubber band from the screen point (ax, ay).
void trklin(int16_t ax, int16_t ay, int16_t* x, int16_t* y, int16_t* flags);

// Drags from the screen point (x, y) of the picking click.
void drgcon(int16_t* x, int16_t* y, int16_t* flags, con* j);
void drgele(int16_t* x, int16_t* y, int16_t* flags, ele* e);
void drglin(int16_t* x, int16_t* y, int16_t* flags, lin* w);

// The placement preview of palette slot k at the screen point (x, y): the
// symbol without texts in colour 2 and a guide line from each pin.
void drwpre(int16_t x, int16_t y, int16_t slot);

// The guide line, colour 5, from the screen point (px, py) to the edge of the
// drawing area that lies away from the pointer (x, y): vertical when the point
// lies more than twice as far from the pointer vertically as horizontally,
// else horizontal; none when the point shares a row or a column with it.
void drwgid(int16_t px, int16_t py, int16_t x, int16_t y);

// The drag images: move the record to the drawing point of the screen point
// and draw it, with the wire ends bound to it, in colour 2.
void shwcon(int16_t sx, int16_t sy, con* j);
void shwele(int16_t sx, int16_t sy, ele* e);
void shwlin(int16_t sx, int16_t sy, lin* w);

#endif
