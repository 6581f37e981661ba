// ISCAS .bench reading, conversion to the simulator's files and an
// independent evaluation.
#include "iscas_helper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "testkit.h"

namespace {

// Carriage return counts as blank, so files with CR LF line ends read the same; a string of blanks
// alone gives "".
std::string trim(const std::string& s)
{
  size_t a = s.find_first_not_of(" \t\r");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

// Collects the element, signal and connection sections as separate texts, because one gate adds to
// all three at once; iscas_convert joins them at the end. The counters give fresh element names
// (g0, g1, ...) and fresh nets (*t0, *t1, ...).
struct builder {
  std::string name;
  int32_t delay;
  std::ostringstream eles, sigs, cons;
  // Decides which delay records are written; -1 marks _dffr, whose terminals are not the a, b, c,
  // d, y of a gate.
  std::map<std::string, int> types;  // type -> inputs (gates)
  int next_ele = 0, next_net = 0;

  std::string element(const std::string& type)
  {
    std::string e = "g" + std::to_string(next_ele++);
    eles << " (" << q(e) << " " << type << ")";
    return e;
  }
  std::string net()
  {
    std::string s = "*t" + std::to_string(next_net++);
    sigs << " (" << q(s) << ")";
    return s;
  }
  void connect(const std::string& e, const std::string& t, const std::string& s)
  {
    cons << " (" << q(e) << " " << t << " " << q(s) << ")";
  }

  // One gate of at most four inputs.
  void gate(const std::string& kind, const std::vector<std::string>& ins, const std::string& out)
  {
    std::string type = "_" + kind + std::to_string(ins.size());
    if (kind == "not")
      type = "_not";
    types[type] = static_cast<int>(ins.size());
    std::string e = element(type);
    static const char* const pins[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < ins.size(); i++)
      connect(e, pins[i], ins[i]);
    connect(e, "y", out);
  }

  // A gate of any width: trees of the plain kind below an inverting root.
  void wide(const std::string& plain, const std::string& root, std::vector<std::string> ins, const std::string& out)
  {
    // Each round replaces groups of four by one net each. Nine inputs become groups of 4, 4 and 1,
    // so two plain gates and the leftover feed a three-input root. Only the root may invert: a
    // NAND is the inverse of one AND over all inputs, not a tree of NANDs.
    while (ins.size() > 4) {
      std::vector<std::string> level;
      for (size_t i = 0; i < ins.size(); i += 4) {
        std::vector<std::string> part(ins.begin() + i, ins.begin() + std::min(ins.size(), i + 4));
        if (part.size() == 1) {
          level.push_back(part[0]);
          continue;
        }
        std::string t = net();
        gate(plain, part, t);
        level.push_back(t);
      }
      ins = level;
    }
    if (ins.size() == 1)  // a one-input AND or OR is a buffer
      ins.push_back(ins[0]);
    gate(root, ins, out);
  }
};

// Computes the plain function first and inverts at the end, so XNOR of three inputs is inverted
// parity. DFF has no branch and would throw: iscas_eval gives flip-flop outputs a value before any
// gate is folded.
int fold(const std::string& kind, const std::vector<int>& v)
{
  int r;
  if (kind == "AND" || kind == "NAND" || kind == "BUFF") {
    r = 1;
    for (int x : v)
      r &= x;
  } else if (kind == "OR" || kind == "NOR") {
    r = 0;
    for (int x : v)
      r |= x;
  } else if (kind == "XOR" || kind == "XNOR") {
    r = 0;
    for (int x : v)
      r ^= x;
  } else if (kind == "NOT") {
    r = !v.at(0);
  } else {
    throw std::runtime_error("no gate " + kind);
  }
  if (kind == "NAND" || kind == "NOR" || kind == "XNOR")
    r = !r;
  return r;
}

}  // namespace

// Returns "" on success, else a message for the first bad line. Entries are appended to n, so it
// should start empty, and after an error it holds what was read up to there.
std::string iscas_read(const std::string& path, iscas_netlist& n)
{
  std::ifstream in(path);
  if (!in)
    return "cannot open " + path;
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line.substr(0, line.find('#')));
    if (line.empty())
      continue;
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
      return "bad line: " + line;
    std::string head = trim(line.substr(0, open));
    std::vector<std::string> args;
    std::stringstream list(line.substr(open + 1, close - open - 1));
    for (std::string a; std::getline(list, a, ',');)
      args.push_back(trim(a));
    if (head == "INPUT") {
      n.inputs.push_back(args.at(0));
    } else if (head == "OUTPUT") {
      n.outputs.push_back(args.at(0));
    } else {
      // "G10 = NAND(G1, G3)" has the head "G10 = NAND", which splits into output G10 and kind
      // NAND.
      size_t eq = head.find('=');
      if (eq == std::string::npos)
        return "bad line: " + line;
      iscas_gate g{trim(head.substr(0, eq)), trim(head.substr(eq + 1)), args};
      n.gates.push_back(g);
    }
  }
  return "";
}

