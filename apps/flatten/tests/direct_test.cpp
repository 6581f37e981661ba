// qorflat against the expansion done step by step on the circuit library's own
// records, the way the library's operations define it: random hierarchies with
// shared and global nets, unconnected terminals and bus nets (crossed bits
// included) must give the same flat file, byte for byte, and the same counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "circuit.h"
#include "lists.h"
#include "testkit.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

bool global(const char* name) { return name[0] == '/'; }

// --- the expansion on library records ---------------------------------------

struct direct {
  // Must end in '/', because file names are appended to it directly.
  std::string dir;
  std::map<std::string, std::string> alias;  // global name merged into another
  // Starts at 0 like the counter in qf_run, as the "*bs" names can reach the file and must agree.
  int bsnumber = 0;

  cr_signal* findsig(cr_circuit* top, std::string name)
  {
    cr_signal* s = cr_findsig(top, name.c_str());
    // Follows recorded merges until a name is found in the circuit: with /g0 merged into /g1 and
    // that into /g2, a lookup of /g0 ends at /g2. A name with neither a signal nor an alias gives
    // null, and the caller creates it.
    while (!s && alias.count(name)) {
      name = alias[name];
      s = cr_findsig(top, name.c_str());
    }
    return s;
  }

  cr_element* cpycir(cr_circuit* s, cr_circuit* top, const std::string& prefix)
  {
    cr_element* self = cr_findself(s);
    cr_element* result = nullptr;
    for (cr_element* e = s->eles; e; e = e->next) {
      cr_element* copy = cr_newele(top, (prefix + "-" + e->name).c_str(), e->type->name);
      for (cr_terminal* t = e->ters; t; t = t->next) {
        cr_terminal* nt = cr_newter(copy, t->name);
        if (!t->sig)
          continue;
        // Local names get the prefix and global ones do not: inside instance u1, n2 becomes u1-n2
        // while /g0 stays /g0 and so reaches the net shared by all levels.
        std::string name = global(t->sig->name) ? t->sig->name : prefix + "-" + t->sig->name;
        cr_signal* sig = findsig(top, name);
        // Only the first terminal on a net creates the signal; later ones find it by name.
        cr_connect(sig ? sig : cr_newsig(top, name.c_str()), nt);
      }
      if (e == self)
        result = copy;
    }
    // The copy of the sub-circuit's own element; its terminals show expele which inner nets belong
    // to the ports.
    return result;
  }

  int expele(cr_circuit* s, cr_circuit* top, cr_element* topself)
  {
    int count = 0;
    for (;;) {
      // Searched from the head each time, because the previous replacement changed the list. The
      // top's own element is passed over by its address, even if its type has the same name.
      cr_element* p = top->eles;
      while (p && (p == topself || std::string(p->type->name) != s->name))
        p = p->next;
      if (!p)
        return count;
      cr_element* r = cpycir(s, top, p->name);
      // Both lists are in name order, so walking them side by side pairs equal names. The
      // generator gives an instance exactly the ports of its sub-circuit, and all of them
      // connected.
      for (cr_terminal *rt = r->ters, *pt = p->ters; rt || pt; rt = rt->next, pt = pt->next) {
        EXPECT_TRUE(rt && pt && std::string(rt->name) == pt->name && pt->sig);
        cr_signal* inner = rt->sig;
        cr_signal* outer = pt->sig;
        if (inner)
          cr_disconnect(inner, rt);
        cr_disconnect(outer, pt);
        // With no inner net the outer one merely loses its terminal. Both can also be the same
        // net, for example /g1 inside and outside, and a net must not be merged into itself.
        if (!inner || inner == outer)
          continue;
        // A global net keeps its record.
        if (global(inner->name) && !global(outer->name)) {
          cr_mergesig(top, inner, outer);
        } else {
          // Here both names are global. The link is recorded while the inner signal still exists,
          // so that later copies naming it reach the surviving net.
          if (global(inner->name))
            alias[inner->name] = outer->name;
          cr_mergesig(top, outer, inner);
        }
      }
      // Only the instance and the copied own element go; the other copies stay as the instance's
      // contents.
      cr_delele(top, r);
      cr_delele(top, p);
      count++;
    }
  }

  int expand(cr_circuit* top, cr_element* topself)
  {
    int count = 0;
    // A replacement changes the list being walked, so the walk begins again at the head. It ends
    // after a full pass in which no element has a file. Nested levels need no recursion, as their
    // copies are met in a later pass.
    for (bool again = true; again;) {
      again = false;
      for (cr_element* e = top->eles; e; e = e->next) {
        if (e == topself)
          continue;
        FILE* fp = tx_open((dir + e->type->name + ".cir").c_str(), "r");
        if (!fp)
          continue;
        cr_circuit* s = cr_read(fp);
        tx_close(fp);
        count += expele(s, top, topself);
        again = true;
        break;
      }
    }
    return count;
  }

