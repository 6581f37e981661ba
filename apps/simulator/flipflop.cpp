// Flip-flop models: _rsff, _dffr, _dffrs, _jkffr, _jkffrs.
//
// A flip-flop's state is nothing but the first characters of its terminals'
// stored values, written in place. Only the acting level arriving at a
// trigger input (reset, set, clock) evaluates; every other input event only
// stores. A change of Q is queued, then its inversion on Q inverted without
// comparing, so Q inverted leaves its initial 'x' only with the first change.
#include "models.h"

namespace {

// What an event arriving at Q or Q inverted prints.
enum class ffreport { ter, error };

// Pin positions of one flip-flop type and its trigger inputs.
struct ffpins {
  int q, qn;
  int trig[3];
  char act[3];  // the level at which each trigger acts
  int ntrig;
  ffreport report;
};

// Positions of the terminals in name order; reset and set act on '0'.
namespace rsff { constexpr int Q = 1, QN = 2, R = 3, S = 4; }
namespace dffr { constexpr int D = 1, Q = 2, QN = 3, R = 4, CK = 5; }   // clock acts on '1'
namespace dffrs { constexpr int D = 1, Q = 2, QN = 3, R = 4, S = 5, CK = 6; }
namespace jkffr { constexpr int J = 1, K = 2, Q = 3, QN = 4, R = 5, CK = 6; }  // clock acts on '0'
namespace jkffrs { constexpr int J = 1, K = 2, Q = 3, QN = 4, R = 5, S = 6, CK = 7; }

const ffpins rsff_pins = {rsff::Q, rsff::QN, {rsff::R, rsff::S}, {'0', '0'}, 2, ffreport::error};
const ffpins dffr_pins = {dffr::Q, dffr::QN, {dffr::R, dffr::CK}, {'0', '1'}, 2, ffreport::ter};
const ffpins dffrs_pins = {dffrs::Q, dffrs::QN, {dffrs::R, dffrs::S, dffrs::CK}, {'0', '0', '1'}, 3,
                           ffreport::ter};
const ffpins jkffr_pins = {jkffr::Q, jkffr::QN, {jkffr::R, jkffr::CK}, {'0', '0'}, 2, ffreport::ter};
const ffpins jkffrs_pins = {jkffrs::Q, jkffrs::QN, {jkffrs::R, jkffrs::S, jkffrs::CK}, {'0', '0', '0'}, 3,
                            ffreport::error};

// The stored first character of the terminal at position k.
char at(cr_element* e, int k) { return val(pin(e, k))[0]; }

// Writes c over the first character of t's stored value, keeping its length.
void putch(cr_terminal* t, char c)
{
  char* v = val(t);
  if (v[0] == '\0') {
    const char one[2] = {c, '\0'};
    setval(t, one);
  } else {
    v[0] = c;
  }
}

// Runs one event through the common steps; next computes the new Q from the
// stored characters once a trigger has received its acting level.
template <typename Next>
void ffeval(ev_event* e, const ffpins& p, Next next)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int k = pinpos(r);
  const char c = e->value[0];
  if (k == p.q || k == p.qn) {
    if (p.report == ffreport::ter)
      errsim("ter");
    else
      std::fputs("error\n", stdout);
    return;
  }
  putch(r, c);
  bool acts = false;
  for (int i = 0; i < p.ntrig; i++)
    if (k == p.trig[i] && c == p.act[i]) acts = true;
  if (!acts) return;

  cr_terminal* q = pin(el, p.q);
  const char nq = next(el, val(q)[0]);
  if (nq == val(q)[0]) return;
  const char qv[2] = {nq, '\0'};
  putch(q, nq);
  queue(q, qv, addtime(e->time, getdly(dlyat(el->type, p.q), qv)));
  cr_terminal* qn = pin(el, p.qn);
  const char nv[2] = {lognot(nq), '\0'};
  putch(qn, nv[0]);
  queue(qn, nv, addtime(e->time, getdly(dlyat(el->type, p.qn), nv)));
}

}  // namespace

char nxtrsf(char reset, char set, char old)
{
  if (reset == '1') return '0';
  if (set == '1') return '1';
  return old;
}

char nxtdff(char data, char reset, char set, char)
{
  if (reset == '1') return '0';
  if (set == '1') return '1';
  if (data == '0' || data == '1') return data;
  return 'x';
}

char nxtjkf(char j, char k, char reset, char set, char old)
{
  if (reset == '1') return '0';
  if (set == '1') return '1';
  if (j == '0' && k == '0') return old;
  if (j == '0' && k == '1') return '0';
  if (j == '1' && k == '0') return '1';
  if (j == '1' && k == '1') return lognot(old);
  return 'x';
}

void simrsff(ev_event* e)
{
  ffeval(e, rsff_pins, [](cr_element* el, char old) {
    return nxtrsf(lognot(at(el, rsff::R)), lognot(at(el, rsff::S)), old);
  });
}

void simdffr(ev_event* e)
{
  ffeval(e, dffr_pins, [](cr_element* el, char old) {
    return nxtdff(at(el, dffr::D), lognot(at(el, dffr::R)), '0', old);
  });
}

void simdffrs(ev_event* e)
{
  ffeval(e, dffrs_pins, [](cr_element* el, char old) {
    return nxtdff(at(el, dffrs::D), lognot(at(el, dffrs::R)), lognot(at(el, dffrs::S)), old);
  });
}

void simjkffr(ev_event* e)
{
  ffeval(e, jkffr_pins, [](cr_element* el, char old) {
    return nxtjkf(at(el, jkffr::J), at(el, jkffr::K), lognot(at(el, jkffr::R)), '0', old);
  });
}

void simjkffrs(ev_event* e)
{
  ffeval(e, jkffrs_pins, [](cr_element* el, char old) {
    return nxtjkf(at(el, jkffrs::J), at(el, jkffrs::K), lognot(at(el, jkffrs::R)),
                  lognot(at(el, jkffrs::S)), old);
  });
}
