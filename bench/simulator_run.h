// Timed whole runs of qorrun for the simulator's benchmarks, with the events
// counted from the statistics line. A whole run is short next to what a
// shared machine does meanwhile, so each benchmark runs the program several
// times (at least five, and for at least half a second) and reports the
// fastest run beside the median; qorrun is started directly, without a
// shell, so that only its own start is counted.
#ifndef QOR_BENCH_SIMULATOR_RUN_H
#define QOR_BENCH_SIMULATOR_RUN_H

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <time.h>
#include <vector>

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

// "qorrun dly cir cmd pat out" in dir, its output in dir/stdout; true when
// it ended with status 0.
inline bool run_qorrun(const std::string& dir, const std::string& bin)
{
  const std::string prog = bin + "/qorrun";
  pid_t pid = fork();
  if (pid < 0)
    return false;
  if (pid == 0) {
    int out = -1, in = -1;
    if (chdir(dir.c_str()) != 0 || (out = open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644)) < 0 ||
        (in = open("/dev/null", O_RDONLY)) < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
      _exit(127);
    execl(prog.c_str(), "qorrun", "dly", "cir", "cmd", "pat", "out", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs qorrun in dir (its files written there beforehand) and reports the
// events, and the events per second and time per event of the fastest run
// and of the median one; the benchmark's time is the fastest run's (it must
// use manual time). The program is bin's, or that of the folder named by
// QOR_BENCH_BIN, to time another build on the same files.
inline void time_qorrun(benchmark::State& state, const std::string& dir, const std::string& bin)
{
  const char* other = std::getenv("QOR_BENCH_BIN");
  const std::string from = other && *other ? other : bin;
  long long events = 0;
  std::vector<double> times;
  for (auto _ : state) {
    double total = 0;
    while (times.size() < 5 || (total < 0.5 && times.size() < 50)) {
      double t0 = now();
      if (!run_qorrun(dir, from)) {
        state.SkipWithError("qorrun failed");
        return;
      }
      times.push_back(now() - t0);
      total += times.back();
    }
    events = events_of(slurp(dir + "/stdout"));
    std::sort(times.begin(), times.end());
    state.SetIterationTime(times.front());
  }
  const double best = times.front(), median = times[times.size() / 2];
  const double n = static_cast<double>(events);
  state.counters["events"] = n;
  state.counters["runs"] = static_cast<double>(times.size());
  state.counters["events_per_s"] = n / best;
  state.counters["ns_per_event"] = best * 1e9 / n;
  state.counters["median_ns_per_event"] = median * 1e9 / n;
}

#endif
