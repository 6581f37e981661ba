// The simulator's six files and its keyed messages.
#include <unistd.h>

#include <cstdlib>

#include "sim.h"
#include "text.h"

sim_state sim;

// The trace file's buffer: a trace runs to megabytes, written in blocks
// larger than the standard ones.
static char* out_buffer = nullptr;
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
  sim.dly = tx_open(argv[1], "r");
  sim.cir = tx_open(argv[2], "r");
  sim.cmd = tx_open(argv[3], "r");
  sim.pat = tx_open(argv[4], "r");
  sim.out = tx_open(argv[5], "w");
  sim.dbg = tx_open("dbg", "w");
  if (!sim.dly || !sim.cir || !sim.cmd || !sim.pat || !sim.out || !sim.dbg) {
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

static bool close_one(FILE*& fp)
{
  bool ok = true;
  if (fp) {
    ok = !std::ferror(fp);
    ok = tx_close(fp) == 0 && ok;
  }
  fp = nullptr;
  return ok;
}

bool clsfil(void)
{
  close_one(sim.dly);
  close_one(sim.cir);
  close_one(sim.cmd);
  close_one(sim.pat);
  bool out = close_one(sim.out);
  std::free(out_buffer);
  out_buffer = nullptr;
  bool dbg = close_one(sim.dbg);
  return out && dbg;
}
