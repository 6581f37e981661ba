// Drawings of n elements and 2n wires spread over the whole drawing space
// (sheet_drawing.h), the wires of a row named after it. Doubling n doubles
// the records of every cell, so a load that walked cell lists per wire end
// would grow as the square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <random>
#include <vector>
#include <string>

#include "commands.h"
#include "pick.h"
#include "sheet.h"
#include "sheet_drawing.h"
#include "sheetfile.h"
#include "text.h"

namespace {

using sheet_drawing::position;

// Passing true names the wire between neighbouring elements after its row, so 400 wires share each
// name and BM_Check has large nets to collect.
std::string drawing_text(int n)
{
  return sheet_drawing::text(n, true);
}

// Owns a temporary folder holding the drawing as big.drw for the lifetime of one benchmark; the
// destructor removes both again.
struct scratch_file {
  std::string dir, path;
  explicit scratch_file(const std::string& text)
  {
    // Must be a writable array, since mkdtemp replaces the X's in place.
    char name[] = "/tmp/sheet_bench.XXXXXX";
    dir = mkdtemp(name);
    path = dir + "/big.drw";
    FILE* fp = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), fp);
    std::fclose(fp);
  }
  ~scratch_file()
  {
    std::remove(path.c_str());
    // Only BM_Save writes out.drw; elsewhere this remove fails harmlessly. It has to come before
    // rmdir, which removes only an empty folder.
    std::remove((dir + "/out.drw").c_str());
    rmdir(dir.c_str());
  }
};

// Leaves an empty sheet whose library holds just _g3, the symbol that every element of the
// generated drawings names, so it has to run before inpdrw or newele.
void start()
{
  lt_init();
  sh_free();
  FILE* fp = std::tmpfile();
  std::fputs("(_g3 ((l 0 0 4 2)) () ((a 0 0 p) (b 0 4 p) (y 4 2 p)))\n()\n", fp);
  // Moves back to the beginning, and C also requires a reposition between writing and reading the
  // same stream.
  std::rewind(fp);
  lt_var v = nullptr;
  lt_newvar(&v);
  lt_read(fp, v);
  sh.lib[0] = sy_readsym(lt_getvar(v));
  sh.nlib = 1;
  lt_delvar(&v);
  std::fclose(fp);
}

void BM_Load(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  scratch_file file(drawing_text(n));
  start();
  for (auto _ : state) {
    state.PauseTiming();
    // Empties the drawing untimed, so each pass loads into an empty sheet; the library from
    // start() is still needed by the next load.
    delall();
    state.ResumeTiming();
    inpdrw(file.path.c_str());
  }
  // Items are n elements plus 2n wires, so 60,000 per pass at n = 20,000.
  state.SetItemsProcessed(state.iterations() * n * 3);
  sh_free();
}

void BM_Save(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  scratch_file file(drawing_text(n));
  start();
  inpdrw(file.path.c_str());
  std::string out = file.dir + "/out.drw";
  for (auto _ : state)
    outdrw(out.c_str());
  state.SetItemsProcessed(state.iterations() * n * 3);
  sh_free();
}

// The drawing made in the editor's way: elements placed, wires drawn.
void BM_Build(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  start();
  for (auto _ : state) {
    state.PauseTiming();
    delall();
    state.ResumeTiming();
    for (int k = 0; k < n; k++) {
      int x, y;
      // Needs n of at least 400, as position divides by the number of rows. With n = 20,000 there
      // are 50 rows 30 units apart, so k = 401 lands at (5, 30).
      position(k, n, x, y);
      newele(static_cast<int16_t>(x), static_cast<int16_t>(y), sh.lib[0], 0, 'p');
    }
    // Wires come after all the elements, because the first wire of each pair ends on terminal a of
    // the next element in the row, which must already exist.
    for (int k = 0; k < n; k++) {
      int x, y;
      position(k, n, x, y);
      newlin(static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 2), static_cast<int16_t>(x + 5),
             static_cast<int16_t>(y));
      newlin(static_cast<int16_t>(x), static_cast<int16_t>(y + 4), static_cast<int16_t>(x + 2),
             static_cast<int16_t>(y + 8));
    }
  }
  state.SetItemsProcessed(state.iterations() * n * 3);
  sh_free();
}

