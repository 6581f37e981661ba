// The writer of one symbol definition, line by line:
//
//   (NAME	(
//   	(l   x1   y1   x2   y2)        every segment, then
//   	(a    x    y    r   a1   a2)   every arc, then
//   	(s TEXT       S C    x    y D rot)   every text
//   	)
//   	()                             the negative picture when it is shared,
//                                     else "\t(\n", its items, "\t)\n"
//   	(
//   	(NAME          x    y K)       every pin
//   	))
//
// Names and texts are quoted when they would not read back bare.
#include "shapes.h"

namespace {

// A one-letter field as it reads back: bare when it can be, quoted when a
// bare letter would read as something else (blank, delimiter, number, dot),
// and '?' for the bytes that neither form carries (NUL, '"', Ctrl-Z).
struct letter_field {
  char text[4];
  explicit letter_field(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == 0 || u == '"' || u == 0x1A) {
      text[0] = '?';
      text[1] = 0;
    } else if (u < 0x20 || u == 0x7F || u == ' ' || u == '(' || u == ')' || u == '.' ||
               u == '-' || (u >= '0' && u <= '9')) {
      text[0] = '"';
      text[1] = c;
      text[2] = '"';
      text[3] = 0;
    } else {
      text[0] = c;
      text[1] = 0;
    }
  }
};

void write_items(FILE* fp, const sy_picture* pict) {
  for (const sy_segment* s = pict->segs; s != nullptr; s = s->next)
    std::fprintf(fp, "\t(l %4d %4d %4d %4d)\n", s->x1, s->y1, s->x2, s->y2);
  for (const sy_arc* a = pict->arcs; a != nullptr; a = a->next)
    std::fprintf(fp, "\t(a %4d %4d %4d %4d %4d)\n", a->x, a->y, a->radius, a->angle1, a->angle2);
  for (const sy_text* t = pict->texts; t != nullptr; t = t->next) {
    const char* form = lt_needquote(t->text) ? "\t(s \"%s\" %s %s %4d %4d %s %d)\n"
                                             : "\t(s %-10s %s %s %4d %4d %s %d)\n";
    std::fprintf(fp, form, t->text, letter_field(t->shown).text, letter_field(t->cls).text, t->x,
                 t->y, letter_field(t->direction).text, t->rotation);
  }
}

}  // namespace

void sy_writesym(FILE* fp, const char* name, const sy_symbol* sym) {
  std::fprintf(fp, lt_needquote(name) ? "(\"%s\"\t(\n" : "(%s\t(\n", name);
  write_items(fp, sym->positive);
  std::fputs("\t)\n", fp);
  if (sym->negative == sym->positive) {
    std::fputs("\t()\n", fp);
  } else {
    std::fputs("\t(\n", fp);
    write_items(fp, sym->negative);
    std::fputs("\t)\n", fp);
  }
  std::fputs("\t(\n", fp);
  for (const sy_pin* p = sym->pins; p != nullptr; p = p->next) {
    const char* form = lt_needquote(p->name) ? "\t(\"%s\" %4d %4d %s)\n" : "\t(%-10s %4d %4d %s)\n";
    std::fprintf(fp, form, p->name, p->x, p->y, letter_field(p->kind).text);
  }
  std::fputs("\t))\n", fp);
}
