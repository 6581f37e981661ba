// The schematic editor's drawing database: elements, their terminals,
// junctions and wires, each filed in one cell of a 12 x 12 grid of partitions
// over the drawing space (x 0-2147 in columns of 179 units, y 0-1523 in rows of
// 127 units, y downwards), and the view and library state around it.
//
// Filing pushes a record at the head of its cell's list, and every walk over
// the drawing goes column 0-11, inside it row 0-11, inside a cell from the
// head: so each load and save reverses the order within a cell, and a second
// round trip gives the first order back. Saved files depend on that order.
//
// A position is mapped to its cell by sh_cell alone, which clamps the column
// and the row into 0-11: filing, unlinking, lookup, picking and every walk use
// it, so a record outside the drawing space is found where it was filed.
// Elements, terminals and junctions are filed by their position, a wire by its
// midpoint. A record's coordinates change only while it is out of the grid:
// unlink it, move it, file it again.
//
// Invariants the operations keep:
//   - a wire end is bound to a terminal (ter1/ter2), to a junction (con1/con2),
//     or to nothing; never to both;
//   - a terminal's wire is the one wire bound to it, and that wire's end points
//     back to it;
//   - a junction's count is the number of wire ends bound to it, and each such
//     wire is on its end-1 or end-2 list; dellin frees a junction whose count
//     falls to 0.
//
// Coordinates are 16-bit as in the files; arithmetic on them (midpoints,
// conversions, distances) is done wider, divisions truncate toward zero.
// Every allocation that fails ends the program through errmem.
#ifndef QOR_SHEET_SHEET_H
#define QOR_SHEET_SHEET_H

#include <cstdint>
#include <string>

#include "drawfile.h"
#include "lists.h"
#include "shapes.h"

struct ter;
struct con;
struct lin;

// A placed library symbol.
struct ele {
  int16_t x = 0, y = 0;      // the symbol's origin
  std::string instance;      // "?" when unnamed
  int16_t orient = 0;        // 0-7; other values from a file draw modulo 8
  char pol = 'p';            // 'p' or 'n'
  sy_symbol* sym = nullptr;  // library symbol of that name; null when missing
  std::string symnam;        // the element type
  ter* ters = nullptr;       // terminal list, through nxtele
  ele* next = nullptr;       // next in the cell
  df_list attrs;             // attribute list, nil when made in the editor
};

struct ter {
  int16_t x = 0, y = 0;   // absolute position
  std::string name;
  char pol = 'p';
  lin* wire = nullptr;    // the wire bound to this terminal, null when none
  ter* nxtele = nullptr;  // next terminal of the same element
  ter* next = nullptr;    // next in the cell
  df_list attrs;
};

// Where wire ends meet.
struct con {
  int16_t x = 0, y = 0;
  int16_t count = 0;      // wire ends bound here
  lin* ends1 = nullptr;   // wires whose end 1 is here, through next1
  lin* ends2 = nullptr;   // wires whose end 2 is here, through next2
  con* next = nullptr;    // next in the cell
};

struct lin {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string name;       // signal name, "?" when unnamed
  ter* ter1 = nullptr;
  ter* ter2 = nullptr;
  con* con1 = nullptr;
  con* con2 = nullptr;
  lin* next1 = nullptr;   // next on con1's end-1 list
  lin* next2 = nullptr;   // next on con2's end-2 list
  lin* next = nullptr;    // next in the cell
  df_list attrs;
};

// Calls f on each wire with an end at junction j: the end-1 list, then the
// end-2 list. f must not unlink wires from j.
template <class F>
void sh_conwires(const con* j, F f)
{
  for (lin* w = j->ends1; w != nullptr; w = w->next1)
    f(w);
  for (lin* w = j->ends2; w != nullptr; w = w->next2)
    f(w);
}

// A named point, on a list of its own outside the grid.
struct pnt {
  int16_t x = 0, y = 0;
  std::string name;
  pnt* next = nullptr;
};

// One partition: four list heads.
struct par {
  ele* eles = nullptr;
  lin* lins = nullptr;
  con* cons = nullptr;
  ter* ters = nullptr;
};

enum : int16_t {
  SH_COLS = 12,     // partitions across
  SH_ROWS = 12,     // partitions down
  SH_PARW = 179,    // partition width, drawing units
  SH_PARH = 127,    // partition height
  SH_LIBMAX = 210,  // library entries
  SH_SLOTS = 10,    // palette slots
};

struct slot {
  sy_symbol* sym = nullptr;  // a library symbol, or null
  int16_t age = 0;           // the ages of the ten slots are a permutation of 0-9
};

// The editor's module state, in one place so that tests can reset it.
struct sheet_state {
  par grid[SH_COLS][SH_ROWS];   // grid[column][row]
  int16_t n = 3;                // zoom: partitions across the view, 1-12
  int16_t ox = 5, oy = 5;       // partition at the top left of the view
  int16_t cx = 200, cy = 200;   // last crosshair position, screen dots
  std::string drwnam = "?";     // drawing name
  sy_symbol* lib[SH_LIBMAX] = {};  // the symbol library
  int16_t nlib = 0;             // symbols loaded
  slot pal[SH_SLOTS];           // the palette
  int16_t parity = 0;           // alternation of the zoom buttons
  int16_t page = 0;             // first library entry of the library page
  pnt* pnts = nullptr;          // named points
};

extern sheet_state sh;

// Start values: an empty grid, no library, the start view (n 3 at 5, 5),
// drawing name "?", cursor (200, 200), and the shape library's drawing scale
// 3.0 / n. Whatever the state held is dropped without being freed.
void sh_init();
// Frees every record, named point and library symbol, then sh_init.
void sh_free();

