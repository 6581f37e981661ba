// The trace viewer on large traces: reading the trace file into the rows
// (which should grow linearly with the file), drawing the first screen, and
// redrawing after a zoom or a pan (which should stay under 20 ms).
//
// The c6288 trace is qorrun's run of the 16 x 16 multiplier over 150 random
// vectors, one every 200 time units (30,000 units); the generated trace has
// 100 rows of single-line values and a million lines within the 16-bit times.
// A trace whose times come in no order (10 rows, 80,000 or 320,000 lines)
// should take at most five times as long for four times the lines.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "draw.h"
#include "graphics.h"
#include "iscas_helper.h"
#include "patfile.h"
#include "rows.h"
#include "testkit.h"
#include "text.h"
#include "view.h"

namespace fs = std::filesystem;

namespace {

const fs::path scratch = fs::temp_directory_path() / "qorbench-wave";

// The c6288 trace, made once; "" with the reason in why when it cannot be.
std::string c6288_trace(std::string& why)
{
  static std::string path, error;
  if (!path.empty() || !error.empty()) {
    why = error;
    return path;
  }
  error = corpus_missing();
  if (!error.empty()) {
    why = error;
    return "";
  }
  iscas_netlist n;
  error = iscas_read(corpus_dir() + "/c6288.bench", n);
  if (!error.empty()) {
    why = error;
    return "";
  }
  std::string dir = (scratch / "c6288").string();
  std::string cmd = iscas_scratch(dir, iscas_convert(n, "c6288"), "e\n",
                                  iscas_pattern(n, iscas_vectors(n, 150, 2024), 200), QOR_SIM_BIN, true);
  if (std::system(cmd.c_str()) != 0) {
    why = error = "qorrun failed on c6288";
    return "";
  }
  return path = dir + "/out";
}

// Lines "TOP.pNN TIME VALUE", row after row in turn, times rising to 32000.
std::string generated_trace(int64_t lines)
{
  std::string path = (scratch / ("gen-" + std::to_string(lines))).string();
  if (fs::exists(path))
    return path;
  fs::create_directories(scratch);
  FILE* fp = std::fopen(path.c_str(), "w");
  for (int64_t i = 0; i < lines; i++)
    std::fprintf(fp, "TOP.p%02d %d %d\n", static_cast<int>(i % 100), static_cast<int>(i * 32000 / lines),
                 static_cast<int>((i / 100) % 2));
  std::fclose(fp);
  return path;
}

// Lines "TOP.pN TIME VALUE" for 10 rows in turn, each time drawn at random.
std::string unordered_trace(int64_t lines)
{
  std::string path = (scratch / ("unordered-" + std::to_string(lines))).string();
  if (fs::exists(path))
    return path;
  fs::create_directories(scratch);
  FILE* fp = std::fopen(path.c_str(), "w");
  uint32_t x = 7;
  for (int64_t i = 0; i < lines; i++) {
    x = x * 1103515245u + 12345u;
    std::fprintf(fp, "TOP.p%d %d %d\n", static_cast<int>(i % 10), static_cast<int>((x >> 8) % 32768),
                 static_cast<int>(i / 10 % 2));
  }
  std::fclose(fp);
  return path;
}

void read_trace(const std::string& path)
{
  wv_clear();
  FILE* fp = tx_open(path.c_str(), "r");
  rdout(fp);
  tx_close(fp);
}

void screen()
{
  static bool ready = false;
  if (ready)
    return;
  setenv("QOR_SCREEN", "headless", 1);
  setenv("FONT", QOR_WAVE_FONTS "/*.hex", 1);
  g_init();
  ready = true;
}

void report_size(benchmark::State& state, const std::string& path)
{
  int64_t bytes = static_cast<int64_t>(fs::file_size(path));
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_read_c6288(benchmark::State& state)
{
  std::string why, path = c6288_trace(why);
  if (path.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state)
    read_trace(path);
  int rows = 0;
  while (rows < WV_ROWS && !wv_rows[rows].name.empty())
    rows++;
  state.counters["rows"] = rows;
  report_size(state, path);
}

void BM_read_generated(benchmark::State& state)
{
  std::string path = generated_trace(state.range(0));
  for (auto _ : state)
    read_trace(path);
  state.SetComplexityN(state.range(0));
  report_size(state, path);
}

void BM_read_unordered(benchmark::State& state)
{
  // Only the reading is timed: emptying the rows walks events spread over
  // the heap, and the allocator tidies what was freed before the next run.
  std::string path = unordered_trace(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    wv_clear();
    malloc_trim(0);
    state.ResumeTiming();
    FILE* fp = tx_open(path.c_str(), "r");
    rdout(fp);
    tx_close(fp);
  }
  state.SetComplexityN(state.range(0));
  report_size(state, path);
}

// The first screen after reading: the menu, the axis and the 15 rows.
void first_screen(benchmark::State& state, const std::string& path)
{
  screen();
  read_trace(path);
  for (auto _ : state) {
    wv_v = wv_view();
    drwmnu();
    drwall();
  }
}

// Redraws after a zoom (in and out by turns) or a pan (left and right by
// turns) at a scale where the whole trace spans the screen or only its start.
void redraw(benchmark::State& state, const std::string& path, bool zoom)
{
  screen();
  read_trace(path);
  wv_v = wv_view();
  wv_v.scale = state.range(0) == 0 ? 1.0f / 64 : 1.0f;
  wv_v.t_end = static_cast<int32_t>(509 / wv_v.scale);
  bool turn = false;
  for (auto _ : state) {
    if (zoom)
      vw_zoom(turn, true, false);
    else
      vw_pan(turn, true, false);
    turn = !turn;
    drwaxs();
    drwall();
  }
}

void BM_first_screen_c6288(benchmark::State& state)
{
  std::string why, path = c6288_trace(why);
  if (path.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  first_screen(state, path);
}

void BM_first_screen_generated(benchmark::State& state) { first_screen(state, generated_trace(1000000)); }

void BM_zoom_c6288(benchmark::State& state)
{
  std::string why, path = c6288_trace(why);
  if (path.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  redraw(state, path, true);
}

void BM_pan_c6288(benchmark::State& state)
{
  std::string why, path = c6288_trace(why);
  if (path.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  redraw(state, path, false);
}

void BM_zoom_generated(benchmark::State& state) { redraw(state, generated_trace(1000000), true); }
void BM_pan_generated(benchmark::State& state) { redraw(state, generated_trace(1000000), false); }

}  // namespace

BENCHMARK(BM_read_c6288)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_generated)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_read_unordered)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_first_screen_c6288)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_first_screen_generated)->Unit(benchmark::kMillisecond);
// Argument 0: the whole trace across the screen (scale 1/64); 1: scale 1.
BENCHMARK(BM_zoom_c6288)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pan_c6288)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zoom_generated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pan_generated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
