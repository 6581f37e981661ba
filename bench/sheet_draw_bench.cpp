// The full redraw (drwall after clrdrw) of a drawing of 20,000 three-pin
// elements and 40,000 wires spread over the whole drawing space, at each
// zoom from 1 to 12 partitions across, the view at the top left. The
// elements are laid out as in the database benchmark: rows of 400, each
// joined to the next of its row by a wire between terminals and with a
// second wire from a terminal to a junction; every element is named, so at
// zoom 1-3 its name and shown texts are drawn too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics.h"
#include "render.h"
#include "sheet.h"
#include "sheetfile.h"

namespace {

const int elements = 20000;
const int per_row = 400;

void position(int k, int& x, int& y)
{
  int rows = elements / per_row;
  x = 5 * (k % per_row);
  y = (k / per_row) * (1500 / rows);
}

std::string drawing_text()
{
  std::string text = "(big)\n";
  char buf[160];
  for (int k = 0; k < elements; k++) {
    int x, y;
    position(k, x, y);
    std::snprintf(buf, sizeof buf, "(%d %d g%d _g3 0 p ((%d %d a p)(%d %d b p)(%d %d y p)))\n",
                  x, y, k, x, y, x, y + 4, x + 4, y + 2);
    text += buf;
  }
  text += "()\n";
  for (int k = 0; k < elements; k++) {
    int x, y;
    position(k, x, y);
    bool last = k % per_row == per_row - 1;
    std::snprintf(buf, sizeof buf, "(%d %d %d %d t %c ?)\n", x + 4, y + 2, x + 5, y,
                  last ? 'c' : 't');
    text += buf;
    std::snprintf(buf, sizeof buf, "(%d %d %d %d t c ?)\n", x, y + 4, x + 2, y + 8);
    text += buf;
  }
  return text + "()\n()\n";
}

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
  std::fputs(drawing_text().c_str(), fp);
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
