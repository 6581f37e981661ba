// The circuit file writer.
//
// Layout: "(NAME)", then the element line "  (E T) (E T)()", the signal line
// "  (S) (S)()" and the connection lines "  (E T S) (E T ())...()". Only the
// connection lines wrap; every name is quoted on its own when it needs it.
#include <cstring>

#include "internal.h"
#include "lists.h"

namespace {

// Wrapping counts the bytes of the names, never their quotes.
enum { WRAP_START = 3, WRAP_AT = 60 };

void write_elements(FILE* fp, const cr_circuit* c)
{
  std::fputs("  ", fp);
  for (const cr_element* e = c->eles; e; e = e->next) {
    std::fputc('(', fp);
    lt_prtname(fp, e->name);
    std::fputc(' ', fp);
    lt_prtname(fp, e->type->name);
    std::fputs(e->next ? ") " : ")", fp);
  }
  std::fputs("()\n", fp);
}

void write_signals(FILE* fp, const cr_circuit* c)
{
  std::fputs("  ", fp);
  for (const cr_signal* s = c->sigs; s; s = s->next) {
    std::fputc('(', fp);
    lt_prtname(fp, s->name);
    std::fputs(s->next ? ") " : ")", fp);
  }
  std::fputs("()\n", fp);
}

void write_connections(FILE* fp, const cr_circuit* c)
{
  std::fputs("  ", fp);
  size_t count = WRAP_START;
  bool first_on_line = true;
  for (const cr_element* e = c->eles; e; e = e->next) {
    for (const cr_terminal* t = e->ters; t; t = t->next) {
      if (!first_on_line)
        std::fputc(' ', fp);
      std::fputc('(', fp);
      lt_prtname(fp, e->name);
      std::fputc(' ', fp);
      lt_prtname(fp, t->name);
      std::fputc(' ', fp);
      count += std::strlen(e->name) + std::strlen(t->name);
      if (t->sig) {
        lt_prtname(fp, t->sig->name);
        std::fputc(')', fp);
        count += std::strlen(t->sig->name) + 5;
      } else {
        std::fputs("())", fp);
        count += 7;
      }
      first_on_line = false;
      if (count >= WRAP_AT) {
        std::fputs("\n  ", fp);
        count = WRAP_START;
        first_on_line = true;
      }
    }
  }
  std::fputs("()\n", fp);
}

}  // namespace

void cr_write(FILE* fp, cr_circuit* c)
{
  std::fputc('(', fp);
  lt_prtname(fp, c->name);
  std::fputs(")\n", fp);
  write_elements(fp, c);
  write_signals(fp, c);
  write_connections(fp, c);
}
