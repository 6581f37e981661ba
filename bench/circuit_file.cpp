// Building, writing, reading and deleting generated circuits of 10,000 to
// 1,000,000 elements; the time per element should not grow with the size.
// One element with 25,000 or 100,000 terminals whose names come in no order
// (and repeat), read from a file and made with cr_newter: four times the
// terminals should take at most five times as long.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "circuit.h"
#include "lists.h"
#include "text.h"

namespace {

// Gates with two inputs and an output; every gate drives a signal of its own
// and reads the signals of earlier gates.
cr_circuit* generate(int32_t elements)
{
  // The types repeat every five gates, so gate 7 is an _and2.
  static const char* types[] = {"_nand2", "_nor2", "_and2", "_or2", "_exor2"};
  cr_circuit* c = cr_newcir("gen");
  cr_signal** nets = new cr_signal*[elements];
  for (int32_t i = 0; i < elements; i++) {
    std::string n = std::to_string(i);
    cr_element* e = cr_newele(c, ("g" + n).c_str(), types[i % 5]);
    nets[i] = cr_newsig(c, ("n" + n).c_str());
    cr_connect(nets[i], cr_newter(e, "y"));
    if (i > 0) {
      // Both indexes are below i, so the signals already exist: gate 5 reads n4 and n2, and gate 1
      // reads n0 on both inputs.
      cr_connect(nets[i - 1], cr_newter(e, "a"));
      cr_connect(nets[i / 2], cr_newter(e, "b"));
    } else {
      // The first gate has no earlier signal to read; its inputs are made but stay unconnected.
      cr_newter(e, "a");
      cr_newter(e, "b");
    }
  }
  // Only the array of pointers goes here. The signals belong to the circuit, which the caller
  // gives to cr_delcir.
  delete[] nets;
  return c;
}

std::string file_name()
{
  // The process id keeps two runs at the same time from writing the same file.
  return "/tmp/circuit_bench_" + std::to_string(getpid()) + ".cir";
}

void write_file(const std::string& name, cr_circuit* c)
{
  FILE* fp = tx_open(name.c_str(), "w");
  cr_write(fp, c);
  tx_close(fp);
}

// Every benchmark calls this, because a filter may run any one of them alone and the library may
// call a function several times; the flag lets the initialisation happen once per process.
void setup()
{
  static bool done = false;
  if (!done) {
    lt_init();
    cr_init(16, 16, 12, 20, 8);
    done = true;
  }
}

void per_element(benchmark::State& state)
{
  // The rate is inverted to time per element, and the factor 1e-9 turns seconds into nanoseconds:
  // 10,000 elements in 2 ms give 200.
  state.counters["ns/element"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_build(benchmark::State& state)
{
  setup();
  for (auto _ : state) {
    cr_circuit* c = generate(static_cast<int32_t>(state.range(0)));
    // Deleting is kept out of the time, as BM_delete measures it.
    state.PauseTiming();
    cr_delcir(c);
    state.ResumeTiming();
  }
  per_element(state);
}

void BM_write(benchmark::State& state)
{
  setup();
  cr_circuit* c = generate(static_cast<int32_t>(state.range(0)));
  std::string name = file_name();
  for (auto _ : state)
    write_file(name, c);
  cr_delcir(c);
  unlink(name.c_str());
  per_element(state);
}

void BM_read(benchmark::State& state)
{
  setup();
  std::string name = file_name();
  cr_circuit* c = generate(static_cast<int32_t>(state.range(0)));
  write_file(name, c);
  // The circuit served only to make the file; it goes before the loop, so each pass holds just the
  // circuit it reads.
  cr_delcir(c);
  for (auto _ : state) {
    FILE* fp = tx_open(name.c_str(), "r");
    cr_circuit* r = cr_read(fp);
    tx_close(fp);
    state.PauseTiming();
    cr_delcir(r);
    state.ResumeTiming();
  }
  unlink(name.c_str());
  per_element(state);
}

void BM_delete(benchmark::State& state)
{
  setup();
  for (auto _ : state) {
    state.PauseTiming();
    cr_circuit* c = generate(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    cr_delcir(c);
  }
  per_element(state);
}

// Terminal names in no order, about a third of them repeated.
std::vector<std::string> shuffled_names(int32_t n)
{
  std::vector<std::string> names;
  uint32_t x = 2024;
  for (int32_t i = 0; i < n; i++) {
    x = x * 1103515245u + 12345u;
    std::string name = "t";
    name += std::to_string((x >> 8) % static_cast<uint32_t>(n));
    names.push_back(name);
  }
  return names;
}

// Deletes the circuit and lets the allocator tidy the freed terminals now,
// not in the next timed run.
void free_wide(cr_circuit* c)
{
  cr_delcir(c);
  malloc_trim(0);
}

void BM_read_wide_element(benchmark::State& state)
{
  setup();
  std::string name = file_name();
  FILE* fp = tx_open(name.c_str(), "w");
  std::fputs("(wide)\n  (wide wide) (g _blk)()\n  (s)()\n  (wide s s)", fp);
  for (const std::string& t : shuffled_names(static_cast<int32_t>(state.range(0))))
    std::fprintf(fp, " (g %s s)", t.c_str());
  std::fputs("()\n", fp);
  tx_close(fp);
  for (auto _ : state) {
    fp = tx_open(name.c_str(), "r");
    cr_circuit* r = cr_read(fp);
    tx_close(fp);
    state.PauseTiming();
    free_wide(r);
    state.ResumeTiming();
  }
  unlink(name.c_str());
  state.SetComplexityN(state.range(0));
}

void BM_newter_wide_element(benchmark::State& state)
{
  setup();
  std::vector<std::string> names = shuffled_names(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    cr_circuit* c = cr_newcir("wide");
    cr_element* e = cr_newele(c, "g", "_blk");
    for (const std::string& t : names)
      cr_newter(e, t.c_str());
    state.PauseTiming();
    free_wide(c);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void sizes(benchmark::internal::Benchmark* b)
{
  // Gives the three sizes 10,000, 100,000 and 1,000,000.
  b->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_build)->Apply(sizes);
BENCHMARK(BM_write)->Apply(sizes);
BENCHMARK(BM_read)->Apply(sizes);
BENCHMARK(BM_delete)->Apply(sizes);
BENCHMARK(BM_read_wide_element)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_newter_wide_element)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
