// The full redraw (drwall after clrdrw) of a drawing of 20,000 three-pin
// elements and 40,000 wires spread over the whole drawing space, at each
// zoom from 1 to 12 partitions across, the view at the top left. The
// elements are laid out as in the database benchmark (sheet_drawing.h); every
// element is named, so at zoom 1-3 its name and shown texts are drawn too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics.h"
#include "render.h"
#include "sheet.h"
#include "sheet_drawing.h"
#include "sheetfile.h"

namespace {

const int elements = 20000;

// Loads the library and the drawing once for all the runs.
void load()
{
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  setenv("FONT", QOR_FONT_DIR "/*.hex", 1);
  lt_init();
  g_init();
  sy_init();
  sh_init();
  char name[] = "/tmp/sheet_draw_bench.XXXXXX";
  std::string dir = mkdtemp(name);
  std::string lib = dir + "/g3.lib", drw = dir + "/big.drw";
  FILE* fp = std::fopen(lib.c_str(), "w");
  std::fputs("(_g3 ((l 0 0 4 0 4 4 0 4 0 0) (s & y f 1 3 r 0) (s ? y e 0 -1 r 0)) ()"
             " ((a 0 0 p) (b 0 4 p) (y 4 2 p)))\n()\n", fp);
  std::fclose(fp);
  fp = std::fopen(drw.c_str(), "w");
  std::fputs(sheet_drawing::text(elements, false).c_str(), fp);
  std::fclose(fp);
  inplib(lib.c_str());
  inpdrw(drw.c_str());
  std::remove(lib.c_str());
  std::remove(drw.c_str());
  rmdir(dir.c_str());
}

void BM_Redraw(benchmark::State& state)
{
  load();
  sh.n = static_cast<int16_t>(state.range(0));
  sh.ox = sh.oy = 0;
  zomscl();
  for (auto _ : state) {
    clrdrw();
    drwall();
  }
}
BENCHMARK(BM_Redraw)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

}  // namespace
