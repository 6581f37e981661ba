// The run of qorflat: command line, reading, expansion, bus splitting, global
// signals, the flat file, statistics and timing.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "flatten.h"
#include "lists.h"
#include "text.h"

namespace {

// The output file while the run has not written it, and what a fatal path
// does with it at exit. It is emptied, as it would be had it been opened for
// writing at the start, unless it is the sub-circuit file of a type met in the
// run: a file the run reads or would read stays as it was, and one that the
// run made itself is removed again, so that it cannot stand for a sub-circuit
// in later runs.
struct unwritten_output {
  const char* name = nullptr;  // null once written, or when it must stay
  bool created = false;        // the run made it
  std::string dir;             // the sub-circuit directory, ending in '/'
};
unwritten_output g_out;

bool is_subcircuit_file(const char* name)
{
  for (cr_type* t = cr_typlist; t; t = t->next) {
    if (qf_leavesdir(t->name))
      continue;
    std::string path = g_out.dir + t->name + ".cir";
    if (tx_samefile(path.c_str(), name))
      return true;
  }
  return false;
}

void empty_unwritten()
{
  if (!g_out.name)
    return;
  bool sub;
  try {
    sub = is_subcircuit_file(g_out.name);
  } catch (const std::bad_alloc&) {
    sub = true;  // not known: left as it is
  }
  if (!sub) {
    if (FILE* fp = tx_open(g_out.name, "w"))
      tx_close(fp);
  } else if (g_out.created) {
    std::remove(g_out.name);
  }
}

[[noreturn]] void vfail(const char* fmt, va_list ap)
{
  std::vprintf(fmt, ap);
  std::fflush(stdout);
  // std::exit runs the atexit handlers, and through them empty_unwritten; that is how a fatal
  // message also empties the output file.
  std::exit(1);
}

void iniexp()
{
  lt_init();
  cr_init(16, 16, 12, 20, 8);
}

void argexp(qf_run& run, int argc, char** argv)
{
  if (argc != 3 && argc != 4) {
    std::printf("qorflat の実行法が間違っています。\n");
    std::printf("正しい実行法は次のとおりです。\n");
    std::printf("qorflat x.cir y.cir \\cir\\\n");
    std::fflush(stdout);
    std::exit(1);
  }
  run.inname = argv[1];
  run.outname = argv[2];
  const char* dir = argc == 4 && argv[3][0] ? argv[3] : "./";
  run.dir = dir;
  if (dir[std::strlen(dir) - 1] != '/')
    run.dir.append("/");

  FILE* in = tx_open(run.inname.c_str(), "r");
  if (in && tx_samefile(run.inname.c_str(), run.outname.c_str()))
    qf_refuse("%s の書き方が誤っています。\n", run.outname.c_str());
  // Appending creates the file without emptying it; it is written at the end.
  // An exclusive open first tells whether the run made it.
  FILE* out = tx_open(run.outname.c_str(), "ax");
  bool created = out != nullptr;
  if (!out)
    out = tx_open(run.outname.c_str(), "a");
  if (out) {
    static bool hooked = false;
    if (!hooked)
      std::atexit(empty_unwritten);
    hooked = true;
    g_out.name = argv[2];
    g_out.created = created;
    g_out.dir = run.dir;
  }
  if (!in)
    qf_fail("%s がありません。\n", run.inname.c_str());
  if (!out)
    qf_fail("%s の書き方が誤っています。\n", run.outname.c_str());
  tx_close(in);
  tx_close(out);
}

void write_flat(qf_run& run)
{
  FILE* fp = tx_open(run.outname.c_str(), "w");
  if (!fp)
    qf_fail("%s の書き方が誤っています。\n", run.outname.c_str());
  errno = 0;
  cr_write(fp, fl_store(run.top));
  if (int reason = tx_closeout(fp))
    qf_fail("%s に書き込めません。(%s)\n", run.outname.c_str(), std::strerror(reason));
  g_out.name = nullptr;
}

}  // namespace

