// The frame of the single-click commands.
#include "buttons.h"
#include "commands.h"
#include "graphics.h"
#include "shell.h"
#include "tracker.h"

void clkcmd(int16_t* x, int16_t* y, int16_t* flags, void (*button)(int16_t colour),
            const std::function<void(int16_t dx, int16_t dy)>& act)
{
  button(2);
  g_area(1, 1, 535, 379);
  for (;;) {
    trkcur(x, y, flags);
    if (sh_viewclk(*x, *y, flags) || flags[1] != 0)
      continue;
    if (inarea(*x, *y) == 0)
      break;
    act(drwx(*x), drwy(*y));
    if (inarea(*x, *y) == 0)
      break;  // an act that tracked the pointer let go outside the area
  }
  button(5);
  g_area(1, 1, 535, 379);
}
