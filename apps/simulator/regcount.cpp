// Register, counter, multiplexer and tri-state models: _reg, _cnt, _mux,
// _ntri.
//
// These pass whole values, single lines and buses alike: an input replaces
// the receiving terminal's stored string and an output is compared as a
// whole string ("0" is not "0000"). Levels are read from the first
// character. The register and the counter show a trace and pause at every
// load, clear, reset and count step, before the output is compared, so an
// action that leaves the output unchanged still shows.
#include "models.h"

#include <cstring>
#include <string>

namespace {

// Positions of the terminals in name order.
namespace reg { constexpr int DATA = 1, CK = 2, OUT = 3, CLR = 4; }
namespace cnt { constexpr int LDATA = 1, LOAD = 2, OUT = 3, RST = 4, CK = 5; }
namespace mux { constexpr int A = 1, B = 2, SEL = 3, OUT = 4; }
namespace ntri { constexpr int DATA = 1, EN = 2, OUT = 3; }

// Drives output position k of e's element with w (another terminal's string):
// stored and queued after the output's delay only when it differs from what
// the output holds.
void drive(const ev_event* e, int k, const char* w)
{
  cr_element* el = e->ter->owner;
  cr_terminal* out = pin(el, k);
  if (std::strcmp(val(out), w) == 0) return;
  setval(out, w);
  queue(out, val(out), addtime(e->time, getdly(dlyat(el->type, k), val(out))));
}

// The stored value of the terminal at position k.
const char* at(cr_element* e, int k) { return val(pin(e, k)); }

}  // namespace

// Adds one to the terminal's bit string (least significant bit first); a
// string of all ones grows by a bit, so a counter never wraps.
void inccnt(cr_terminal* t)
{
  std::string s(val(t));
  size_t i = 0;
  while (i < s.size() && s[i] == '1') s[i++] = '0';
  if (i < s.size())
    s[i] = '1';
  else
    s += '1';
  setval(t, s.c_str());
}

void simreg(ev_event* e)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  const char c = e->value[0];
  if (k == reg::OUT) {
    outerr(e);
    return;
  }
  setval(r, e->value);
  if (k == reg::CK && c == '1') {
    prtreg(el->name, at(el, reg::DATA), e->time);
    drive(e, reg::OUT, at(el, reg::DATA));
  } else if (k == reg::CLR && c == '1') {
    prtreg(el->name, "0", e->time);
    drive(e, reg::OUT, "0");
  }
}

void simcnt(ev_event* e)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  const char c = e->value[0];
  if (k == cnt::OUT) {
    errsim("ter");
    return;
  }
  setval(r, e->value);
  if (k == cnt::RST && c == '1') {
    prtcnt(el->name, "0", e->time);
    drive(e, cnt::OUT, "0");
  } else if (k == cnt::CK && c == '1') {
    if (at(el, cnt::LOAD)[0] == '1') {
      prtcnt(el->name, at(el, cnt::LDATA), e->time);
      drive(e, cnt::OUT, at(el, cnt::LDATA));
      return;
    }
    cr_terminal* out = pin(el, cnt::OUT);
    inccnt(out);
    prtcnt(el->name, val(out), e->time);
    queue(out, val(out), addtime(e->time, getdly(dlyat(el->type, cnt::OUT), val(out))));
  }
}

void simmux(ev_event* e)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  if (k == mux::OUT) {
    errsim("ter");
    return;
  }
  setval(r, e->value);
  const char sel = at(el, mux::SEL)[0];
  if (k == mux::A) {
    if (sel == '0' || sel == 'x') drive(e, mux::OUT, at(el, mux::A));
  } else if (k == mux::B) {
    if (sel == '1' || sel == 'x') drive(e, mux::OUT, at(el, mux::B));
  } else if (k == mux::SEL) {
    drive(e, mux::OUT, at(el, sel == '0' ? mux::A : mux::B));
  }
}

void simntri(ev_event* e)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  if (k == ntri::OUT) return;
  setval(r, e->value);
  const char en = at(el, ntri::EN)[0];
  if (k == ntri::DATA) {
    if (en == '0' || en == 'x') drive(e, ntri::OUT, at(el, ntri::DATA));
  } else if (k == ntri::EN) {
    if (en == '0' || en == 'x')
      drive(e, ntri::OUT, at(el, ntri::DATA));
    else if (en == '1')
      drive(e, ntri::OUT, "z");
  }
}
