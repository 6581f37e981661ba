// Drawings of n wires: chains of four wires, each laid so that its third
// wire joins two nets, one element with two terminals per chain and every
// tenth chain named.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "netconv.h"
#include "text.h"

namespace {

std::string drawing_text(int wires)
{
  // The division drops a remainder: 10 wires make two chains, which is 8 wires.
  int chains = wires / 4;
  std::string elements, lines;
  char buf[128];
  for (int k = 0; k < chains; k++) {
    // Chains stand in columns of 300, spaced 100 apart both ways, so that none touch: chain 301
    // starts at (100, 100).
    int x = (k / 300) * 100, y = (k % 300) * 100;
    std::snprintf(buf, sizeof buf, "(%d %d g%d _buf 0 p ((%d %d a p)(%d %d y p)))\n", x, y, k, x,
                  y, x + 40, y);
    elements += buf;
    char name[16] = "?";
    if (k % 10 == 0)
      std::snprintf(name, sizeof name, "n%d", k);
    // Wires 0 and 2 lie apart, at 0 to 10 and 20 to 30. Wire 1 then closes the gap and joins two
    // existing nets, and wire 3 extends the result. Wire 1 also carries the name, if the chain has
    // one.
    const int order[] = {0, 2, 1, 3};
    for (int s : order) {
      std::snprintf(buf, sizeof buf, "(%d %d %d %d c c %s)\n", x + 10 * s, y, x + 10 * s + 10, y,
                    s == 1 ? name : "?");
      lines += buf;
    }
  }
  std::string text = "(big)\n";
  text += elements;
  text += "()\n";
  text += lines;
  text += "()\n()\n";
  return text;
}

std::string workdir()
{
  char dir[] = "/tmp/netconv_bench.XXXXXX";
  return mkdtemp(dir);
}

void BM_Grouping(benchmark::State& state)
{
  int wires = static_cast<int>(state.range(0));
  std::string dir = workdir();
  std::string name = dir + "/one.lst";
  std::string text = drawing_text(wires);
  // The one-list form, as the converter reads it back.
  size_t cut = text.find("()\n");
  // The heading "(big)" and its newline take 6 characters and the "()" line after the elements
  // takes 3. The two cuts therefore leave the bare elements and the bare wires, each to be wrapped
  // in a list of its own.
  std::string one = "(big (";
  one.append(text, 6, cut - 6);
  one += ")(";
  one.append(text, cut + 3, text.rfind("()\n()\n") - cut - 3);
  one += "))\n";
  FILE* fp = std::fopen(name.c_str(), "w");
  std::fputs(one.c_str(), fp);
  std::fclose(fp);
  lt_init();
  lt_var v = nullptr;
  lt_newvar(&v);
  fp = tx_open(name.c_str(), "r");
  lt_read(fp, v);
  tx_close(fp);
  for (auto _ : state) {
    // cv is shared state that outlives a pass; without a fresh one, the nets of earlier passes
    // would still be there. The reset is part of the measured time.
    cv = cv_state();
    grpwir(lt_getvar(v));
    benchmark::DoNotOptimize(cv.nets.size());
  }
  // Counts the slots left by the last pass.
  state.counters["nets"] = static_cast<double>(cv_slots().size());
  lt_delvar(&v);
  unlink(name.c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_Grouping)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state)
{
  int wires = static_cast<int>(state.range(0));
  std::string dir = workdir();
  // The files are named without a path, so the run moves into the work folder and has to remember
  // the way back.
  std::string back = get_current_dir_name();
  if (chdir(dir.c_str()) != 0)
    state.SkipWithError("no work folder");
  FILE* fp = std::fopen("big.drw", "w");
  std::fputs(drawing_text(wires).c_str(), fp);
  std::fclose(fp);
  char prog[] = "qornet", in[] = "big.drw", out[] = "big.cir";
  char* argv[] = {prog, in, out, nullptr};
  // The progress lines go to nothing, the benchmark's report to the screen.
  std::fflush(stdout);
  int screen = dup(1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(cv_main(3, argv));
  // Flushed before the screen returns, or buffered progress lines would appear in the report.
  std::fflush(stdout);
  dup2(screen, 1);
  close(screen);
  close(null);
  unlink("big.drw");
  unlink("big.cir");
  // The work file has to go as well, since rmdir needs an empty folder.
  unlink(cv_workfile);
  if (chdir(back.c_str()) != 0)
    state.SkipWithError("no way back");
  rmdir(dir.c_str());
}
BENCHMARK(BM_Convert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
