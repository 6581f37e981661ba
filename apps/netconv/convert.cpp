// The phases of the conversion: the drawing into the work file, nets into
// signals, placed symbols into elements, ports into the circuit's own
// terminals, and the name checks.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "netconv.h"
#include "text.h"

namespace {

bool isport(const char* kind)
{
  return std::strcmp(kind, "_in") == 0 || std::strcmp(kind, "_out") == 0 ||
         std::strcmp(kind, "_io") == 0;
}

// The drawing being copied into the work file. A list the reader could not
// read whole (it reported an error inside it) ends the run at once, after the
// reader's own report: the work file then stops short of it and of its
// closing parentheses.
struct DrawingCopy {
  FILE* d;
  FILE* w;
  lt_var v;
  unsigned long errors;  // the reader's error count before the drawing

  void read()
  {
    lt_read(d, v);
    if (lt_rderrors() != errors) {
      tx_close(d);
      tx_close(w);
      std::exit(1);
    }
  }
};

// Copies lists from the drawing into the work file, one a line, up to the
// first nil (or the end of the file, which the reader reports and gives as
// nil).
void copysection(DrawingCopy& copy)
{
  std::fputs("(\n", copy.w);
  for (copy.read(); !lt_varnil(copy.v); copy.read()) {
    lt_printvar(copy.w, copy.v);
    std::fputs("\n", copy.w);
  }
  std::fputs(")\n", copy.w);
}

// The first name met twice in names, or null; the first name in order that
// has an equal one behind it is also the first with two or more in all.
template <typename Rec>
const char* firstdup(Rec* first)
{
  std::unordered_map<std::string, int32_t> count;
  for (Rec* r = first; r != nullptr; r = r->next)
    count[r->name]++;
  for (Rec* r = first; r != nullptr; r = r->next)
    if (count[r->name] > 1)
      return r->name;
  return nullptr;
}

}  // namespace

void inicnv()
{
  lt_init();
  cr_init(16, 16, 12, 24, 16);
  cv = cv_state();
}

void cnvdrw(const char* drawing)
{
  FILE* d = tx_open(drawing, "r");
  FILE* w = tx_openwork(cv_workfile, "w");
  if (d == nullptr || w == nullptr) {
    if (d != nullptr)
      tx_close(d);
    if (w != nullptr)
      tx_close(w);
    errcir_exit("main");
  }
  errno = 0;
  DrawingCopy copy{d, w, nullptr, lt_rderrors()};
  lt_newvar(&copy.v);
  copy.read();
  std::fputs("(", w);
  lt_print(w, lt_car(lt_getvar(copy.v)));
  std::fputs("\n", w);
  copysection(copy);
  copysection(copy);
  std::fputs(")\n", w);
  lt_delvar(&copy.v);
  tx_close(d);
  if (int err = tx_closeout(w))
    cv_writefail(cv_workfile, err);
}

cr_circuit* makcir(lt_cell* drawing)
{
  const char* name = lt_gets(lt_cxr("a", drawing));
  if (std::strcmp(name, "?") == 0)
    errcir_exit("makcir");
  return cr_newcir(name);
}

void maksig(cr_circuit* c, lt_cell* drawing)
{
  grpwir(drawing);
  for (int32_t k : cv_slots()) {
    cv_net& net = cv.nets[k];
    const char* name = nullptr;
    for (cv_node* n = net.head; n != nullptr && name == nullptr; n = n->next) {
      const char* wname = lt_gets(lt_cxr("dddddda", n->wire));
      if (std::strcmp(wname, "?") != 0)
        name = wname;
    }
    std::string unnamed;
    if (name == nullptr) {
      unnamed = "*s" + std::to_string(cv.sigcount++);
      name = unnamed.c_str();
    }
    net.sig = cr_newsig(c, name);
  }
}

void cnvele(cr_circuit* c, lt_cell* drawing)
{
  makprt(c, drawing);
  makown(c, drawing);
}

void makprt(cr_circuit* c, lt_cell* drawing)
{
  for (lt_cell* p = lt_cxr("da", drawing); !lt_isnil(p); p = lt_cdr(p)) {
    lt_cell* ele = lt_car(p);
    const char* kind = lt_gets(lt_cxr("ddda", ele));
    if (isport(kind))
      continue;
    std::string name = lt_gets(lt_cxr("dda", ele));
    if (name == "?")
      name = "*e" + std::to_string(cv.elecount++);
    cr_element* e = cr_newele(c, name.c_str(), kind);
    makpin(e, lt_cxr("dddddda", ele));
  }
}

void makpin(cr_element* e, lt_cell* terminals)
{
  for (lt_cell* p = terminals; !lt_isnil(p); p = lt_cdr(p)) {
    lt_cell* ter = lt_car(p);
    int16_t x = static_cast<int16_t>(lt_geti(lt_cxr("a", ter)));
    int16_t y = static_cast<int16_t>(lt_geti(lt_cxr("da", ter)));
    cr_terminal* t = cr_newter(e, lt_gets(lt_cxr("dda", ter)));
    if (cr_signal* s = sigpos(x, y))
      cr_connect(s, t);
  }
}

void makown(cr_circuit* c, lt_cell* drawing)
{
  cr_element* own = cr_newele(c, c->name, c->name);
  entter(own, drawing);
}

void entter(cr_element* own, lt_cell* drawing)
{
  for (lt_cell* p = lt_cxr("da", drawing); !lt_isnil(p); p = lt_cdr(p)) {
    lt_cell* ele = lt_car(p);
    const char* name = lt_gets(lt_cxr("dda", ele));
    const char* kind = lt_gets(lt_cxr("ddda", ele));
    lt_cell* first = lt_cxr("dddddda", ele);
    int16_t x = static_cast<int16_t>(lt_geti(lt_cxr("aa", first)));
    int16_t y = static_cast<int16_t>(lt_geti(lt_cxr("ada", first)));
    if (!isport(kind))
      continue;
    if (std::strcmp(name, "?") == 0)
      errcir_exit("entter");
    cr_terminal* t = cr_newter(own, name);
    if (cr_signal* s = sigpos(x, y))
      cr_connect(s, t);
  }
}

void chknam(cr_circuit* c)
{
  check1(c);
  check2(c);
}

void check1(cr_circuit* c)
{
  cr_element* own = cr_findself(c);
  const char* dup = own != nullptr ? firstdup(own->ters) : nullptr;
  if (dup != nullptr) {
    errcir("check1");
    std::printf("端子名＝%s\n", dup);
    std::exit(1);
  }
}

void check2(cr_circuit* c)
{
  if (const char* dup = firstdup(c->eles)) {
    errcir("check2");
    std::printf("素子名＝%s\n", dup);
    std::exit(1);
  }
}

void delemp(cr_circuit* c)
{
  // Deleting a signal without terminals leaves every other signal as it
  // was, so one pass removes what repeated scans from the head would. The
  // signals are taken off the circuit while they are looked at, so that a
  // deletion never walks the ones kept before it.
  cr_signal* rest = c->sigs;
  cr_signal* kept = nullptr;
  cr_signal** tail = &kept;
  c->sigs = nullptr;
  while (rest != nullptr) {
    cr_signal* s = rest;
    rest = s->next;
    s->next = nullptr;
    if (s->ters == nullptr) {
      cr_delsig(c, s);
    } else {
      *tail = s;
      tail = &s->next;
    }
  }
  c->sigs = kept;
}
