// List operations: taking lists apart, building, copying, comparing, and the
// atom getters and makers. Misuse is reported with detail lines on the
// standard output and the operation goes on with a neutral result.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "internal.h"
#include "lists.h"

namespace {

// Report, then "<label>" P "\n" on the standard output.
void report(const char* key, const char* label, lt_cell* p)
{
  lt_errmsg(key);
  std::printf("%s", label);
  lt_print(stdout, p);
  std::printf("\n");
}

bool is_cons(const lt_cell* p)
{
  return p->tag == 'c';
}

// Stores into v, freeing what v held afterwards, so that the new list may be
// built from parts of the old one.
void replace(lt_var v, lt_cell* p)
{
  lt_cell* old = lt_getvar(v);
  lt_setvar(v, p);
  lt_freelist(old);
}

lt_cell* copy_atom(lt_cell* p)
{
  switch (p->tag) {
  case 'i':
    return lt_newint(p->u.i);
  case 'r':
    return lt_newreal(p->u.r);
  case 'a':
    return lt_newaddr(p->u.a);
  case 's':
    return lt_genhsh(p->u.s.text);
  default:
    return lt_nil;
  }
}

}  // namespace

lt_cell* lt_car(lt_cell* p)
{
  if (lt_isatom(p)) {
    report("car", "p=", p);
    return lt_nil;
  }
  return p->u.c.car;
}

lt_cell* lt_cdr(lt_cell* p)
{
  if (lt_isatom(p)) {
    report("cdr", "p=", p);
    return lt_nil;
  }
  return p->u.c.cdr;
}

lt_cell* lt_cxr(const char* s, lt_cell* p)
{
  lt_cell* at = p;
  for (const char* c = s; *c != '\0'; c++) {
    bool car = *c == 'a' || *c == 'A';
    bool cdr = *c == 'd' || *c == 'D';
    const char* key = nullptr;
    if (!car && !cdr)
      key = "cxr 2";
    else if (lt_isatom(at))
      key = "cxr 1";
    if (key != nullptr) {
      lt_errmsg(key);
      std::printf("s=%s\n", s);
      std::printf("p=");
      lt_print(stdout, p);
      std::printf("\n");
      return lt_nil;
    }
    at = car ? at->u.c.car : at->u.c.cdr;
  }
  return at;
}

void lt_append(lt_cell* p, lt_var l)
{
  lt_cell* last = p;
  if (is_cons(last)) {
    while (is_cons(last->u.c.cdr))
      last = last->u.c.cdr;
  }
  if (!is_cons(last) || last->u.c.cdr->tag != 'n') {
    lt_errmsg("append");
    std::printf("p=");
    lt_print(stdout, p);
    std::printf("\n");
    std::printf("l=");
    lt_printvar(stdout, l);
    std::printf("\n");
    return;
  }
  last->u.c.cdr = lt_getvar(l);
  lt_setvar(l, lt_nil);
}

void lt_insert(lt_cell* p, lt_var l)
{
  if (!is_cons(p)) {
    report("insert", "list=", p);
    return;
  }
  lt_cell* rest = p->u.c.cdr;
  p->u.c.cdr = lt_getvar(l);
  lt_setvar(l, lt_nil);
  if (rest->tag == 'n')
    return;
  lt_cell* last = p;
  while (is_cons(last->u.c.cdr))
    last = last->u.c.cdr;
  last->u.c.cdr = rest;
}

void lt_delete(lt_cell* p)
{
  if (lt_isatom(p)) {
    report("delete", "list=", p);
    return;
  }
  // A dotted atom tail is no element: there is nothing to unlink.
  lt_cell* second = p->u.c.cdr;
  if (!is_cons(second))
    return;
  p->u.c.cdr = second->u.c.cdr;
  second->u.c.cdr = lt_nil;
  lt_freelist(second);
}

void lt_separate(lt_cell* p, lt_var l)
{
  if (!is_cons(p)) {
    report("separate", "list=", p);
    return;
  }
  lt_cell* rest = p->u.c.cdr;
  p->u.c.cdr = lt_nil;
  replace(l, rest);
}

void lt_cons(lt_var a, lt_var d, lt_var out)
{
  // The same variable twice must not put one list in two places: the second
  // place gets a copy.
  lt_cell* car = lt_getvar(a);
  lt_cell* cdr = d == a ? lt_copylist(car) : lt_getvar(d);
  lt_cell* old = (out == a || out == d) ? lt_nil : lt_getvar(out);
  lt_setvar(a, lt_nil);
  lt_setvar(d, lt_nil);
  lt_setvar(out, lt_newcons(car, cdr));
  lt_freelist(old);
}

