// qorrun <delay> <expand> <command> <pattern> <output>: the logic simulator.
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "sim.h"
#include "text.h"

static int run(int argc, char** argv)
{
  time_t start = std::time(nullptr);
  inisim();
  opnfil(argc, argv);
  inpdly(sim.dly);
  inpcir(sim.cir);
  inpwav(sim.pat);
  inpcmd(sim.cmd);
  setcst();
  setfnc();
  // setfnc must come first: the loop picks the gates it packs by the evaluator bound to their
  // type.
  int32_t count = runsim();
  chkval();
  int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr) - start));
  // Zero events would divide by zero, so the elapsed seconds stand alone; 6 seconds over 1500
  // events give 0.004.
  double per = count ? static_cast<double>(elapsed) / count : elapsed;
  std::printf("実行時間 = %" PRId32 " 秒  イベント総数 = %" PRId32 "  実行時間／１イベント = %5.3f 秒\n", elapsed,
              count, per);
  // A false result makes the exit status 1 even though the run was already reported.
  if (!clsfil())
    return 1;
  return 0;
}

int main(int argc, char** argv)
{
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::printf("メモリが足りません．(qorrun)\n");
    std::exit(1);
  }
}
