// The items the tools put into the symbol: name places, terminals with their
// labels, segments and rectangles.
#include <cstdio>
#include <cstring>

#include "console.h"
#include "glyph.h"
#include "text.h"

namespace {

constexpr size_t name_bytes = 19;

int16_t at(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

gl_label terlab(int16_t u, int16_t w, int16_t k) {
  switch (k % 4) {
    case 0: return {at(u - 4), w, 'r'};
    case 1: return {u, at(w + 4), 'u'};
    case 2: return {at(u + 4), w, 'l'};
    default: return {u, at(w - 4), 'd'};
  }
}

int16_t terkind(int16_t x, int16_t y) {
  int16_t k = x <= 588 ? 0 : 4;
  if (y <= 152) return k;
  if (y <= 202) return at(k + 1);
  if (y <= 252) return at(k + 2);
  return at(k + 3);
}

// Like a "%s" read: blank lines are passed over and the first word is the
// answer, however long the line; the rest of its line is dropped.
bool tername(char* buf) {
  int n;
  do n = tx_answer(buf, name_bytes);
  while (n == 0);
  if (n < 0) return false;
  return std::strchr(buf, '"') == nullptr;
}

void newenm(int16_t u, int16_t w) {
  sy_addtext(&gl_ed.symbol->positive->texts, sy_newtext("?", 'y', 'e', u, w, 'l', 0));
}

void newfnm(int16_t u, int16_t w) {
  sy_addtext(&gl_ed.symbol->positive->texts, sy_newtext(gl_ed.name, 'y', 'f', u, w, 'l', 0));
}

void newter(int16_t u, int16_t w, int16_t k) {
  char name[name_bytes + 1];
  cn_curon();
  cn_locate(1, 25);
  std::fputs("端子名＝", stdout);
  bool typed = tername(name);
  cn_cls();
  cn_curoff();
  if (!typed) return;
  sy_addpin(gl_ed.symbol, sy_newpin(name, u, w, k >= 4 ? 'n' : 'p'));
  gl_label l = terlab(u, w, k);
  sy_addtext(&gl_ed.symbol->positive->texts, sy_newtext(name, 'y', 't', l.x, l.y, l.direction, 0));
}

void newseg(int16_t xa, int16_t ya, int16_t xb, int16_t yb) {
  sy_addseg(gl_ed.symbol->positive, sy_newseg(xa, ya, xb, yb));
}

void newrec(int16_t xa, int16_t ya, int16_t xb, int16_t yb) {
  newseg(xa, ya, xa, yb);
  newseg(xa, yb, xb, yb);
  newseg(xb, yb, xb, ya);
  newseg(xb, ya, xa, ya);
}
