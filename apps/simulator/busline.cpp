// Bus line models _lin2 to _lin8: N single lines joined into one bus value
// and a bus value split into its lines, both ways and without delay.
//
// Lines sit at positions 1 to N (line 1 the least significant bit), the bus
// at N + 1. Every terminal is input and output at once, and every event queued
// here carries the time of the event that caused it. Delivery passes over the
// driving terminal, so a value put on a line or on the bus does not come back.
#include "models.h"

#include <cstring>
#include <string>

namespace {

// Splits a bus value into n one-character line values; lines beyond the
// value's width get "0", characters beyond the n-th are ignored.
void spllin(const char* bus, int n, char out[][2])
{
  const size_t len = std::strlen(bus);
  for (int k = 0; k < n; k++) {
    out[k][0] = static_cast<size_t>(k) < len ? bus[k] : '0';
    out[k][1] = '\0';
  }
}

void simlin(ev_event* e, int n)
{
  cr_terminal* r = e->ter;
  cr_element* el = r->owner;
  const int busat = n + 1;
  setval(r, e->value);
  if (pinpos(r) == busat) {
    // The bus keeps its undefined bits as zeros; 'z' stays.
    for (char* p = val(r); *p; p++)
      if (*p == 'x') *p = '0';
    char line[8][2];
    spllin(val(r), n, line);
    for (int k = 1; k <= n; k++) {
      cr_terminal* l = pin(el, k);
      if (std::strcmp(val(l), line[k - 1]) == 0) continue;
      setval(l, line[k - 1]);
      queue(l, line[k - 1], e->time);
    }
    return;
  }
  if (pinpos(r) > busat) return;
  std::string join;
  for (int k = 1; k <= n; k++) join += val(pin(el, k));
  cr_terminal* bus = pin(el, busat);
  if (join == val(bus)) return;
  setval(bus, join.c_str());
  queue(bus, join.c_str(), e->time);
}

}  // namespace

void spllin2(const char* bus, char out[][2]) { spllin(bus, 2, out); }
void spllin3(const char* bus, char out[][2]) { spllin(bus, 3, out); }
void spllin4(const char* bus, char out[][2]) { spllin(bus, 4, out); }
void spllin5(const char* bus, char out[][2]) { spllin(bus, 5, out); }
void spllin6(const char* bus, char out[][2]) { spllin(bus, 6, out); }
void spllin7(const char* bus, char out[][2]) { spllin(bus, 7, out); }
void spllin8(const char* bus, char out[][2]) { spllin(bus, 8, out); }

void simlin2(ev_event* e) { simlin(e, 2); }
void simlin3(ev_event* e) { simlin(e, 3); }
void simlin4(ev_event* e) { simlin(e, 4); }
void simlin5(ev_event* e) { simlin(e, 5); }
void simlin6(ev_event* e) { simlin(e, 6); }
void simlin7(ev_event* e) { simlin(e, 7); }
void simlin8(ev_event* e) { simlin(e, 8); }
