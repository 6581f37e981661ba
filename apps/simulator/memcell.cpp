// The memory cell list of a _mem element: cells in ascending numeric order of
// their addresses.
//
// A private index per element, keyed by the address's numeric form, finds a
// cell and its place without walking the list; the list stays as it is.
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <unordered_map>

#include "sim.h"

namespace {

// The number a bit string stands for, as its bits most significant first with
// the leading zero bits dropped; shorter is smaller, equal lengths compare
// bytewise.
std::string numkey(const char* bits)
{
  size_t n = std::strlen(bits);
  std::string key;
  bool lead = true;
  for (size_t i = n; i-- > 0;) {
    bool one = bits[i] == '1';
    if (lead && !one)
      continue;
    lead = false;
    key += one ? '1' : '0';
  }
  return key;
}

struct key_less {
  bool operator()(const std::string& a, const std::string& b) const
  {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
};

using cell_index = std::multimap<std::string, sim_cell*, key_less>;

std::unordered_map<cr_element*, cell_index>& indexes()
{
  static std::unordered_map<cr_element*, cell_index> all;
  return all;
}

[[noreturn]] void mem_nomem()
{
  std::printf("メモリが足りません．(memory)\n");
  std::exit(1);
}

char* copy_text(const char* s)
{
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  if (!p)
    mem_nomem();
  return static_cast<char*>(std::memcpy(p, s, n));
}

// The index of an element. Cells are only ever added through insmem; a list
// emptied or filled by other means is noticed by its head.
cell_index& index_of(cr_element* e)
{
  cell_index& idx = indexes()[e];
  sim_cell* head = simext(e)->mem;
  if (!head) {
    idx.clear();
  } else if (idx.empty()) {
    for (sim_cell* c = head; c; c = c->next)
      idx.emplace(numkey(c->addr), c);
  }
  return idx;
}

sim_cell* find_cell(cr_element* e, const char* addr)
{
  cell_index& idx = index_of(e);
  std::string key = numkey(addr);
  auto it = idx.lower_bound(key);  // the first of equal addresses, as the list has it
  return it == idx.end() || key_less()(key, it->first) ? nullptr : it->second;
}

}  // namespace

int bincmp(const char* a, const char* b)
{
  std::string ka = numkey(a), kb = numkey(b);
  if (ka.size() != kb.size())
    return ka.size() > kb.size() ? 1 : -1;
  int c = ka.compare(kb);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

char* fndmem(cr_element* e, const char* addr)
{
  try {
    sim_cell* c = find_cell(e, addr);
    return c ? c->value : nullptr;
  } catch (const std::bad_alloc&) {
    mem_nomem();
  }
}

void insmem(cr_element* e, const char* addr, const char* value)
{
  try {
    cell_index& idx = index_of(e);
    sim_cell* c = static_cast<sim_cell*>(std::malloc(sizeof(sim_cell)));
    if (!c)
      mem_nomem();
    c->addr = copy_text(addr);
    c->value = copy_text(value);
    std::string key = numkey(addr);
    // Behind the last cell whose address is not greater.
    auto after = idx.upper_bound(key);
    sim_cell** link = &simext(e)->mem;
    if (after != idx.begin())
      link = &std::prev(after)->second->next;
    c->next = *link;
    *link = c;
    idx.emplace_hint(after, std::move(key), c);
  } catch (const std::bad_alloc&) {
    mem_nomem();
  }
}

void wrtmem(cr_element* e, const char* addr, const char* value)
{
  sim_cell* c;
  try {
    c = find_cell(e, addr);
  } catch (const std::bad_alloc&) {
    mem_nomem();
  }
  if (!c) {
    insmem(e, addr, value);
    return;
  }
  char* p = copy_text(value);
  std::free(c->value);
  c->value = p;
}

void dmpmem(cr_element* e)
{
  for (sim_cell* c = simext(e)->mem; c; c = c->next) {
    std::string a(c->addr), v(c->value);
    std::printf("%8s %8s\n", std::string(a.rbegin(), a.rend()).c_str(), std::string(v.rbegin(), v.rend()).c_str());
  }
}
