// The circuit file reader: four sections of lists, each ended by a nil list
// (the name; (ELEMENT TYPE)...; (SIGNAL)...; (ELEMENT TERMINAL SIGNAL)...).
//
// Name lookups go through private indexes so that reading stays linear; each
// index gives the record that the plain lookup would find, the first of that
// name in list order. cr_read builds them as the records are made; the
// sections read on their own build them from the lists as they stand.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "internal.h"
#include "lists.h"
#include "text.h"

namespace {

uint32_t name_hash(const char* name)
{
  uint32_t h = 2166136261u;
  for (const char* p = name; *p != '\0'; p++)
    h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  // The table takes the low bits; fold the high ones in.
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

// Records by name: open addressing with linear probing in a power-of-two
// table kept at most half full. An entry keeps the hash of its record's name,
// so that a probe rarely has to reach the record, and a place number of the
// caller's. Names are compared as text: the atoms of a list are freed with it,
// so their addresses do not identify a name from one list to the next.
template <class T>
class name_index {
public:
  struct entry {
    T* record;  // null in an empty slot
    uint32_t hash;
    uint32_t place;  // 32 bits: 2^32 records would not fit in memory
  };

  explicit name_index(size_t expected = 0) : slots_(capacity_for(expected)) {}

  const entry* find(const char* name, uint32_t hash) const
  {
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i].record; i = (i + 1) & mask) {
      const entry& s = slots_[i];
      if (s.hash == hash && std::strcmp(s.record->name, name) == 0)
        return &s;
    }
    return nullptr;
  }

  // Room for that many records without growing.
  void reserve(size_t records)
  {
    while (slots_.size() < capacity_for(records))
      grow();
  }

