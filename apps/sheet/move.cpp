// The move command: a record and everything bound to it taken out of the
// grid, dragged, and filed again where it was dropped.
#include <algorithm>

#include "buttons.h"
#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "render.h"
#include "shell.h"
#include "tracker.h"

namespace {

void add_once(std::vector<lin*>& wires, lin* w, const lin* except)
{
  if (w != except && std::find(wires.begin(), wires.end(), w) == wires.end())
    wires.push_back(w);
}

void junction_wires(std::vector<lin*>& wires, const con* j, const lin* except)
{
  sh_conwires(j, [&](lin* w) { add_once(wires, w, except); });
}

// Erases the moving set from the screen, then takes it out of the grid.
void take_out(const moving_set& m)
{
  if (m.e != nullptr) {
    ersele(m.e);
    for (const ter* t = m.e->ters; t != nullptr; t = t->nxtele)
      erster(t);
    for (const lin* w : m.wires)
      erslin(w);
  } else {
    if (m.wire != nullptr)
      erslin(m.wire);
    for (const con* j : m.cons)
      if (j != nullptr)
        erscon(j);
    for (const lin* w : m.wires)
      drwlin(w, 0);
  }
  movout(m);
}

// Files the moving set again where it lies now and draws it.
void drop(const moving_set& m)
{
  movin(m);
  if (m.e != nullptr) {
    drwele(m.e, '*', 7);
  } else {
    if (m.wire != nullptr)
      drwlin(m.wire, 7);
    for (const con* j : m.cons)
      if (j != nullptr)
        drwcon(j, 7);
  }
  for (const lin* w : m.wires)
    drwlin(w, 7);
}

}  // namespace

moving_set movset(ele* e, con* j, lin* w)
{
  moving_set m;
  if (e != nullptr) {
    m.e = e;
    for (ter* t = e->ters; t != nullptr; t = t->nxtele)
      if (t->wire != nullptr)
        add_once(m.wires, t->wire, nullptr);
  } else if (j != nullptr) {
    m.cons[0] = j;
    junction_wires(m.wires, j, nullptr);
  } else if (w != nullptr) {
    m.wire = w;
    m.cons[0] = w->con1;
    m.cons[1] = w->con2 != w->con1 ? w->con2 : nullptr;
    for (con* c : m.cons)
      if (c != nullptr)
        junction_wires(m.wires, c, w);
  }
  return m;
}

void movout(const moving_set& m)
{
  if (m.e != nullptr) {
    remele(m.e);
    for (ter* t = m.e->ters; t != nullptr; t = t->nxtele)
      remter(t);
  }
  if (m.wire != nullptr)
    remlin(m.wire);
  for (con* j : m.cons)
    if (j != nullptr)
      remcon(j);
  for (lin* w : m.wires)
    remlin(w);
}

void movin(const moving_set& m)
{
  if (m.e != nullptr) {
    addele(m.e);
    for (ter* t = m.e->ters; t != nullptr; t = t->nxtele)
      addter(t);
  }
  if (m.wire != nullptr)
    addlin(m.wire);
  for (con* j : m.cons)
    if (j != nullptr)
      addcon(j);
  for (lin* w : m.wires)
    addlin(w);
}

void movobj(int16_t* x, int16_t* y, int16_t* flags)
{
  clkcmd(x, y, flags, btnmov, [=](int16_t dx, int16_t dy) {
    ele* e;
    lin* w;
    con* j;
    nrsany(dx, dy, e, w, j);
    if (e == nullptr && j == nullptr && (w == nullptr || w->con1 == nullptr || w->con2 == nullptr))
      return;
    moving_set m = movset(e, j, w);
    take_out(m);
    do {
      if (e != nullptr)
        drgele(x, y, flags, e);
      else if (j != nullptr)
        drgcon(x, y, flags, j);
      else
        drglin(x, y, flags, w);
    } while (sh_viewclk(*x, *y, flags) || flags[1] != 0);
    drop(m);
  });
}
