// The A4 and B4 prints: every band drawn once and read back dot by dot, each
// byte sent through the printer port into /dev/null. The full drawing holds
// named three-pin elements every 60 x 40 units over both paper frames, each
// with a named wire from its output.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics.h"
#include "lists.h"
#include "platform.h"
#include "print.h"
#include "shapes.h"
#include "sheet.h"
#include "text.h"

namespace {

const char* const and2 =
    "(_and2 ((l 0 0 30 0 30 20 0 20 0 0) (l -10 5 0 5) (l -10 15 0 15) (l 30 10 40 10)"
    " (s ? y e 0 -4 r 0) (s & y f 8 12 r 0)) () ((a -10 5 p) (b -10 15 p) (y 40 10 p)))";

sy_symbol* symbol()
{
  std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/print_bench.sym";
  FILE* fp = tx_open(path.c_str(), "w");
  std::fputs(and2, fp);
  tx_close(fp);
  fp = tx_open(path.c_str(), "r");
  lt_var v;
  lt_newvar(&v);
  lt_read(fp, v);
  sy_symbol* s = sy_readsym(lt_getvar(v));
  lt_delvar(&v);
  tx_close(fp);
  std::remove(path.c_str());
  return s;
}

int start(bool full)
{
  setenv("QOR_SCREEN", "headless", 1);
  setenv("QOR_PRINTER", "/dev/null", 1);
  setenv("FONT", (std::string(QOR_BENCH_FONT_DIR) + "/*.hex").c_str(), 1);
  pf_reset();
  lt_init();
  g_init();
  sy_init();
  sh_free();
  if (!full) return 0;
  sy_symbol* s = symbol();
  sh.lib[0] = s;
  sh.nlib = 1;
  int count = 0;
  for (int y = 40; y < 1500; y += 40)
    for (int x = 200; x < 1760; x += 60) {
      ele* e = newele(static_cast<int16_t>(x), static_cast<int16_t>(y), s, 0, 'p');
      char name[16];
      std::snprintf(name, sizeof name, "U%d", ++count);
      e->instance = std::string(name);
      lin* w = newlin(static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 10),
                      static_cast<int16_t>(x + 55), static_cast<int16_t>(y + 10));
      name[0] = 'n';
      w->name = std::string(name);
    }
  return count;
}

void run(benchmark::State& state, void (*out)())
{
  int elements = start(state.range(0) != 0);
  for (auto _ : state) out();
  state.counters["elements"] = elements;
  sh_free();
}

void BM_PrintA4(benchmark::State& state) { run(state, outa4); }
void BM_PrintB4(benchmark::State& state) { run(state, outb4); }
BENCHMARK(BM_PrintA4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintB4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
