// Real-world check of the flip-flops: ISCAS-89 netlists run through qorrun
// with a clock and random input vectors; every cycle, before and after the
// clock edge, the outputs and the flip-flop states in the trace are compared
// with an independent cycle model of the netlist.
//
// The flip-flops' reset is held inactive and nothing initialises them, so the
// model is three-valued like the simulator: a flip-flop holds 'x' until a
// clock finds a defined D, and a gate stays 'x' until one of its inputs is
// defined (no event has reached it); once reached it reads 'x' as 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "iscas_helper.h"
#include "testkit.h"

namespace fs = std::filesystem;

namespace {

// The netlist in evaluation order, with the flip-flops as a state vector.
struct seqmodel {
  struct gate {
    std::string kind;
    std::vector<int> ins;
    int out;
  };
  std::unordered_map<std::string, int> id;
  std::vector<gate> gates;  // combinational, inputs before outputs
  std::vector<int> inputs, outputs;
  std::vector<std::pair<int, int>> dffs;  // Q net, D net
  int levels = 0;                         // gate delays on the longest path

  int net(const std::string& name)
  {
    auto it = id.find(name);
    if (it != id.end()) return it->second;
    const int k = static_cast<int>(id.size());
    id.emplace(name, k);
    return k;
  }

  explicit seqmodel(const iscas_netlist& n)
  {
    for (const auto& i : n.inputs) inputs.push_back(net(i));
    for (const auto& o : n.outputs) outputs.push_back(net(o));
    std::unordered_map<int, const iscas_gate*> driver;
    for (const auto& g : n.gates) {
      driver[net(g.out)] = &g;
      for (const auto& i : g.ins) net(i);
      if (g.kind == "DFF") dffs.emplace_back(net(g.out), net(g.ins.at(0)));
    }
    // Depth-first order from the nets that flip-flops and inputs cut.
    std::vector<int> depth(id.size(), -1);
    for (int i : inputs) depth[i] = 0;
    for (auto [q, d] : dffs) depth[q] = 0;
    for (const auto& g : n.gates) {
      std::vector<const iscas_gate*> stack{&g};
      while (!stack.empty()) {
        const iscas_gate* t = stack.back();
        const int o = net(t->out);
        if (depth[o] >= 0) {
          stack.pop_back();
          continue;
        }
        int deepest = 0;
        bool ready = true;
        for (const auto& i : t->ins) {
          if (depth[net(i)] < 0) {
            ready = false;
            stack.push_back(driver.at(net(i)));
          } else {
            deepest = std::max(deepest, depth[net(i)]);
          }
        }
        if (!ready) continue;
        stack.pop_back();
        // A gate wider than four inputs is a tree.
        int own = 1;
        for (size_t w = 4; w < t->ins.size(); w *= 4) own++;
        depth[o] = deepest + own;
        levels = std::max(levels, depth[o]);
        gate g2{t->kind, {}, o};
        for (const auto& i : t->ins) g2.ins.push_back(net(i));
        gates.push_back(g2);
      }
    }
  }

