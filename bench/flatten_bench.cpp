// Flattening generated three-level hierarchies whose result holds 27,500 to
// 220,000 elements, each level with a global net and every block with a bus
// to split; the time per element should not grow with the size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "flatten.h"

namespace {

// A cell of 11 elements: an and gate, a chain of nine inverters and a
// flip-flop on the global clock.
const char* cell_file =
    "(cell)\n"
    "  (cell cell) (g0 _and2) (g1 _not) (g2 _not) (g3 _not) (g4 _not) (g5 _not)"
    " (g6 _not) (g7 _not) (g8 _not) (g9 _not) (ff _dff)()\n"
    "  (a) (b) (y) (/clk) (n0) (n1) (n2) (n3) (n4) (n5) (n6) (n7) (n8) (n9)()\n"
    "  (cell a a) (cell b b) (cell y y) (g0 a a) (g0 b b) (g0 y n0)\n"
    "  (g1 a n0) (g1 y n1) (g2 a n1) (g2 y n2) (g3 a n2) (g3 y n3) (g4 a n3) (g4 y n4)\n"
    "  (g5 a n4) (g5 y n5) (g6 a n5) (g6 y n6) (g7 a n6) (g7 y n7) (g8 a n7) (g8 y n8)\n"
    "  (g9 a n8) (g9 y n9) (ff c /clk) (ff d n9) (ff q y)()\n";

std::string num(const char* prefix, int k)
{
  std::string s = prefix;
  s += std::to_string(k);
  return s;
}

// The views may point into temporary strings from num, which live until the end of the calling
// statement; they must not be kept after the call.
void add(std::string& f, std::initializer_list<std::string_view> parts)
{
  for (std::string_view p : parts)
    f.append(p);
}

// A block of ten chained cells whose first four outputs pass through a bus.
std::string block_file()
{
  // L1 ties m0 to m3 to the bus bb, and L2 ties the same bus to z0 to z3.
  std::string f = "(blk)\n  (blk blk) (L1 _lin4) (L2 _lin4)";
  for (int k = 0; k < 10; k++)
    add(f, {" (", num("c", k), " cell)"});
  f += "()\n  (i) (o) (bb) (z0) (z1) (z2) (z3)";
  for (int k = 0; k < 10; k++)
    add(f, {" (", num("m", k), ")"});
  f += "()\n  (blk i i) (blk o o)\n";
  f += "  (L1 a m0) (L1 b m1) (L1 c m2) (L1 d m3) (L1 y bb)\n";
  f += "  (L2 a z0) (L2 b z1) (L2 c z2) (L2 d z3) (L2 y bb)\n";
  for (int k = 0; k < 10; k++) {
    std::string c = num("c", k);
    // Cell 0 reads the block input, cells 1 to 4 read the far side of the bus and the rest read
    // the cell before them directly: c3 reads z2, c7 reads m6.
    std::string a = k == 0 ? std::string("i") : k < 5 ? num("z", k - 1) : num("m", k - 1);
    std::string y = k == 9 ? std::string("o") : num("m", k);
    add(f, {"  (", c, " a ", a, ") (", c, " b i) (", c, " y ", y, ")\n"});
  }
  f += "  ()\n";
  return f;
}

// Chains the blocks from in to out, which takes one inner signal fewer than there are blocks. With
// three blocks, b0 runs from in to o0, b1 from o0 to o1 and b2 from o1 to out.
std::string top_file(int blocks)
{
  std::string f = "(top)\n  (top top)";
  for (int j = 0; j < blocks; j++)
    add(f, {" (", num("b", j), " blk)"});
  f += "()\n  (in) (out)";
  for (int j = 0; j < blocks - 1; j++)
    add(f, {" (", num("o", j), ")"});
  f += "()\n  (top in in) (top out out)\n";
  for (int j = 0; j < blocks; j++) {
    std::string i = j == 0 ? std::string("in") : num("o", j - 1);
    std::string o = j == blocks - 1 ? std::string("out") : num("o", j);
    std::string b = num("b", j);
    add(f, {"  (", b, " i ", i, ") (", b, " o ", o, ")\n"});
  }
  f += "  ()\n";
  return f;
}

void put(const std::string& path, const std::string& text)
{
  FILE* fp = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), fp);
  std::fclose(fp);
}

void BM_flatten(benchmark::State& state)
{
  int blocks = static_cast<int>(state.range(0));
  // mkdtemp writes the final name over the X characters, so this has to be a writable array.
  char dir[] = "/tmp/qorflat-bench.XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string d = dir;
  std::string in = d, out = d, cell = d, blk = d;
  in += "/top.cir";
  out += "/flat.cir";
  cell += "/cell.cir";
  blk += "/blk.cir";
  put(cell, cell_file);
  put(blk, block_file());
  put(in, top_file(blocks));
  // The statistics lines would drown the report.
  std::fflush(stdout);
  // Keeps the real standard output under a second descriptor, so that it can be put back after the
  // loop.
  int saved = dup(1);
  // With QOR_BENCH_SHOW set, the lines go to the error output instead of being dropped.
  int null = open(std::getenv("QOR_BENCH_SHOW") ? "/dev/stderr" : "/dev/null", O_WRONLY);
  dup2(null, 1);
  for (auto _ : state) {
    // The count passed is 4; the null pointer only ends the array, as in main.
    char* argv[] = {const_cast<char*>("qorflat"), in.data(), out.data(), d.data(), nullptr};
    benchmark::DoNotOptimize(qf_main(4, argv));
  }
  // Text still in the buffer has to leave while descriptor 1 points away from the report; after
  // the dup2 it would land in it.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(null);
  // Ten cells of 11 elements per block: 250 blocks make 27,500 elements. The two bus elements of a
  // block are not counted.
  int64_t elements = int64_t{blocks} * 110;
  state.SetComplexityN(elements);
  state.counters["elements"] = static_cast<double>(elements);
  // The inverted rate is in seconds per element: 27,500 elements in 5.5 ms give 2e-7, which is 200
  // ns.
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // rmdir removes only an empty directory, so the files go first.
  for (const std::string* f : {&cell, &blk, &in, &out})
    std::remove(f->c_str());
  rmdir(dir);
}

}  // namespace

// Between the two ends the library fills in powers of two, so the sizes are 250, 256, 512, 1024
// and 2000 blocks. The complexity fit uses the element counts set in the function.
BENCHMARK(BM_flatten)->RangeMultiplier(2)->Range(250, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
