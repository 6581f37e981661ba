// Records of the top circuit and their list operations.
#include "netlist.h"

#include <algorithm>
#include <cstring>

fl_element* fl_newele(fl_netlist& n, const std::string& name, cr_type* type)
{
  // A deque does not move its elements when it grows at the end, so the returned pointer stays
  // good. Numbers start at 1. The caller enters the element in bytype, because the own element
  // must stay out of it.
  fl_element& e = n.eles.emplace_back();
  e.name = name;
  e.type = type;
  e.seq = static_cast<uint32_t>(n.eles.size());
  ++n.live_eles;
  return &e;
}

fl_signal* fl_newsig(fl_netlist& n, const std::string& name)
{
  fl_signal& s = n.sigs.emplace_back();
  s.name = name;
  s.seq = static_cast<uint32_t>(n.sigs.size());
  ++n.live_sigs;
  // Names need not be unique; the newest signal of a name is at the back, where fl_findsig looks
  // first.
  n.signame[name].push_back(&s);
  return &s;
}

fl_terminal* fl_addter(fl_element* e, fl_netlist& n, const std::string& name)
{
  fl_terminal& t = n.ters.emplace_back();
  t.name = name;
  t.owner = e;
  e->ters.push_back(&t);
  ++n.live_ters;
  return &t;
}

fl_terminal* fl_newter(fl_element* e, fl_netlist& n, const std::string& name)
{
  fl_terminal& t = n.ters.emplace_back();
  t.name = name;
  t.owner = e;
  // The upper bound lies behind equal names: a new b in a, b, b, c is inserted at index 3, just
  // before c.
  auto at = std::upper_bound(e->ters.begin(), e->ters.end(), name,
      [](const std::string& a, const fl_terminal* b) { return a < b->name; });
  e->ters.insert(at, &t);
  ++n.live_ters;
  return &t;
}

void fl_connect(fl_signal* s, fl_terminal* t)
{
  // Unlinking first lets a connected terminal be moved directly, without leaving it on the old
  // signal's list.
  if (t->sig)
    fl_disconnect(t);
  t->sig = s;
  t->sigprev = nullptr;
  t->signext = s->ters;
  if (s->ters)
    s->ters->sigprev = t;
  s->ters = t;
}

void fl_disconnect(fl_terminal* t)
{
  fl_signal* s = t->sig;
  if (!s)
    return;
  // Without a predecessor the terminal is the head of the list, so the signal itself must be moved
  // on to the next one.
  if (t->sigprev)
    t->sigprev->signext = t->signext;
  else
    s->ters = t->signext;
  if (t->signext)
    t->signext->sigprev = t->sigprev;
  t->sig = nullptr;
  t->sigprev = t->signext = nullptr;
}

void fl_mergesig(fl_netlist& n, fl_signal* s1, fl_signal* s2)
{
  for (fl_terminal* t = s2->ters; t;) {
    // Saved first because fl_connect overwrites signext. With p, q on s1 and x, y on s2, the
    // result is y, x, p, q.
    fl_terminal* next = t->signext;
    fl_connect(s1, t);
    t = next;
  }
  fl_delsig(n, s2);
  s2->into = s1;
}

void fl_delsig(fl_netlist& n, fl_signal* s)
{
  // The terminals stay with their elements, unconnected. Since none points to a dead signal
  // afterwards, fl_store finds each connected signal in its map.
  for (fl_terminal* t = s->ters; t;) {
    fl_terminal* next = t->signext;
    t->sig = nullptr;
    t->sigprev = t->signext = nullptr;
    t = next;
  }
  s->ters = nullptr;
  s->dead = true;
  --n.live_sigs;
}

void fl_delele(fl_netlist& n, fl_element* e)
{
  // The terminals leave their signals but remain in e->ters. A signal that loses its last terminal
  // this way stays live.
  for (fl_terminal* t : e->ters)
    fl_disconnect(t);
  n.live_ters -= static_cast<int32_t>(e->ters.size());
  e->dead = true;
  --n.live_eles;
}

fl_signal* fl_findsig(fl_netlist& n, const std::string& name)
{
  auto it = n.signame.find(name);
  if (it == n.signame.end())
    return nullptr;
  std::vector<fl_signal*>& v = it->second;
  while (!v.empty()) {
    fl_signal* s = v.back();
    if (!s->dead)
      return s;
    // A global name follows the chain of merges, so /a merged into /b and then into /c gives /c.
    // The dead record is kept in that case, as the next lookup needs it again. Other dead records
    // are dropped for good, so each is passed over once.
    if (name[0] == '/') {
      fl_signal* to = s;
      while (to->dead && to->into)
        to = to->into;
      if (!to->dead)
        return to;
    }
    v.pop_back();
  }
  return nullptr;
}

void fl_load(fl_netlist& n, cr_circuit* c)
{
  n.name = c->name;
  cr_element* self = cr_findself(c);

  // The library lists newest first; creating oldest first keeps that order.
  std::vector<cr_signal*> sigs;
  for (cr_signal* s = c->sigs; s; s = s->next)
    sigs.push_back(s);
  std::unordered_map<cr_signal*, fl_signal*> sigmap;
  for (auto it = sigs.rbegin(); it != sigs.rend(); ++it)
    sigmap[*it] = fl_newsig(n, (*it)->name);

  std::vector<cr_element*> eles;
  for (cr_element* e = c->eles; e; e = e->next)
    eles.push_back(e);
  std::unordered_map<cr_terminal*, fl_terminal*> termap;
  for (auto it = eles.rbegin(); it != eles.rend(); ++it) {
    fl_element* e = fl_newele(n, (*it)->name, (*it)->type);
    if (*it == self)
      n.self = e;
    else
      n.bytype[e->type].push_back(e);
    // Appending is enough here because the library's terminals already come in name order.
    for (cr_terminal* t = (*it)->ters; t; t = t->next)
      termap[t] = fl_addter(e, n, t->name);
  }

  // Rebuild each signal's terminal list in its own order, last one first.
  for (cr_signal* s : sigs) {
    std::vector<cr_terminal*> on;
    for (cr_terminal* t = s->ters; t; t = t->signext)
      on.push_back(t);
    // fl_connect puts each terminal at the head, so x, y, z has to be connected as z, y, x to come
    // out the same.
    for (auto it = on.rbegin(); it != on.rend(); ++it)
      fl_connect(sigmap[s], termap[*it]);
  }
}

cr_circuit* fl_store(fl_netlist& n)
{
  cr_circuit* c = cr_newcir(n.name.c_str());
  std::unordered_map<fl_signal*, cr_signal*> sigmap;
  // All signals are made before the elements, whose terminals look them up in sigmap. Going from
  // oldest to newest gives the library's newest-first list the same order.
  for (fl_signal& s : n.sigs)
    if (!s.dead)
      sigmap[&s] = cr_newsig(c, s.name.c_str());
  for (fl_element& e : n.eles) {
    if (e.dead)
      continue;
    cr_element* ce = cr_newele(c, e.name.c_str(), e.type->name);
    for (fl_terminal* t : e.ters) {
      cr_terminal* ct = cr_newter(ce, t->name.c_str());
      if (t->sig)
        cr_connect(sigmap[t->sig], ct);
    }
  }
  return c;
}
