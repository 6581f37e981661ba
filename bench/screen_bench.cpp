// Costs of the screen layer: font loading, the primitives an editor redraw
// uses, and a whole-screen hard copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "graphics.h"
#include "platform.h"
#include "printer.h"

namespace {

// The variables are set before pf_reset and g_init, so that anything these take from the
// environment is the benchmark's choice: a headless screen, no printer and the benchmark's own
// fonts.
void start() {
  setenv("QOR_SCREEN", "headless", 1);
  unsetenv("QOR_PRINTER");
  setenv("FONT", (std::string(QOR_BENCH_FONT_DIR) + "/*.hex").c_str(), 1);
  pf_reset();
  g_init();
}

// Parsing the fonts (the system font has some 60,000 glyphs), uncached.
void BM_FontRegistration(benchmark::State& state) {
  std::string system = std::string(QOR_BENCH_FONT_DIR) + "/system.hex";
  int run = 0;  // a new name each time: parsed files are cached by name
  for (auto _ : state) {
    state.PauseTiming();
    // Copies are named bench1.hex, bench2.hex and so on, in TMPDIR or else /tmp. Copying and
    // removing them happen with the clock stopped, so only pf_fontreg is timed.
    std::string copy = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bench" +
                       std::to_string(++run) + ".hex";
    std::string cmd = "cp " + system + " " + copy;
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp");
    state.ResumeTiming();
    benchmark::DoNotOptimize(pf_fontreg(copy.c_str()));
    state.PauseTiming();
    std::remove(copy.c_str());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FontRegistration)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullScreenLines(benchmark::State& state) {
  start();
  // One pass draws 100 lines, from (0, 0)-(639, 399) to (0, 396)-(639, 3), so the reported time is
  // for the hundred and covers many slopes.
  for (auto _ : state)
    for (int16_t y = 0; y < 400; y += 4) g_line(0, y, 639, static_cast<int16_t>(399 - y), 7);
}
BENCHMARK(BM_FullScreenLines)->Unit(benchmark::kMicrosecond);

void BM_Circle150(benchmark::State& state) {
  start();
  for (auto _ : state) g_circle(320, 200, 150, 5);
}
BENCHMARK(BM_Circle150)->Unit(benchmark::kMicrosecond);

void BM_ClearScreen(benchmark::State& state) {
  start();
  for (auto _ : state) g_cls(7);
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

void BM_KanjiLabel(benchmark::State& state) {
  start();
  // The time is for a label of twelve characters, not for one.
  for (auto _ : state) g_ktext(10, 10, "素子名素子名素子名素子名", 7);
}
BENCHMARK(BM_KanjiLabel)->Unit(benchmark::kMicrosecond);

void BM_SmallText(benchmark::State& state) {
  start();
  // Set once before the loop, so that only g_stext is timed.
  g_tvector(2);
  for (auto _ : state) g_stext(10, 100, "AND2 OUT IN1 IN2", 7);
}
BENCHMARK(BM_SmallText)->Unit(benchmark::kMicrosecond);

void BM_HardCopyWholeScreen(benchmark::State& state) {
  start();
  // Puts a line on every third row, 134 in all, so that the copy has a drawn picture to work on;
  // the drawing itself is not timed.
  for (int16_t y = 0; y < 400; y += 3) g_line(0, y, 639, y, 7);
  for (auto _ : state) g_hcopy2(1, 7);
}
BENCHMARK(BM_HardCopyWholeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
