// Real-world check: the ISCAS-85 16 x 16 multiplier cut into blocks of gates,
// blocks gathered into groups, groups instantiated by the top circuit; the
// hierarchy flattened by qorflat and simulated by qorrun gives, for every
// random input vector, the outputs that the flat netlist's simulation gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "circuit.h"
#include "iscas_helper.h"
#include "lists.h"
#include "testkit.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

cr_circuit* read_circuit(const fs::path& p)
{
  FILE* fp = tx_open(p.c_str(), "r");
  // Null stands both for a file that does not open and for one in which cr_read finds no circuit,
  // so callers test the result once.
  if (!fp)
    return nullptr;
  cr_circuit* c = cr_read(fp);
  tx_close(fp);
  return c;
}

// Returns void because gtest's ASSERT macros leave the function with a plain return.
void write_circuit(const fs::path& p, cr_circuit* c)
{
  FILE* fp = tx_open(p.c_str(), "w");
  ASSERT_NE(fp, nullptr);
  cr_write(fp, c);
  ASSERT_EQ(tx_close(fp), 0);
}

// A circuit being written: signals made on first use by name.
struct builder {
  cr_circuit* c;
  std::map<std::string, cr_signal*> sigs;

  explicit builder(const std::string& name) : c(cr_newcir(name.c_str())) {}

  void pin(cr_element* e, const char* ter, const std::string& sig)
  {
    // The reference is to the map's own slot: a new name gets a null entry, and the assignment
    // below fills it, so later pins of that name join the same signal.
    cr_signal*& s = sigs[sig];
    if (!s)
      s = cr_newsig(c, sig.c_str());
    cr_connect(s, cr_newter(e, ter));
  }

  // An element whose terminals are named like the signals they join.
  void element(const std::string& name, const std::string& type, const std::set<std::string>& nets)
  {
    // Definition and instance are both built here from the same port set. Their terminals
    // therefore agree in name and number, which expele demands when it pairs them by position.
    cr_element* e = cr_newele(c, name.c_str(), type.c_str());
    for (const std::string& n : nets)
      pin(e, n.c_str(), n);
  }
};

// Nets of a part that also reach outside it (another part or the pins).
std::set<std::string> ports(const std::map<std::string, std::set<int>>& reach, int part)
{
  // A net reaching {-1, 0} is a port of part 0, and one reaching {0, 3} is a port of both. One
  // reaching only {2} stays inside part 2 and gets the instance prefix on expansion.
  std::set<std::string> out;
  for (const auto& [net, parts] : reach)
    if (parts.count(part) && parts.size() > 1)
      out.insert(net);
  return out;
}

// Simulates a circuit file; the trace, or "" after a failure reported to gtest.
std::string simulate(const fs::path& dir, const std::string& circuit, const std::string& trace)
{
  std::string cmd = "cd '" + dir.string() + "' && '" + std::getenv("QOR_BIN") + "/qorrun' dly " + circuit +
                    " cmd pat " + trace + " >" + trace + ".log 2>&1 </dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / (trace + ".log"));
  return slurp(dir / trace);
}

