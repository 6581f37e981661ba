// Reading, printing and freeing large generated list files in the layout of
// a netlist: elements naming the signals they drive and read. Two kinds: few
// distinct names (50 elements and signals, repeated), and every element and
// signal distinct (40 MB hold a million names, each signal named three times).
// Each runs at two sizes: equal MB/s at both means cost grows linearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lists.h"
#include "text.h"

namespace {

// One element: its name, its type, the signals it reads and drives, numbers.
void add_record(std::string& text, int element, int type, int out, int in1, int in2)
{
  char line[256];
  std::snprintf(line, sizeof line,
                "(element g%d t%d (in s%d s%d) (out s%d) (at %d %d) 0x%x 2.5)\n", element, type,
                in1, in2, out, element % 640, element % 400, element % 9999);
  text += line;
}

// A file of about megabytes MB.
std::string make_file(int megabytes, bool distinct)
{
  std::string text;
  size_t limit = static_cast<size_t>(megabytes) << 20;
  for (int i = 0; text.size() < limit; i++) {
    int n = distinct ? i : i % 50;
    add_record(text, n, i % 20, n, n > 0 ? n - 1 : 0, n > 1 ? n - 2 : 0);
  }
  text += "()\n";
  return text;
}

const char* file_for(int megabytes, bool distinct)
{
  static std::string names[2][128];
  std::string& name = names[distinct][megabytes];
  if (name.empty()) {
    name = "/tmp/lists_bench_" + std::to_string(megabytes) + (distinct ? "d" : "r") + ".lst";
    std::string text = make_file(megabytes, distinct);
    FILE* fp = std::fopen(name.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), fp);
    std::fclose(fp);
  }
  return name.c_str();
}

size_t file_size(const char* name)
{
  FILE* fp = std::fopen(name, "r");
  std::fseek(fp, 0, SEEK_END);
  size_t size = static_cast<size_t>(std::ftell(fp));
  std::fclose(fp);
  return size;
}

std::vector<lt_var> read_all(const char* name)
{
  std::vector<lt_var> all;
  FILE* fp = tx_open(name, "r");
  for (;;) {
    lt_var v;
    lt_newvar(&v);
    lt_read(fp, v);
    if (lt_varnil(v)) {
      lt_delvar(&v);
      break;
    }
    all.push_back(v);
  }
  tx_close(fp);
  return all;
}

void free_all(std::vector<lt_var>& all)
{
  for (lt_var& v : all)
    lt_delvar(&v);
  all.clear();
}

void read_file(benchmark::State& state, bool distinct)
{
  const char* name = file_for(static_cast<int>(state.range(0)), distinct);
  lt_init();
  for (auto _ : state) {
    std::vector<lt_var> all = read_all(name);
    state.PauseTiming();
    free_all(all);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file_size(name)));
}

void print_file(benchmark::State& state, bool distinct)
{
  const char* name = file_for(static_cast<int>(state.range(0)), distinct);
  lt_init();
  std::vector<lt_var> all = read_all(name);
  for (auto _ : state) {
    FILE* out = std::fopen("/tmp/lists_bench_out.lst", "w");
    for (lt_var v : all) {
      lt_printvar(out, v);
      std::fputc('\n', out);
    }
    std::fclose(out);
  }
  free_all(all);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file_size(name)));
}

void free_file(benchmark::State& state, bool distinct)
{
  const char* name = file_for(static_cast<int>(state.range(0)), distinct);
  lt_init();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<lt_var> all = read_all(name);
    state.ResumeTiming();
    free_all(all);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file_size(name)));
}

void BM_ReadFewNames(benchmark::State& state) { read_file(state, false); }
void BM_ReadDistinctNames(benchmark::State& state) { read_file(state, true); }
void BM_PrintFewNames(benchmark::State& state) { print_file(state, false); }
void BM_PrintDistinctNames(benchmark::State& state) { print_file(state, true); }
void BM_FreeFewNames(benchmark::State& state) { free_file(state, false); }
void BM_FreeDistinctNames(benchmark::State& state) { free_file(state, true); }

}  // namespace

// Sizes in MB.
BENCHMARK(BM_ReadFewNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDistinctNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFewNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintDistinctNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeFewNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeDistinctNames)->Arg(40)->Arg(120)->Iterations(3)->Unit(benchmark::kMillisecond);
