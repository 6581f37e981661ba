// Creation, lookup, connection, merging, deletion and renaming of records.
#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace {

// First record of the list with that name, in list order.
template <class T>
T* find_named(T* head, const char* name)
{
  for (T* p = head; p; p = p->next)
    if (std::strcmp(p->name, name) == 0)
      return p;
  return nullptr;
}

// Replaces a record's name; the new copy is made before the old text goes, so
// that the new name may point into the old one.
void rename(char*& field, const char* name)
{
  char* copy = cr_copyname(name);
  std::free(field);
  field = copy;
}

}  // namespace

cr_circuit* cr_newcir(const char* name)
{
  cr_circuit* c = cr_alloccir(name);
  cr_linkcir(c);
  return c;
}

cr_element* cr_newele(cr_circuit* c, const char* name, const char* type)
{
  cr_element* e = cr_allocele(name);
  cr_linkele(c, e);
  cr_type* t = cr_findtyp(type);
  e->type = t ? t : cr_newtyp(type);
  return e;
}

cr_type* cr_newtyp(const char* name)
{
  cr_type* t = cr_alloctyp(name);
  cr_linktyp(t);
  return t;
}

cr_signal* cr_newsig(cr_circuit* c, const char* name)
{
  cr_signal* s = cr_allocsig(name);
  cr_linksig(c, s);
  return s;
}

cr_terminal* cr_newter(cr_element* e, const char* name)
{
  cr_terminal* t = cr_allocter(name);
  cr_linkter(e, t);
  t->owner = e;
  return t;
}

cr_circuit* cr_findcir(const char* name) { return find_named(cr_cirlist, name); }
cr_element* cr_findele(cr_circuit* c, const char* name) { return find_named(c->eles, name); }
cr_type* cr_findtyp(const char* name) { return find_named(cr_typlist, name); }
cr_signal* cr_findsig(cr_circuit* c, const char* name) { return find_named(c->sigs, name); }
cr_terminal* cr_findter(cr_element* e, const char* name) { return find_named(e->ters, name); }
cr_element* cr_findself(cr_circuit* c) { return find_named(c->eles, c->name); }

int cr_iscir(const char* name) { return cr_findcir(name) != nullptr; }
int cr_isele(cr_circuit* c, const char* name) { return cr_findele(c, name) != nullptr; }
int cr_istyp(const char* name) { return cr_findtyp(name) != nullptr; }
int cr_issig(cr_circuit* c, const char* name) { return cr_findsig(c, name) != nullptr; }
int cr_ister(cr_element* e, const char* name) { return cr_findter(e, name) != nullptr; }

void cr_connect(cr_signal* s, cr_terminal* t)
{
  if (t->sig)
    cr_disconnect(t->sig, t);
  cr_linksigter(s, t);
  t->sig = s;
}

void cr_disconnect(cr_signal* s, cr_terminal* t)
{
  // Another signal's list must not lose its hold on t.
  if (t->sig != s)
    return;
  cr_unlinksigter(s, t);
  t->sig = nullptr;
}

void cr_mergesig(cr_circuit* c, cr_signal* s1, cr_signal* s2)
{
  // Merging a signal into itself would free the signal that keeps the terminals.
  if (s1 == s2)
    return;
  cr_terminal* t = s2->ters;
  while (t) {
    cr_terminal* next = t->signext;
    cr_unlinksigter(s2, t);
    cr_linksigter(s1, t);
    t->sig = s1;
    t = next;
  }
  cr_delsig(c, s2);
}

void cr_delcir(cr_circuit* c)
{
  // Every record of the circuit goes, so none needs taking off the lists of
  // the others first: one pass over the elements with their terminals, one
  // over the signals.
  while (cr_element* e = c->eles) {
    c->eles = e->next;
    cr_dropindex(e);
    while (cr_terminal* t = e->ters) {
      e->ters = t->next;
      cr_freerec(t, t->name);
    }
    cr_freerec(e, e->name);
  }
  while (cr_signal* s = c->sigs) {
    c->sigs = s->next;
    cr_freerec(s, s->name);
  }
  cr_unlinkcir(c);
  cr_freerec(c, c->name);
}

void cr_delele(cr_circuit* c, cr_element* e)
{
  while (e->ters)
    cr_delter(e, e->ters);
  cr_dropindex(e);
  cr_unlinkele(c, e);
  cr_freerec(e, e->name);
}

void cr_delsig(cr_circuit* c, cr_signal* s)
{
  // The next-on-signal links are cleared too, so that no terminal keeps a
  // pointer into a list that is gone.
  for (cr_terminal* t = s->ters; t;) {
    cr_terminal* next = t->signext;
    t->sig = nullptr;
    t->signext = nullptr;
    t = next;
  }
  s->ters = nullptr;
  cr_unlinksig(c, s);
  cr_freerec(s, s->name);
}

void cr_delter(cr_element* e, cr_terminal* t)
{
  cr_unlinkter(e, t);
  if (t->sig)
    cr_unlinksigter(t->sig, t);
  cr_freerec(t, t->name);
}

void cr_deltyp(cr_type* t)
{
  cr_unlinktyp(t);
}

void cr_rencir(cr_circuit* c, const char* name) { rename(c->name, name); }
void cr_renele(cr_element* e, const char* name) { rename(e->name, name); }
void cr_rentyp(cr_type* t, const char* name) { rename(t->name, name); }
void cr_rensig(cr_signal* s, const char* name) { rename(s->name, name); }
void cr_renter(cr_terminal* t, const char* name)
{
  cr_dropindex(t->owner);
  rename(t->name, name);
}
