// Replacing instances by copies of their sub-circuits.
//
// The walk looks at the elements in list order and starts again at the head
// after every sub-circuit; since copies are pushed at the head and an element
// without a file never gains one, the elements still to be looked at form a
// stack whose top is the list head, and nested levels expand depth first.
#include <cstring>

#include "flatten.h"
#include "text.h"

namespace {

// The sub-circuit for an element type. A file is read again at every round of
// expansion that needs it, so the reader's reports on it come once a round; a
// round copies the file at least once, so the reading stays within the
// result's size. Only the types without a file are remembered.
const qf_subcir* subcircuit(qf_run& run, cr_type* type)
{
  auto known = run.files.find(type);
  if (known != run.files.end() && !known->second)
    return nullptr;
  const qf_subcir* found = nullptr;
  if (!qf_leavesdir(type->name)) {
    std::string path = run.dir + type->name + ".cir";
    if (FILE* fp = tx_open(path.c_str(), "r")) {
      // The output may not be read; the fatal path leaves it as it was, or
      // removes it when this run made it.
      if (tx_samefile(path.c_str(), run.outname.c_str())) {
        tx_close(fp);
        qf_fail("%s の書き方が誤っています。\n", run.outname.c_str());
      }
      cr_circuit* c = qf_read(fp, path.c_str());
      tx_close(fp);
      if (!c)
        qf_fail("回路ファイル %s に回路がありません．\n", path.c_str());
      if (std::strcmp(c->name, type->name) != 0)
        qf_fail("回路ファイル %s の回路名が %s ではありません．\n", path.c_str(), type->name);
      cr_element* self = cr_findself(c);
      if (!self)
        qf_fail("回路ファイル %s に素子 %s がありません．\n", path.c_str(), c->name);
      found = &run.subs.emplace_back(qf_subcir{c, self, path});
    }
  }
  run.files[type] = found;
  return found;
}

// One element of a sub-circuit copied into the top under the prefix.
fl_element* cpyele(qf_run& run, cr_element* e, const std::string& prefix, const fl_origin* origin)
{
  fl_netlist& top = run.top;
  fl_element* copy = fl_newele(top, qf_join(prefix, e->name), e->type);
  copy->origin = origin;
  top.bytype[copy->type].push_back(copy);
  run.pending.push_back(copy);
  for (cr_terminal* t = e->ters; t; t = t->next) {
    fl_terminal* nt = fl_addter(copy, top, t->name);
    if (!t->sig)
      continue;
    std::string name = t->sig->name[0] == '/' ? std::string(t->sig->name) : qf_join(prefix, t->sig->name);
    fl_signal* s = fl_findsig(top, name);
    fl_connect(s ? s : fl_newsig(top, name), nt);
  }
  return copy;
}

// All elements of the sub-circuit copied; the result is the copy of its own element.
fl_element* cpycir(qf_run& run, const qf_subcir& s, const std::string& prefix, const fl_origin* origin)
{
  fl_element* self = nullptr;
  for (cr_element* e = s.cir->eles; e; e = e->next) {
    fl_element* copy = cpyele(run, e, prefix, origin);
    if (e == s.self)
      self = copy;
  }
  return self;
}

// Joins the inner net of a sub-circuit terminal to the outer net of the
// instance terminal. A global net keeps its record, so that every later copy
// that names it still finds the one net.
void joinnet(fl_netlist& top, fl_signal* outer, fl_signal* inner)
{
  bool inglobal = inner->name[0] == '/';
  bool outglobal = outer->name[0] == '/';
  if (inglobal && !outglobal)
    fl_mergesig(top, inner, outer);
  else
    fl_mergesig(top, outer, inner);
}

}  // namespace

std::string qf_join(const std::string& prefix, const char* name)
{
  std::string joined = prefix + "-" + name;
  // The list reader takes names of at most 100 characters.
  if (joined.size() > 100)
    qf_fail("名前 %s が100文字を超えます．\n", joined.c_str());
  return joined;
}

int32_t expele(qf_run& run, const qf_subcir& s, cr_type* type)
{
  fl_netlist& top = run.top;
  const char* sname = s.cir->name;
  std::vector<fl_element*>& instances = top.bytype[type];
  int32_t count = 0;
  for (;;) {
    while (!instances.empty() && instances.back()->dead)
      instances.pop_back();
    if (instances.empty())
      return count;
    fl_element* p = instances.back();
    for (const fl_origin* o = p->origin; o; o = o->up)
      if (o->type == type)
        qf_fail("回路 %s が自分自身を含んでいます．(%s)\n", sname, s.path.c_str());
    const fl_origin* origin = &top.origins.emplace_back(fl_origin{type, p->origin});
    std::string prefix = p->name;
    fl_element* r = cpycir(run, s, prefix, origin);

    size_t i = 0;
    for (;; ++i) {
      bool rend = i >= r->ters.size();
      bool pend = i >= p->ters.size();
      if (rend && pend)
        break;
      if (rend)
        qf_fail("シンボル %s の端子数が回路 %s の入出力端子数より多い．\n", sname, sname);
      if (pend)
        qf_fail("回路 %s の入出力端子数がシンボル %s の端子数より多い．\n", sname, sname);
      fl_terminal* rt = r->ters[i];
      fl_terminal* pt = p->ters[i];
      if (rt->name != pt->name)
        qf_fail("回路 %s の入出力端子に %s がないか，またはシンボル %s の端子に %s がない．\n", sname,
            pt->name.c_str(), sname, rt->name.c_str());
      if (!pt->sig)
        qf_fail("素子 %s(%s) の端子 %s に信号が接続されていない．\n", p->name.c_str(), sname,
            pt->name.c_str());
      fl_signal* inner = rt->sig;
      fl_signal* outer = pt->sig;
      fl_disconnect(rt);
      fl_disconnect(pt);
      if (inner && inner != outer)
        joinnet(top, outer, inner);
    }
    fl_delele(top, r);
    fl_delele(top, p);
    ++count;
  }
}

int32_t qf_expand(qf_run& run)
{
  fl_netlist& top = run.top;
  for (fl_element& e : top.eles)
    if (&e != top.self)
      run.pending.push_back(&e);
  int32_t count = 0;
  while (!run.pending.empty()) {
    fl_element* e = run.pending.back();
    run.pending.pop_back();
    if (e->dead)
      continue;
    if (const qf_subcir* s = subcircuit(run, e->type))
      count += expele(run, *s, e->type);
  }
  return count;
}