iscas_files iscas_convert(const iscas_netlist& n, const std::string& name, const iscas_options& opts)
{
  builder b;
  b.name = name;
  b.delay = opts.delay;
  // Used as a set: a net that is an input, a gate output and read by several gates is still
  // declared once. Output names are not added, so each must also be an input or appear in a gate.
  std::map<std::string, bool> nets;
  for (const auto& i : n.inputs)
    nets[i] = true;
  for (const auto& g : n.gates) {
    nets[g.out] = true;
    for (const auto& i : g.ins)
      nets[i] = true;
  }
  bool dff = false;
  for (const auto& g : n.gates)
    dff = dff || g.kind == "DFF";
  if (dff) {
    nets[opts.clock] = true;
    nets["*one"] = true;
  }
  for (const auto& [s, _] : nets)
    b.sigs << " (" << q(s) << ")";

  b.eles << " (" << q(name) << " " << q(name) << ")";
  for (const auto& i : n.inputs)
    b.connect(name, q(i), i);
  for (const auto& o : n.outputs)
    b.connect(name, q(o), o);
  if (dff) {
    b.connect(name, q(opts.clock), opts.clock);
    // One constant element feeds the r terminal of every flip-flop. Its type is not entered in
    // types, so the delay text has no record for it.
    std::string one = b.element("_1");
    b.connect(one, "y", "*one");
  }
  for (const auto& g : n.gates) {
    if (g.kind == "AND" || g.kind == "OR" || g.kind == "XOR")
      b.wide(g.kind == "AND" ? "and" : g.kind == "OR" ? "or" : "exor", g.kind == "AND" ? "and" : g.kind == "OR" ? "or" : "exor",
             g.ins, g.out);
    else if (g.kind == "NAND")
      b.wide("and", "nand", g.ins, g.out);
    else if (g.kind == "NOR")
      b.wide("or", "nor", g.ins, g.out);
    else if (g.kind == "NOT")
      b.gate("not", g.ins, g.out);
    else if (g.kind == "BUFF")
      b.gate("and", {g.ins.at(0), g.ins.at(0)}, g.out);
    else if (g.kind == "XNOR") {
      // Built as a parity tree followed by an inverter, so the result arrives one gate delay later
      // than that of an XOR with the same inputs.
      std::string t = b.net();
      b.wide("exor", "exor", g.ins, t);
      b.gate("not", {t}, g.out);
    } else if (g.kind == "DFF") {
      std::string e = b.element("_dffr");
      b.connect(e, "d", g.ins.at(0));
      b.connect(e, "q", g.out);
      b.cons << " (" << q(e) << " qn ())";
      b.connect(e, "r", "*one");
      b.connect(e, "t", opts.clock);
      b.types["_dffr"] = -1;
    } else {
      throw std::runtime_error("no gate " + g.kind);
    }
  }
  iscas_files f;
  f.circuit = "(" + q(name) + ")\n " + b.eles.str() + " ()\n " + b.sigs.str() + " ()\n " + b.cons.str() + " ()\n";
  std::ostringstream d;
  // The same delay serves both numbers of a record, so it does not depend on the value being
  // driven.
  std::string dl = " " + std::to_string(opts.delay) + " " + std::to_string(opts.delay) + ")";
  d << "(";
  for (const auto& [type, ins] : b.types) {
    d << "(" << type;
    if (type == "_dffr") {
      for (const char* t : {"d", "q", "qn", "r", "t"})
        d << " (" << t << dl;
    } else {
      static const char* const pins[] = {"a", "b", "c", "d"};
      for (int i = 0; i < ins; i++)
        d << " (" << pins[i] << dl;
      d << " (y" << dl;
    }
    d << ")\n";
  }
  d << ")\n";
  f.delay = d.str();
  return f;
}

std::vector<std::vector<int>> iscas_vectors(const iscas_netlist& n, size_t count, uint32_t seed)
{
  std::vector<std::vector<int>> v(count, std::vector<int>(n.inputs.size()));
  // A xorshift state of 0 would stay 0 for good, so seed 0 is replaced by 1. The same seed gives
  // the same vectors again.
  uint32_t x = seed ? seed : 1;
  for (auto& row : v)
    for (int& bit : row) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      bit = (x >> 7) & 1;
    }
  return v;
}

// Writes one record per input, with vector k applied at k * period: values 1, 0 and period 100
// give "0 1" and "100 0". The simulator reads the count as a 16-bit number, so at most 32767
// vectors fit.
std::string iscas_pattern(const iscas_netlist& n, const std::vector<std::vector<int>>& vectors, int32_t period)
{
  std::string p;
  for (size_t j = 0; j < n.inputs.size(); j++) {
    p += "a " + n.inputs[j] + " " + std::to_string(vectors.size()) + "\n";
    for (size_t k = 0; k < vectors.size(); k++)
      p += std::to_string(static_cast<int64_t>(k) * period) + (vectors[k][j] ? " 1\n" : " 0\n");
  }
  return p + "e\n";
}

