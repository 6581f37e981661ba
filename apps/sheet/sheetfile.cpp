// Loading the symbol library and the drawing, saving the drawing.
#include "sheetfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "console.h"
#include "restore.h"
#include "sheet.h"
#include "text.h"

namespace {

// The drawing file cannot be read, created or written, or holds what the
// editor cannot take: nothing is saved and the file stays as it was.
[[noreturn]] void drwfail(const char* path)
{
  cn_endscr();
  errdrw("inpdrw 1");
  tx_err("回路図ファイル＝%s\n", path);
  std::exit(1);
}

// Reads one expression into v; false when the list reader reported an
// error inside it, so that the file did not read whole.
bool read_whole(FILE* fp, lt_var v)
{
  unsigned long errors = lt_rderrors();
  lt_read(fp, v);
  return lt_rderrors() == errors;
}

// Binds an end of a wire read from a file by its letter.
void bind_read(lin* w, int end, char letter)
{
  int16_t x = end == 1 ? w->x1 : w->x2;
  int16_t y = end == 1 ? w->y1 : w->y2;
  if (letter == DF_JUNC) {
    con* c = fndcon(x, y);
    bindcon(w, end, c != nullptr ? c : newcon(x, y));
    return;
  }
  ter* t = fndter(x, y);
  if (t == nullptr)
    return;
  if (t->wire != nullptr && t->wire != w) {
    // The terminal keeps its first wire; this one meets it at a junction.
    con* c = fndcon(x, y);
    bindcon(w, end, c != nullptr ? c : newcon(x, y));
    return;
  }
  (end == 1 ? w->ter1 : w->ter2) = t;
  t->wire = w;
}

void inpele(lt_cell* list, const char* path)
{
  df_element d;
  if (df_getele(list, d) != DF_OK)
    drwfail(path);
  ele* e = makele(d.x, d.y, d.instance.c_str(), d.symbol.c_str(), d.orient, d.pol, lt_nil);
  e->attrs = std::move(d.attrs);
  for (df_terminal& dt : d.terminals) {
    ter* t = makter(dt.x, dt.y, dt.name.c_str(), dt.pol, lt_nil);
    t->attrs = std::move(dt.attrs);
    addter(t);
    lnkter(e, t);
  }
  addele(e);
}

void inplin(lt_cell* list)
{
  df_wire d;
  df_getwire(list, d);
  lin* w = maklin(d.x1, d.y1, d.x2, d.y2, d.name.c_str(), lt_nil);
  w->attrs = std::move(d.attrs);
  if (d.end1 != DF_FREE) {
    bind_read(w, 1, d.end1);
    bind_read(w, 2, d.end2);
  }
  addlin(w);
}

// One section of the flat form, up to its "()"; false, with nothing more
// built, at an expression that did not read whole.
template <class Build>
bool read_section(FILE* fp, Build build)
{
  lt_var v = nullptr;
  lt_newvar(&v);
  bool whole;
  while ((whole = read_whole(fp, v)) && !lt_varnil(v))
    build(lt_getvar(v));
  lt_delvar(&v);
  return whole;
}

template <class Build>
void walk_list(lt_cell* list, Build build)
{
  for (lt_cell* p = list; !lt_isnil(p); p = lt_cdr(p))
    build(lt_car(p));
}

void write_drawing(FILE* fp)
{
  df_writehead(fp, sh.drwnam.c_str());
  for (auto& column : sh.grid) {
    for (par& c : column) {
      for (const ele* e = c.eles; e != nullptr; e = e->next) {
        df_eleopen(fp, e->x, e->y, e->instance.c_str(), e->symnam.c_str(), e->orient, e->pol);
        for (const ter* t = e->ters; t != nullptr; t = t->nxtele)
          df_putter(fp, t->x, t->y, t->name.c_str(), t->pol, t->attrs.get());
        df_eleclose(fp, e->attrs.get());
      }
    }
  }
  df_writeend(fp);
  for (auto& column : sh.grid)
    for (par& c : column)
      for (const lin* w = c.lins; w != nullptr; w = w->next)
        df_putwire(fp, w->x1, w->y1, w->x2, w->y2, w->ter1 != nullptr, w->ter2 != nullptr,
                   w->name.c_str(), w->attrs.get());
  df_writeend(fp);
  df_writeend(fp);
}

// Creates the empty drawing at a path that names nothing yet.
void create_drawing(const char* path)
{
  FILE* fp = tx_open(path, "wx");
  if (fp == nullptr)
    drwfail(path);
  df_writeempty(fp, sh.drwnam.c_str());
  bool failed = std::ferror(fp) != 0;
  if (tx_close(fp) != 0 || failed)
    drwfail(path);
}

}  // namespace