// One pick of each rule at random points of the drawing.
template <int Rule>
void BM_Pick(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  scratch_file file(drawing_text(n));
  start();
  inpdrw(file.path.c_str());
  std::mt19937 random(7);
  // Reaches past the drawing, which ends near x = 2000, so some picks fall in empty space.
  std::uniform_int_distribution<int> xs(0, 2147), ys(0, 1523);
  for (auto _ : state) {
    int16_t x = static_cast<int16_t>(xs(random)), y = static_cast<int16_t>(ys(random));
    ele* e;
    lin* w;
    con* c;
    ter* t;
    int64_t d;
    if (Rule == 0)
      d = nrselin(x, y, e, w);
    else if (Rule == 1)
      d = nrstrc(x, y, t, c);
    else
      d = nrsany(x, y, e, w, c);
    benchmark::DoNotOptimize(d);
  }
  sh_free();
}

// The grid's part of a move: the moving set of a picked element or junction
// taken out, shifted as the drag shifts it, and filed again.
void shift(const moving_set& m, int16_t dx, int16_t dy)
{
  // Moves the wire end lying at (ox, oy), taking the second end when the first does not match.
  // With a shift of 3, a wire (4,2)-(5,0) on a terminal at (4,2) becomes (7,5)-(5,0).
  auto end = [&](lin* w, int16_t ox, int16_t oy) {
    if (w->x1 == ox && w->y1 == oy) {
      w->x1 = static_cast<int16_t>(w->x1 + dx);
      w->y1 = static_cast<int16_t>(w->y1 + dy);
    } else {
      w->x2 = static_cast<int16_t>(w->x2 + dx);
      w->y2 = static_cast<int16_t>(w->y2 + dy);
    }
  };
  if (m.e != nullptr) {
    m.e->x = static_cast<int16_t>(m.e->x + dx);
    m.e->y = static_cast<int16_t>(m.e->y + dy);
    for (ter* t = m.e->ters; t != nullptr; t = t->nxtele) {
      // The wire goes before its terminal, because end() finds the right end by the terminal's old
      // position.
      if (t->wire != nullptr)
        end(t->wire, t->x, t->y);
      t->x = static_cast<int16_t>(t->x + dx);
      t->y = static_cast<int16_t>(t->y + dy);
    }
  } else if (m.cons[0] != nullptr) {
    con* j = m.cons[0];
    for (lin* w : m.wires)
      end(w, j->x, j->y);
    j->x = static_cast<int16_t>(j->x + dx);
    j->y = static_cast<int16_t>(j->y + dy);
  }
}

void BM_Move(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  scratch_file file(drawing_text(n));
  start();
  inpdrw(file.path.c_str());
  std::mt19937 random(5);
  std::uniform_int_distribution<int> xs(0, 1990), ys(0, 1490);
  int16_t step = 3;
  for (auto _ : state) {
    ele* e;
    lin* w;
    con* c;
    nrsany(static_cast<int16_t>(xs(random)), static_cast<int16_t>(ys(random)), e, w, c);
    // A pick that finds only a wire or nothing moves nothing, but still counts as an iteration.
    if (e == nullptr && c == nullptr)
      continue;
    moving_set m = movset(e, c, nullptr);
    movout(m);
    shift(m, step, step);
    movin(m);
    // Alternating +3 and -3 keeps the elements from drifting steadily one way over many
    // iterations.
    step = static_cast<int16_t>(-step);
  }
  sh_free();
}

// The connection check's net of a named wire: its junctions, then every wire
// of the drawing bearing its name and their junctions.
void BM_Check(benchmark::State& state)
{
  int n = static_cast<int>(state.range(0));
  scratch_file file(drawing_text(n));
  start();
  inpdrw(file.path.c_str());
  std::mt19937 random(3);
  std::uniform_int_distribution<int> xs(0, 1990), ys(0, 1490);
  std::vector<lin*> net;
  size_t largest = 0;
  for (auto _ : state) {
    int64_t d;
    lin* w = nrslin(static_cast<int16_t>(xs(random)), static_cast<int16_t>(ys(random)), d);
    if (w != nullptr)
      colnet(net, w);
    // When no wire is found, net keeps its previous contents, which cannot change the maximum.
    largest = std::max(largest, net.size());
  }
  state.counters["largest_net"] = static_cast<double>(largest);
  sh_free();
}

}  // namespace

BENCHMARK(BM_Move)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Check)->Arg(20000)->Unit(benchmark::kMicrosecond);
// Two sizes show the growth: linear work takes about twice as long at 40,000.
BENCHMARK(BM_Load)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pick, 0)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Pick, 1)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Pick, 2)->Arg(20000)->Unit(benchmark::kMicrosecond);
