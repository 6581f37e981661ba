// Name indexes of the loaded circuit, and decimal operands.
#include "names.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "sim.h"

namespace {

template <class T>
using name_index = std::unordered_map<std::string_view, T*>;

// The keys are views of the circuit's own names, so the indexes are valid only as long as that
// circuit and its names.
struct indexes {
  bool built = false;
  name_index<cr_element> eles;
  name_index<cr_signal> sigs;
  std::unordered_map<cr_element*, name_index<cr_terminal>> ters;
};

indexes idx;

// Runs at the first element or signal lookup, so sim.circuit must be set by then; later calls
// return at once.
void build()
{
  if (idx.built)
    return;
  idx.built = true;
  for (cr_element* e = sim.circuit->eles; e; e = e->next)
    idx.eles.emplace(e->name, e);  // an earlier one of the name stays
  for (cr_signal* s = sim.circuit->sigs; s; s = s->next)
    idx.sigs.emplace(s->name, s);
}

}  // namespace

void names_reset(void) { idx = indexes(); }

cr_element* findele(const char* name)
{
  build();
  auto it = idx.eles.find(name);
  return it == idx.eles.end() ? nullptr : it->second;
}

cr_signal* findsig(const char* name)
{
  build();
  auto it = idx.sigs.find(name);
  return it == idx.sigs.end() ? nullptr : it->second;
}

cr_terminal* findter(cr_element* e, const char* name)
{
  // fresh is true only at the first lookup in this element, so its terminals are indexed once and
  // only when needed.
  auto [it, fresh] = idx.ters.try_emplace(e);
  if (fresh)
    for (cr_terminal* t = e->ters; t; t = t->next)
      it->second.emplace(t->name, t);
  auto f = it->second.find(name);
  return f == it->second.end() ? nullptr : f->second;
}

bool decimal(const char* word, int64_t lo, int64_t hi, int64_t* out)
{
  // strtoll would turn an empty word into 0 with end at the terminating null, which the test below
  // would accept.
  if (!word[0])
    return false;
  char* end;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // refuse a good number.
  errno = 0;
  long long v = std::strtoll(word, &end, 10);
  if (*end || errno || v < lo || v > hi)
    return false;
  *out = v;
  return true;
}
