// Splitting bus nets into single lines.
#include <cstring>
#include <unordered_set>

#include "flatten.h"

namespace {

// Only bus-bit terminals "y" of bus-line elements of one type.
bool isbus(const fl_signal* s)
{
  if (!s->ters)
    return false;
  cr_type* type = s->ters->owner->type;
  if (std::strncmp(type->name, "_lin", 4) != 0)
    return false;
  for (const fl_terminal* t = s->ters; t; t = t->signext)
    if (t->name != "y" || t->owner->type != type)
      return false;
  return true;
}

}  // namespace

std::string newnam(qf_run& run, const char* prefix)
{
  // The number lives in the run, so names go on counting across splits: a first bus with three
  // lines gets *bs0 to *bs2 and the next one starts at *bs3.
  return prefix + std::to_string(run.bsnumber++);
}

fl_signal* fndbus(qf_sigqueue& queue)
{
  while (!queue.empty()) {
    fl_signal* s = queue.top().second;
    queue.pop();
    // An entry can be out of date, since a queued signal may have been merged away or changed
    // since, so the test is made as it is taken off.
    if (!s->dead && isbus(s))
      return s;
  }
  return nullptr;
}

int32_t expbus(qf_run& run)
{
  fl_netlist& top = run.top;
  qf_sigqueue queue;
  for (fl_signal& s : top.sigs)
    if (!s.dead)
      queue.push({s.seq, &s});
  int32_t count = 0;
  while (fl_signal* bus = fndbus(queue)) {
    // Counting from 1 keeps the split number apart from the 0 that lineof holds in signals that
    // are no line.
    uint32_t split = static_cast<uint32_t>(++count);
    std::vector<fl_signal*> lines;
    for (fl_terminal* u : bus->ters->owner->ters)
      if (u->name != "y") {
        fl_signal* line = fl_newsig(top, newnam(run, "*bs"));
        line->lineof = split;
        lines.push_back(line);
      }

    // Line k takes the k-th other terminal of every element on the bus.
    for (fl_terminal* t = bus->ters; t; t = t->signext) {
      size_t k = 0;
      for (fl_terminal* u : t->owner->ters) {
        if (u == t)
          continue;
        fl_signal* net = u->sig;
        if (k < lines.size() && net && net != bus && net != lines[k]) {
          fl_signal* line = lines[k];
          // The line ends up with the name of the last net it takes: n1 and then n2 on one line
          // leave a single net called n2. The index signame is not updated, as its lookups belong
          // to the expansion, which is over by now.
          line->name = net->name;
          fl_mergesig(top, line, net);
          // Crossed bits: the absorbed line lives on in the one that took it.
          if (net->lineof == split)
            for (fl_signal*& l : lines)
              if (l == net)
                l = line;
        }
        // Unconnected terminals are counted too; otherwise the ones behind them would land on the
        // wrong line.
        ++k;
      }
    }

    std::vector<fl_element*> onbus;
    std::unordered_set<fl_element*> seen;
    for (fl_terminal* t = bus->ters; t; t = t->signext)
      if (seen.insert(t->owner).second)
        onbus.push_back(t->owner);
    // Noted before fl_delele, which clears the sig of every terminal of the element.
    std::vector<fl_signal*> changed;
    for (fl_element* e : onbus) {
      for (fl_terminal* u : e->ters)
        if (u->sig && u->sig != bus)
          changed.push_back(u->sig);
      fl_delele(top, e);
    }
    fl_delsig(top, bus);
    for (fl_signal* s : changed)
      if (!s->dead)
        queue.push({s->seq, s});
  }
  return count;
}
