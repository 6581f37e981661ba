// Delivery of one event along its signal, and the trace lines it writes.
#include <gtest/gtest.h>

#include <string>

#include "fixture_helper.h"

namespace {

std::string contents(FILE* fp)
{
  std::string text;
  std::rewind(fp);
  for (int c; (c = std::fgetc(fp)) != EOF;)
    text += static_cast<char>(c);
  return text;
}

}  // namespace

// g1.y drives "s%", on which g1.a, another terminal of the driving element,
// and the circuit's pin top.o sit.
TEST(Delivery, SkipsOnlyTheDriverAndTracesThePinsItReaches)
{
  fx_reset();
  sim.self = fx_element("top", "top", {"o"});
  cr_element* g = fx_element("g1", "_exor2", {"a", "b", "y"});
  fx_delays("_exor2", {{1, 1}, {1, 1}, {2, 3}});
  fx_bind();
  fx_set(g, {"1", "x", "1"});
  simext(sim.self->ters)->flag = 'y';
  cr_signal* s = cr_newsig(sim.circuit, "s%");
  for (cr_terminal* t : {pin(g, 3), pin(g, 1), sim.self->ters}) {
    cr_connect(s, t);
    simext(t)->traced = true;
  }
  simext(pin(g, 3))->flag = 'y';
  sim.out = std::tmpfile();
  ASSERT_NE(sim.out, nullptr);

  ev_event* e = ev_genevt("x1", 5, pin(g, 3));
  sndevt(e);
  ev_delevt(e);

  // The bus x1 (least significant bit first) is 2 in the file form; only the
  // pin gets a receiver's line.
  EXPECT_EQ(contents(sim.out), "s% 5 2\ng1.y 5 2\ntop.o 5 2\n");
  // The pin and the gate input keep their length: first character only.
  EXPECT_STREQ(val(sim.self->ters), "x");
  EXPECT_EQ(fx_get(g, 1), "x");
  // One evaluation, from g1.a: the driver itself got nothing.
  EXPECT_EQ(fx_drain(), (std::vector<fx_queued>{{7, "g1.y", "0"}}));
  std::fclose(sim.out);
  sim.out = nullptr;
}
