// The simulator's six files and its keyed messages.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sim.h"
#include "text.h"

sim_state sim;

// The trace file's buffer: a trace runs to megabytes, written in blocks
// larger than the standard ones.
static char* out_buffer = nullptr;
static const char* output_name = nullptr;  // the trace file's name
enum { OUT_BUFFER = 1 << 16 };

static const tx_msg sim_messages[] = {
    {"main", "qorrun <delay> <expand> <command> <pattern> <output>"},
    {"ter", "素子の出力端子にデータが入力しました．"},
};

void errsim(const char* key)
{
  tx_keymsg(stderr, sim_messages, sizeof sim_messages / sizeof sim_messages[0], key);
}

void opnfil(int argc, char** argv)
{
  if (argc != 6) {
    errsim("main");
    std::exit(1);
  }
  // Neither output may be one of the inputs: refused before either is
  // truncated.
  for (const char* output : {static_cast<const char*>(argv[5]), "dbg"})
    for (int i = 1; i <= 4; i++)
      if (tx_samefile(output, argv[i])) {
        errsim("main");
        std::exit(1);
      }
  // A planted "dbg" that is no plain file (a link, a FIFO, a device, a
  // folder) is refused before any other file is made.
  sim.dbg = tx_openwork("dbg", "w");
  if (!sim.dbg) {
    errsim("main");
    std::exit(1);
  }
  sim.dly = tx_open(argv[1], "r");
  sim.cir = tx_open(argv[2], "r");
  sim.cmd = tx_open(argv[3], "r");
  sim.pat = tx_open(argv[4], "r");
  sim.out = tx_open(argv[5], "w");
  output_name = argv[5];
  if (!sim.dly || !sim.cir || !sim.cmd || !sim.pat || !sim.out) {
    errsim("main");
    std::exit(1);
  }
  if (!isatty(fileno(sim.out))) {  // a terminal shows it as it comes
    if (!out_buffer)
      out_buffer = static_cast<char*>(std::malloc(OUT_BUFFER));
    if (out_buffer)
      std::setvbuf(sim.out, out_buffer, _IOFBF, OUT_BUFFER);
  }
  // A trace file named like the debug trace would have both written into one.
  if (tx_samefile(argv[5], "dbg")) {
    errsim("main");
    std::exit(1);
  }
}

static void close_one(FILE*& fp)
{
  if (fp)
    tx_close(fp);
  fp = nullptr;
}

// The name an output is reported under.
static const char* name_of(const FILE* fp) { return fp == sim.dbg ? "dbg" : output_name; }

static void report_write(const char* name, int reason)
{
  tx_err("%s に書き込めません．(%s)\n", name, std::strerror(reason ? reason : EIO));
}

// An output that fails stays failed, so the run stops at the first failure
// seen: the file's name and the system's reason, status 1.
void chkwrt(FILE* fp)
{
  if (fp && ferror_unlocked(fp)) {
    report_write(name_of(fp), errno);
    std::exit(1);
  }
}

// Flushes and closes an output; false, reported, when its data did not all
// reach the file.
static bool close_output(FILE*& fp)
{
  if (!fp)
    return true;
  const char* name = name_of(fp);
  errno = 0;
  int reason = tx_closeout(fp);
  fp = nullptr;
  if (reason != 0)
    report_write(name, reason);
  return reason == 0;
}

bool clsfil(void)
{
  close_one(sim.dly);
  close_one(sim.cir);
  close_one(sim.cmd);
  close_one(sim.pat);
  bool out = close_output(sim.out);
  std::free(out_buffer);
  out_buffer = nullptr;
  bool dbg = close_output(sim.dbg);
  return out && dbg;
}
