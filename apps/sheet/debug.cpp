// Diagnostic dumps of the grid on the standard output.
#include <cstdio>
#include <cstdlib>

#include "sheet.h"

namespace {

// One line per record of each non-empty cell, further records indented.
template <class T, class Print>
void dump_cells(const char* title, T* par::*head, Print print)
{
  std::printf("%s :\n", title);
  for (int i = 0; i < SH_COLS; i++) {
    for (int j = 0; j < SH_ROWS; j++) {
      // The member pointer picks which of the cell's lists to walk, so one loop serves elements,
      // terminals, wires and junctions alike.
      T* r = sh.grid[i][j].*head;
      if (r == nullptr)
        continue;
      // The prefix is 12 characters wide while both indexes fit two digits, the same as the
      // padding below, so further records line up under the first.
      std::printf("par[%2d][%2d]=", i, j);
      for (; r != nullptr; r = r->next) {
        print(r);
        // The print callback ends its record with a newline, so padding goes out only when another
        // record follows.
        if (r->next != nullptr)
          std::printf("%12s", "");
      }
    }
  }
}

}  // namespace

void dbgparele()
{
  dump_cells("dbgparele", &par::eles, [](const ele* e) {
    std::printf("(%4d %4d %-8s %-8s %1d %c ", e->x, e->y, e->instance.c_str(), e->symnam.c_str(),
                e->orient, e->pol);
    lt_print(stdout, e->attrs.get());
    std::printf(")\n");
  });
}

void dbgparter()
{
  dump_cells("dbgparter", &par::ters, [](const ter* t) {
    std::printf("(%4d %4d %s %c ", t->x, t->y, t->name.c_str(), t->pol);
    lt_print(stdout, t->attrs.get());
    std::printf(")\n");
  });
}

void dbgparlin()
{
  dump_cells("dbgparlin", &par::lins, [](const lin* w) {
    std::printf("(%4d %4d %4d %4d ", w->x1, w->y1, w->x2, w->y2);
    // The letter c stands for any end without a terminal, so an end bound to nothing prints as c
    // too.
    std::printf(w->ter1 != nullptr ? "t " : "c ");
    std::printf(w->ter2 != nullptr ? "t " : "c ");
    std::printf("%s ", w->name.c_str());
    lt_print(stdout, w->attrs.get());
    std::printf(")\n");
  });
}

void dbgparcon()
{
  dump_cells("dbgparcon", &par::cons,
             [](const con* c) { std::printf("(%4d %4d %d)\n", c->x, c->y, c->count); });
}

void dbgeleter(const ele* e)
{
  std::printf("%-8s=", e->instance.c_str());
  // nxtele links the terminals of one element, while next links those of one grid cell.
  for (const ter* t = e->ters; t != nullptr; t = t->nxtele) {
    std::printf("(%4d %4d %-4s %c ", t->x, t->y, t->name.c_str(), t->pol);
    lt_print(stdout, t->attrs.get());
    std::printf(")\n");
    if (t->nxtele != nullptr)
      std::printf("%9s", "");
  }
}

void dbgconlin(const con* c)
{
  std::printf("(%d %d)=", c->x, c->y);
  sh_conwires(c, [](const lin* w) { std::printf("(%d %d %d %d) ", w->x1, w->y1, w->x2, w->y2); });
  std::printf("\n");
}

void dbgchklin(const char* label, const lin* w)
{
  // An unbound end has no junction position: it never matches.
  int cx1 = w->con1 != nullptr ? w->con1->x : 0, cy1 = w->con1 != nullptr ? w->con1->y : 0;
  int cx2 = w->con2 != nullptr ? w->con2->x : 0, cy2 = w->con2 != nullptr ? w->con2->y : 0;
  std::printf("%s lin=(%d,%d)-(%d,%d) con=(%d,%d)-(%d,%d)\n", label, w->x1, w->y1, w->x2, w->y2,
              cx1, cy1, cx2, cy2);
  // Tested apart from the positions, because the 0 used for a null junction would otherwise match
  // a wire end at (0,0).
  bool bound = w->con1 != nullptr && w->con2 != nullptr;
  bool straight = w->x1 == cx1 && w->y1 == cy1 && w->x2 == cx2 && w->y2 == cy2;
  // Either order of the junctions passes: a wire (10,10)-(60,10) with con1 at (60,10) and con2 at
  // (10,10) counts as crossed.
  bool crossed = w->x1 == cx2 && w->y1 == cy2 && w->x2 == cx1 && w->y2 == cy1;
  // A mismatch ends the whole program, with the line printed above showing the wire that failed.
  if (!bound || !(straight || crossed))
    std::exit(0);
}