  static cr_signal* fndbus(cr_circuit* top)
  {
    // Searching the whole list again for each bus gives the order that the queue in qorflat has to
    // reproduce: the first bus net in list order is split next.
    for (cr_signal* s = top->sigs; s; s = s->next) {
      if (!s->ters)
        continue;
      cr_type* type = s->ters->owner->type;
      // Finding the text at position 0 makes this a prefix test, so both _lin2 and _lin3 qualify.
      bool bus = std::string(type->name).rfind("_lin", 0) == 0;
      for (cr_terminal* t = s->ters; bus && t; t = t->signext)
        bus = std::string(t->name) == "y" && t->owner->type == type;
      if (bus)
        return s;
    }
    return nullptr;
  }

  int expbus(cr_circuit* top)
  {
    int count = 0;
    while (cr_signal* bus = fndbus(top)) {
      count++;
      std::vector<cr_signal*> lines;
      // One line for each terminal of the first element other than "y", created in name order so
      // that the numbers match qorflat's.
      for (cr_terminal* u = bus->ters->owner->ters; u; u = u->next)
        if (std::string(u->name) != "y")
          lines.push_back(cr_newsig(top, ("*bs" + std::to_string(bsnumber++)).c_str()));
      for (cr_terminal* t = bus->ters; t; t = t->signext) {
        size_t k = 0;
        for (cr_terminal* u = t->owner->ters; u; u = u->next) {
          if (u == t)
            continue;
          cr_signal* net = u->sig;
          if (k < lines.size() && net && net != lines[k]) {
            std::string name = net->name;
            cr_rensig(lines[k], name.c_str());
            cr_mergesig(top, lines[k], net);
            for (cr_signal*& l : lines)
              if (l == net)
                l = lines[k];
          }
          k++;
        }
      }
      // Collected first, because deleting an element changes the terminal list being walked, and
      // without repeats, because an element may touch the bus more than once.
      std::vector<cr_element*> onbus;
      for (cr_terminal* t = bus->ters; t; t = t->signext)
        if (std::find(onbus.begin(), onbus.end(), t->owner) == onbus.end())
          onbus.push_back(t->owner);
      for (cr_element* e : onbus)
        cr_delele(top, e);
      cr_delsig(top, bus);
    }
    return count;
  }

  static void expglb(cr_circuit* top, cr_element* self)
  {
    // Adding terminals leaves the signal list alone, so it can be walked meanwhile.
    for (cr_signal* s = top->sigs; s; s = s->next)
      if (global(s->name))
        cr_connect(s, cr_newter(self, s->name));
  }
};

// --- random hierarchies -----------------------------------------------------

struct maker {
  // The seed alone determines the hierarchy, so with the same standard library a failing seed can
  // be repeated.
  std::mt19937 rng;
  explicit maker(uint32_t seed) : rng(seed) {}

  // Gives 0 to n - 1; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(int percent) { return pick(100) < percent; }

  std::string net()
  {
    // The pool is small, three global and six local names, so that terminals often share nets and
    // global nets meet across levels.
    if (chance(15))
      return "/g" + std::to_string(pick(3));
    return "n" + std::to_string(pick(6));
  }
};

struct built {
  cr_circuit* c;
  // One signal for each net name within the circuit, so pins given the same name are connected.
  std::map<std::string, cr_signal*> sigs;

  void pin(cr_element* e, const char* ter, const std::string& sig)
  {
    cr_terminal* t = cr_newter(e, ter);
    // An empty name leaves the terminal in place but unconnected.
    if (sig.empty())
      return;
    // A reference to the map's entry, which is null for a new name; the signal created below is
    // thereby stored for the next pin.
    cr_signal*& s = sigs[sig];
    if (!s)
      s = cr_newsig(c, sig.c_str());
    cr_connect(s, t);
  }
};

