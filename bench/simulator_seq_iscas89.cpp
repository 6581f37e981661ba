// Whole runs of qorrun (reading, simulating, writing the trace of the pins)
// on s38417 and s38584, their DFFs as D flip-flops on one clock, every delay
// 1, random input vectors every cycle and the clock rising in the middle of
// it. Reports events per second and the time per event, which should stay
// flat as the number of cycles grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>

#include "iscas_helper.h"

namespace fs = std::filesystem;

namespace {

// <chrono> does not build with the suite's execution character set.
double now()
{
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The event count from the statistics line: the number behind the second '='.
long long events_of(const fs::path& stdout_file)
{
  std::ifstream in(stdout_file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  size_t eq = text.find("= ");
  eq = eq == std::string::npos ? eq : text.find("= ", eq + 1);
  return eq == std::string::npos ? -1 : std::atoll(text.c_str() + eq + 1);
}

// Longer than twice the deepest path of either netlist (56 gate delays).
const int32_t period = 240;

void run_seq(benchmark::State& state, const char* name)
{
  iscas_netlist n;
  std::string err = iscas_read(std::string(QOR_SIM_CORPUS) + "/" + name + ".bench", n);
  if (!err.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  const size_t cycles = static_cast<size_t>(state.range(0));
  fs::path dir = fs::temp_directory_path() / ("qorbench-" + std::string(name) + "-" + std::to_string(cycles));
  fs::create_directories(dir);
  iscas_options opts;
  opts.clock = "CLOCK";
  iscas_files f = iscas_convert(n, name, opts);
  std::string pattern = iscas_pattern(n, iscas_vectors(n, cycles, 38417), period);
  pattern.resize(pattern.rfind("e\n"));
  pattern += "a CLOCK " + std::to_string(2 * cycles + 1) + "\n0 0\n";
  for (size_t k = 0; k < cycles; k++)
    pattern += std::to_string(k * period + period / 2) + " 1\n" + std::to_string(k * period + 3 * period / 4) + " 0\n";
  pattern += "e\n";
  spit(dir / "dly", f.delay);
  spit(dir / "cir", f.circuit);
  spit(dir / "cmd", "e\n");
  spit(dir / "pat", pattern);
  std::string cmd = "cd '" + dir.string() + "' && '" QOR_SIM_BIN "/qorrun' dly cir cmd pat out >stdout 2>&1 </dev/null";
  long long events = 0;
  double seconds = 0;
  for (auto _ : state) {
    double t0 = now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("qorrun failed");
      break;
    }
    seconds += now() - t0;
    events += events_of(dir / "stdout");
  }
  state.counters["events"] = static_cast<double>(events) / state.iterations();
  state.counters["events_per_s"] = static_cast<double>(events) / seconds;
  state.counters["ns_per_event"] = seconds * 1e9 / static_cast<double>(events);
  fs::remove_all(dir);
}

void BM_s38417(benchmark::State& state) { run_seq(state, "s38417"); }
void BM_s38584(benchmark::State& state) { run_seq(state, "s38584"); }

}  // namespace

BENCHMARK(BM_s38417)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_s38584)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
