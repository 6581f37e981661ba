// Timed whole runs of qorrun for the simulator's benchmarks: one run an
// iteration, with the events counted from the statistics line.
#ifndef QOR_BENCH_SIMULATOR_RUN_H
#define QOR_BENCH_SIMULATOR_RUN_H

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <time.h>

#include "testkit.h"

// <chrono> does not build with the suite's execution character set.
inline double now()
{
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// The event count from the statistics line: the number behind the second "= ".
inline long long events_of(const std::string& stdout_text)
{
  size_t eq = stdout_text.find("= ");
  eq = eq == std::string::npos ? eq : stdout_text.find("= ", eq + 1);
  return eq == std::string::npos ? -1 : std::atoll(stdout_text.c_str() + eq + 1);
}

// Runs cmd (qorrun with its standard output in dir/stdout) once an iteration
// and reports events, events per second and the time per event.
inline void time_qorrun(benchmark::State& state, const std::string& dir, const std::string& cmd)
{
  long long events = 0;
  double seconds = 0;
  for (auto _ : state) {
    double t0 = now();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("qorrun failed");
      break;
    }
    seconds += now() - t0;
    events += events_of(slurp(dir + "/stdout"));
  }
  state.counters["events"] = static_cast<double>(events) / state.iterations();
  state.counters["events_per_s"] = static_cast<double>(events) / seconds;
  state.counters["ns_per_event"] = seconds * 1e9 / static_cast<double>(events);
}

#endif
