// Heads, name-ordered inserts and unlinks of the library's lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>
#include <new>
#include <unordered_map>

#include "internal.h"

namespace {

// A private index of the terminals of an element with many of them: for each
// name, the first and the last terminal of that name in the element's list. While the list
// is in name order, the place that the walk from the head finds for a new
// terminal is behind the index's entry of the greatest name not above the
// new one, so an insertion costs a lookup instead of a walk. An index is only
// made for a list found in order, kept up to date by the inserts, and dropped
// whenever a terminal leaves the list or is renamed; the list alone binds.
//
// A key holds the first eight bytes of its name as a number, so that most
// comparisons need no look at the name itself.
struct ter_key {
  uint64_t head;     // the first eight bytes, big-endian, zeros past the end
  const char* name;  // the name of a terminal in the list

  explicit ter_key(const char* s) : head(0), name(s)
  {
    for (int i = 0; i < 8 && s[i]; i++)
      head |= uint64_t{static_cast<unsigned char>(s[i])} << (56 - 8 * i);
  }
  // Ordered as strcmp orders the names.
  bool operator<(const ter_key& o) const
  {
    if (head != o.head)
      return head < o.head;
    // Equal heads with a zero byte in them are equal names.
    if ((head & 0xFF) == 0)
      return false;
    return std::strcmp(name + 8, o.name + 8) < 0;
  }
};
// The entries in name order, cut into blocks of a few hundred so that a
// lookup and an insertion touch two short arrays and no scattered nodes.
class ter_index {
public:
  // Entry for every name of the list, which must be in name order.
  void build(cr_terminal* list)
  {
    for (cr_terminal* p = list; p; p = p->next) {
      ter_key k(p->name);
      if (!blocks_.empty() && !(blocks_.back().back().key < k)) {
        blocks_.back().back().last = p;
        continue;
      }
      if (blocks_.empty() || blocks_.back().size() == BLOCK) {
        blocks_.emplace_back();
        blocks_.back().reserve(2 * BLOCK);
        firsts_.push_back(k);
      }
      blocks_.back().push_back({k, p, p});
    }
  }

  // Links t into the list at head as the walk from the head would, and
  // enters it.
  void insert(cr_terminal*& head, cr_terminal* t)
  {
    ter_key k(t->name);
    auto b = std::upper_bound(firsts_.begin(), firsts_.end(), k);
    if (b == firsts_.begin()) {
      // Below every name: the new head and the first entry.
      t->next = head;
      head = t;
      if (blocks_.empty()) {
        blocks_.emplace_back();
        firsts_.push_back(k);
      }
      blocks_[0].insert(blocks_[0].begin(), {k, t, t});
      firsts_[0] = k;
      split(0);
      return;
    }
    size_t i = static_cast<size_t>(b - firsts_.begin()) - 1;
    std::vector<entry>& block = blocks_[i];
    auto at = std::upper_bound(block.begin(), block.end(), k,
                               [](const ter_key& x, const entry& y) { return x < y.key; });
    entry& below = *std::prev(at);
    // The terminal behind the last of a name is the first of the next name:
    // taken from the index, it needs no read of a record far in memory.
    const entry* after = at != block.end() ? &*at : i + 1 < blocks_.size() ? &blocks_[i + 1].front() : nullptr;
    t->next = after ? after->first : nullptr;
    below.last->next = t;
    if (!(below.key < k)) {
      below.last = t;
      return;
    }
    block.insert(at, {k, t, t});
    split(i);
  }

private:
  static constexpr size_t BLOCK = 256;
  struct entry {
    ter_key key;
    cr_terminal* first;  // the first and the last terminal of that name
    cr_terminal* last;
  };

  void split(size_t i)
  {
    if (blocks_[i].size() < 2 * BLOCK)
      return;
    std::vector<entry> upper(blocks_[i].begin() + BLOCK, blocks_[i].end());
    upper.reserve(2 * BLOCK);
    blocks_[i].erase(blocks_[i].begin() + BLOCK, blocks_[i].end());
    firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(i) + 1, upper.front().key);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(upper));
  }

  std::vector<ter_key> firsts_;  // the first key of each block
  std::vector<std::vector<entry>> blocks_;
};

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
  for (const cr_terminal* p = e->ters; p && p->next; p = p->next)
    if (std::strcmp(p->name, p->next->name) > 0)
      return;
  try {
    ter_index index;
    index.build(e->ters);
    indexes()[e] = std::move(index);
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}

void insert_indexed(cr_element* e, ter_index& index, cr_terminal* t)
{
  try {
    index.insert(e->ters, t);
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

// Leaves t->sig alone; cr_connect, cr_mergesig and make_net set it right after.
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

void cr_sortters(cr_element* e)
{
  cr_dropindex(e);
  struct item {
    ter_key key;
    cr_terminal* t;
  };
  std::vector<item> all;
  for (cr_terminal* p = e->ters; p; p = p->next)
    all.push_back({ter_key(p->name), p});
  if (all.empty())
    return;
  std::stable_sort(all.begin(), all.end(), [](const item& a, const item& b) { return a.key < b.key; });
  for (size_t i = 0; i + 1 < all.size(); i++)
    all[i].t->next = all[i + 1].t;
  all.back().t->next = nullptr;
  e->ters = all.front().t;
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
