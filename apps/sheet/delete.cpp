// The delete command: a candidate shown by one click, deleted by the next.
#include "buttons.h"
#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "render.h"
#include "shell.h"
#include "tracker.h"

namespace {

struct candidate {
  ele* e = nullptr;
  lin* w = nullptr;
  bool any() const { return e != nullptr || w != nullptr; }
};

// The nearer of the nearest element and wire at a click, shown in colour 2.
candidate pick(int16_t x, int16_t y)
{
  candidate c;
  nrselin(drwx(x), drwy(y), c.e, c.w);
  if (c.e != nullptr)
    drwele(c.e, ' ', 2);
  else if (c.w != nullptr)
    drwlin(c.w, 2);
  return c;
}

void erase(candidate& c)
{
  if (c.e != nullptr) {
    ersele(c.e);
    delele(c.e);
  } else {
    const ter* ends[2] = {c.w->ter1, c.w->ter2};
    erslin(c.w);
    drwnbr(c.w, 7);  // the marks of the wires that shared its junctions
    dellin(c.w);
    // Its terminals are unwired now: their marks, left in the candidate's
    // colour, become those of unwired terminals.
    for (const ter* t : ends)
      if (t != nullptr)
        drwter(t, 5);
  }
  c = candidate();
}

}  // namespace

void cmddel(int16_t* x, int16_t* y, int16_t* flags)
{
  btners(2);
  g_area(1, 1, 535, 379);
  candidate c;
  for (;;) {
    trkcur(x, y, flags);
    if (sh_viewclk(*x, *y, flags))
      continue;
    if (!c.any()) {
      if (flags[1] != 0)
        continue;
      if (inarea(*x, *y) == 0)
        break;
      c = pick(*x, *y);
      continue;
    }
    if (inarea(*x, *y) == 0) {
      erase(c);
      break;
    }
    if (flags[1] != 0) {
      if (c.e != nullptr) {
        drwele(c.e, ' ', 7);
      } else {
        drwlin(c.w, 7);
        drwnbr(c.w, 7);
      }
      c = candidate();
      continue;
    }
    erase(c);
    c = pick(*x, *y);
  }
  btners(5);
  g_area(1, 1, 535, 379);
}
