// The polarity command and the screen print.
#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "printer.h"
#include "render.h"
#include "tracker.h"

namespace {

char swapped(char pol)
{
  return pol == 'p' ? 'n' : 'p';
}

}  // namespace

void cmdpol(int16_t* x, int16_t* y, int16_t* flags)
{
  clkcmd(x, y, flags, btnpol, [](int16_t dx, int16_t dy) {
    int64_t d;
    ele* e = nrsele(dx, dy, d);
    if (e == nullptr)
      return;
    ersele(e);
    e->pol = swapped(e->pol);
    for (ter* t = e->ters; t != nullptr; t = t->nxtele)
      t->pol = swapped(t->pol);
    drwele(e, ' ', 7);
  });
}

void cmdprt(int16_t* x, int16_t* y, int16_t* flags)
{
  if (flags[0] != 0) {
    // The drawing area alone: drawn without menu and palette, then rebuilt.
    g_area(0, 0, 639, 399);
    g_cls(0);
    drwall();
    g_area(0, 0, 536, 380);
    g_hcopy2(0, 7);
    drwmnu();
    drwpal();
    drwall();
  } else {
    btnprt(2);
    g_area(0, 0, 639, 399);
    g_hcopy2(0, 7);
    btnprt(5);
  }
  trkcur(x, y, flags);
}