const std::string& pthnam(const char* path)
{
  size_t length;
  const char* begin = tx_pathstem(path, &length);
  try {
    sh.drwnam.assign(begin, length);
  } catch (const std::bad_alloc&) {
    errmem();
  }
  return sh.drwnam;
}

void atmnam(lt_cell* atom)
{
  try {
    sh.drwnam = lt_gets(atom);
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

void inplib(const char* path)
{
  // A folder opens for reading here but holds no library.
  FILE* fp = tx_open(path, "r");
  struct stat st;
  if (fp != nullptr && fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    tx_close(fp);
    fp = nullptr;
  }
  if (fp == nullptr) {
    cn_endscr();
    errdrw("inplib 1");
    std::exit(1);
  }
  lt_var v = nullptr;
  lt_newvar(&v);
  int16_t i = 0;
  bool whole;
  while ((whole = read_whole(fp, v)) && !lt_varnil(v)) {
    if (i >= SH_LIBMAX) {
      errdrw("inplib 2");
      tx_close(fp);
      std::exit(1);
    }
    sh.lib[i] = sy_readsym(lt_getvar(v));
    i++;
  }
  if (!whole) {
    // A library that does not read whole is not taken in part.
    lt_delvar(&v);
    tx_close(fp);
    cn_endscr();
    errdrw("inplib 1");
    std::exit(1);
  }
  sh.nlib = i;
  for (int16_t k = 0; k < SH_SLOTS; k++) {
    sh.pal[k].sym = k < i ? sh.lib[k] : nullptr;
    sh.pal[k].age = k;
  }
  lt_delvar(&v);
  tx_close(fp);
}

void inpdrw(const char* path)
{
  try {
    pthnam(path);
    struct stat st;
    if (stat(path, &st) != 0) {
      if (errno != ENOENT)
        drwfail(path);
      create_drawing(path);
    } else if (S_ISDIR(st.st_mode)) {
      drwfail(path);
    }
    FILE* fp = tx_open(path, "r");
    if (fp == nullptr)
      drwfail(path);
    lt_var v = nullptr;
    lt_newvar(&v);
    // Only a drawing read whole is edited; the file stays as it is.
    if (!read_whole(fp, v))
      drwfail(path);
    lt_cell* first = lt_getvar(v);
    auto element = [path](lt_cell* list) { inpele(list, path); };
    if (lt_isnil(lt_cdr(first))) {
      if (!read_section(fp, element) || !read_section(fp, inplin))
        drwfail(path);
    } else {
      walk_list(lt_cxr("da", first), element);
      walk_list(lt_cxr("dda", first), inplin);
    }
    lt_delvar(&v);
    tx_close(fp);
  } catch (const std::bad_alloc&) {
    errmem();
  }
}

bool outdrw(const char* path)
{
  if (std::strcmp(path, "stdout") == 0) {
    errno = 0;
    write_drawing(stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
      return true;
    if (errno == 0)
      errno = EIO;
  } else {
    tx_newfile nf;
    if (tx_beside(path, &nf) == 0) {
      write_drawing(nf.fp);
      if (tx_commit(&nf, 1) == 0)
        return true;
    }
  }
  // The message and the system's reason on the text screen; the editing
  // goes on.
  int reason = errno;
  cn_cls();
  cn_locate(1, 24);
  errdrw("inpdrw 1");
  std::printf("%s", std::strerror(reason));
  tx_err("回路図ファイル＝%s\n", path);
  return false;
}
