// Drawing symbols on the framebuffer: one gate-sized symbol (segments, an
// arc, texts, pins) in all eight orientations, as a redraw of a schematic
// page draws its elements.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "graphics.h"
#include "shapes.h"
#include "symdraw.h"

namespace {

sy_symbol* gate() {
  sy_symbol* s = sy_newsym("_and2");
  s->positive = s->negative = sy_newpict();
  sy_addseg(s->positive, sy_newseg(-10, -10, 0, -10));
  sy_addseg(s->positive, sy_newseg(-10, 10, 0, 10));
  sy_addseg(s->positive, sy_newseg(-10, -10, -10, 10));
  sy_addarc(s->positive, sy_newarc(0, 0, 10, -90, 90));
  sy_addtext(&s->positive->texts, sy_newtext("&", 'y', 'f', -5, 0, 'l', 0));
  sy_addtext(&s->positive->texts, sy_newtext("a", 'y', 't', -14, -5, 'r', 0));
  sy_addpin(s, sy_newpin("a", -20, -5, 'p'));
  sy_addpin(s, sy_newpin("b", -20, 5, 'p'));
  sy_addpin(s, sy_newpin("y", 20, 0, 'n'));
  return s;
}

void BM_DrawSymbol(benchmark::State& state) {
  setenv("FONT", QOR_FONT_DIR "/*.hex", 1);
  g_init();
  sy_init();
  sy_scale = static_cast<double>(state.range(0)) / 2.0;
  sy_symbol* sym = gate();
  for (auto _ : state) {
    for (int16_t o = 0; o < 8; ++o)
      sy_draw(sym, ' ', static_cast<int16_t>(80 + 60 * o), 200, o, 'p');
  }
  sy_freesym(sym);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_DrawSymbol)->Arg(2)->Arg(6);

}  // namespace
