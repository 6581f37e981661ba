// The delay file, the circuit file and the command file.
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "lists.h"
#include "names.h"
#include "sim.h"
#include "text.h"

// A list file that the reader reported an error in, inside an expression:
// what was read of it is not the file, so the run ends after that report.
[[noreturn]] static void unreadable(const char* reader)
{
  std::printf("error : %s\n", reader);
  std::exit(1);
}

// The delay file: ((TYPE (TERMINAL D0 D1) ...) ...). The first entry of a
// type name counts; later ones are skipped.
void inpdly(FILE* fp)
{
  lt_var v;
  lt_newvar(&v);
  unsigned long errors = lt_rderrors();
  lt_read(fp, v);
  if (lt_rderrors() != errors)
    unreadable("inpdly");
  // The types that exist, so that a name is looked up without walking the
  // type list once per entry.
  std::unordered_map<std::string_view, cr_type*> made;
  for (cr_type* t = cr_typlist; t; t = t->next)
    made.emplace(t->name, t);
  for (lt_cell* p = lt_getvar(v); lt_isc(p); p = lt_cdr(p)) {
    lt_cell* entry = lt_car(p);
    const char* name = lt_gets(lt_car(entry));
    if (made.count(name))
      continue;
    cr_type* t = cr_newtyp(name);
    made.emplace(t->name, t);
    for (lt_cell* q = lt_cdr(entry); lt_isc(q); q = lt_cdr(q)) {
      lt_cell* sub = lt_car(q);
      const char* ter = lt_gets(lt_car(sub));
      int32_t d0 = lt_geti(lt_cxr("da", sub));
      int32_t d1 = lt_geti(lt_cxr("dda", sub));
      mkdly(t, ter, d0, d1);
    }
  }
  lt_delvar(&v);
}

void inpcir(FILE* fp)
{
  unsigned long errors = lt_rderrors();
  cr_circuit* c = fp ? cr_read(fp) : nullptr;
  if (lt_rderrors() != errors)
    unreadable("inpcir");
  if (!c) {
    std::printf("error : inpcir\n");
    std::printf("回路ファイルがない．\n");
    std::exit(1);
  }
  sim.circuit = c;
  names_reset();
  sim.self = cr_findself(c);
  sim.terminals = 0;
  for (cr_element* e = c->eles; e; e = e->next) {
    uint32_t pos = 0;
    for (cr_terminal* t = e->ters; t; t = t->next) {
      inival(t, "x");
      sim_terminal* x = simext(t);
      x->flag = e == sim.self ? 'y' : 'n';
      x->pos = ++pos <= 65535 ? static_cast<uint16_t>(pos) : 0;
      x->traced = t->sig && std::strchr(t->sig->name, '%');
      sim.terminals++;
    }
    simext(e)->mem = nullptr;
  }
}

namespace {

// Buffers are one longer than this, for the terminating null.
enum { CMD_WORD = 19 };

[[noreturn]] void bad_command(const char* word)
{
  std::printf("コマンド %s が誤っています．\n", word);
  std::exit(1);
}

// The next word of the command file; 0 at the end, below 0 when too long or
// holding a NUL byte.
int cmdword(FILE* fp, char* buf) { return tx_word(fp, buf, CMD_WORD); }

// A decimal operand of a command; anything else refuses the command.
int64_t operand(FILE* fp, const char* command, int64_t lo, int64_t hi)
{
  char buf[CMD_WORD + 1];
  int64_t n;
  // The end of the file, an overlong word, a non-number and a value outside lo to hi all end the
  // run here.
  if (cmdword(fp, buf) <= 0 || !decimal(buf, lo, hi, &n))
    bad_command(command);
  return n;
}

// Every terminal is flagged because any of them may drive the signal; sndevt looks only at the
// flag of the driving one.
void flag_signal(cr_signal* s)
{
  for (cr_terminal* t = s->ters; t; t = t->signext)
    simext(t)->flag = 'y';
}

}  // namespace

static void savall(void)
{
  for (cr_signal* s = sim.circuit->sigs; s; s = s->next)
    if (s->name[0] != '*')
      flag_signal(s);
}

static void savsig(FILE* fp)
{
  // A zero or negative count is accepted and reads no names.
  int64_t n = operand(fp, "save_sig", INT16_MIN, INT16_MAX);
  char buf[CMD_WORD + 1];
  for (int64_t i = 0; i < n; i++) {
    if (cmdword(fp, buf) <= 0)
      bad_command("save_sig");
    cr_signal* s = findsig(buf);
    if (!s) {
      std::printf("save_sig コマンドが誤っています．\n");
      std::printf("信号 %s はありません．\n", buf);
      std::exit(1);
    }
    flag_signal(s);
  }
}

static void savter(FILE* fp)
{
  int64_t n = operand(fp, "save_ele_ter", INT16_MIN, INT16_MAX);
  std::printf("n=%d\n", static_cast<int>(n));
  char ele[CMD_WORD + 1], ter[CMD_WORD + 1];
  for (int64_t i = 0; i < n; i++) {
    if (cmdword(fp, ele) <= 0 || cmdword(fp, ter) <= 0)
      bad_command("save_ele_ter");
    std::printf("e.t=%s.%s\n", ele, ter);
    cr_element* e = findele(ele);
    cr_terminal* t = e ? findter(e, ter) : nullptr;
    if (!t) {
      std::printf("save_ele_ter コマンドが誤っています．\n");
      std::printf("素子.端子 %s.%s はありません．\n", ele, ter);
      std::exit(1);
    }
    simext(t)->flag = 'y';
  }
}

static void setstp(FILE* fp) { sim.stoptime = static_cast<int32_t>(operand(fp, "stop", INT32_MIN, INT32_MAX)); }

void inpcmd(FILE* fp)
{
  char word[CMD_WORD + 1];
  for (;;) {
    int n = cmdword(fp, word);
    // A word too long or holding a NUL byte is no command, whatever it begins with.
    if (n == 0 || (n > 0 && (std::strcmp(word, "end") == 0 || std::strcmp(word, "e") == 0)))
      return;
    if (n > 0 && std::strcmp(word, "save_all") == 0)
      savall();
    else if (n > 0 && std::strcmp(word, "save_sig") == 0)
      savsig(fp);
    else if (n > 0 && std::strcmp(word, "save_ele_ter") == 0)
      savter(fp);
    else if (n > 0 && std::strcmp(word, "stop") == 0)
      setstp(fp);
    else {
      if (fp == sim.cmd) {
        tx_close(sim.cmd);
        sim.cmd = nullptr;
      }
      bad_command(word);
    }
  }
}
