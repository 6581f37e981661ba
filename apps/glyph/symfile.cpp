// Start-up, the symbol file read at start and written at the end, the symbol
// name from the path, and the program's messages.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console.h"
#include "glyph.h"
#include "graphics.h"
#include "lists.h"
#include "mouse.h"
#include "restore.h"
#include "text.h"

namespace {

const tx_msg messages[] = {
    {"main", "qorglyph <symbol file>"},
    {"outsym", "シンボルファイルの指定がまちがっています．"},
};

constexpr size_t name_bytes = 19;

[[noreturn]] void bad_file() {
  cn_endscr();
  errsym("outsym");
  std::exit(1);
}

char* allocate(size_t n) {
  char* p = static_cast<char*>(std::malloc(n));
  if (p == nullptr) {
    sy_errmsg("malloc");
    std::exit(1);
  }
  return p;
}

char* copy_name(const char* text, size_t n) {
  char* p = allocate(n + 1);
  std::memcpy(p, text, n);
  p[n] = 0;
  return p;
}

// lt_cxr without its reports: an atom on the way gives nil, as there.
lt_cell* part(const char* path, lt_cell* p) {
  for (const char* c = path; *c != 0; ++c) {
    if (lt_isatom(p)) return lt_nil;
    p = *c == 'a' ? lt_car(p) : lt_cdr(p);
  }
  return p;
}

bool numbers(lt_cell* p, std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (!lt_isi(part(path, p))) return false;
  return true;
}

bool texts(lt_cell* p, std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (!lt_iss(part(path, p))) return false;
  return true;
}

// The items of a picture as the builder walks them, kind by kind.
bool picture_reads(lt_cell* items) {
  for (lt_cell* p = items; !lt_isnil(p); p = part("d", p)) {
    lt_cell* item = part("a", p);
    if (!texts(item, {"a"})) return false;
    switch (lt_gets(lt_car(item))[0]) {
      case 'l':
        if (!numbers(item, {"da", "dda"})) return false;
        for (lt_cell* rest = part("ddd", item); !lt_isnil(rest); rest = part("dd", rest))
          if (!numbers(rest, {"a", "da"})) return false;
        break;
      case 'a':
        if (!numbers(item, {"da", "dda", "ddda", "dddda", "ddddda"})) return false;
        break;
      case 's':
        if (!texts(item, {"da", "dda", "ddda", "dddddda"}) ||
            !numbers(item, {"dddda", "ddddda", "ddddddda"}))
          return false;
        break;
    }
  }
  return true;
}

}  // namespace

void errsym(const char* key) {
  tx_keymsg(stdout, messages, sizeof messages / sizeof messages[0], key);
}

void inisym() {
  gl_ed.name = copy_name("?", 1);
  gl_ed.lx = 200;
  gl_ed.ly = 200;
  lt_init();
  g_init();
  g_cls(0);
  cn_cls();
  cn_curoff();
  cn_fkey(0);
  sy_init();
  gl_ed.symbol = sy_newsym("?");
  gl_ed.symbol->positive = sy_newpict();
  gl_ed.symbol->negative = gl_ed.symbol->positive;
  ms_init();
}

int16_t chksym(lt_cell* def) {
  if (!texts(def, {"a"}) || !picture_reads(part("da", def))) return 0;
  lt_cell* negative = part("dda", def);
  if (!lt_isnil(negative) && !picture_reads(negative)) return 0;
  for (lt_cell* p = part("ddda", def); !lt_isnil(p); p = part("d", p)) {
    lt_cell* pin = part("a", p);
    if (!texts(pin, {"a", "ddda"}) || !numbers(pin, {"da", "dda"})) return 0;
  }
  return 1;
}

void inpsym(const char* path) {
  FILE* fp = tx_open(path, "r");
  if (fp == nullptr) {
    // Only a file that is not there is made at the end; one that is there
    // but does not open is never replaced.
    if (errno == ENOENT) return;
    bad_file();
  }
  struct stat st;
  if (fstat(fileno(fp), &st) != 0 || S_ISDIR(st.st_mode)) {
    tx_close(fp);
    bad_file();
  }
  lt_var def;
  lt_newvar(&def);
  unsigned long errors = lt_rderrors();
  lt_read(fp, def);
  // Only a file read whole is edited: one definition, then nothing but
  // blanks and line ends up to the end of the file or its Ctrl-Z.
  char token[LT_TOKEN_MAX + 1];
  if (lt_rderrors() != errors || lt_token(fp, token) != LT_TOK_EOF) {
    lt_delvar(&def);
    tx_close(fp);
    bad_file();
  }
  // What the builder cannot take ends the program inside it, after its own
  // report: the screen goes back first, as on every other fatal path.
  if (chksym(lt_getvar(def)) == 0) cn_endscr();
  sy_symbol* sym = sy_readsym(lt_getvar(def));
  lt_delvar(&def);
  tx_close(fp);
  sy_freesym(gl_ed.symbol);
  gl_ed.symbol = sym;
}

void pthnam(const char* path) {
  size_t n;
  const char* start = tx_pathstem(path, &n);
  n = tx_sjiscut(start, n < name_bytes ? n : name_bytes);
  // No symbol file could carry a name holding a double quote: refused
  // before any work is done under it.
  if (std::memchr(start, '"', n) != nullptr) bad_file();
  char* name = copy_name(start, n);
  std::free(gl_ed.name);
  gl_ed.name = name;
}

bool outsym(const char* path) {
  tx_newfile nf;
  if (tx_beside(path, &nf) == 0) {
    sy_writesym(nf.fp, gl_ed.name, gl_ed.symbol);
    if (tx_commit(&nf, 1) == 0) return true;
  }
  int reason = errno;
  cn_cls();
  cn_locate(1, 24);
  errsym("outsym");
  std::printf("%s", std::strerror(reason));
  std::fflush(stdout);
  return false;
}
