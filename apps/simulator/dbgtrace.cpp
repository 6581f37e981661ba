// The traces of counters, registers and memories on the screen and in "dbg",
// and the "c/q>" pause that follows each of them.
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim.h"
#include "text.h"

namespace {

// The hexadecimal form of a bit string, least significant bit first.
std::string hexform(const char* bits)
{
  size_t n = std::strlen(bits);
  std::string msb(bits, n);
  for (size_t i = 0; i < n; i++)
    msb[i] = bits[n - 1 - i];
  std::string out((n + 3) / 4 + 1, '\0');
  ev_bin2hex(msb.c_str(), out.data());
  out.resize(std::strlen(out.c_str()));
  return out;
}

// Writes the same text to the screen and to "dbg".
void both(const std::string& text)
{
  std::fputs(text.c_str(), stdout);
  if (sim.dbg) {
    std::fputs(text.c_str(), sim.dbg);
    chkwrt(sim.dbg);
  }
}

std::string timed(const char* what, const char* name, const char* value, int32_t t)
{
  char head[16];
  std::snprintf(head, sizeof head, "%10" PRId32, t);
  return std::string(head) + ": " + what + " " + name + "←" + hexform(value) + "\n";
}

// One column of the memory table: "%2s ".
std::string column(const std::string& s)
{
  return (s.size() < 2 ? std::string(2 - s.size(), ' ') : std::string()) + s + " ";
}

}  // namespace

void askcq(void)
{
  std::fputs("c/q>", stdout);
  std::fflush(stdout);
  char word[10];
  int n = tx_word(stdin, word, 9);
  if (n != 0 && word[0] == 'q') {
    clsfil();
    std::exit(1);
  }
}

void prtcnt(const char* name, const char* value, int32_t t)
{
  std::string line = timed("カウンタ", name, value, t);
  std::fputs(line.c_str(), stdout);
  if (sim.dbg) {
    std::fprintf(sim.dbg, "%s\n", line.c_str());
    chkwrt(sim.dbg);
  }
  askcq();
}

void prtreg(const char* name, const char* value, int32_t t)
{
  std::string line = timed("レジスタ", name, value, t);
  std::fputs(line.c_str(), stdout);
  if (sim.dbg) {
    std::fprintf(sim.dbg, "%s\n", line.c_str());
    chkwrt(sim.dbg);
  }
  askcq();
}

void prtmem(cr_element* e, const char* addr, const char* tag, int32_t t)
{
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10" PRId32 ": memory   ", t);
  std::string line = buf;
  for (sim_cell* c = simext(e)->mem; c; c = c->next)
    line += column(hexform(c->addr));
  both(line + "\n");

  std::string tagtext(tag);
  if (tagtext.size() < 8)
    tagtext.append(8 - tagtext.size(), ' ');
  line = "            " + tagtext + " ";
  for (sim_cell* c = simext(e)->mem; c; c = c->next)
    line += column(hexform(c->value));
  both(line + "\n");

  if (t >= 0) {
    line = "            　　　　 ";
    for (sim_cell* c = simext(e)->mem; c; c = c->next)
      line += bincmp(c->addr, addr) == 0 ? " = " : "   ";
    both(line + "\n");
    if (sim.dbg) {
      std::fputs("\n", sim.dbg);
      chkwrt(sim.dbg);
    }
  }
  askcq();
}
