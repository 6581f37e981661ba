// Constructors, filing, unlinking and exact lookups of the drawing records.
//
// Exact lookups of terminals and junctions go through a private index of the
// filed records by position, kept beside the cells: records at one point lie
// in one cell, and since a cell only ever grows at its head, the one filed
// last of those still there is the one nearest the head. Loading a drawing
// thus stays linear however full a cell gets.
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "sheet.h"

namespace {

uint32_t point_key(int16_t x, int16_t y)
{
  return static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 | static_cast<uint16_t>(y);
}

// The filed records of one kind by position, oldest first.
template <class T>
class point_index {
 public:
  void add(T* r)
  {
    at_[point_key(r->x, r->y)].push_back(r);
  }
  void remove(T* r)
  {
    auto it = at_.find(point_key(r->x, r->y));
    if (it == at_.end())
      return;
    std::vector<T*>& v = it->second;
    for (size_t k = v.size(); k-- > 0;) {
      if (v[k] == r) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    }
    if (v.empty())
      at_.erase(it);
  }
  T* find(int16_t x, int16_t y) const
  {
    auto it = at_.find(point_key(x, y));
    return it == at_.end() ? nullptr : it->second.back();
  }
  void clear() { at_.clear(); }

 private:
  std::unordered_map<uint32_t, std::vector<T*>> at_;
};

point_index<ter> terminals_at;
point_index<con> junctions_at;

par& cell_of(int16_t x, int16_t y)
{
  int16_t i, j;
  sh_cell(x, y, i, j);
  return sh.grid[i][j];
}

par& cell_of(const lin* w)
{
  int16_t i, j;
  sh_linecell(w, i, j);
  return sh.grid[i][j];
}

// Unlinks r from a list threaded through the member nx; true when it was there.
template <class T>
bool unlink(T*& head, T* r, T* T::*nx)
{
  for (T** p = &head; *p != nullptr; p = &((*p)->*nx)) {
    if (*p == r) {
      *p = r->*nx;
      r->*nx = nullptr;
      return true;
    }
  }
  return false;
}

template <class T>
void free_list(T*& head, T* T::*nx)
{
  while (head != nullptr) {
    T* r = head;
    head = r->*nx;
    delete r;
  }
}

}  // namespace

void sh_init()
{
  sh = sheet_state();
  terminals_at.clear();
  junctions_at.clear();
  zomscl();
}

ele* makele(int16_t x, int16_t y, const char* instance, const char* symnam, int16_t orient,
            char pol, lt_cell* attrs)
{
  try {
    ele* e = new ele;
    e->x = x;
    e->y = y;
    e->instance = instance;
    e->symnam = symnam;
    e->orient = orient;
    e->pol = pol;
    e->sym = fndsym(symnam);
    e->attrs.set(attrs);
    return e;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

ter* makter(int16_t x, int16_t y, const char* name, char pol, lt_cell* attrs)
{
  try {
    ter* t = new ter;
    t->x = x;
    t->y = y;
    t->name = name;
    t->pol = pol;
    t->attrs.set(attrs);
    return t;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

con* makcon(int16_t x, int16_t y)
{
  try {
    con* c = new con;
    c->x = x;
    c->y = y;
    return c;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

lin* maklin(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* name, lt_cell* attrs)
{
  try {
    lin* w = new lin;
    w->x1 = x1;
    w->y1 = y1;
    w->x2 = x2;
    w->y2 = y2;
    w->name = name;
    w->attrs.set(attrs);
    return w;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

pnt* makpnt(int16_t x, int16_t y, const char* name)
{
  try {
    pnt* p = new pnt;
    p->x = x;
    p->y = y;
    p->name = name;
    return p;
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

void addele(ele* e)
{
  par& c = cell_of(e->x, e->y);
  e->next = c.eles;
  c.eles = e;
}

void addter(ter* t)
{
  try {
    terminals_at.add(t);
  } catch (const std::bad_alloc&) {
    errmem();
  }
  par& c = cell_of(t->x, t->y);
  t->next = c.ters;
  c.ters = t;
}

void addcon(con* j)
{
  try {
    junctions_at.add(j);
  } catch (const std::bad_alloc&) {
    errmem();
  }
  par& c = cell_of(j->x, j->y);
  j->next = c.cons;
  c.cons = j;
}

void addlin(lin* w)
{
  par& c = cell_of(w);
  w->next = c.lins;
  c.lins = w;
}

void addpnt(pnt* p)
{
  p->next = sh.pnts;
  sh.pnts = p;
}

void lnkter(ele* e, ter* t)
{
  t->nxtele = e->ters;
  e->ters = t;
}

void lnkcn1(con* c, lin* w)
{
  w->next1 = c->ends1;
  c->ends1 = w;
}

void lnkcn2(con* c, lin* w)
{
  w->next2 = c->ends2;
  c->ends2 = w;
}

void remele(ele* e)
{
  unlink(cell_of(e->x, e->y).eles, e, &ele::next);
}

void remter(ter* t)
{
  if (unlink(cell_of(t->x, t->y).ters, t, &ter::next))
    terminals_at.remove(t);
}

void remcon(con* j)
{
  if (unlink(cell_of(j->x, j->y).cons, j, &con::next))
    junctions_at.remove(j);
}

void remlin(lin* w)
{
  unlink(cell_of(w).lins, w, &lin::next);
}

void rempnt(pnt* p)
{
  unlink(sh.pnts, p, &pnt::next);
}

void unlter(ele* e, ter* t)
{
  unlink(e->ters, t, &ter::nxtele);
}

void unlcn1(con* c, lin* w)
{
  unlink(c->ends1, w, &lin::next1);
}

void unlcn2(con* c, lin* w)
{
  unlink(c->ends2, w, &lin::next2);
}

ter* fndter(int16_t x, int16_t y)
{
  return terminals_at.find(x, y);
}

con* fndcon(int16_t x, int16_t y)
{
  return junctions_at.find(x, y);
}

ele* fndele(int16_t x, int16_t y)
{
  for (ele* e = cell_of(x, y).eles; e != nullptr; e = e->next)
    if (e->x == x && e->y == y)
      return e;
  return nullptr;
}

lin* fndlin(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
  lin probe;
  probe.x1 = x1;
  probe.y1 = y1;
  probe.x2 = x2;
  probe.y2 = y2;
  for (lin* w = cell_of(&probe).lins; w != nullptr; w = w->next)
    if (w->x1 == x1 && w->y1 == y1 && w->x2 == x2 && w->y2 == y2)
      return w;
  return nullptr;
}

sy_symbol* fndsym(const char* name)
{
  for (sy_symbol* s : sh.lib)
    if (s != nullptr && std::strcmp(s->name, name) == 0)
      return s;
  return nullptr;
}

// Everything goes, so nothing need be unlinked record by record: the end state
// of deleting every element and then every wire, reached in one pass.
void delall()
{
  for (auto& column : sh.grid) {
    for (par& c : column) {
      free_list(c.ters, &ter::next);
      free_list(c.eles, &ele::next);
      free_list(c.lins, &lin::next);
      free_list(c.cons, &con::next);
    }
  }
  terminals_at.clear();
  junctions_at.clear();
}

void sh_free()
{
  delall();
  free_list(sh.pnts, &pnt::next);
  for (sy_symbol*& s : sh.lib) {
    if (s != nullptr)
      sy_freesym(s);
    s = nullptr;
  }
  sh_init();
}
