// Symbol selection from the library page and placement from a palette slot.
#include "buttons.h"
#include "commands.h"
#include "render.h"
#include "shell.h"
#include "tracker.h"

namespace {

// The palette slot under a click in the palette region.
int16_t slot_at(int16_t x, int16_t y)
{
  int16_t row = y < 87 ? 0 : y < 137 ? 1 : y < 187 ? 2 : y < 237 ? 3 : 4;
  return static_cast<int16_t>((x < 589 ? 0 : 5) + row);
}

// Ages are a permutation of 0-9: raised by one, the slot that reaches 10 is
// the one filled longest ago.
int16_t age_palette()
{
  int16_t oldest = 0;
  for (int16_t k = 0; k < SH_SLOTS; k++) {
    sh.pal[k].age = static_cast<int16_t>(sh.pal[k].age + 1);
    if (sh.pal[k].age > sh.pal[oldest].age)
      oldest = k;
  }
  return oldest;
}

}  // namespace

void selsym(int16_t* x, int16_t* y, int16_t* flags)
{
  btnsym(2);
  clrdrw();
  drwpag(0);
  sy_symbol* chosen = nullptr;
  while (chosen == nullptr) {
    trkcur(x, y, flags);
    if (prtbtn(*x, *y, flags) != 0)
      continue;
    if (589 <= *x && *x <= 614 && 287 <= *y && *y <= 303) {
      clrdrw();
      drwpag(-1);
      continue;
    }
    if (614 < *x && *x <= 639 && 287 <= *y && *y <= 303) {
      clrdrw();
      drwpag(1);
      continue;
    }
    if (inarea(*x, *y) == 0) {
      btnsym(5);
      clrdrw();
      drwall();
      return;
    }
    if (flags[1] != 0 || *x >= 490 || *y >= 360)
      continue;
    int32_t index = sh.page + 7 * (*y / 90) + *x / 70;
    if (index < sh.nlib && index < SH_LIBMAX)
      chosen = sh.lib[index];
  }
  int16_t k = age_palette();
  sh.pal[k].sym = chosen;
  sh.pal[k].age = 0;
  drwpal();
  clrdrw();
  drwall();
  // The placement starts as if the new slot's centre had been clicked.
  *x = k < 5 ? 564 : 614;
  *y = static_cast<int16_t>(62 + 50 * (k < 5 ? k : k - 5));
  flags[0] = 0;
  flags[1] = 1;
  btnsym(5);
  putslt(x, y, flags);
}

void putslt(int16_t* x, int16_t* y, int16_t* flags)
{
  int16_t k = slot_at(*x, *y);
  if (sh.pal[k].sym == nullptr) {
    trkcur(x, y, flags);
    return;
  }
  sh_rect r = sltrct(k);
  drwslt(k, 2);
  putele(x, y, flags, k, r.x1, r.y1, r.x2, r.y2);
  drwslt(k, 5);
}

void putele(int16_t* x, int16_t* y, int16_t* flags, int16_t slot, int16_t x1, int16_t y1,
            int16_t x2, int16_t y2)
{
  const sh_rect r{x1, y1, x2, y2};
  sy_symbol* s = sh.pal[slot].sym;
  // A box of the slot turns the symbol; the palette comes back idle.
  auto boxes = [&] { return polslt(x, y, flags) != 0 || rotslt(x, y, flags) != 0; };
  if (boxes())
    drwslt(slot, 2);
  ele* last = nullptr;
  for (;;) {
    trkele(x, y, flags, slot);
    if (sh_viewclk(*x, *y, flags)) {
      if (last != nullptr)
        drwele(last, ' ', 2);  // the redraw showed it in colour 7
      continue;
    }
    if (r.holds(*x, *y) && boxes()) {
      drwslt(slot, 2);
      continue;
    }
    if (inarea(*x, *y) == 0) {
      if (last != nullptr)
        drwele(last, ' ', 7);
      return;
    }
    if (flags[1] != 0) {
      if (last != nullptr) {
        ersele(last);
        delele(last);
        last = nullptr;
        drwslt(slot, 2);
      }
      continue;
    }
    if (last != nullptr)
      drwele(last, ' ', 7);
    last = newele(drwx(*x), drwy(*y), s, s->orientation, s->polarity);
    drwele(last, ' ', 2);
  }
}
