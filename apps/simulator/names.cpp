// Name indexes of the loaded circuit, and decimal operands.
#include "names.h"

#include <cstdint>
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
  // An optional sign and decimal digits, as strtoll reads them in base 10;
  // by hand, since the pattern reader takes two of them an event.
  if (!word[0])
    return false;
  // Plain digits, as nearly every pattern time is, in one pass.
  {
    uint64_t v = 0;
    int i = 0;
    for (unsigned d; i < 18 && (d = static_cast<unsigned char>(word[i]) - unsigned{'0'}) <= 9; i++)
      v = v * 10 + d;
    if (i > 0 && word[i] == '\0') {
      const int64_t n = static_cast<int64_t>(v);
      if (n < lo || n > hi)
        return false;
      *out = n;
      return true;
    }
  }
  const char* p = word;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    p++;
  bool minus = *p == '-';
  if (*p == '-' || *p == '+')
    p++;
  if (!*p)
    return false;
  uint64_t v = 0;
  for (; *p; p++) {
    if (*p < '0' || *p > '9' || v > 922337203685477580u)
      return false;
    v = v * 10 + static_cast<uint64_t>(*p - '0');
    if (v > (uint64_t{1} << 63))
      return false;  // beyond any range asked for
  }
  int64_t n = minus ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  if ((!minus && v > static_cast<uint64_t>(INT64_MAX)) || n < lo || n > hi)
    return false;
  *out = n;
  return true;
}