// Writes sub-circuits s3..s0 and the top into dir; si uses only sj, j > i.
void make_hierarchy(maker& m, const fs::path& dir)
{
  int subs = 1 + m.pick(4);
  std::vector<std::vector<std::string>> ports(subs);
  // Deepest first, so that ports[j] is filled before any circuit places an instance of it; -1
  // stands for the top.
  for (int i = subs - 1; i >= -1; i--) {
    bool top = i < 0;
    std::string name = top ? "top" : "s" + std::to_string(i);
    built b{cr_newcir(name.c_str()), {}};
    std::vector<std::string> tops;
    cr_element* self = cr_newele(b.c, name.c_str(), name.c_str());
    for (const char* t : {"a", "b", "c", "d"})
      if (m.chance(60) || (t[0] == 'a'))
        tops.push_back(t);
    // A sub-circuit's port may be left open inside, which tests the case without an inner net. The
    // top's own terminals are always connected.
    for (const std::string& t : tops)
      b.pin(self, t.c_str(), top || !m.chance(15) ? m.net() : "");
    if (!top)
      ports[i] = tops;

    int elements = 1 + m.pick(5);
    for (int k = 0; k < elements; k++) {
      std::string ename = std::to_string(k);
      int kind = m.pick(10);
      // The deepest sub-circuit has nothing to instantiate, so there these draws fall through to
      // the bus branch, making it 7 in 10 instead of 3.
      if (kind < 4 && (top || i + 1 < subs)) {
        // For i = 0 and three sub-circuits this gives 1 + pick(2), so s1 or s2. Pointing only to
        // higher numbers rules out recursion, which qorflat reports as an error.
        int j = top ? m.pick(subs) : i + 1 + m.pick(subs - i - 1);
        cr_element* e = cr_newele(b.c, ("u" + ename).c_str(), ("s" + std::to_string(j)).c_str());
        // Never left open, because expele ends the run at an unconnected instance terminal.
        for (const std::string& t : ports[j])
          b.pin(e, t.c_str(), m.net());
      } else if (kind < 7) {
        // A bus of two or three bus lines, now and then of mixed types.
        std::string bus = "b" + ename;
        int lins = 2 + m.pick(2);
        for (int l = 0; l < lins; l++) {
          // A _lin2 among _lin3 elements makes the types differ, so that net must survive unsplit.
          bool three = !m.chance(10);
          cr_element* e = cr_newele(b.c, ("L" + ename + "_" + std::to_string(l)).c_str(), three ? "_lin3" : "_lin2");
          // The bus name starts with b and is not in the pool of net(), so only these "y"
          // terminals share the net.
          b.pin(e, "y", bus);
          for (const char* t : {"a", "b", "c"})
            if (three || t[0] != 'c')
              b.pin(e, t, m.chance(20) ? "" : m.net());
        }
      } else {
        cr_element* e = cr_newele(b.c, ("g" + ename).c_str(), m.chance(50) ? "_and2" : "_not");
        b.pin(e, "a", m.chance(10) ? "" : m.net());
        if (std::string(e->type->name) == "_and2")
          b.pin(e, "b", m.net());
        b.pin(e, "y", m.net());
      }
    }
    FILE* fp = tx_open((dir / (name + ".cir")).c_str(), "w");
    ASSERT_NE(fp, nullptr);
    cr_write(fp, b.c);
    ASSERT_EQ(tx_close(fp), 0);
  }
}

// The number behind the first occurrence of key in text, or -1.
int count_after(const std::string& text, const std::string& key)
{
  size_t at = text.find(key);
  // A missing key gives -1, which no count can equal, so a missing statistics line fails the test.
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

TEST(flatten, RandomHierarchiesMatchTheExpansionOnLibraryRecords)
{
  lt_init();
  // The same arguments as in iniexp, so both sides use the library with the same settings.
  cr_init(16, 16, 12, 20, 8);
  for (uint32_t seed = 1; seed <= 150; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::path dir = fs::path(testing::TempDir()) / ("direct" + std::to_string(seed));
    // Clears what a failed earlier run left behind, since any .cir file in the directory can be
    // taken for a sub-circuit.
    fs::remove_all(dir);
    fs::create_directories(dir);
    maker m(seed);
    make_hierarchy(m, dir);

    // Changing into the directory lets qorflat, given no third argument, look for the sub-circuits
    // in "./". QOR_BIN must name the directory that holds the program.
    std::string cmd = "cd '" + dir.string() + "' && '" + std::getenv("QOR_BIN") +
                      "/qorflat' top.cir flat.cir >log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "log");

    direct d;
    d.dir = dir.string() + "/";
    FILE* fp = tx_open((dir / "top.cir").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    cr_circuit* top = cr_read(fp);
    tx_close(fp);
    cr_element* self = cr_findself(top);
    // The steps come in the order of qf_main, since each depends on what the one before left.
    int instances = d.expand(top, self);
    int buses = d.expbus(top);
    direct::expglb(top, self);
    fp = tx_open((dir / "want.cir").c_str(), "w");
    cr_write(fp, top);
    ASSERT_EQ(tx_close(fp), 0);

    // A mismatch returns from the test here, before the directory is removed, so both files remain
    // for comparison.
    ASSERT_EQ(slurp(dir / "flat.cir"), slurp(dir / "want.cir"));
    std::string log = slurp(dir / "log");
    EXPECT_EQ(count_after(log, "素子展開 = "), instances);
    EXPECT_EQ(count_after(log, "信号展開 = "), buses);
    fs::remove_all(dir);
  }
}

}  // namespace
