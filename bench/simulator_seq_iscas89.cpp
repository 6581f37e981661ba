// Whole runs of qorrun (reading, simulating, writing the trace of the pins)
// on s38417 and s38584, their DFFs as D flip-flops on one clock, every delay
// 1, random input vectors every cycle and the clock rising in the middle of
// it. Reports events per second and the time per event, which should stay
// flat as the number of cycles grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "iscas_helper.h"
#include "simulator_run.h"

namespace fs = std::filesystem;

namespace {

// Longer than twice the deepest path of either netlist (56 gate delays).
const int32_t period = 240;

void run_seq(benchmark::State& state, const char* name)
{
  if (std::string missing = corpus_missing(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  iscas_netlist n;
  std::string err = iscas_read(corpus_dir() + "/" + name + ".bench", n);
  if (!err.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  const size_t cycles = static_cast<size_t>(state.range(0));
  fs::path dir = fs::temp_directory_path() / ("qorbench-" + std::string(name) + "-" + std::to_string(cycles));
  iscas_options opts;
  opts.clock = "CLOCK";
  iscas_files f = iscas_convert(n, name, opts);
  std::string pattern = iscas_clocked_pattern(n, iscas_vectors(n, cycles, 38417), period, opts.clock);
  iscas_scratch(dir, f, "e\n", pattern, QOR_SIM_BIN, true);
  time_qorrun(state, dir, QOR_SIM_BIN);
  fs::remove_all(dir);
}

void BM_s38417(benchmark::State& state) { run_seq(state, "s38417"); }
void BM_s38584(benchmark::State& state) { run_seq(state, "s38584"); }

}  // namespace

BENCHMARK(BM_s38417)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_s38584)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