std::string iscas_clocked_pattern(const iscas_netlist& n, const std::vector<std::vector<int>>& vectors, int32_t period,
                                  const std::string& clock)
{
  std::string p = iscas_pattern(n, vectors, period);
  // Cuts off the end mark that iscas_pattern wrote, so that the clock's record can follow; the
  // simulator stops reading at it.
  p.resize(p.rfind("e\n"));
  p += "a " + clock + " " + std::to_string(2 * vectors.size() + 1) + "\n0 0\n";
  // With period 100, vector 1 is applied at 100, the clock rises at 150 and falls at 175. Inputs
  // thus have half a period to settle before the edge. The start value and two changes per vector
  // make the count 2n + 1.
  for (size_t k = 0; k < vectors.size(); k++)
    p += std::to_string(k * period + period / 2) + " 1\n" + std::to_string(k * period + 3 * period / 4) + " 0\n";
  return p + "e\n";
}

// Writes the input files and returns the shell command without running it. The command changes
// into dir first, so a relative bin would be looked up from there. When merged, messages go into
// the file stdout along with the normal output.
std::string iscas_scratch(const std::string& dir, const iscas_files& f, const std::string& command,
                          const std::string& pattern, const std::string& bin, bool merged)
{
  std::filesystem::create_directories(dir);
  spit(dir + "/dly", f.delay);
  spit(dir + "/cir", f.circuit);
  spit(dir + "/cmd", command);
  spit(dir + "/pat", pattern);
  return "cd '" + dir + "' && '" + bin + "/qorrun' dly cir cmd pat out >stdout " + (merged ? "2>&1" : "2>stderr") +
         " </dev/null";
}

// Returns the value of every input and gate output for one vector. Flip-flop outputs are set
// first, from state or to 0, which cuts the loops that pass through them; a loop of plain gates
// alone would never finish.
iscas_values iscas_eval(const iscas_netlist& n, const std::vector<int>& inputs, iscas_values* state)
{
  iscas_values v;
  for (size_t j = 0; j < n.inputs.size(); j++)
    v[n.inputs[j]] = inputs.at(j);
  std::unordered_map<std::string, const iscas_gate*> driver;
  for (const auto& g : n.gates) {
    driver[g.out] = &g;
    if (g.kind == "DFF")
      v[g.out] = state && state->count(g.out) ? state->at(g.out) : 0;
  }
  // Depth-first with an explicit stack, so that deep netlists need no recursion.
  for (const auto& g : n.gates) {
    std::vector<const iscas_gate*> stack{&g};
    while (!stack.empty()) {
      const iscas_gate* t = stack.back();
      // A gate can be on the stack more than once when several gates wait for it; the later copies
      // are dropped here, as are flip-flops, which already have a value.
      if (v.count(t->out)) {
        stack.pop_back();
        continue;
      }
      bool ready = true;
      std::vector<int> ins;
      for (const auto& i : t->ins) {
        auto it = v.find(i);
        if (it != v.end()) {
          ins.push_back(it->second);
        } else {
          ready = false;
          // The waiting gate stays below its missing drivers and is tried again with a fresh ins
          // once they are done. A net that is neither an input nor driven makes at() throw.
          stack.push_back(driver.at(i));
        }
      }
      if (ready) {
        v[t->out] = fold(t->kind, ins);
        stack.pop_back();
      }
    }
  }
  // The next state is taken from v after all gates are settled, so flip-flops change together: if
  // q2 is fed by q1, it receives the old q1, not the new one.
  if (state)
    for (const auto& g : n.gates)
      if (g.kind == "DFF")
        (*state)[g.out] = v.at(g.ins.at(0));
  return v;
}

// Returns one string per vector, with character j the value of output j at the end of that
// vector's period; '?' means no trace line for it had come yet. The trace must be in time order.
std::vector<std::string> iscas_outputs(const std::string& trace, const std::string& name, const iscas_netlist& n,
                                       size_t vectors, int32_t period)
{
  // Holds a list of columns because the netlist may name the same output twice.
  std::unordered_map<std::string, std::vector<size_t>> column;
  for (size_t j = 0; j < n.outputs.size(); j++)
    column[name + "." + n.outputs[j]].push_back(j);
  std::vector<std::string> result(vectors, std::string(n.outputs.size(), '?'));
  std::string now(n.outputs.size(), '?');
  size_t k = 0;
  std::istringstream in(trace);
  std::string who, value;
  int64_t t;
  while (in >> who >> t >> value) {
    // Periods that ended by time t are closed before the line takes effect. With period 100, a
    // first line at 230 closes vectors 0 and 1 with the earlier values; a change at exactly 100
    // belongs to vector 1.
    while (k < vectors && t >= static_cast<int64_t>(k + 1) * period)
      result[k++] = now;
    auto it = column.find(who);
    if (it != column.end())
      for (size_t j : it->second)
        now[j] = value[0];
  }
  // Periods after the last trace line keep the final values, since the trace shows changes only.
  while (k < vectors)
    result[k++] = now;
  return result;
}
