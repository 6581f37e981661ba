// The memory model _mem: bus words in the element's memory cell list,
// addressed numerically ("0" and "0000" are one address), read and written
// when a '1' arrives at the read or the write input. Every access shows the
// memory table and pauses; a read of an absent address makes a cell holding
// "0". A write never touches data out.
#include "models.h"

#include <cstring>

namespace {

// Positions of the terminals in name order; only data out's delay is used.
namespace mem { constexpr int ADDR = 1, DOUT = 2, DIN = 3, RD = 4, WR = 5; }

// Reads the cell of the stored address onto data out; the cell's strings
// live for the whole run.
void rdmem(ev_event* e)
{
  cr_element* el = e->ter->owner;
  const char* a = val(pin(el, mem::ADDR));
  if (!fndmem(el, a)) insmem(el, a, "0");
  const char* w = fndmem(el, a);
  prtmem(el, a, "(read)", e->time);
  cr_terminal* out = pin(el, mem::DOUT);
  if (std::strcmp(w, val(out)) == 0) return;
  setval(out, w);
  queue(out, w, addtime(e->time, getdly(dlyat(el->type, mem::DOUT), w)));
}

}  // namespace

void simmem(ev_event* e)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  const char c = e->value[0];
  if (k == mem::DOUT) {
    errsim("ter");
    return;
  }
  setval(r, e->value);
  if (k == mem::ADDR) {
    if (val(pin(el, mem::RD))[0] == '1') rdmem(e);
  } else if (k == mem::RD) {
    if (c == '1') rdmem(e);
  } else if (k == mem::WR && c == '1') {
    const char* a = val(pin(el, mem::ADDR));
    wrtmem(el, a, val(pin(el, mem::DIN)));
    prtmem(el, a, "(write)", e->time);
  }
}
