// Model binding, terminal positions, the delay rule and value strings.
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "sim.h"

namespace {

// What a model reads: the number of terminal positions and of delay records.
struct model {
  const char* name;
  sim_eval fn;
  // The least number of terminals an element needs; setfnc accepts more.
  int16_t pins;
  // The least number of delay records, counted on the element's type and not on the element.
  int16_t delays;
};

// Tried in this order; the first name that matches binds.
const model models[] = {
    {"_not", simnot, 2, 2},
    {"_and2", simand2, 3, 3},
    {"_and3", simand3, 4, 4},
    {"_and4", simand4, 5, 5},
    {"_nand2", simnand2, 3, 3},
    {"_nand3", simnand3, 4, 4},
    {"_nand4", simnand4, 5, 5},
    {"_or2", simor2, 3, 3},
    {"_or3", simor3, 4, 4},
    {"_or4", simor4, 5, 5},
    {"_nor2", simnor2, 3, 3},
    {"_nor3", simnor3, 4, 4},
    {"_nor4", simnor4, 5, 5},
    {"_exor2", simexor2, 3, 3},
    {"_exor3", simexor3, 4, 4},
    {"_exor4", simexor4, 5, 5},
    {"_rsff", simrsff, 4, 2},
    {"_dffr", simdffr, 5, 3},
    {"_dffrs", simdffrs, 6, 3},
    {"_jkffr", simjkffr, 6, 4},
    {"_jkffrs", simjkffrs, 7, 4},
    {"_reg", simreg, 4, 3},
    {"_mux", simmux, 4, 4},
    {"_cnt", simcnt, 5, 3},
    {"_ntri", simntri, 3, 3},
    {"_lin2", simlin2, 3, 0},
    {"_lin3", simlin3, 4, 0},
    {"_lin4", simlin4, 5, 0},
    {"_lin5", simlin5, 6, 0},
    {"_lin6", simlin6, 7, 0},
    {"_lin7", simlin7, 8, 0},
    {"_lin8", simlin8, 9, 0},
    {"_mem", simmem, 5, 2},
    {"_0", simcst, 1, 0},
    {"_1", simcst, 1, 0},
};

const model* find_model(const char* name)
{
  for (const model& m : models)
    if (std::strcmp(m.name, name) == 0)
      return &m;
  return nullptr;
}

[[noreturn]] void sim_nomem()
{
  std::printf("メモリが足りません．(qorrun)\n");
  std::exit(1);
}

// The copy comes from malloc and belongs to the caller, which is why setval can release it with
// free.
char* copy_text(const char* s)
{
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  if (!p)
    sim_nomem();
  return static_cast<char*>(std::memcpy(p, s, n));
}

int count_delays(cr_type* t)
{
  int n = 0;
  for (sim_delay* d = simext(t)->dly; d; d = d->next)
    n++;
  return n;
}

}  // namespace

// Positions count from 1. A k past the last terminal gives null, and the final test does the same
// for k below 1, where the loop would have stayed on the first terminal.
cr_terminal* pin(cr_element* e, int k)
{
  cr_terminal* t = e->ters;
  for (int i = 1; t && i < k; i++)
    t = t->next;
  return k >= 1 ? t : nullptr;
}

// A stored position wins. Zero means none is stored, and the place in the owner's list is counted
// from 1; the count is not saved.
int pinpos(cr_terminal* t)
{
  int pos = simext(t)->pos;
  if (pos)
    return pos;
  pos = 1;
  for (cr_terminal* p = t->owner->ters; p && p != t; p = p->next)
    pos++;
  return pos;
}

sim_delay* dlyat(cr_type* t, int k)
{
  sim_delay* d = simext(t)->dly;
  for (int i = 1; d && i < k; i++)
    d = d->next;
  return k >= 1 ? d : nullptr;
}

