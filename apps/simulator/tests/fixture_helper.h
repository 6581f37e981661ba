// Small circuits built in memory for the simulator's unit tests.
//
//   fx_reset();                                  // fresh libraries, circuit "top"
//   cr_element* g = fx_element("g1", "_and2", {"a", "b", "y"});
//   fx_delays("_and2", {{1, 2}, {3, 4}, {5, 6}});  // records by position
//   fx_set(g, {"1", "x", "0"});                  // stored values by position
//   fx_event(g, 2, "1", 10);                     // calls the evaluator of g's type
//   auto q = fx_drain();                         // queued events, in order
//   (fx_bind() before fx_event: it gives every type its evaluator)
#ifndef QOR_SIMULATOR_TESTS_FIXTURE_HELPER_H
#define QOR_SIMULATOR_TESTS_FIXTURE_HELPER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim.h"

struct fx_queued {
  int32_t time;
  std::string where;  // element.terminal
  std::string value;
  bool operator==(const fx_queued&) const = default;
};

void fx_reset();
cr_element* fx_element(const char* name, const char* type, const std::vector<const char*>& terminals);
// Delay records named p1, p2, ... in position order.
void fx_delays(const char* type, const std::vector<std::pair<int32_t, int32_t>>& delays);
void fx_set(cr_element* e, const std::vector<const char*>& values);
std::string fx_get(cr_element* e, int pos);
// Binds every type by name with setfnc (an own element "top" is made when
// there is none); its checks apply.
void fx_bind();
// Delivers an event with this value at position pos of e to e's evaluator.
void fx_event(cr_element* e, int pos, const char* value, int32_t time);
std::vector<fx_queued> fx_drain();

#endif