void qf_fail(const char* fmt, ...)
{
  va_list ap;
  va_start(ap, fmt);
  vfail(fmt, ap);
}

void qf_refuse(const char* fmt, ...)
{
  g_out.name = nullptr;
  va_list ap;
  va_start(ap, fmt);
  vfail(fmt, ap);
}

bool qf_leavesdir(const char* type)
{
  return std::strchr(type, '/') || std::strchr(type, '\\') || std::strcmp(type, ".") == 0 ||
         std::strcmp(type, "..") == 0;
}

cr_circuit* qf_read(FILE* fp, const char* path)
{
  unsigned long errors = lt_rderrors();
  cr_circuit* c = cr_read(fp);
  if (lt_rderrors() != errors) {
    tx_close(fp);
    qf_fail("回路ファイル %s に誤りがあります．\n", path);
  }
  return c;
}

void expglb(fl_netlist& top)
{
  // Each global signal's terminal belongs in name order behind equal names.
  // Appended, sorted and merged behind the terminals already there, both
  // steps keeping equal names in order, they stand where inserting one after
  // another puts them, without moving the list once for each.
  std::vector<fl_terminal*>& ters = top.self->ters;
  const auto old = static_cast<std::ptrdiff_t>(ters.size());
  for (auto s = top.sigs.rbegin(); s != top.sigs.rend(); ++s)
    if (!s->dead && s->name[0] == '/')
      fl_connect(&*s, fl_addter(top.self, top, s->name));
  auto by_name = [](const fl_terminal* a, const fl_terminal* b) { return a->name < b->name; };
  std::stable_sort(ters.begin() + old, ters.end(), by_name);
  std::inplace_merge(ters.begin(), ters.begin() + old, ters.end(), by_name);
}

void prtsta(const fl_netlist& c)
{
  int32_t eles = c.live_eles - 1;
  // The own element is not counted but its terminals are: 3 live elements with 12 terminals give
  // 12 / 2 = 6.0. With no other element the terminal count itself is shown.
  double ratio = eles != 0 ? static_cast<double>(c.live_ters) / eles : c.live_ters;
  std::printf("　素子数 =%4" PRId32 "　信号数 =%4" PRId32 "　端子数 =%4" PRId32 "　端子数／素子数 = %2.1f\n",
      eles, c.live_sigs, c.live_ters, ratio);
}

int qf_main(int argc, char** argv)
{
  std::time_t start = std::time(nullptr);
  qf_run run;
  iniexp();
  argexp(run, argc, argv);

  FILE* in = tx_open(run.inname.c_str(), "r");
  if (!in)
    qf_fail("%s がありません。\n", run.inname.c_str());
  cr_circuit* c = qf_read(in, run.inname.c_str());
  tx_close(in);
  if (!c)
    qf_fail("回路ファイル %s に回路がありません．\n", run.inname.c_str());
  fl_load(run.top, c);

  std::printf("展開前");
  prtsta(run.top);
  if (!run.top.self)
    qf_fail("回路ファイル %s に素子 %s がありません．\n", run.inname.c_str(), c->name);

  int32_t instances = qf_expand(run);
  int32_t buses = expbus(run);
  expglb(run.top);
  write_flat(run);

  std::printf("展開後");
  prtsta(run.top);

  int32_t elapsed = static_cast<int32_t>(std::time(nullptr) - start);
  int32_t expansions = instances + buses;
  double per = expansions != 0 ? static_cast<double>(elapsed) / expansions : elapsed;
  std::printf("\n実行時間 = %" PRId32 " 秒  素子展開 = %" PRId32 "  信号展開 = %" PRId32
              "  実行時間／展開 = %5.3f 秒\n",
      elapsed, instances, buses, per);
  std::fflush(stdout);
  return 0;
}