TEST(iscas85, MultiplierCutIntoThreeLevelsFlattensToTheSameOutputs)
{
  const char* name = "c6288";
  // The pattern and the reading of both traces must use the same period.
  const int32_t period = 200;
  const size_t gates_per_block = 100, blocks_per_group = 5;

  if (std::string missing = corpus_missing(); !missing.empty())
    GTEST_SKIP() << missing;
  iscas_netlist n;
  ASSERT_EQ(iscas_read((fs::path(corpus_dir()) / "c6288.bench").string(), n), "");
  iscas_files f = iscas_convert(n, name);
  fs::path dir = fs::path(testing::TempDir()) / "c6288";
  fs::create_directories(dir / "sub");
  spit(dir / "flat.cir", f.circuit);
  spit(dir / "dly", f.delay);
  spit(dir / "cmd", "e\n");
  auto vectors = iscas_vectors(n, 60, 4711);
  spit(dir / "pat", iscas_pattern(n, vectors, period));

  // The list reader and circuit library are set up before the first read_circuit, in the order
  // iniexp uses.
  lt_init();
  cr_init(16, 16, 12, 20, 8);
  cr_circuit* flat = read_circuit(dir / "flat.cir");
  ASSERT_NE(flat, nullptr);
  cr_element* self = cr_findself(flat);
  ASSERT_NE(self, nullptr);

  // Blocks of gates in list order, groups of blocks; part -1 is the pins.
  std::vector<cr_element*> gates;
  for (cr_element* e = flat->eles; e; e = e->next)
    if (e != self)
      gates.push_back(e);
  // Both divisions round up so that a short last part still counts: 250 gates give (250 + 99) /
  // 100 = 3 blocks, and those give (3 + 4) / 5 = 1 group.
  size_t blocks = (gates.size() + gates_per_block - 1) / gates_per_block;
  size_t groups = (blocks + blocks_per_group - 1) / blocks_per_group;
  std::map<std::string, std::set<int>> block_reach, group_reach;
  for (cr_terminal* t = self->ters; t; t = t->next)
    if (t->sig) {
      // Counting the pins as a part makes a net used by a single block a port when it also leads
      // to a pin.
      block_reach[t->sig->name].insert(-1);
      group_reach[t->sig->name].insert(-1);
    }
  for (size_t i = 0; i < gates.size(); i++)
    for (cr_terminal* t = gates[i]->ters; t; t = t->next)
      if (t->sig) {
        // Gate 730 falls in block 7 and group 1. The loops that write the files must cut at the
        // same bounds, or the port sets would not fit their contents.
        block_reach[t->sig->name].insert(static_cast<int>(i / gates_per_block));
        group_reach[t->sig->name].insert(static_cast<int>(i / gates_per_block / blocks_per_group));
      }

  for (size_t b = 0; b < blocks; b++) {
    std::string bname = "b" + std::to_string(b);
    builder sub(bname);
    // The own element bears the circuit's name; qorflat stops when a sub-circuit file has none, or
    // when circuit name and type differ.
    sub.element(bname, bname, ports(block_reach, static_cast<int>(b)));
    for (size_t i = b * gates_per_block; i < std::min(gates.size(), (b + 1) * gates_per_block); i++) {
      cr_element* e = cr_newele(sub.c, gates[i]->name, gates[i]->type->name);
      for (cr_terminal* t = gates[i]->ters; t; t = t->next) {
        ASSERT_NE(t->sig, nullptr);
        // Gates keep their original terminal names, unlike instances, whose terminals are named
        // after nets.
        sub.pin(e, t->name, t->sig->name);
      }
    }
    write_circuit(dir / "sub" / (bname + ".cir"), sub.c);
  }
  for (size_t g = 0; g < groups; g++) {
    std::string gname = "g" + std::to_string(g);
    builder sub(gname);
    sub.element(gname, gname, ports(group_reach, static_cast<int>(g)));
    // An instance such as i7 of type b7 takes its ports from block_reach, not group_reach, so nets
    // between blocks of one group are joined here and stay inside it.
    for (size_t b = g * blocks_per_group; b < std::min(blocks, (g + 1) * blocks_per_group); b++)
      sub.element("i" + std::to_string(b), "b" + std::to_string(b), ports(block_reach, static_cast<int>(b)));
    write_circuit(dir / "sub" / (gname + ".cir"), sub.c);
  }
  builder top(name);
  cr_element* pins = cr_newele(top.c, name, name);
  for (cr_terminal* t = self->ters; t; t = t->next)
    top.pin(pins, t->name, t->sig->name);
  for (size_t g = 0; g < groups; g++)
    top.element("u" + std::to_string(g), "g" + std::to_string(g), ports(group_reach, static_cast<int>(g)));
  write_circuit(dir / "top.cir", top.c);

  std::string cmd = "cd '" + dir.string() + "' && '" + std::getenv("QOR_BIN") +
                    "/qorflat' top.cir expanded.cir sub >flatten.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "flatten.log");
  cr_circuit* expanded = read_circuit(dir / "expanded.cir");
  ASSERT_NE(expanded, nullptr);
  size_t count = 0;
  for (cr_element* e = expanded->eles; e; e = e->next)
    count++;
  // Only the gates and the own element may remain; an instance left unexpanded or a gate lost
  // changes the count.
  EXPECT_EQ(count, gates.size() + 1);

  auto want = iscas_outputs(simulate(dir, "flat.cir", "flat.trc"), name, n, vectors.size(), period);
  auto got = iscas_outputs(simulate(dir, "expanded.cir", "expanded.trc"), name, n, vectors.size(), period);
  ASSERT_EQ(got.size(), vectors.size());
  size_t wrong = 0;
  for (size_t k = 0; k < vectors.size(); k++) {
    // Equal outputs would pass even if both held '?', so the reference is checked for it
    // separately.
    EXPECT_EQ(want[k].find('?'), std::string::npos) << "vector " << k;
    // The counter moves only on a mismatch: five wrong vectors give three messages, and the final
    // check still reports 5.
    if (got[k] != want[k] && wrong++ < 3)
      ADD_FAILURE() << "vector " << k << ": flattened " << got[k] << ", flat " << want[k];
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
