// The editing commands of qorsheet, each started by the command loop with the
// click that chose it (x, y, flags[0] left, flags[1] right) and returning with
// the click that ended it in the same variables, which the loop dispatches
// again.
//
// Inside a command every click is first offered to the view buttons (viwbtn,
// then scrarw), which take only a click whose right flag is clear; a click
// they take is consumed and the command waits again in the same state. A click
// lies in the drawing area when 0 <= x <= 536 and 0 <= y <= 380; one outside
// it ends the command.
#ifndef QOR_SHEET_COMMANDS_H
#define QOR_SHEET_COMMANDS_H

#include <cstdint>
#include <functional>
#include <vector>

#include "sheet.h"

// "素子": the library page by page; a click on a symbol copies it into the
// palette slot filled longest ago (the one whose age, once every age is raised
// by one, is 10) and places it at once.
void selsym(int16_t* x, int16_t* y, int16_t* flags);
// A click in the palette: places the slot's symbol (an empty slot waits for
// the next click and returns with it).
void putslt(int16_t* x, int16_t* y, int16_t* flags);
// Placement from a slot whose square is r: an element at every left click in
// the drawing area; a right click takes back only the element placed last.
// The slot's polarity and rotate boxes turn the symbol meanwhile.
void putele(int16_t* x, int16_t* y, int16_t* flags, int16_t slot, int16_t x1, int16_t y1,
            int16_t x2, int16_t y2);
// "信号": wires between terminals, junctions and free points, each by a start
// and an end click and made by the next click, which starts the next wire at
// that same click. A terminal that holds a wire is refused with "edtlin".
void edtlin(int16_t* x, int16_t* y, int16_t* flags);

// The frame of the commands that take clicks ("正負", "名前", "接続検",
// "移動"): the button in colour 2 while they run; a right click is passed
// over; a click in the drawing area goes to act with its drawing point; the
// first click outside the area ends the command with the button idle again,
// and so does an act that tracks the pointer and lets go outside it.
void clkcmd(int16_t* x, int16_t* y, int16_t* flags, void (*button)(int16_t colour),
            const std::function<void(int16_t dx, int16_t dy)>& act);

// "削除": a first click shows the nearer of the nearest element and wire, the
// next left click (or a click outside) deletes it, a right click gives it up.
void cmddel(int16_t* x, int16_t* y, int16_t* flags);
// "名前": asks on text line 25 for the name of the picked element or wire.
void cmdnam(int16_t* x, int16_t* y, int16_t* flags);
// The name prompts. An answer is the first word of a typed line, cut to 99
// bytes on a character boundary; an empty line asks again, and so does a name
// holding a double quote, which no file could hold. At the end of the input
// the old name stays.
void namele(ele* e);
void namlin(lin* w);
// "正負": swaps 'p' and 'n' of the nearest element and of its terminals.
void cmdpol(int16_t* x, int16_t* y, int16_t* flags);
// "印刷": a hard copy of the drawing area alone (left button) or of the whole
// screen, then waits for the next click.
void cmdprt(int16_t* x, int16_t* y, int16_t* flags);

// "移動": an element with its terminals and their wire ends, a junction with
// its wire ends, or a wire between two junctions with both and their other
// wire ends, dragged until a left click drops it.
void movobj(int16_t* x, int16_t* y, int16_t* flags);
// What moves with a picked record and which wires it re-files, each wire once.
struct moving_set {
  ele* e = nullptr;
  con* cons[2] = {nullptr, nullptr};
  lin* wire = nullptr;         // the picked wire
  std::vector<lin*> wires;     // the other wires re-filed, in design order
};
moving_set movset(ele* e, con* j, lin* w);
// Takes a moving set out of the grid before its coordinates change, and files
// it again afterwards, each record and wire once.
void movout(const moving_set& m);
void movin(const moving_set& m);

// "接続検": the net of a picked wire, through junctions and same-named wires,
// shown in colour 2; the next pick draws it back in colour 7.
void chkcon(int16_t* x, int16_t* y, int16_t* flags);
// The net of a wire: the wire, the wires joined to it through junctions, and
// when one of those bears a name other than "?", every wire of that name with
// the wires joined to them; each wire once, in the order found.
void colnet(std::vector<lin*>& net, lin* w);
// Draws the collected net back in colour 7, collects the net of w and shows
// it in colour 2.
void hilnet(std::vector<lin*>& net, lin* w);

#endif