// The cell of a point: column x / 179 and row y / 127, each clamped to 0-11.
void sh_cell(int32_t x, int32_t y, int16_t& i, int16_t& j);
// The cell a wire is filed in: the cell of its midpoint.
void sh_linecell(const lin* w, int16_t& i, int16_t& j);
// An offset (dx, dy) turned by an orientation, as newele places terminals
// (an orientation outside 0-7 turns as its value modulo 8).
void sh_turn(int16_t orient, int32_t dx, int32_t dy, int32_t& tx, int32_t& ty);

// --- constructors (not filed, not linked) ------------------------------------
// attrs may be nil; the record holds a copy. makele binds the symbol with
// fndsym.
ele* makele(int16_t x, int16_t y, const char* instance, const char* symnam, int16_t orient,
            char pol, lt_cell* attrs);
ter* makter(int16_t x, int16_t y, const char* name, char pol, lt_cell* attrs);
con* makcon(int16_t x, int16_t y);
lin* maklin(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* name, lt_cell* attrs);
pnt* makpnt(int16_t x, int16_t y, const char* name);

// --- filing and linking: push at the head, the cell from the coordinates now --
void addele(ele* e);
void addter(ter* t);
void addcon(con* c);
void addlin(lin* w);
void addpnt(pnt* p);
// Push a terminal on its element's list.
void lnkter(ele* e, ter* t);
// Push a wire on a junction's end-1 / end-2 list (through next1 / next2).
void lnkcn1(con* c, lin* w);
void lnkcn2(con* c, lin* w);

// --- unlinking: by identity, from the cell the coordinates select now; a
// record that is not there changes nothing ----------------------------------
void remele(ele* e);
void remter(ter* t);
void remcon(con* c);
void remlin(lin* w);
void rempnt(pnt* p);
void unlter(ele* e, ter* t);
void unlcn1(con* c, lin* w);
void unlcn2(con* c, lin* w);

// --- lookups ---------------------------------------------------------------
// The record nearest the head of the point's cell whose position is exactly
// the point; null when none.
ter* fndter(int16_t x, int16_t y);
con* fndcon(int16_t x, int16_t y);
ele* fndele(int16_t x, int16_t y);
// The wire with exactly these ends in this order, in its midpoint's cell.
lin* fndlin(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The first set library entry, in index order, of that name; null when none.
sy_symbol* fndsym(const char* name);

// --- creation and deletion ---------------------------------------------------
// A junction of count 0 at a point, filed.
con* newcon(int16_t x, int16_t y);
// Binds end 1 or end 2 of a wire to a junction: on its end-1 or end-2 list,
// counted.
void bindcon(lin* w, int end, con* c);
// A new unnamed element of a library symbol, filed, with one terminal per pin
// placed by the orientation (offsets in drawing units, unscaled):
//   0 (x+dx, y+dy)  1 (x+dy, y-dx)  2 (x-dx, y-dy)  3 (x-dy, y+dx)
//   4 (x-dx, y+dy)  5 (x-dy, y-dx)  6 (x+dx, y-dy)  7 (x+dy, y+dx)
// (an orientation outside 0-7 places them as its value modulo 8). A terminal
// is 'p' when the symbol's palette polarity and the pin's letter are both 'p'
// or both 'n', else 'n'. Terminals are pushed, so the element's list ends in
// the reverse of the pin order.
ele* newele(int16_t x, int16_t y, sy_symbol* sym, int16_t orient, char pol);
// A new unnamed wire, filed, each end (end 1 first) bound to what lies at
// exactly its point: a terminal alone is bound (its wire set), a junction alone
// is bound and counted, nothing makes a junction of count 1 there, a terminal
// and a junction both leave the end unbound. A terminal that already holds
// another wire is not taken: the end goes to the junction there, made when
// missing. A wire of length 0 on a free point gets one junction of count 2.
lin* newlin(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Unlinks and frees an element and its terminals; each wire end on one of its
// terminals is bound to a junction made at the terminal's point.
void delele(ele* e);
// Unlinks and frees a wire, releasing its terminals and junctions; a junction
// left without ends is freed.
void dellin(lin* w);
// Deletes every element, then every wire: the grid is left empty.
void delall();

// --- view conversions (wide arithmetic, truncating, results clamped to 16 bits)
// Drawing unit to screen dot: 3 * (X - 179 * ox) / n, 3 * (Y - 127 * oy) / n.
int16_t scrx(int32_t x);
int16_t scry(int32_t y);
// Screen dot to drawing unit: 179 * ox + (sx * n) / 3, 127 * oy + (sy * n) / 3.
int16_t drwx(int32_t sx);
int16_t drwy(int32_t sy);
// Screen point of a pin offset (dx, dy) of a symbol placed at screen point
// (sx, sy) in an orientation, with s(d) = (3 * d) / n; the orientation table of
// newele, on screen offsets.
int16_t terscx(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int16_t orient);
int16_t terscy(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int16_t orient);
// The shape library's drawing scale for the view: 3.0 / n.
void zomscl();

// --- diagnostic dumps on the standard output, attribute lists by the list
// printer; nothing in the editor calls them ---------------------------------
void dbgparele();
void dbgparter();
void dbgparlin();
void dbgparcon();
void dbgeleter(const ele* e);
void dbgconlin(const con* c);
// Returns when the wire's ends lie on its two junctions, in order or crosswise;
// otherwise ends the program with status 0.
void dbgchklin(const char* label, const lin* w);

// --- messages ----------------------------------------------------------------
// The text of a key of the editor's table with "%s\n" on the standard output;
// an unknown key prints "%s : ?\n" with the key.
void errdrw(const char* key);
// "メモリが足りません．" on the error stream (no newline), exit status 1.
[[noreturn]] void errmem();

#endif
