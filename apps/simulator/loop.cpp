// The event loop and the delivery of an event along its signal.
#include <algorithm>
#include <cinttypes>
#include <cstring>

#include "sim.h"

void sndevt(ev_event* e)
{
  cr_terminal* d = e->ter;
  cr_signal* s = d->sig;
  if (!s)
    return;
  sim_terminal* x = simext(d);
  if (x->traced) {
    ev_outsig(sim.out, e);
    std::fputc('\n', sim.out);
  }
  if (x->flag == 'y') {
    ev_outter(sim.out, e);
    std::fputc('\n', sim.out);
  }
  // Each receiver gets a copy of its own; a short value is copied into a
  // record on the stack, which is as good as a made and freed one.
  size_t n = std::strlen(e->value) + 1;
  for (cr_terminal* u = s->ters; u; u = u->signext) {
    if (u == d)
      continue;
    ev_event local;
    ev_event* copy = &local;
    if (n <= sizeof local.small) {
      std::memcpy(local.small, e->value, n);
      local.value = local.small;
      local.time = e->time;
      local.ter = u;
      local.next = nullptr;
    } else {
      copy = ev_genevt(e->value, e->time, u);
    }
    if (u->owner == sim.self) {
      ev_outter(sim.out, copy);
      std::fputc('\n', sim.out);
      val(u)[0] = e->value[0];
    }
    simext(u->owner->type)->fn(copy);
    if (copy != &local)
      ev_delevt(copy);
  }
}

int32_t runsim(void)
{
  // Events at zero or negative delay may circle for ever without passing the
  // stop time; past this many without reaching a later time the run stops as
  // if it had reached its stop time. Events that a negative delay puts behind
  // the latest time count to that time, so that a loop swinging between two
  // times is caught like one at a single time.
  const uint64_t bound = std::max<uint64_t>(1000000, 100ull * sim.terminals);
  uint32_t count = 0;
  uint64_t at_once = 0;
  int32_t latest = 0;
  while (!ev_isempty()) {
    ev_event* e = ev_getevt();
    count++;
    if (count == 1 || e->time > latest) {
      latest = e->time;
      at_once = 0;
    }
    bool stop = e->time > sim.stoptime;
    if (stop || ++at_once > bound) {
      std::printf("時間 %" PRId32 " で強制終了しました．\n", stop ? sim.stoptime : e->time);
      std::printf("回路が発振しているか，回路の中に長い遅延パスがあります．\n");
      break;
    }
    sndevt(e);
    ev_delevt(e);
  }
  return static_cast<int32_t>(count);
}
