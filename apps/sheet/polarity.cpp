// The polarity command and the screen print.
#include "buttons.h"
#include "commands.h"
#include "graphics.h"
#include "pick.h"
#include "printer.h"
#include "render.h"
#include "shell.h"
#include "tracker.h"

namespace {

char swapped(char pol)
{
  return pol == 'p' ? 'n' : 'p';
}

}  // namespace

void cmdpol(int16_t* x, int16_t* y, int16_t* flags)
{
  btnpol(2);
  g_area(1, 1, 535, 379);
  for (;;) {
    trkcur(x, y, flags);
    if (viwbtn(*x, *y, flags) != 0 || scrarw(*x, *y, flags) != 0 || flags[1] != 0)
      continue;
    if (inarea(*x, *y) == 0)
      break;
    int64_t d;
    ele* e = nrsele(drwx(*x), drwy(*y), d);
    if (e == nullptr)
      continue;
    ersele(e);
    e->pol = swapped(e->pol);
    for (ter* t = e->ters; t != nullptr; t = t->nxtele)
      t->pol = swapped(t->pol);
    drwele(e, ' ', 7);
  }
  btnpol(5);
  g_area(1, 1, 535, 379);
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
