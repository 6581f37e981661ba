// Whole runs of qorrun (reading, simulating, writing the trace of the pins)
// on c17, c6288 and c7552 with every gate delay 1 and random vectors one
// every 200 time units. Reports events per second and the time per event,
// which should stay flat as the number of vectors and the circuit grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "iscas_helper.h"
#include "simulator_run.h"

namespace fs = std::filesystem;

namespace {

void run_iscas(benchmark::State& state, const char* name)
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
  size_t count = static_cast<size_t>(state.range(0));
  fs::path dir = fs::temp_directory_path() / ("qorbench-" + std::string(name) + "-" + std::to_string(count));
  iscas_files f = iscas_convert(n, name);
  iscas_scratch(dir, f, "e\n", iscas_pattern(n, iscas_vectors(n, count, 2024), 200), QOR_SIM_BIN, true);
  time_qorrun(state, dir, QOR_SIM_BIN);
  fs::remove_all(dir);
}

void BM_c17(benchmark::State& state) { run_iscas(state, "c17"); }
void BM_c6288(benchmark::State& state) { run_iscas(state, "c6288"); }
void BM_c7552(benchmark::State& state) { run_iscas(state, "c7552"); }

}  // namespace

BENCHMARK(BM_c17)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_c6288)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_c7552)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
