// Cells, list variables, freeing whole lists and the library's initialisation.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "internal.h"
#include "lists.h"

struct lt_slot {
  lt_cell* list;
};

namespace {

lt_cell nil_cell;

// Cells come from large blocks and go back to a free list, since a list file
// makes and frees millions of them. Every kind takes a whole record: the C++
// object model wants the full record behind a pointer to it. Under the address
// sanitizer each cell is a block of its own, so that misuse is caught.
#if defined(__SANITIZE_ADDRESS__)
lt_cell* take_cell() { return static_cast<lt_cell*>(lt_malloc(sizeof(lt_cell))); }
void give_cell(lt_cell* c) { std::free(c); }
#else
union FreeCell {
  lt_cell cell;
  FreeCell* next;
};

constexpr size_t BLOCK_CELLS = 4096;

struct CellPool {
  FreeCell* free = nullptr;
  FreeCell* block = nullptr;  // cells of the newest block not handed out yet
  size_t left = 0;
};

CellPool cells;

lt_cell* take_cell()
{
  if (cells.free != nullptr) {
    FreeCell* c = cells.free;
    cells.free = c->next;
    return &c->cell;
  }
  if (cells.left == 0) {
    cells.block = static_cast<FreeCell*>(lt_malloc(BLOCK_CELLS * sizeof(FreeCell)));
    cells.left = BLOCK_CELLS;
  }
  cells.left--;
  return &(cells.block++)->cell;
}

void give_cell(lt_cell* c)
{
  FreeCell* f = reinterpret_cast<FreeCell*>(c);
  f->next = cells.free;
  cells.free = f;
}
#endif

lt_cell* new_cell(char tag)
{
  lt_cell* c = take_cell();
  c->tag = tag;
  return c;
}

// std::bad_alloc must never leave a library call: report as every other
// allocation failure does.
[[noreturn]] void out_of_memory()
{
  lt_errmsg("malloc");
  std::exit(1);
}

void lt_freei(lt_cell* p) { give_cell(p); }
void lt_freer(lt_cell* p) { give_cell(p); }
void lt_freea(lt_cell* p) { give_cell(p); }
void lt_freec(lt_cell* p) { give_cell(p); }
void lt_frees(lt_cell* p) { lt_delhsh(p); }
void lt_freevar(lt_var v) { std::free(v); }

}  // namespace

lt_cell* lt_nil = nullptr;

void* lt_malloc(size_t size)
{
  void* p = std::malloc(size);
  if (p == nullptr)
    out_of_memory();
  return p;
}

NewHandlerScope::NewHandlerScope() : previous_(std::set_new_handler(out_of_memory)) {}

NewHandlerScope::~NewHandlerScope()
{
  std::set_new_handler(previous_);
}

void lt_init(void)
{
  nil_cell.tag = 'n';
  nil_cell.u.c.car = &nil_cell;
  nil_cell.u.c.cdr = &nil_cell;
  lt_nil = &nil_cell;
  lt_rdreset();
  lt_inithsh();
}

lt_cell* lt_newint(int32_t value)
{
  lt_cell* c = new_cell('i');
  c->u.i = value;
  return c;
}

lt_cell* lt_newreal(double value)
{
  lt_cell* c = new_cell('r');
  c->u.r = value;
  return c;
}

lt_cell* lt_newaddr(uint32_t value)
{
  lt_cell* c = new_cell('a');
  c->u.a = value;
  return c;
}

lt_cell* lt_newstr(const char* text)
{
  return lt_genhsh(text);
}

lt_cell* lt_newcons(lt_cell* car, lt_cell* cdr)
{
  lt_cell* c = new_cell('c');
  c->u.c.car = car;
  c->u.c.cdr = cdr;
  return c;
}

lt_cell* lt_newpair(char tag)
{
  lt_cell* c = new_cell(tag);
  c->u.c.car = nullptr;
  c->u.c.cdr = nullptr;
  return c;
}

void lt_freepair(lt_cell* p)
{
  give_cell(p);
}

void lt_newvar(lt_var* v)
{
  lt_var slot = static_cast<lt_var>(lt_malloc(sizeof(lt_slot)));
  slot->list = lt_nil;
  *v = slot;
}

lt_cell* lt_getvar(lt_var v)
{
  return v->list;
}

void lt_setvar(lt_var v, lt_cell* p)
{
  v->list = p;
}

int lt_varnil(lt_var v)
{
  return v->list->tag == 'n';
}

void lt_delvar(lt_var* v)
{
  lt_maken(*v);
  lt_freevar(*v);
  *v = nullptr;
}

// The cells waiting to be freed: an array of the library's own that keeps its
// room from one list to the next, since every list read is freed again. The
// order is the work stack's: a cons's cdr is taken before its car.
namespace {

struct FreeStack {
  lt_cell** cells = nullptr;
  size_t used = 0;
  size_t room = 0;

  void push(lt_cell* c)
  {
    if (used == room)
      grow();
    cells[used++] = c;
  }

  void grow()
  {
    size_t more = room == 0 ? 256 : 2 * room;
    void* p = std::realloc(cells, more * sizeof(lt_cell*));
    if (p == nullptr)
      out_of_memory();
    cells = static_cast<lt_cell**>(p);
    room = more;
  }
};

FreeStack waiting;

}  // namespace

void lt_freelist(lt_cell* p)
{
  if (p->tag == 'n')
    return;
  // A cons's cdr is freed next without a trip through the stack, its car
  // waits there: the order of the work stack, which pops the cdr first.
  FreeStack& stack = waiting;
  size_t base = stack.used;
  lt_cell* c = p;
  for (;;) {
    switch (c->tag) {
    case 'c': {
      lt_cell* cdr = c->u.c.cdr;
      stack.push(c->u.c.car);
      lt_freec(c);
      c = cdr;
      continue;
    }
    case 'i':
      lt_freei(c);
      break;
    case 'r':
      lt_freer(c);
      break;
    case 'a':
      lt_freea(c);
      break;
    case 's':
      lt_frees(c);
      break;
    case 'n':
      break;
    default:
      std::printf("error at lt_maken tag=%c(%x)\n", c->tag,
                  static_cast<unsigned>(static_cast<unsigned char>(c->tag)));
      std::exit(1);
    }
    if (stack.used == base)
      break;
    c = stack.cells[--stack.used];
  }
}

void lt_maken(lt_var v)
{
  lt_cell* p = v->list;
  v->list = lt_nil;
  lt_freelist(p);
}

int lt_isnil(const lt_cell* p)
{
  return p == lt_nil;
}

int lt_isatom(const lt_cell* p)
{
  return p->tag == 'i' || p->tag == 'r' || p->tag == 's' || p->tag == 'a';
}

int lt_isa(const lt_cell* p) { return p->tag == 'a'; }
int lt_isc(const lt_cell* p) { return p->tag == 'c'; }
int lt_isi(const lt_cell* p) { return p->tag == 'i'; }
int lt_isr(const lt_cell* p) { return p->tag == 'r'; }
int lt_iss(const lt_cell* p) { return p->tag == 's'; }
