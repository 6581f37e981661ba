// The symbol builder: (NAME POSITIVE NEGATIVE PINS) to records.
//
// Items: (l X1 Y1 X2 Y2 ...) a polyline, (a X Y R A1 A2) an arc,
// (s TEXT SHOWN CLASS X Y DIR ROT) a text; pins (NAME X Y KIND). Numbers
// are the reader's 16-bit integers. Every access goes through lt_gets and
// lt_geti, so a wrong kind or a missing element ends the program there.
#include "shapes.h"

namespace {

int16_t number(const char* path, lt_cell* p) {
  return static_cast<int16_t>(lt_geti(lt_cxr(path, p)));
}

char letter(const char* path, lt_cell* p) {
  return lt_gets(lt_cxr(path, p))[0];
}

char kind_of(lt_cell* item) {
  return lt_gets(lt_car(item))[0];
}

// A polyline of k points gives k - 1 segments; an odd coordinate count runs
// into lt_geti on nil.
void read_line(sy_picture* pict, lt_cell* item) {
  int16_t x1 = number("da", item);
  int16_t y1 = number("dda", item);
  for (lt_cell* rest = lt_cxr("ddd", item); !lt_isnil(rest); rest = lt_cxr("dd", rest)) {
    int16_t x2 = number("a", rest);
    int16_t y2 = number("da", rest);
    sy_addseg(pict, sy_newseg(x1, y1, x2, y2));
    x1 = x2;
    y1 = y2;
  }
}

void read_arc(sy_picture* pict, lt_cell* item) {
  int16_t x = number("da", item);
  int16_t y = number("dda", item);
  int16_t r = number("ddda", item);
  int16_t a1 = number("dddda", item);
  int16_t a2 = number("ddddda", item);
  sy_addarc(pict, sy_newarc(x, y, r, a1, a2));
}

void read_text(sy_picture* pict, lt_cell* item) {
  const char* text = lt_gets(lt_cxr("da", item));
  char shown = letter("dda", item);
  char cls = letter("ddda", item);
  int16_t x = number("dddda", item);
  int16_t y = number("ddddda", item);
  char dir = letter("dddddda", item);
  int16_t rot = number("ddddddda", item);
  sy_addtext(&pict->texts, sy_newtext(text, shown, cls, x, y, dir, rot));
}

// Three passes over the items, so the lists are filled kind by kind.
void fill_picture(sy_picture* pict, lt_cell* items) {
  for (lt_cell* p = items; !lt_isnil(p); p = lt_cdr(p))
    if (kind_of(lt_car(p)) == 'l') read_line(pict, lt_car(p));
  for (lt_cell* p = items; !lt_isnil(p); p = lt_cdr(p))
    if (kind_of(lt_car(p)) == 'a') read_arc(pict, lt_car(p));
  for (lt_cell* p = items; !lt_isnil(p); p = lt_cdr(p))
    if (kind_of(lt_car(p)) == 's') read_text(pict, lt_car(p));
}

}  // namespace

sy_symbol* sy_readsym(lt_cell* def) {
  sy_symbol* sym = sy_newsym(lt_gets(lt_car(def)));
  sym->positive = sy_newpict();
  fill_picture(sym->positive, lt_cxr("da", def));
  lt_cell* negative = lt_cxr("dda", def);
  if (lt_isnil(negative)) {
    sym->negative = sym->positive;
  } else {
    sym->negative = sy_newpict();
    fill_picture(sym->negative, negative);
  }
  for (lt_cell* p = lt_cxr("ddda", def); !lt_isnil(p); p = lt_cdr(p)) {
    lt_cell* pin = lt_car(p);
    const char* name = lt_gets(lt_car(pin));
    int16_t x = number("da", pin);
    int16_t y = number("dda", pin);
    char kind = letter("ddda", pin);
    sy_addpin(sym, sy_newpin(name, x, y, kind));
  }
  return sym;
}
