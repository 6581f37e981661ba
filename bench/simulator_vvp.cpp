// The files of a side-by-side run of qorrun and an event-driven Verilog
// simulator on one ISCAS-85 netlist, and the check of their outputs.
//
//   simulator_vvp make  NETLIST.bench NAME VECTORS DIR
//     writes qorrun's dly, cir, cmd and pat into DIR, and NAME.v: the same
//     netlist as Verilog gates with qorrun's delays (every delay 1, so 2 for
//     an _and2, which adds its input's delay), and a test bench that applies
//     the same vectors every 200 time units and prints the outputs at the
//     end of each period.
//   simulator_vvp check NETLIST.bench NAME VECTORS DIR
//     compares the outputs of every vector in qorrun's trace DIR/out with
//     the lines in DIR/vvp.txt; status 0 when all are equal.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "iscas_helper.h"
#include "testkit.h"

namespace {

const int32_t period = 200;
const uint32_t seed = 2024;

std::string ident(const std::string& net)
{
  std::string id = "n_";
  for (char c : net)
    id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return id;
}

std::string concat(const std::vector<std::string>& nets)
{
  std::string s = "{";
  for (size_t i = 0; i < nets.size(); i++)
    s += (i ? ", " : "") + ident(nets[i]);
  return s + "}";
}

// The delay that qorrun's conversion of the gate gives it, every delay 1.
int gate_delay(const iscas_gate& g)
{
  size_t n = g.ins.size();
  if (g.kind == "BUFF" || g.kind == "XNOR" || (g.kind == "AND" && n == 2))
    return 2;
  int levels = 1;
  for (size_t width = 4; width < n; width *= 4)
    levels++;
  return levels;
}

std::string verilog(const iscas_netlist& n, const std::string& name, size_t count)
{
  std::ostringstream v;
  v << "module " << ident(name) << "_bench;\n";
  for (const std::string& in : n.inputs)
    v << "  reg " << ident(in) << ";\n";
  for (const iscas_gate& g : n.gates)
    v << "  wire " << ident(g.out) << ";\n";
  int k = 0;
  for (const iscas_gate& g : n.gates) {
    std::string prim = g.kind == "BUFF" ? "buf" : g.kind;
    for (char& c : prim)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    v << "  " << prim << " #" << gate_delay(g) << " g" << k++ << " (" << ident(g.out);
    for (const std::string& in : g.ins)
      v << ", " << ident(in);
    v << ");\n";
  }
  v << "  reg [" << n.inputs.size() - 1 << ":0] vec [0:" << count - 1 << "];\n"
    << "  integer k;\n"
    << "  initial begin\n"
    << "    $readmemb(\"vec.txt\", vec);\n"
    << "    for (k = 0; k < " << count << "; k = k + 1) begin\n"
    << "      " << concat(n.inputs) << " = vec[k];\n"
    << "      #" << period - 1 << " $display(\"%b\", " << concat(n.outputs) << ");\n"
    << "      #1;\n"
    << "    end\n"
    << "    $finish;\n"
    << "  end\n"
    << "endmodule\n";
  return v.str();
}

int usage()
{
  std::fprintf(stderr, "simulator_vvp make|check NETLIST.bench NAME VECTORS DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 6)
    return usage();
  const std::string mode = argv[1], name = argv[3], dir = argv[5];
  const size_t count = std::strtoul(argv[4], nullptr, 10);
  iscas_netlist n;
  std::string err = iscas_read(argv[2], n);
  if (!err.empty() || count == 0) {
    std::fprintf(stderr, "%s\n", err.empty() ? "no vectors" : err.c_str());
    return 1;
  }
  auto vectors = iscas_vectors(n, count, seed);
  if (mode == "make") {
    iscas_scratch(dir, iscas_convert(n, name), "e\n", iscas_pattern(n, vectors, period), "", false);
    std::string rows;
    for (const auto& row : vectors) {
      for (int bit : row)
        rows += bit ? '1' : '0';
      rows += '\n';
    }
    spit(dir + "/vec.txt", rows);
    spit(dir + "/" + name + ".v", verilog(n, name, count));
    return 0;
  }
  if (mode != "check")
    return usage();
  std::vector<std::string> ours = iscas_outputs(slurp(dir + "/out"), name, n, count, period);
  std::vector<std::string> theirs;
  std::istringstream in(slurp(dir + "/vvp.txt"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.find_first_not_of("01xz") == std::string::npos)
      theirs.push_back(line);
  size_t differ = 0;
  for (size_t k = 0; k < count; k++) {
    std::string a = ours[k];
    for (char& c : a)
      if (c == '?')
        c = 'x';
    if (k >= theirs.size() || a != theirs[k]) {
      if (differ++ < 5)
        std::printf("vector %zu: qorrun %s, vvp %s\n", k, a.c_str(), k < theirs.size() ? theirs[k].c_str() : "-");
    }
  }
  std::printf("%zu vectors, %zu with different outputs\n", count, differ);
  return differ ? 1 : 0;
}
