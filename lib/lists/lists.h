// The list library: tagged list cells, list variables that own lists, shared
// string atoms, a heap work stack, the S-expression reader and printer, the
// list operations and the library's error reporter.
//
// Every program calls lt_init before any other operation; lt_init may run again
// at any time (the string table is emptied, lists made before stay valid).
// No operation recurses: lists of any depth are walked with the work stack.
// Misuse is reported with lt_errmsg on the error stream, detail lines follow on
// the standard output, and the operation goes on with a neutral result, except
// where noted. Running out of memory ends the program with status 1.
#ifndef QOR_LISTS_H
#define QOR_LISTS_H

#include <cstdint>
#include <cstdio>

// A tagged cell: 'c' cons, 'n' nil (the one static cell), 'i' integer,
// 'r' real, 'a' address, 's' shared string atom. A cell holds its own kind's
// payload only: only the member of its tag may be used.
struct lt_cell {
  char tag;
  union {
    struct {
      lt_cell* car;
      lt_cell* cdr;
    } c;
    int32_t i;
    double r;
    uint32_t a;
    struct {
      int32_t count;  // positions holding this atom
      char* text;
    } s;
  } u;
};

// A list variable: a slot owning one list. Opaque, so that a cell cannot be
// passed where a variable is meant.
struct lt_slot;
typedef lt_slot* lt_var;

// The work stack: a header whose next is itself when empty.
struct lt_stack;

extern lt_cell* lt_nil;  // the nil cell, valid after lt_init

// --- storage ------------------------------------------------------------
void lt_init(void);

lt_cell* lt_newint(int32_t value);
lt_cell* lt_newreal(double value);
lt_cell* lt_newaddr(uint32_t value);
lt_cell* lt_newstr(const char* text);
lt_cell* lt_newcons(lt_cell* car, lt_cell* cdr);

void lt_newvar(lt_var* v);
lt_cell* lt_getvar(lt_var v);
int lt_varnil(lt_var v);
void lt_delvar(lt_var* v);
void lt_maken(lt_var v);

int lt_isnil(const lt_cell* p);
int lt_isatom(const lt_cell* p);
int lt_isa(const lt_cell* p);
int lt_isc(const lt_cell* p);
int lt_isi(const lt_cell* p);
int lt_isr(const lt_cell* p);
int lt_iss(const lt_cell* p);

lt_cell* lt_genhsh(const char* text);
void lt_delhsh(lt_cell* atom);
void lt_inithsh(void);
void lt_prthsh(void);

lt_stack* lt_genstk(void);
void lt_pushstk(lt_stack* stack, void* value);
void* lt_popstk(lt_stack* stack);
int lt_emptystk(lt_stack* stack);
void lt_freestk(lt_stack* stack);
void lt_prtstk(lt_stack* stack);

// --- operations ---------------------------------------------------------
lt_cell* lt_car(lt_cell* p);
lt_cell* lt_cdr(lt_cell* p);
// Walks the path s ("a" car, "d" cdr, in either case) from p.
lt_cell* lt_cxr(const char* s, lt_cell* p);

void lt_append(lt_cell* p, lt_var l);
void lt_insert(lt_cell* p, lt_var l);
void lt_delete(lt_cell* p);
void lt_separate(lt_cell* p, lt_var l);
void lt_cons(lt_var a, lt_var d, lt_var out);
void lt_move(lt_var src, lt_var dst);
void lt_copy(lt_cell* p, lt_var out);
void lt_copyvar(lt_var src, lt_var dst);
int lt_equal(lt_cell* p, lt_cell* q);

int32_t lt_geti(lt_cell* p);     // another kind: reported, exit status 1
double lt_getr(lt_cell* p);      // another kind: reported, 0.0
const char* lt_gets(lt_cell* p); // another kind: reported, exit status 1
uint32_t lt_geta(lt_cell* p);    // another kind: reported, 0

void lt_makei(int32_t value, lt_var l);
void lt_maker(double value, lt_var l);
void lt_makes(const char* text, lt_var l);
void lt_makea(uint32_t value, lt_var l);

// --- reader -------------------------------------------------------------
// Token codes of lt_token.
enum {
  LT_TOK_LEFT = '(',
  LT_TOK_RIGHT = ')',
  LT_TOK_DOT = 'd',
  LT_TOK_INT = 'i',
  LT_TOK_REAL = 'r',
  LT_TOK_ADDR = 'a',
  LT_TOK_STR = 's',
  LT_TOK_NIL = 'n',
  LT_TOK_BAD = 'e',
  LT_TOK_EOF = 'f',
};
enum { LT_TOKEN_MAX = 100 };  // characters a token keeps; buffers hold one more

// Reads one expression from fp into v (what v held is freed first). Streams
// should be opened with tx_open (text.h).
void lt_read(FILE* fp, lt_var v);
// How many errors the reader has reported inside an expression since the
// program started: a ')' or '.' where an expression begins, a refused dotted
// form, an invalid atom, an end of file inside a list. The end of the file
// before an expression begins is not one. A caller that must have read its
// file whole compares the count before and after.
unsigned long lt_rderrors(void);
// The next token's code; its text goes to buf (LT_TOKEN_MAX + 1 bytes).
int lt_token(FILE* fp, char* buf);

// lt_read for readers that take a flat list of names apart at once. When the
// next expression is a list of string atoms and nils whose text, and the
// character after it, stand in the stream's buffer, it is not built: v is
// left nil, the first max items go to items and the result is the number of
// items (at least 1). Otherwise it is read with lt_read into v and the result
// is -1. The stream and the reader are left as lt_read leaves them.
struct lt_flatitem {
  bool nil;
  char text[LT_TOKEN_MAX + 1];
};
int lt_readflat(FILE* fp, lt_var v, lt_flatitem* items, int max);

// --- printer ------------------------------------------------------------
void lt_print(FILE* fp, lt_cell* p);
void lt_printvar(FILE* fp, lt_var v);
// 1 if the text may be written without double quotes.
int lt_isbare(const char* text);
// Writes a string atom's text, quoted when lt_prtname would quote it.
void lt_prtstr(FILE* fp, lt_cell* atom);
// 1 if a name must be written in double quotes: it fails lt_isbare, or bare it
// would not read back as the same string ("", "nil", "NIL", a '(' or ')', a
// leading '.'). Every writer of names uses this or lt_prtname.
int lt_needquote(const char* text);
// Writes a name, in double quotes when lt_needquote says so.
void lt_prtname(FILE* fp, const char* text);

// --- error reporter -----------------------------------------------------
void lt_errmsg(const char* key);

#endif
