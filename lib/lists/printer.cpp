// The S-expression printer and the bare-name tests.
//
// Layout: items are separated by one blank, except that nothing follows a
// nested list's ")" before the next item: '(a (b)c)', '((a)(b))'. A dotted
// atom tail after a nested list gets one blank before ")": '((b) . 5 )'.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "lists.h"

namespace {

// Writes cells as S-expression text, with a work stack in place of recursion. lt_print walks the
// cons cells and hands leaves to print_form, which passes string atoms on to lt_prtname by way of
// lt_prtstr, so lt_needquote decides their quoting.
bool is_leaf(const lt_cell* p)
{
  return p->tag != 'c';
}

void print_form(FILE* fp, lt_cell* p)
{
  switch (p->tag) {
  case 'i':
    std::fprintf(fp, "%d", p->u.i);
    break;
  case 'r':
    std::fprintf(fp, "%g", p->u.r);
    break;
  case 'a':
    std::fprintf(fp, "0x%x", p->u.a);
    break;
  case 'n':
    std::fputs("nil", fp);
    break;
  case 's':
    lt_prtstr(fp, p);
    break;
  default:
    std::fputs("unknown", fp);
    break;
  }
}

}  // namespace

void lt_print(FILE* fp, lt_cell* p)
{
  if (p->tag != 'c') {
    print_form(fp, p);
    return;
  }
  // The markers stand on the stack for a pending ")" and " . "; they are recognized by address,
  // not by tag.
  lt_cell* close = lt_newpair('t');
  lt_cell* dot = lt_newpair('d');
  lt_stack* stack = lt_genstk();
  std::fputc('(', fp);
  // A cons on the stack continues a list whose "(" is already written.
  lt_pushstk(stack, p);
  while (!lt_emptystk(stack)) {
    lt_cell* c = static_cast<lt_cell*>(lt_popstk(stack));
    if (c == close) {
      std::fputc(')', fp);
    } else if (c == dot) {
      std::fputs(" . ", fp);
    } else if (is_leaf(c)) {
      print_form(fp, c);
      std::fputc(' ', fp);
    } else if (is_leaf(c->u.c.car)) {
      print_form(fp, c->u.c.car);
      lt_cell* cdr = c->u.c.cdr;
      if (cdr->tag == 'n') {
        std::fputc(')', fp);
      } else if (is_leaf(cdr)) {
        std::fputs(" . ", fp);
        print_form(fp, cdr);
        std::fputc(')', fp);
      } else {
        std::fputc(' ', fp);
        lt_pushstk(stack, cdr);
      }
    } else {
      std::fputc('(', fp);
      lt_cell* cdr = c->u.c.cdr;
      if (cdr->tag == 'n') {
        lt_pushstk(stack, close);
      } else if (is_leaf(cdr)) {
        // Pushed in reverse of printing: for ((b) . 5) the car goes on last, so "b)" comes out
        // first, then " . ", "5 " and ")".
        lt_pushstk(stack, close);
        lt_pushstk(stack, cdr);
        lt_pushstk(stack, dot);
      } else {
        // No close marker is needed: the rest of the list writes its own ")" at its end.
        lt_pushstk(stack, cdr);
      }
      lt_pushstk(stack, c->u.c.car);
    }
  }
  lt_freepair(close);
  lt_freepair(dot);
  lt_freestk(stack);
}

void lt_printvar(FILE* fp, lt_var v)
{
  lt_print(fp, lt_getvar(v));
}

// An empty text passes, as the loop never runs; lt_needquote catches it.
int lt_isbare(const char* text)
{
  signed char first = static_cast<signed char>(text[0]);
  if ((first >= '0' && first <= '9') || first == '+' || first == '-')
    return 0;
  for (const char* s = text; *s != '\0'; s++) {
    if (*s == ' ' || *s == '\t' || *s == '\n')
      return 0;
  }
  return 1;
}

int lt_needquote(const char* text)
{
  if (!lt_isbare(text))
    return 1;
  // Bare, "nil" would read back as the nil cell and "a(b" would be cut at the "(". A later dot, as
  // in "a.b", needs no quotes.
  return text[0] == '\0' || text[0] == '.' || std::strcmp(text, "nil") == 0 ||
         std::strcmp(text, "NIL") == 0 || std::strpbrk(text, "()") != nullptr;
}

void lt_prtname(FILE* fp, const char* text)
{
  if (lt_needquote(text))
    std::fprintf(fp, "\"%s\"", text);
  else
    std::fputs(text, fp);
}

void lt_prtstr(FILE* fp, lt_cell* atom)
{
  lt_prtname(fp, atom->u.s.text);
}
