// Gate models, the constants and the circuit's own element.
//
// Gates read the first character of each input's stored value and store and
// compare the first character of the output only. Inputs are at positions 1
// to n, the output at n + 1.
#include <cstdlib>
#include <cstring>

#include "sim.h"

namespace {

enum class fold { and_, nand, or_, nor, exor };

// One evaluation of an n-input gate for an event at terminal r.
void gate(ev_event* e, int n, fold f)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  cr_terminal* in[4];
  cr_terminal* t = el->ters;
  for (int i = 0; i < n; i++, t = t->next)
    in[i] = t;
  // The loop has advanced t by n terminals, so it stands on position n + 1.
  cr_terminal* out = t;
  if (r == out && f != fold::exor) {
    outerr(e);
    std::exit(1);
  }
  // Stored before the fold, which reads only stored characters and must find the new one.
  val(r)[0] = e->value[0];

  char v = val(in[0])[0];
  for (int i = 1; i < n; i++) {
    char b = val(in[i])[0];
    v = (f == fold::and_ || f == fold::nand) ? logand(v, b) : f == fold::exor ? logxor(v, b) : logor(v, b);
  }
  // Inverted once, after the whole fold: a three-input NAND of 1, 1, 1 folds to '1' and gives '0',
  // while inverting at every step would give '1'.
  if (f == fold::nand || f == fold::nor)
    v = lognot(v);

  char* stored = val(out);
  if (stored[0] == v)
    return;
  // The output takes its new level now, not at the queued time, so the next evaluation compares
  // with the level last queued and does not queue it twice.
  stored[0] = v;
  char value[2] = {v, '\0'};
  cr_type* type = el->type;
  int32_t d = getdly(dlyat(type, n + 1), value);
  // The two-input AND gate also adds the delay of the input that changed.
  if (n == 2 && f == fold::and_ && r != out)
    d = static_cast<int32_t>(static_cast<int64_t>(d) + getdly(dlyat(type, r == in[0] ? 1 : 2), val(r)));
  queue(out, value, addtime(e->time, d));
}

}  // namespace

void simand2(ev_event* e) { gate(e, 2, fold::and_); }
void simand3(ev_event* e) { gate(e, 3, fold::and_); }
void simand4(ev_event* e) { gate(e, 4, fold::and_); }
void simnand2(ev_event* e) { gate(e, 2, fold::nand); }
void simnand3(ev_event* e) { gate(e, 3, fold::nand); }
void simnand4(ev_event* e) { gate(e, 4, fold::nand); }
void simor2(ev_event* e) { gate(e, 2, fold::or_); }
void simor3(ev_event* e) { gate(e, 3, fold::or_); }
void simor4(ev_event* e) { gate(e, 4, fold::or_); }
void simnor2(ev_event* e) { gate(e, 2, fold::nor); }
void simnor3(ev_event* e) { gate(e, 3, fold::nor); }
void simnor4(ev_event* e) { gate(e, 4, fold::nor); }
void simexor2(ev_event* e) { gate(e, 2, fold::exor); }
void simexor3(ev_event* e) { gate(e, 3, fold::exor); }
void simexor4(ev_event* e) { gate(e, 4, fold::exor); }

void simnot(ev_event* e)
{
  const int in = 1, out = 2;
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  cr_terminal* o = pin(el, out);
  if (r == o) {
    outerr(e);
    std::exit(1);
  }
  val(r)[0] = e->value[0];
  char v = lognot(val(pin(el, in))[0]);
  char* stored = val(o);
  // An output still at its loaded 'x' passes this test, as lognot turns '0', '1' and 'x' into a
  // definite level.
  if (stored[0] == v)
    return;
  stored[0] = v;
  char value[2] = {v, '\0'};
  queue(o, value, addtime(e->time, getdly(dlyat(el->type, out), value)));
}

void simcst(ev_event*) {}
void simown(ev_event*) {}

void setcst(void)
{
  for (cr_element* e = sim.circuit->eles; e; e = e->next) {
    const char* type = e->type->name;
    const char* value = std::strcmp(type, "_0") == 0 ? "0" : std::strcmp(type, "_1") == 0 ? "1" : nullptr;
    if (!value || !e->ters)
      continue;
    // simcst ignores events, so the level has to be stored here as well as queued; inpcir must
    // have given the terminal its "x" before that character is overwritten.
    queue(e->ters, value, 0);
    val(e->ters)[0] = value[0];
  }
}