// Only the first character counts. For anything but 0 or 1 the larger delay applies: with d0 = 3
// and d1 = 5, "x" takes 5.
int32_t getdly(const sim_delay* d, const char* value)
{
  if (value[0] == '0')
    return d->d0;
  if (value[0] == '1')
    return d->d1;
  return d->d0 > d->d1 ? d->d0 : d->d1;
}

// Keeps the type's records sorted by name, so the positions dlyat counts follow name order and not
// the order of the calls. A record with an equal name goes behind the earlier ones.
void mkdly(cr_type* t, const char* name, int32_t d0, int32_t d1)
{
  sim_delay* d = static_cast<sim_delay*>(std::malloc(sizeof(sim_delay)));
  if (!d)
    sim_nomem();
  d->name = copy_text(name);
  d->d0 = d0;
  d->d1 = d1;
  sim_delay** link = &simext(t)->dly;
  while (*link && std::strcmp((*link)->name, name) <= 0)
    link = &(*link)->next;
  d->next = *link;
  *link = d;
}

// The sum is formed in 64 bits and then cut to 32, so it wraps without signed overflow: 2147483647
// + 1 becomes -2147483648.
int32_t addtime(int32_t t, int32_t d)
{
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t) + d));
}

void setval(cr_terminal* t, const char* value)
{
  sim_terminal* x = simext(t);
  size_t n = std::strlen(value) + 1;
  // A value of the same length is copied in place: the string stays the
  // terminal's own either way.
  if (x->val && std::strlen(x->val) + 1 == n) {
    // memmove allows value to be the terminal's own string.
    std::memmove(x->val, value, n);
    return;
  }
  // The copy is made before the old string is freed, so value may point into that string.
  char* p = copy_text(value);
  std::free(x->val);
  x->val = p;
}

// Frees nothing, so it is for a terminal that has no value yet; later changes go through setval.
void inival(cr_terminal* t, const char* value) { simext(t)->val = copy_text(value); }

void queue(cr_terminal* t, const char* value, int32_t time) { ev_addevt(ev_genevt(value, time, t)); }

void outerr(ev_event* e)
{
  cr_element* owner = e->ter->owner;
  std::printf("素子 %s (%s) の出力端子 %s に信号（値=%s 時間=%" PRId32 "）が入りました．\n", owner->name,
              owner->type->name, e->ter->name, e->value, e->time);
}

// Binds a function to each type first, then checks each element against its model's needs, so the
// models can take their pins and delays as present. A failed check ends the program with status 1.
void setfnc(void)
{
  // Without an own element this is null and matches no type, so an unknown type is reported before
  // the missing element is.
  cr_type* own = sim.self ? sim.self->type : nullptr;
  for (cr_type* t = cr_typlist; t; t = t->next) {
    // The table is asked first: a type whose name is in it gets that model even if it is the
    // circuit's own type.
    const model* m = find_model(t->name);
    if (m) {
      simext(t)->fn = m->fn;
    } else if (t == own) {
      simext(t)->fn = simown;
    } else {
      std::printf("%s は模擬できません．\n", t->name);
      std::printf("%s の階層設計が不完全です．\n", t->name);
      std::exit(1);
    }
  }
  if (!sim.self) {
    std::printf("回路 %s には自身の素子がありません．\n", sim.circuit->name);
    std::exit(1);
  }
  for (cr_element* e = sim.circuit->eles; e; e = e->next) {
    const model* m = find_model(e->type->name);
    if (!m)
      continue;  // the own type, which reads nothing
    int pins = 0;
    for (cr_terminal* t = e->ters; t; t = t->next)
      pins++;
    if (pins < m->pins) {
      std::printf("素子 %s (%s) の端子が足りません．\n", e->name, e->type->name);
      std::exit(1);
    }
    if (count_delays(e->type) < m->delays) {
      std::printf("素子 %s (%s) の遅延データが足りません．\n", e->name, e->type->name);
      std::exit(1);
    }
  }
}