void lt_move(lt_var src, lt_var dst)
{
  if (src == dst) {
    lt_maken(dst);
    return;
  }
  lt_cell* p = lt_getvar(src);
  lt_setvar(src, lt_nil);
  replace(dst, p);
}

lt_cell* lt_copylist(lt_cell* p)
{
  if (!is_cons(p))
    return copy_atom(p);
  lt_cell* top = lt_newcons(nullptr, nullptr);
  // Each source cell is pushed together with the field that receives its copy.
  lt_stack* sources = lt_genstk();
  lt_stack* fields = lt_genstk();
  lt_pushstk(sources, p->u.c.car);
  lt_pushstk(fields, &top->u.c.car);
  lt_pushstk(sources, p->u.c.cdr);
  lt_pushstk(fields, &top->u.c.cdr);
  while (!lt_emptystk(sources)) {
    lt_cell* from = static_cast<lt_cell*>(lt_popstk(sources));
    lt_cell** field = static_cast<lt_cell**>(lt_popstk(fields));
    if (is_cons(from)) {
      lt_cell* to = lt_newcons(nullptr, nullptr);
      *field = to;
      lt_pushstk(sources, from->u.c.car);
      lt_pushstk(fields, &to->u.c.car);
      lt_pushstk(sources, from->u.c.cdr);
      lt_pushstk(fields, &to->u.c.cdr);
    } else {
      *field = copy_atom(from);
    }
  }
  lt_freestk(sources);
  lt_freestk(fields);
  return top;
}

void lt_copy(lt_cell* p, lt_var out)
{
  replace(out, lt_copylist(p));
}

void lt_copyvar(lt_var src, lt_var dst)
{
  lt_copy(lt_getvar(src), dst);
}

int lt_equal(lt_cell* p, lt_cell* q)
{
  lt_stack* left = lt_genstk();
  lt_stack* right = lt_genstk();
  lt_pushstk(left, p);
  lt_pushstk(right, q);
  int equal = 1;
  while (equal && !lt_emptystk(left) && !lt_emptystk(right)) {
    lt_cell* x = static_cast<lt_cell*>(lt_popstk(left));
    lt_cell* y = static_cast<lt_cell*>(lt_popstk(right));
    if (x->tag != y->tag) {
      equal = 0;
      break;
    }
    switch (x->tag) {
    case 'c':
      lt_pushstk(left, x->u.c.car);
      lt_pushstk(left, x->u.c.cdr);
      lt_pushstk(right, y->u.c.car);
      lt_pushstk(right, y->u.c.cdr);
      break;
    case 'i':
      equal = x->u.i == y->u.i;
      break;
    case 'a':
      equal = x->u.a == y->u.a;
      break;
    case 'r':
      equal = x->u.r == y->u.r;
      break;
    case 's':
      equal = std::strcmp(x->u.s.text, y->u.s.text) == 0;
      break;
    default:
      break;
    }
  }
  if (lt_emptystk(left) != lt_emptystk(right))
    equal = 0;
  lt_freestk(left);
  lt_freestk(right);
  return equal;
}

int32_t lt_geti(lt_cell* p)
{
  if (!lt_isi(p)) {
    report("geti", "list=", p);
    std::exit(1);
  }
  return p->u.i;
}

double lt_getr(lt_cell* p)
{
  if (!lt_isr(p)) {
    report("getr", "list=", p);
    return 0.0;
  }
  return p->u.r;
}

const char* lt_gets(lt_cell* p)
{
  if (!lt_iss(p)) {
    report("gets", "list=", p);
    std::exit(1);
  }
  return p->u.s.text;
}

uint32_t lt_geta(lt_cell* p)
{
  if (!lt_isa(p)) {
    report("geta", "list=", p);
    return 0;
  }
  return p->u.a;
}

void lt_makei(int32_t value, lt_var l)
{
  replace(l, lt_newint(value));
}

void lt_maker(double value, lt_var l)
{
  replace(l, lt_newreal(value));
}

void lt_makes(const char* text, lt_var l)
{
  // The text may belong to an atom of l's list: keep it past the freeing, and
  // free first so that the table sees the same order of events as always.
  NewHandlerScope scope;
  std::string keep(text);
  lt_maken(l);
  lt_setvar(l, lt_genhsh(keep.c_str()));
}

void lt_makea(uint32_t value, lt_var l)
{
  replace(l, lt_newaddr(value));
}
