// Building and writing symbols: a library of many definitions read with the
// list reader, built, written and freed, as qorlib copies a library.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lists.h"
#include "shapes.h"
#include "text.h"

namespace {

std::string definition(int i, int items) {
  std::string s = "(sym" + std::to_string(i) + " (";
  for (int k = 0; k < items; ++k) {
    s += "(l 0 " + std::to_string(k) + " 10 " + std::to_string(k) + " 10 20) ";
    s += "(s T" + std::to_string(k) + " y t " + std::to_string(k) + " 0 l 0) ";
  }
  s += "(a 0 0 5 0 360)) () (";
  for (int k = 0; k < items; ++k) s += "(p" + std::to_string(k) + " 0 " + std::to_string(k) + " p) ";
  return s + "))\n";
}

// A library of n symbols of 20 polylines, 20 texts and 20 pins each.
void BM_CopyLibrary(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  char name[] = "/tmp/shapes_bench.XXXXXX";
  int fd = mkstemp(name);
  FILE* w = fdopen(fd, "w");
  for (int i = 0; i < n; ++i) std::fputs(definition(i, 20).c_str(), w);
  std::fputs("()\n", w);
  std::fclose(w);
  lt_init();
  sy_init();
  FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    FILE* fp = tx_open(name, "r");
    lt_var v;
    lt_newvar(&v);
    for (;;) {
      lt_read(fp, v);
      if (lt_varnil(v)) break;
      sy_symbol* sym = sy_readsym(lt_getvar(v));
      sy_writesym(out, sym->name, sym);
      sy_freesym(sym);
    }
    lt_delvar(&v);
    tx_close(fp);
  }
  std::fclose(out);
  std::remove(name);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CopyLibrary)->Arg(210)->Arg(2000);

}  // namespace
