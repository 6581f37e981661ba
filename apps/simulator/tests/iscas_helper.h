// ISCAS .bench netlists for the simulator's tests and benchmarks.
//
//   iscas_netlist n;
//   std::string err = iscas_read("c17.bench", n);      // "" when read
//   iscas_files f = iscas_convert(n, "c17", opts);      // circuit + delay text
//   std::string p = iscas_pattern(n, vectors, 200);     // pattern file text
//   std::string run = iscas_scratch(dir, f, "e\n", p, bin);
//                                                       // files in dir, and
//                                                       // the qorrun command
//   iscas_values v = iscas_eval(n, inputs, &state);     // independent evaluation
//   iscas_outputs(trace_text, "c17", n, vectors.size(), 200)
//                                                       // outputs per vector
//
// Conversion: every net keeps its name as a signal; the circuit's own element
// (named like the circuit) has one terminal per INPUT and per OUTPUT, named
// like the net. Gates of one to four inputs become _and2.._and4, _nand, _or,
// _nor, _exor; wider gates are split into trees of four-input gates with the
// inverting kind at the root; NOT becomes _not; BUFF becomes _and2 with both
// inputs on its input net; XNOR becomes _exor followed by _not. Gate
// terminals are a, b, c, d and the output y (so y is the last position).
// A DFF becomes _dffr with the terminals d, q, qn, r, t (D, Q, Q inverted
// left unconnected, reset, clock): its clock is the own element's pin opts.clock (required when
// the netlist has a DFF) and its reset the net "*one", driven by a _1 element.
// Nets made by the conversion begin with '*'. Every delay of every type is
// opts.delay.
#ifndef QOR_SIMULATOR_TESTS_ISCAS_HELPER_H
#define QOR_SIMULATOR_TESTS_ISCAS_HELPER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct iscas_gate {
  std::string out;
  std::string kind;  // AND, NAND, OR, NOR, XOR, XNOR, NOT, BUFF, DFF
  std::vector<std::string> ins;
};

struct iscas_netlist {
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<iscas_gate> gates;
};

struct iscas_options {
  int32_t delay = 1;
  std::string clock;  // the clock pin's name, for netlists with DFFs
};

struct iscas_files {
  std::string circuit;
  std::string delay;
};

// Net values by name, 0 or 1.
using iscas_values = std::map<std::string, int>;

// Reads a .bench file; returns "" or what was wrong.
std::string iscas_read(const std::string& path, iscas_netlist& n);

iscas_files iscas_convert(const iscas_netlist& n, const std::string& name, const iscas_options& opts = {});

// Deterministic pseudo-random input vectors (one value per input each).
std::vector<std::vector<int>> iscas_vectors(const iscas_netlist& n, size_t count, uint32_t seed);

// The pattern file: vector k is applied to every input at time k * period.
std::string iscas_pattern(const iscas_netlist& n, const std::vector<std::vector<int>>& vectors, int32_t period);

// The same with the pin clock added: low from time 0, rising at
// the middle of every period and falling at three quarters of it.
std::string iscas_clocked_pattern(const iscas_netlist& n, const std::vector<std::vector<int>>& vectors, int32_t period,
                                  const std::string& clock);

// Makes the folder dir and writes into it f as "dly" and "cir", the command
// file "cmd" and the pattern file "pat"; returns the shell command that runs
// bin/qorrun on them there with the trace in "out", standard output in
// "stdout", standard error in "stderr" (in "stdout" too when merged) and no
// standard input.
std::string iscas_scratch(const std::string& dir, const iscas_files& f, const std::string& command,
                          const std::string& pattern, const std::string& bin, bool merged = false);

// Evaluates every net for one input vector. DFF outputs are read from state
// (0 when absent); when state is given it receives the DFFs' next values.
iscas_values iscas_eval(const iscas_netlist& n, const std::vector<int>& inputs, iscas_values* state = nullptr);

// From a trace file, the value of each output pin just before each next
// vector: result[k][j] is output j after vector k ('0', '1', or '?' when no
// line was written for it yet).
std::vector<std::string> iscas_outputs(const std::string& trace, const std::string& name, const iscas_netlist& n,
                                       size_t vectors, int32_t period);

#endif
