// Symbol records: constructors, list pushes and deletes, freeing, messages.
#include <cstdlib>
#include <cstring>

#include "shapes.h"
#include "text.h"

// These initial values are the ones sy_init sets again, so a change of default has to be made in
// both places.
double sy_scale = 1.0;
int16_t sy_color = 7;

namespace {

const tx_msg messages[] = {
    {"malloc", "メモリーが足りません．"},
};

// Never returns null, so the constructors fill their records without a check of their own.
void* allocate(size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr) {
    sy_errmsg("malloc");
    std::exit(1);
  }
  return p;
}

// The record gets its own copy, terminator included ("and2" takes 5 bytes), so the caller's string
// may go away afterwards.
char* copy_text(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(allocate(n));
  std::memcpy(p, text, n);
  return p;
}

// Frees the three lists and then the picture itself. Each next pointer is saved before its record
// is freed, because the record can't be read afterwards. The picture must not be null.
void free_picture(sy_picture* pict) {
  while (pict->segs != nullptr) {
    sy_segment* next = pict->segs->next;
    std::free(pict->segs);
    pict->segs = next;
  }
  while (pict->arcs != nullptr) {
    sy_arc* next = pict->arcs->next;
    std::free(pict->arcs);
    pict->arcs = next;
  }
  while (pict->texts != nullptr) {
    sy_text* next = pict->texts->next;
    std::free(pict->texts->text);
    std::free(pict->texts);
    pict->texts = next;
  }
  std::free(pict);
}

// Unlinks rec from the list at *head by identity; true when it was there.
template <typename T>
bool unlink(T** head, T* rec) {
  // Walks the links rather than the records, so the head needs no special case. With b -> a and
  // rec = a, at moves from the head to &b->next, which then receives a's null next. rec is read
  // only once it has been found.
  for (T** at = head; *at != nullptr; at = &(*at)->next) {
    if (*at == rec) {
      *at = rec->next;
      return true;
    }
  }
  return false;
}

}  // namespace

void sy_init(void) {
  sy_scale = 1.0;
  sy_color = 7;
}

// The row count comes from the table's size, so a new message needs only a new row.
void sy_errmsg(const char* key) {
  tx_keymsg(stdout, messages, sizeof messages / sizeof messages[0], key);
}

// The pictures start null. sy_freesym and sy_draw accept that, but sy_writesym needs both pointers
// set.
sy_symbol* sy_newsym(const char* name) {
  sy_symbol* s = static_cast<sy_symbol*>(allocate(sizeof(sy_symbol)));
  s->name = copy_text(name);
  s->orientation = 0;
  s->polarity = 'p';
  s->positive = nullptr;
  s->negative = nullptr;
  s->pins = nullptr;
  return s;
}

sy_picture* sy_newpict(void) {
  sy_picture* p = static_cast<sy_picture*>(allocate(sizeof(sy_picture)));
  p->texts = nullptr;
  p->segs = nullptr;
  p->arcs = nullptr;
  return p;
}

sy_segment* sy_newseg(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  sy_segment* s = static_cast<sy_segment*>(allocate(sizeof(sy_segment)));
  *s = {x1, y1, x2, y2, nullptr};
  return s;
}

sy_arc* sy_newarc(int16_t x, int16_t y, int16_t radius, int16_t angle1, int16_t angle2) {
  sy_arc* a = static_cast<sy_arc*>(allocate(sizeof(sy_arc)));
  *a = {x, y, radius, angle1, angle2, nullptr};
  return a;
}

sy_text* sy_newtext(const char* text, char shown, char cls, int16_t x, int16_t y,
                    char direction, int16_t rotation) {
  sy_text* t = static_cast<sy_text*>(allocate(sizeof(sy_text)));
  *t = {nullptr, shown, cls, x, y, direction, rotation, nullptr};
  // The copy is stored after the aggregate assignment, which overwrites the whole record and would
  // wipe a pointer stored earlier.
  t->text = copy_text(text);
  return t;
}

sy_pin* sy_newpin(const char* name, int16_t x, int16_t y, char kind) {
  sy_pin* p = static_cast<sy_pin*>(allocate(sizeof(sy_pin)));
  *p = {nullptr, x, y, kind, nullptr};
  p->name = copy_text(name);
  return p;
}

// The old head is saved in the new record before the head moves; the other order would lose the
// list. The picture owns the segment from here on.
void sy_addseg(sy_picture* pict, sy_segment* seg) {
  seg->next = pict->segs;
  pict->segs = seg;
}

void sy_addarc(sy_picture* pict, sy_arc* arc) {
  arc->next = pict->arcs;
  pict->arcs = arc;
}

void sy_addtext(sy_text** list, sy_text* text) {
  text->next = *list;
  *list = text;
}

void sy_addpin(sy_symbol* sym, sy_pin* pin) {
  pin->next = sym->pins;
  sym->pins = pin;
}

void sy_delseg(sy_picture* pict, sy_segment* seg) {
  if (unlink(&pict->segs, seg)) std::free(seg);
}

void sy_delarc(sy_picture* pict, sy_arc* arc) {
  if (unlink(&pict->arcs, arc)) std::free(arc);
}

void sy_deltext(sy_text** list, sy_text* text) {
  // Unlinking comes first because it reads the record's next. A record that isn't found stays the
  // caller's to free.
  if (unlink(list, text)) {
    std::free(text->text);
    std::free(text);
  }
}

void sy_delpin(sy_symbol* sym, sy_pin* pin) {
  if (unlink(&sym->pins, pin)) {
    std::free(pin->name);
    std::free(pin);
  }
}

void sy_freesym(sy_symbol* sym) {
  if (sym->positive != nullptr) free_picture(sym->positive);
  // A shared negative equals positive and has already gone with it, so only a separate picture is
  // freed here.
  if (sym->negative != nullptr && sym->negative != sym->positive) free_picture(sym->negative);
  while (sym->pins != nullptr) {
    sy_pin* next = sym->pins->next;
    std::free(sym->pins->name);
    std::free(sym->pins);
    sym->pins = next;
  }
  std::free(sym->name);
  std::free(sym);
}