  // Starts loading the slot where a search for the hash begins.
  void prefetch(uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

  // Enters e; an entry of the same name stays unless replace. Gives the entry
  // of that name that was there before (a null record when there was none).
  entry put(const entry& e, bool replace)
  {
    if (2 * (used_ + 1) > slots_.size())
      grow();
    size_t mask = slots_.size() - 1;
    size_t i = e.hash & mask;
    for (; slots_[i].record; i = (i + 1) & mask) {
      entry& s = slots_[i];
      if (s.hash == e.hash && std::strcmp(s.record->name, e.record->name) == 0) {
        entry before = s;
        if (replace)
          s = e;
        return before;
      }
    }
    slots_[i] = e;
    used_++;
    return entry{nullptr, 0, 0};
  }

private:
  static size_t capacity_for(size_t records)
  {
    size_t n = 16;
    while (n < 2 * records)
      n *= 2;
    return n;
  }

  void grow()
  {
    std::vector<entry> old(slots_.size() * 2, entry{nullptr, 0, 0});
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const entry& s : old) {
      if (!s.record)
        continue;
      size_t i = s.hash & mask;
      while (slots_[i].record)
        i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<entry> slots_;
  size_t used_ = 0;
};

// What maknet resolves connection lists with. Connection lists come grouped
// by element in the order of the element section, so the elements are also
// kept in that order, each at its place number, for guessing the element of
// the next group without a search; a place whose element is hidden by another
// of its name, which the lookups find instead, holds null.
class net_tables {
public:
  name_index<cr_element> elements;
  name_index<cr_signal> signals;
  std::vector<cr_element*> order;

  explicit net_tables(size_t eles = 0, size_t sigs = 0) : elements(eles), signals(sigs) {}

  // A record just read hides any read before under its name. It is entered
  // when the next one comes, its slot being fetched in the meantime.
  void add_read(cr_element* e)
  {
    enter_element();
    uint32_t hash = name_hash(e->name);
    elements.prefetch(hash);
    waiting_element = {e, hash, static_cast<uint32_t>(order.size())};
    order.push_back(e);
  }
  void add_read(cr_signal* s)
  {
    enter_signal();
    uint32_t hash = name_hash(s->name);
    signals.prefetch(hash);
    waiting_signal = {s, hash, 0};
  }
  // Enters the records still waiting, at the end of their section.
  void enter_element()
  {
    if (!waiting_element.record)
      return;
    auto before = elements.put(waiting_element, true);
    if (before.record)
      order[before.place] = nullptr;
    waiting_element.record = nullptr;
  }
  void enter_signal()
  {
    if (waiting_signal.record)
      signals.put(waiting_signal, true);
    waiting_signal.record = nullptr;
  }

private:
  name_index<cr_element>::entry waiting_element{nullptr, 0, 0};
  name_index<cr_signal>::entry waiting_signal{nullptr, 0, 0};
};

// The tables of a circuit's lists as they stand. A list is newest first, so
// the section a circuit was read from had its elements in reverse list order.
net_tables tables_of(cr_circuit* c)
{
  size_t eles = 0, sigs = 0;
  for (cr_element* e = c->eles; e; e = e->next)
    eles++;
  for (cr_signal* s = c->sigs; s; s = s->next)
    sigs++;
  net_tables tables(eles, sigs);
  tables.order.resize(eles);
  size_t place = eles;
  for (cr_element* e = c->eles; e; e = e->next) {
    place--;
    auto before = tables.elements.put({e, name_hash(e->name), static_cast<uint32_t>(place)}, false);
    if (!before.record)
      tables.order[place] = e;
  }
  for (cr_signal* s = c->sigs; s; s = s->next)
    tables.signals.put({s, name_hash(s->name), 0}, false);
  return tables;
}

// One list variable for the lists of a section, freed when the section ends.
// A list of plain names comes as its items' texts, without cells (the
// lt_readflat quick way); any other is read as a list and taken apart.
struct section {
  lt_var v = nullptr;
  lt_flatitem items[3];
  int count = -1;  // items of a list read the quick way, or -1
  section() { lt_newvar(&v); }
  ~section() { lt_delvar(&v); }
  section(const section&) = delete;
  section& operator=(const section&) = delete;

  // Reads the next list; false at the nil that ends the section.
  bool next(FILE* fp)
  {
    count = lt_readflat(fp, v, items, 3);
    return count >= 0 || !lt_varnil(v);
  }
  // Item k (0 to 2) as lt_cxr takes it ("a", "da", "dda"): nil past the end.
  const char* text(int k)
  {
    if (count < 0)
      return lt_gets(lt_cxr(path(k), lt_getvar(v)));
    if (k >= count || items[k].nil)
      return lt_gets(lt_nil);  // reported as a missing name is
    return items[k].text;
  }
  // The first item as lt_car takes it, which reports an atom in its own words.
  const char* first()
  {
    if (count < 0)
      return lt_gets(lt_car(lt_getvar(v)));
    return text(0);
  }
  bool isnil(int k)
  {
    if (count < 0)
      return lt_isnil(lt_cxr(path(k), lt_getvar(v)));
    return k >= count || items[k].nil;
  }

private:
  static const char* path(int k)
  {
    static const char* const paths[] = {"a", "da", "dda"};
    return paths[k];
  }
};

[[noreturn]] void bad_name(const char* key, const char* name)
{
  cr_errmsg(key);
  tx_err("%s\n", name);
  std::exit(1);
}

// The element section, each element entered in tables when there are any.
void read_elements(FILE* fp, cr_circuit* c, net_tables* tables)
{
  // Types by name, as cr_findtyp finds them.
  name_index<cr_type> types;
  for (cr_type* t = cr_typlist; t; t = t->next)
    types.put({t, name_hash(t->name), 0}, false);
  section list;
  while (list.next(fp)) {
    // As cr_newele, with the type looked up in the index.
    const char* name = list.text(0);
    const char* type = list.text(1);
    cr_element* e = cr_allocele(name);
    cr_linkele(c, e);
    uint32_t hash = name_hash(type);
    const auto* found = types.find(type, hash);
    cr_type* t = found ? found->record : nullptr;
    if (!t) {
      t = cr_newtyp(type);
      types.put({t, hash, 0}, false);
    }
    e->type = t;
    if (tables)
      tables->add_read(e);
  }
}

void read_signals(FILE* fp, cr_circuit* c, net_tables* tables)
{
  section list;
  while (list.next(fp)) {
    cr_signal* s = cr_newsig(c, list.text(0));
    if (tables)
      tables->add_read(s);
  }
}

void make_net(FILE* fp, const net_tables& tables)
{
  // Connections come grouped by element in name order; inserting from the
  // terminal made last keeps that linear without changing the place. A group
  // that opens an element's list is appended as it comes and, when its names
  // were out of order, sorted once it ends: the order that inserting each in
  // turn gives, without a walk for each.
  cr_terminal* last = nullptr;
  cr_element* opened = nullptr;  // the element whose list the group began
  bool unordered = false;
  auto close = [&]() {
    if (opened && unordered)
      cr_sortters(opened);
    opened = nullptr;
    unordered = false;
  };
  size_t next = 0;  // the place after the element of the last group
  section list;
  while (list.next(fp)) {
    const char* ename = list.text(0);
    const char* tname = list.text(1);
    cr_element* e = nullptr;
    if (last && std::strcmp(last->owner->name, ename) == 0) {
      e = last->owner;
    } else if (next < tables.order.size() && tables.order[next] &&
               std::strcmp(tables.order[next]->name, ename) == 0) {
      e = tables.order[next++];
    } else if (const auto* found = tables.elements.find(ename, name_hash(ename))) {
      e = found->record;
      next = found->place + size_t{1};
    }
    if (!e)
      bad_name("maknet 1", ename);
    // The signal's slot is fetched while the terminal is made.
    const char* sname = list.isnil(2) ? nullptr : list.text(2);
    uint32_t shash = 0;
    if (sname) {
      shash = name_hash(sname);
      tables.signals.prefetch(shash);
    }
    cr_terminal* t = cr_allocter(tname);
    if (last && last->owner == e) {
      const bool ordered = std::strcmp(last->name, t->name) <= 0;
      if (e == opened) {
        unordered = unordered || !ordered;
        last->next = t;
      } else if (ordered) {
        cr_linkterafter(last, t);
      } else {
        cr_linkter(e, t);
      }
    } else {
      close();
      if (!e->ters) {
        opened = e;
        e->ters = t;
      } else {
        cr_linkter(e, t);
      }
    }
    t->owner = e;
    last = t;
    if (!sname)
      continue;
    const auto* found = tables.signals.find(sname, shash);
    if (!found)
      bad_name("maknet 2", sname);
    cr_signal* s = found->record;
    cr_linksigter(s, t);
    t->sig = s;
  }
  close();
}

}  // namespace

cr_circuit* cr_read(FILE* fp)
{
  lt_init();
  cr_circuit* c = cr_readcir(fp);
  if (!c)
    return nullptr;
  try {
    // c is new, so the tables made while reading are those of its lists.
    net_tables tables;
    read_elements(fp, c, &tables);
    tables.enter_element();
    // Most circuits have about as many signals as elements.
    tables.signals.reserve(tables.order.size());
    read_signals(fp, c, &tables);
    tables.enter_signal();
    make_net(fp, tables);
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
  return c;
}

cr_circuit* cr_readcir(FILE* fp)
{
  section list;
  if (!list.next(fp))
    return nullptr;
  return cr_newcir(list.first());
}

void cr_readele(FILE* fp, cr_circuit* c)
{
  try {
    read_elements(fp, c, nullptr);
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}

void cr_readsig(FILE* fp, cr_circuit* c)
{
  read_signals(fp, c, nullptr);
}

void maknet(FILE* fp, cr_circuit* c)
{
  try {
    make_net(fp, tables_of(c));
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}
