/*
 * Builds small circuits in memory, gives their terminals known values and runs one evaluator at a
 * time without the event loop. An event handed to an evaluator bypasses the queue, so draining the
 * queue afterwards shows what the evaluator scheduled. Everything works on the one global
 * simulator state, so a reset comes first, and types must be bound before an event is delivered.
 */
#include "fixture_helper.h"

#include <cstring>

#include "lists.h"

void fx_reset()
{
  while (ev_event* e = ev_getevt())
    ev_delevt(e);
  lt_init();
  cr_init(16, 20, 12, 28, 16);
  ev_init();
  sim = sim_state();
  sim.circuit = cr_newcir("top");
}

cr_element* fx_element(const char* name, const char* type, const std::vector<const char*>& terminals)
{
  cr_element* e = cr_newele(sim.circuit, name, type);
  for (const char* t : terminals)
    cr_newter(e, t);
  uint16_t pos = 0;
  for (cr_terminal* t = e->ters; t; t = t->next) {
    inival(t, "x");
    simext(t)->flag = 'n';
    simext(t)->pos = ++pos;
  }
  return e;
}

void fx_delays(const char* type, const std::vector<std::pair<int32_t, int32_t>>& delays)
{
  cr_type* t = cr_findtyp(type);
  if (!t)
    t = cr_newtyp(type);
  // Records are kept in name order, so p1 to p9 pair with positions 1 to 9; a second call for the
  // same type adds records instead of replacing them.
  for (size_t i = 0; i < delays.size(); i++)
    mkdly(t, ("p" + std::to_string(i + 1)).c_str(), delays[i].first, delays[i].second);
}

void fx_set(cr_element* e, const std::vector<const char*>& values)
{
  for (size_t i = 0; i < values.size(); i++)
    if (values[i])
      setval(pin(e, static_cast<int>(i + 1)), values[i]);
}

std::string fx_get(cr_element* e, int pos) { return val(pin(e, pos)); }

void fx_bind()
{
  cr_element* self = sim.self;
  if (!self) {
    // setfnc needs an own element; a throwaway one of a type of its own.
    sim.self = cr_newele(sim.circuit, "top", "top");
  }
  setfnc();
}

void fx_event(cr_element* e, int pos, const char* value, int32_t time)
{
  ev_event* ev = ev_genevt(value, time, pin(e, pos));
  simext(e->type)->fn(ev);
  ev_delevt(ev);
}

std::vector<fx_queued> fx_drain()
{
  std::vector<fx_queued> out;
  while (ev_event* e = ev_getevt()) {
    out.push_back({e->time, std::string(e->ter->owner->name) + "." + e->ter->name, e->value});
    ev_delevt(e);
  }
  return out;
}
