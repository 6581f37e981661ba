// Heads, name-ordered inserts and unlinks of the library's lists.
#include <cstring>

#include "internal.h"

namespace {

// Unlinks r from the list starting at head, following the member next.
template <class T>
void unlink(T*& head, T* r, T* T::*next)
{
  if (!r)
    return;
  // head is a reference to the owner's own field, so this assignment moves the circuit's,
  // element's or signal's list start itself.
  if (head == r) {
    head = r->*next;
    r->*next = nullptr;
    return;
  }
  for (T* p = head; p; p = p->*next) {
    if (p->*next == r) {
      p->*next = r->*next;
      r->*next = nullptr;
      return;
    }
  }
}

// Equal names count as in order, which is what puts a new terminal behind those already there.
int name_le(const cr_terminal* a, const cr_terminal* b)
{
  return std::strcmp(a->name, b->name) <= 0;
}

}  // namespace

void cr_linkcir(cr_circuit* c)
{
  c->next = cr_cirlist;
  cr_cirlist = c;
}

void cr_linkele(cr_circuit* c, cr_element* e)
{
  e->next = c->eles;
  c->eles = e;
}

void cr_linktyp(cr_type* t)
{
  t->next = cr_typlist;
  cr_typlist = t;
}

void cr_linksig(cr_circuit* c, cr_signal* s)
{
  s->next = c->sigs;
  c->sigs = s;
}

// Leaves t->sig alone; cr_connect, cr_mergesig and make_net set it right after.
void cr_linksigter(cr_signal* s, cr_terminal* t)
{
  t->signext = s->ters;
  s->ters = t;
}

void cr_linkter(cr_element* e, cr_terminal* t)
{
  // strcmp orders by unsigned bytes, so Shift-JIS names follow ASCII ones.
  if (!e->ters || !name_le(e->ters, t)) {
    // Empty list, or t sorts strictly before the first terminal: the one case where e->ters
    // changes.
    t->next = e->ters;
    e->ters = t;
    return;
  }
  cr_linkterafter(e->ters, t);
}

void cr_linkterafter(cr_terminal* hint, cr_terminal* t)
{
  cr_terminal* p = hint;
  // With a, b, b, c and a new b, the walk from a stops at the second b, since c is above b.
  while (p->next && name_le(p->next, t))
    p = p->next;
  t->next = p->next;
  p->next = t;
}

void cr_unlinkcir(cr_circuit* c) { unlink(cr_cirlist, c, &cr_circuit::next); }
void cr_unlinkele(cr_circuit* c, cr_element* e) { unlink(c->eles, e, &cr_element::next); }
void cr_unlinktyp(cr_type* t) { unlink(cr_typlist, t, &cr_type::next); }
void cr_unlinksig(cr_circuit* c, cr_signal* s) { unlink(c->sigs, s, &cr_signal::next); }
void cr_unlinkter(cr_element* e, cr_terminal* t) { unlink(e->ters, t, &cr_terminal::next); }
// Follows signext, so t keeps its place among its element's terminals.
void cr_unlinksigter(cr_signal* s, cr_terminal* t) { unlink(s->ters, t, &cr_terminal::signext); }
