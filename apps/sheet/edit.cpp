// Making elements and wires with their terminals and junctions, and deleting
// them so that every wire end stays bound to a live record.
#include <cstdio>

#include "sheet.h"

namespace {

// Binds an end of a new wire to what lies at exactly its point.
void bind_end(lin* w, int end)
{
  int16_t x = end == 1 ? w->x1 : w->x2;
  int16_t y = end == 1 ? w->y1 : w->y2;
  ter* t = fndter(x, y);
  con* c = fndcon(x, y);
  if (t != nullptr && c != nullptr)
    return;
  if (t != nullptr && (t->wire == nullptr || t->wire == w)) {
    (end == 1 ? w->ter1 : w->ter2) = t;
    t->wire = w;
    return;
  }
  // A terminal that holds another wire keeps it; this end meets it at a junction.
  bindcon(w, end, c != nullptr ? c : newcon(x, y));
}

// A terminal's wire ends go to a junction made at its point.
void release_terminal(ter* t)
{
  lin* w = t->wire;
  if (w == nullptr)
    return;
  // A junction may stand at the point already (a second wire that met the
  // terminal there): the freed end joins it rather than a second one.
  con* c = fndcon(t->x, t->y);
  if (c == nullptr)
    c = newcon(t->x, t->y);
  if (w->ter1 == t) {
    w->ter1 = nullptr;
    bindcon(w, 1, c);
  }
  if (w->ter2 == t) {
    w->ter2 = nullptr;
    bindcon(w, 2, c);
  }
  t->wire = nullptr;
}

// Releases one end of a wire that is being deleted.
void release_end(lin* w, int end)
{
  ter*& t = end == 1 ? w->ter1 : w->ter2;
  con*& c = end == 1 ? w->con1 : w->con2;
  if (t != nullptr && c != nullptr)
    std::printf("dellin : ter%d!=NULL && con%d!=NULL\n", end, end);
  if (t != nullptr) {
    if (t->wire == w)
      t->wire = nullptr;
    t = nullptr;
  }
  if (c != nullptr) {
    con* j = c;
    c = nullptr;
    j->count = static_cast<int16_t>(j->count - 1);
    if (end == 1)
      unlcn1(j, w);
    else
      unlcn2(j, w);
    if (j->count <= 0 && j->ends1 == nullptr && j->ends2 == nullptr) {
      remcon(j);
      delete j;
    }
  }
}

}  // namespace

con* newcon(int16_t x, int16_t y)
{
  con* c = makcon(x, y);
  addcon(c);
  return c;
}

void bindcon(lin* w, int end, con* c)
{
  if (end == 1) {
    w->con1 = c;
    lnkcn1(c, w);
  } else {
    w->con2 = c;
    lnkcn2(c, w);
  }
  c->count = static_cast<int16_t>(c->count + 1);
}

ele* newele(int16_t x, int16_t y, sy_symbol* sym, int16_t orient, char pol)
{
  ele* e = makele(x, y, "?", sym->name, orient, pol, lt_nil);
  for (sy_pin* p = sym->pins; p != nullptr; p = p->next) {
    int32_t tx, ty;
    sh_turn(orient, p->x, p->y, tx, ty);
    char tp = (sym->polarity == 'p') == (p->kind == 'p') &&
                      (sym->polarity == 'p' || sym->polarity == 'n') &&
                      (p->kind == 'p' || p->kind == 'n')
                  ? 'p'
                  : 'n';
    ter* t = makter(static_cast<int16_t>(x + tx), static_cast<int16_t>(y + ty), p->name, tp, lt_nil);
    addter(t);
    lnkter(e, t);
  }
  addele(e);
  return e;
}

lin* newlin(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
  lin* w = maklin(x1, y1, x2, y2, "?", lt_nil);
  addlin(w);
  bind_end(w, 1);
  bind_end(w, 2);
  return w;
}

void delele(ele* e)
{
  for (ter* t = e->ters; t != nullptr;) {
    ter* next = t->nxtele;
    release_terminal(t);
    remter(t);
    unlter(e, t);
    delete t;
    t = next;
  }
  remele(e);
  delete e;
}

void dellin(lin* w)
{
  remlin(w);
  release_end(w, 1);
  release_end(w, 2);
  delete w;
}
