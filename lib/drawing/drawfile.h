// The drawing file: one schematic as S-expression text.
//
// Flat form, the one written: the header (NAME), the element lists and "()",
// the wire lists and "()", and a third section that is always empty "()".
// One-list form, read only: (NAME (ELEMENT ...) (WIRE ...)).
//
// The records below hold a drawing as the file has it, in file order; they
// know nothing of the editor's partition grid or of the screen. The writer
// takes records in the order they are to be written.
//
// Readers take items with lt_geti and lt_gets, so an item of the wrong kind
// ends the program through the list library's own report. An empty instance
// name, symbol name or element polarity, or an empty terminal name or
// terminal polarity, stops the reading at once with DF_EMPTY; what follows
// is left unread and the caller decides how the program ends.
#ifndef QOR_DRAWFILE_H
#define QOR_DRAWFILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lists.h"

// An attribute list owned by a record: a list variable made on first use.
// Moves hand the list over; an empty holder stands for nil.
class df_list {
 public:
  df_list() = default;
  df_list(const df_list&) = delete;
  df_list& operator=(const df_list&) = delete;
  df_list(df_list&& o) noexcept : var_(o.var_) { o.var_ = nullptr; }
  df_list& operator=(df_list&& o) noexcept;
  ~df_list();

  // Holds a copy of p from now on (nil clears it).
  void set(lt_cell* p);
  // The list held, nil when none.
  lt_cell* get() const;
  bool isnil() const { return lt_isnil(get()) != 0; }

 private:
  lt_var var_ = nullptr;
};

// What a wire end is bound to.
enum : char {
  DF_FREE = 0,   // nothing
  DF_TERM = 't', // the terminal at exactly that point
  DF_JUNC = 'c', // the junction there
};

struct df_terminal {
  int16_t x = 0, y = 0;  // absolute drawing position
  std::string name;
  char pol = 'p';
  df_list attrs;
};

struct df_element {
  int16_t x = 0, y = 0;  // symbol origin
  std::string instance = "?";  // "?" when unnamed
  std::string symbol;
  int16_t orient = 0;  // 0-7
  char pol = 'p';
  std::vector<df_terminal> terminals;  // in the element's terminal order
  df_list attrs;
};

struct df_wire {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  char end1 = DF_FREE, end2 = DF_FREE;
  std::string name = "?";  // "?" when unnamed
  df_list attrs;
};

struct df_drawing {
  std::string name;  // the header's name; empty when it held none
  std::vector<df_element> elements;
  std::vector<df_wire> wires;
};

enum { DF_OK = 0, DF_EMPTY = 1 };

// --- writer ----------------------------------------------------------------
// Names are written bare unless lt_needquote asks for double quotes. A
// polarity letter is written bare when it reads back as itself, else in
// double quotes; NUL, '"' and Ctrl-Z, which cannot stand even there, as '?'.
// The pieces below write from plain fields, for callers that keep records of
// their own; attrs nil writes nothing.
void df_putletter(FILE* fp, char c);
// Element start and the terminal list's "(".
void df_eleopen(FILE* fp, int16_t x, int16_t y, const char* instance, const char* symbol,
                int16_t orient, char pol);
// The terminal list's ")", the attributes and the element end.
void df_eleclose(FILE* fp, lt_cell* attrs);
void df_putter(FILE* fp, int16_t x, int16_t y, const char* name, char pol, lt_cell* attrs);
// term1, term2: a terminal is bound at that end ("t "), else "c ".
void df_putwire(FILE* fp, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool term1,
                bool term2, const char* name, lt_cell* attrs);
void df_writehead(FILE* fp, const char* name);
void df_writeele(FILE* fp, const df_element& e);
void df_writeter(FILE* fp, const df_terminal& t);
void df_writewire(FILE* fp, const df_wire& w);
// Closes a section: "()\n".
void df_writeend(FILE* fp);
// The file made for a missing drawing: the header and three empty sections on
// one line.
void df_writeempty(FILE* fp, const char* name);
// A whole drawing in the flat form; 0, or -1 when the stream has an error.
int df_write(FILE* fp, const df_drawing& d);

// --- readers ---------------------------------------------------------------
int df_getele(lt_cell* list, df_element& e);
int df_getter(lt_cell* list, df_terminal& t);
void df_getwire(lt_cell* list, df_wire& w);

// Reads a drawing in either form, told apart by the tail of the first
// expression: nil (a list of one item, nil, or an atom) means the flat form.
// A flat file ending before its "()" lines keeps what came before the end.
int df_read(FILE* fp, df_drawing& d);
// The flat form's element and wire sections, the header already read.
int df_readflat(FILE* fp, df_drawing& d);
// The one-list form from a list already read.
int df_readlist(lt_cell* list, df_drawing& d);

#endif
