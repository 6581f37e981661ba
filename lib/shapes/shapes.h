// The symbol shape library: symbol records, the builder that makes them from
// a symbol definition as the list reader returns it, and the writer of one
// definition in the layout shared by symbol files and symbol library files.
//
// A definition is (NAME POSITIVE NEGATIVE PINS). Every list of records is
// singly linked, newest first: the builder pushes each record at the front,
// so a symbol read and written again comes out with its items grouped by kind
// (segments, arcs, texts) and each list reversed; a second round trip gives
// the first order back.
//
// Out of memory in any constructor prints sy_errmsg("malloc") and ends the
// program with status 1. A malformed definition is reported by the list
// library's lt_gets / lt_geti, which end the program.
#ifndef QOR_SHAPES_H
#define QOR_SHAPES_H

#include <cstdint>
#include <cstdio>

#include "lists.h"

struct sy_segment {
  int16_t x1, y1, x2, y2;
  sy_segment* next;
};

struct sy_arc {
  int16_t x, y;            // centre
  int16_t radius;
  int16_t angle1, angle2;  // degrees, counter-clockwise on the screen from +x
  sy_arc* next;
};

struct sy_text {
  char* text;
  char shown;      // 'n' hidden, anything else shown
  char cls;        // 'e' element-name place, 'f' function name, 't' terminal label
  int16_t x, y;    // anchor
  char direction;  // 'u', 'd', 'l' or 'r'
  int16_t rotation;
  sy_text* next;
};

struct sy_pin {
  char* name;
  int16_t x, y;
  char kind;  // polarity letter 'p' or 'n'
  sy_pin* next;
};

struct sy_picture {
  sy_text* texts;
  sy_segment* segs;
  sy_arc* arcs;
};

// negative is either a picture of its own or the same record as positive.
// orientation and polarity are not part of a definition; the schematic
// editor keeps a palette slot's state in them.
struct sy_symbol {
  char* name;
  int16_t orientation;
  char polarity;
  sy_picture* positive;
  sy_picture* negative;
  sy_pin* pins;
};

// Drawing state read by every drawing operation; callers set it before they
// draw and never while a symbol is being drawn.
extern double sy_scale;   // symbol units to dots
extern int16_t sy_color;  // palette index

// Drawing scale 1.0, drawing colour 7.
void sy_init(void);

sy_symbol* sy_newsym(const char* name);
sy_picture* sy_newpict(void);
sy_segment* sy_newseg(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
sy_arc* sy_newarc(int16_t x, int16_t y, int16_t radius, int16_t angle1, int16_t angle2);
sy_text* sy_newtext(const char* text, char shown, char cls, int16_t x, int16_t y,
                    char direction, int16_t rotation);
sy_pin* sy_newpin(const char* name, int16_t x, int16_t y, char kind);

// Push at the front of the list.
void sy_addseg(sy_picture* pict, sy_segment* seg);
void sy_addarc(sy_picture* pict, sy_arc* arc);
void sy_addtext(sy_text** list, sy_text* text);
void sy_addpin(sy_symbol* sym, sy_pin* pin);

// Unlink the record found by identity and free it; a record not in the list
// changes nothing.
void sy_delseg(sy_picture* pict, sy_segment* seg);
void sy_delarc(sy_picture* pict, sy_arc* arc);
void sy_deltext(sy_text** list, sy_text* text);
void sy_delpin(sy_symbol* sym, sy_pin* pin);

// Builds a symbol from one definition. Only the first character of the kind
// and of the letter fields counts; items of another kind are passed over.
sy_symbol* sy_readsym(lt_cell* def);

// Frees the symbol and all it owns; a shared negative picture once.
void sy_freesym(sy_symbol* sym);

// The module's keyed message on the standard output.
void sy_errmsg(const char* key);

// Writes one definition under the given name (the symbol file and symbol
// library file layout). Write errors are left in the stream's error flag.
void sy_writesym(FILE* fp, const char* name, const sy_symbol* sym);

#endif
