// Heads, name-ordered inserts and unlinks of the library's lists.
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <string_view>
#include <unordered_map>

#include "internal.h"

namespace {

// A private index of the terminals of an element with many of them: for each
// name, the last terminal of that name in the element's list. While the list
// is in name order, the place that the walk from the head finds for a new
// terminal is behind the index's entry of the greatest name not above the
// new one, so an insertion costs a lookup instead of a walk. An index is only
// made for a list found in order, kept up to date by the inserts, and dropped
// whenever a terminal leaves the list or is renamed; the list alone binds.
using ter_index = std::map<std::string_view, cr_terminal*>;

// A walk longer than this makes the index.
constexpr int INDEX_AFTER = 128;

std::unordered_map<const cr_element*, ter_index>& indexes()
{
  static std::unordered_map<const cr_element*, ter_index> all;
  return all;
}

ter_index* index_of(const cr_element* e)
{
  auto& all = indexes();
  if (all.empty() || !e)
    return nullptr;
  auto it = all.find(e);
  return it == all.end() ? nullptr : &it->second;
}

// Makes the index of e when its list is in name order.
void make_index(cr_element* e)
{
  try {
    ter_index index;
    const cr_terminal* prev = nullptr;
    for (cr_terminal* p = e->ters; p; prev = p, p = p->next) {
      if (prev && std::strcmp(prev->name, p->name) > 0)
        return;
      index.insert_or_assign(p->name, p);
    }
    indexes()[e] = std::move(index);
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}

void insert_indexed(cr_element* e, ter_index& index, cr_terminal* t)
{
  try {
    std::string_view name(t->name);
    auto above = index.upper_bound(name);
    if (above == index.begin()) {
      t->next = e->ters;
      e->ters = t;
    } else {
      cr_terminal* p = std::prev(above)->second;
      t->next = p->next;
      p->next = t;
    }
    index.insert_or_assign(above, name, t);
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}

// Unlinks r from the list starting at head, following the member next.
template <class T>
void unlink(T*& head, T* r, T* T::*next)
{
  if (!r)
    return;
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

int name_le(const cr_terminal* a, const cr_terminal* b)
{
  return std::strcmp(a->name, b->name) <= 0;
}

// The plain insertion: walks from p while the next name is not above t's and
// links t there; a long walk makes the index of e for the next insertion.
void walk_after(cr_element* e, cr_terminal* p, cr_terminal* t)
{
  int steps = 0;
  while (p->next && name_le(p->next, t)) {
    p = p->next;
    steps++;
  }
  t->next = p->next;
  p->next = t;
  if (steps > INDEX_AFTER && e)
    make_index(e);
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

void cr_linksigter(cr_signal* s, cr_terminal* t)
{
  t->signext = s->ters;
  s->ters = t;
}

void cr_linkter(cr_element* e, cr_terminal* t)
{
  if (ter_index* index = index_of(e)) {
    insert_indexed(e, *index, t);
    return;
  }
  // strcmp orders by unsigned bytes, so Shift-JIS names follow ASCII ones.
  if (!e->ters || !name_le(e->ters, t)) {
    t->next = e->ters;
    e->ters = t;
    return;
  }
  walk_after(e, e->ters, t);
}

void cr_linkterafter(cr_terminal* hint, cr_terminal* t)
{
  if (ter_index* index = index_of(hint->owner)) {
    insert_indexed(hint->owner, *index, t);
    return;
  }
  walk_after(hint->owner, hint, t);
}

void cr_dropindex(const cr_element* e)
{
  auto& all = indexes();
  if (!all.empty())
    all.erase(e);
}

void cr_unlinkcir(cr_circuit* c) { unlink(cr_cirlist, c, &cr_circuit::next); }
void cr_unlinkele(cr_circuit* c, cr_element* e) { unlink(c->eles, e, &cr_element::next); }
void cr_unlinktyp(cr_type* t) { unlink(cr_typlist, t, &cr_type::next); }
void cr_unlinksig(cr_circuit* c, cr_signal* s) { unlink(c->sigs, s, &cr_signal::next); }
void cr_unlinkter(cr_element* e, cr_terminal* t)
{
  cr_dropindex(e);
  unlink(e->ters, t, &cr_terminal::next);
}
void cr_unlinksigter(cr_signal* s, cr_terminal* t) { unlink(s->ters, t, &cr_terminal::signext); }