  // Settles the combinational nets from the inputs and the states.
  void settle(std::vector<char>& v) const
  {
    for (const gate& g : gates) {
      bool reached = false;
      int r = g.kind == "AND" || g.kind == "NAND" ? 1 : 0;
      for (int i : g.ins) {
        const char c = v[i];
        reached = reached || c != 'x';
        const int b = c == '1';
        if (g.kind == "AND" || g.kind == "NAND")
          r &= b;
        else if (g.kind == "OR" || g.kind == "NOR")
          r |= b;
        else if (g.kind == "NOT")
          r = !b;
        else
          ADD_FAILURE() << "no model for " << g.kind;
      }
      if (g.kind == "NAND" || g.kind == "NOR") r = !r;
      v[g.out] = reached ? (r ? '1' : '0') : 'x';
    }
  }
};

struct seqcase {
  const char* name;
  size_t cycles;
};

void PrintTo(const seqcase& c, std::ostream* os) { *os << c.name << ", " << c.cycles << " cycles"; }

class iscas89 : public ::testing::TestWithParam<seqcase> {};

TEST_P(iscas89, OutputsAndStatesFollowAnIndependentModel)
{
  const seqcase& c = GetParam();
  const char* bin = std::getenv("QOR_BIN");
  if (!bin) bin = QOR_SIM_BIN;
  if (std::string missing = corpus_missing(); !missing.empty())
    GTEST_SKIP() << missing;
  iscas_netlist n;
  ASSERT_EQ(iscas_read((fs::path(corpus_dir()) / (std::string(c.name) + ".bench")).string(), n), "");
  const seqmodel m(n);
  ASSERT_FALSE(m.dffs.empty());

  // Inputs change at the start of a cycle, the clock rises at its middle and
  // falls at three quarters; each half has room for the longest path.
  const int32_t period = 4 * (m.levels + 10);
  const int32_t rise = period / 2;
  auto vectors = iscas_vectors(n, c.cycles, 89);
  iscas_options opts;
  opts.clock = "CLOCK";
  iscas_files f = iscas_convert(n, c.name, opts);

  std::string pattern = iscas_clocked_pattern(n, vectors, period, opts.clock);

  // The element of each flip-flop, from its Q connection.
  std::unordered_map<std::string, int> qof;  // "element.q" -> flip-flop index
  std::string command;
  {
    std::unordered_map<std::string, std::string> element_on;
    // Connection items ("gN" q "NET").
    const std::string mid = "\" q \"";
    for (size_t at = f.circuit.find(mid); at != std::string::npos; at = f.circuit.find(mid, at + 1)) {
      const size_t open = f.circuit.rfind("(\"", at), close = f.circuit.find('"', at + mid.size());
      element_on[f.circuit.substr(at + mid.size(), close - at - mid.size())] = f.circuit.substr(open + 2, at - open - 2);
    }
    for (size_t i = 0; i < m.dffs.size(); i++) {
      const std::string* name = nullptr;
      for (const auto& [s, k] : m.id)
        if (k == m.dffs[i].first) name = &s;
      ASSERT_TRUE(name && element_on.count(*name)) << "no flip-flop drives " << (name ? *name : "?");
      const std::string e = element_on.at(*name);
      qof[e + ".q"] = static_cast<int>(i);
      command += " " + e + " q";
    }
    command = "save_ele_ter " + std::to_string(m.dffs.size()) + command + "\nstop " +
              std::to_string(c.cycles * period) + "\ne\n";
  }

  fs::path dir = fs::temp_directory_path() / ("qoriscas89-" + std::string(c.name) + "-" + std::to_string(getpid()));
  const std::string run = iscas_scratch(dir, f, command, pattern, bin);
  ASSERT_EQ(std::system(run.c_str()), 0) << slurp(dir / "stdout") << slurp(dir / "stderr");

  // What the trace shows at each sample: just before the clock rises and at
  // the end of the cycle; '?' where no line was written yet.
  std::unordered_map<std::string, int> pinof;
  for (size_t j = 0; j < n.outputs.size(); j++) pinof[std::string(c.name) + "." + n.outputs[j]] = static_cast<int>(j);
  std::string outs(n.outputs.size(), '?'), states(m.dffs.size(), '?');
  std::vector<std::string> seen;
  {
    std::istringstream in(slurp(dir / "out"));
    std::string who, value;
    int64_t t;
    size_t sample = 0;
    auto sample_time = [&](size_t s) { return static_cast<int64_t>(s / 2) * period + (s % 2 ? period : rise); };
    while (in >> who >> t >> value) {
      while (sample < 2 * c.cycles && t >= sample_time(sample)) {
        seen.push_back(outs + "/" + states);
        sample++;
      }
      if (auto it = pinof.find(who); it != pinof.end()) outs[it->second] = value[0];
      if (auto it = qof.find(who); it != qof.end()) states[it->second] = value[0];
    }
    while (sample++ < 2 * c.cycles) seen.push_back(outs + "/" + states);
  }

  std::vector<char> v(m.id.size(), 'x');
  auto shown = [&](char x) { return x == 'x' ? '?' : x; };
  auto expected = [&]() {
    std::string o, s;
    for (int i : m.outputs) o += shown(v[i]);
    for (auto [q, d] : m.dffs) s += shown(v[q]);
    return o + "/" + s;
  };
  size_t wrong = 0;
  for (size_t k = 0; k < c.cycles; k++) {
    for (size_t j = 0; j < m.inputs.size(); j++) v[m.inputs[j]] = vectors[k][j] ? '1' : '0';
    m.settle(v);
    if (seen[2 * k] != expected() && wrong++ < 3)
      ADD_FAILURE() << c.name << " cycle " << k << " before the clock:\n got  " << seen[2 * k] << "\n want "
                    << expected();
    // The clock: Q follows a defined D; an undefined D leaves an undefined Q.
    std::vector<char> next;
    for (auto [q, d] : m.dffs) next.push_back(v[d] == 'x' ? v[q] : v[d]);
    for (size_t i = 0; i < m.dffs.size(); i++) v[m.dffs[i].first] = next[i];
    m.settle(v);
    if (seen[2 * k + 1] != expected() && wrong++ < 3)
      ADD_FAILURE() << c.name << " cycle " << k << " after the clock:\n got  " << seen[2 * k + 1] << "\n want "
                    << expected();
  }
  EXPECT_EQ(wrong, 0u);
  // Some state must have become defined, or the check would prove little.
  EXPECT_NE(seen.back().find_first_of("01", n.outputs.size() + 1), std::string::npos);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(corpus, iscas89,
                         ::testing::Values(seqcase{"s27", 300}, seqcase{"s298", 300}, seqcase{"s382", 300},
                                           seqcase{"s526", 300}, seqcase{"s1196", 300}, seqcase{"s5378", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
