// The symbol editor's modules: the editor state, units, screen, trackers,
// items, hit tests, tools and the symbol file, linked by the program and the
// tests alike.
//
// The screen is 640 x 400 dots: the drawing area (0,0)-(539,383) holds the
// editing grid (2 dots a unit, unit (0,0) at dot (369,191)) and the preview
// box (1 dot a unit, unit (0,0) at dot (150,191)); the menu column lies at
// x 539-639. The editor changes only the positive picture and the pin list of
// its symbol; every new item is pushed at the head of its list.
#ifndef QOR_GLYPH_H
#define QOR_GLYPH_H

#include <cstdint>

#include "shapes.h"

// ---- editor state ------------------------------------------------------

struct gl_editor {
  sy_symbol* symbol = nullptr;  // the one symbol of the run
  char* name = nullptr;         // written into the file and every function-name text
  int16_t lx = 200, ly = 200;   // last pointer position, shared by the trackers
};
extern gl_editor gl_ed;

// A click: the position of the press in dots and the two button flags.
struct gl_click {
  int16_t x = 0, y = 0;
  int16_t left = 0, right = 0;
};

// ---- units -------------------------------------------------------------

// Dots to units of the editing grid, truncating toward zero, and back.
int16_t symx(int16_t px);
int16_t symy(int16_t py);
int16_t pixx(int16_t u);
int16_t pixy(int16_t v);

// The tools' inside test: the drawing area with its outline, x 0-539, y 0-383.
bool gl_inside(const gl_click& c);

// ---- screen ------------------------------------------------------------

void drwfrm(int16_t c);
void drwwin(int16_t c);
void drwbot(int16_t c);
void btnele(int16_t c);
void btnfnc(int16_t c);
void btnter(int16_t k, int16_t c);
void btnlin(int16_t c);
void btnrec(int16_t c);
void btndel(int16_t c);
void btnprt(int16_t c);
void btnend(int16_t c);
// The whole screen but the symbol, every outline in colour 5.
void drwmnu();
// The symbol at both scales, drawn over what is there.
void drwsym();
// Clears the drawing area inside its outline and draws the grid again.
void clrgrd();

// ---- trackers ----------------------------------------------------------

// Each waits for one click, following the pointer with its feedback drawn by
// exclusive-or inside x 0-538, y 0-382, and returns the press in c. Afterwards
// no feedback is on the screen, the write mode is plain and the clip region
// is (1,1)-(538,382).
void trkcur(gl_click& c);
void trkbox(int16_t ax, int16_t ay, gl_click& c);
void trklin(int16_t ax, int16_t ay, gl_click& c);
void trknam(gl_click& c);
void trkter(gl_click& c, int16_t k);

// ---- items -------------------------------------------------------------

// Where a terminal of kind k (0-7) at unit (u, w) gets its label: 4 units
// from the pin toward the body.
struct gl_label {
  int16_t x, y;
  char direction;
};
gl_label terlab(int16_t u, int16_t w, int16_t k);

// The terminal kind of the button a click at (x, y) in the menu lies on.
int16_t terkind(int16_t x, int16_t y);

// Asks for a terminal name on the text screen and reads it into buf (20
// bytes): the first word typed, cut to 19 bytes on a character boundary.
// False at the end of the input, or for a name holding a double quote,
// which no symbol file could carry.
bool tername(char* buf);

void newenm(int16_t u, int16_t w);
void newfnm(int16_t u, int16_t w);
// Asks for the name; places nothing when there is none.
void newter(int16_t u, int16_t w, int16_t k);
void newseg(int16_t xa, int16_t ya, int16_t xb, int16_t yb);
void newrec(int16_t xa, int16_t ya, int16_t xb, int16_t yb);

// ---- hit tests ---------------------------------------------------------

// The first item from the head of its list within distance r of unit (x, y),
// or null. Any 16-bit coordinates give exact results.
sy_text* fndtxt(int16_t x, int16_t y, int16_t r);
sy_pin* fndpin(int16_t x, int16_t y, int16_t r);
sy_segment* fndseg(int16_t x, int16_t y, int16_t r);

// One deletion at unit (u, w): a text (with the pin of the same name near
// it), else a pin (with the label of the same name near it), else a segment.
// True when something went.
bool delat(int16_t u, int16_t w);

// ---- tools -------------------------------------------------------------

// A tool starts with the click that chose it and leaves in c the click that
// ended it, which the command loop dispatches again.
using gl_tool = void (*)(gl_click& c);
void cmdenm(gl_click& c);
void cmdfnm(gl_click& c);
void cmdter(gl_click& c);
void cmdlin(gl_click& c);
void cmdrec(gl_click& c);
void cmddel(gl_click& c);
void cmdprt(gl_click& c);

// One row of the command loop's dispatch table; the end row has no tool.
struct gl_route {
  int16_t x1, y1, x2, y2;  // inclusive
  const char* what;
  gl_tool tool;
};
// The first row a click at (x, y) falls in, or null (a new click is taken).
const gl_route* dsprow(int16_t x, int16_t y);

// Dispatches clicks until the end button.
void cmdlop();

// ---- program and symbol file ---------------------------------------------

void errsym(const char* key);
void inisym();
// Reads the symbol file when there is one; an existing file that cannot be
// read, or that does not read whole (the list reader reported an error, or
// anything but blanks and line ends follows the one definition), ends the
// program with status 1 and is left as it is. A first
// expression the symbol builder cannot take restores the screen, and the
// builder then reports it and ends the program.
void inpsym(const char* path);
// 1 when the symbol builder takes the definition without ending the program:
// a text where it wants a text and a number where it wants a number, in every
// part it walks.
int16_t chksym(lt_cell* def);
// The name from the path: its last component up to the first '.', at most
// 19 bytes, cut on a character boundary. A name holding a double quote ends
// the program like a symbol file that cannot be written.
void pthnam(const char* path);
// Writes the symbol file beside the old one and renames it over only when
// every byte reached it: true. Otherwise the old file stays whole, the
// message and the system's reason stand on the text screen, and the result
// is false: the editing goes on and the end button may be pressed again.
bool outsym(const char* path);

#endif
