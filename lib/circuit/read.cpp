// The circuit file reader: four sections of lists, each ended by a nil list
// (the name; (ELEMENT TYPE)...; (SIGNAL)...; (ELEMENT TERMINAL SIGNAL)...).
//
// Name lookups go through private indexes built from the lists as they stand,
// so that reading stays linear; each index gives the record that the plain
// lookup would find, the first of that name in list order.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

#include "internal.h"
#include "lists.h"
#include "text.h"

namespace {

template <class T>
using name_index = std::unordered_map<std::string_view, T*>;

template <class T>
void index_list(name_index<T>& index, T* head)
{
  size_t n = 0;
  for (T* p = head; p; p = p->next)
    n++;
  index.reserve(n);
  for (T* p = head; p; p = p->next)
    index.emplace(p->name, p);  // an earlier record of the name stays
}

template <class T>
T* lookup(const name_index<T>& index, const char* name)
{
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// One list variable for the lists of a section, freed when the section ends.
struct section {
  lt_var v = nullptr;
  section() { lt_newvar(&v); }
  ~section() { lt_delvar(&v); }
  section(const section&) = delete;
  section& operator=(const section&) = delete;

  // Reads the next list; false at the nil that ends the section.
  bool next(FILE* fp)
  {
    lt_read(fp, v);
    return !lt_varnil(v);
  }
  const char* text(const char* path) { return lt_gets(lt_cxr(path, lt_getvar(v))); }
  // The first item as lt_car takes it, which reports an atom in its own words.
  const char* first() { return lt_gets(lt_car(lt_getvar(v))); }
  bool isnil(const char* path) { return lt_isnil(lt_cxr(path, lt_getvar(v))); }
};

[[noreturn]] void bad_name(const char* key, const char* name)
{
  cr_errmsg(key);
  tx_err("%s\n", name);
  std::exit(1);
}

}  // namespace

cr_circuit* cr_read(FILE* fp)
{
  lt_init();
  cr_circuit* c = cr_readcir(fp);
  if (!c)
    return nullptr;
  cr_readele(fp, c);
  cr_readsig(fp, c);
  maknet(fp, c);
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
    name_index<cr_type> types;
    index_list(types, cr_typlist);
    section list;
    while (list.next(fp)) {
      // As cr_newele, with the type looked up in the index.
      const char* name = list.text("a");
      const char* type = list.text("da");
      cr_element* e = cr_allocele(name);
      cr_linkele(c, e);
      cr_type* t = lookup(types, type);
      if (!t) {
        t = cr_newtyp(type);
        types[t->name] = t;
      }
      e->type = t;
    }
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}

void cr_readsig(FILE* fp, cr_circuit* c)
{
  section list;
  while (list.next(fp))
    cr_newsig(c, list.text("a"));
}

void maknet(FILE* fp, cr_circuit* c)
{
  try {
    name_index<cr_element> elements;
    name_index<cr_signal> signals;
    index_list(elements, c->eles);
    index_list(signals, c->sigs);
    // Connections come grouped by element in name order; inserting from the
    // terminal made last keeps that linear without changing the place.
    cr_terminal* last = nullptr;
    section list;
    while (list.next(fp)) {
      const char* ename = list.text("a");
      const char* tname = list.text("da");
      // Most lists name the element of the list before.
      cr_element* e = last && std::strcmp(last->owner->name, ename) == 0
                          ? last->owner
                          : lookup(elements, ename);
      if (!e)
        bad_name("maknet 1", ename);
      cr_terminal* t = cr_allocter(tname);
      if (last && last->owner == e && std::strcmp(last->name, t->name) <= 0)
        cr_linkterafter(last, t);
      else
        cr_linkter(e, t);
      t->owner = e;
      last = t;
      if (list.isnil("dda"))
        continue;
      const char* sname = list.text("dda");
      cr_signal* s = lookup(signals, sname);
      if (!s)
        bad_name("maknet 2", sname);
      cr_linksigter(s, t);
      t->sig = s;
    }
  } catch (const std::bad_alloc&) {
    cr_nomem();
  }
}
