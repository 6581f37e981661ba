// qorlib: writes a new symbol library file from an old one with one change.
//
//   qorlib + library new-library symbol-file   add (or replace) a symbol
//   qorlib - library new-library symbol-name   leave a symbol out
//
// Definitions are copied one by one in file order; every library symbol of
// the same name is left out, and an added symbol goes last. The new library
// is never the old library or the symbol file.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "lists.h"
#include "shapes.h"
#include "text.h"

namespace {

const char* const bad_files = "ファイルの指定が間違っています．\n";

[[noreturn]] void fail(const char* message) {
  tx_err("%s", message);
  std::exit(1);
}

// A folder opens for reading here, and would read as an empty file: it is a
// file that does not open.
FILE* open_input(const char* name) {
  FILE* fp = tx_open(name, "r");
  struct stat st;
  if (fp != nullptr && fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    tx_close(fp);
    return nullptr;
  }
  return fp;
}

void putsym(FILE* fp, const sy_symbol* sym) { sy_writesym(fp, sym->name, sym); }

// Copies the library's definitions up to its closing "()" (or its end),
// leaving out those named name.
void copylib(FILE* lib, FILE* out, const char* name) {
  lt_var def;
  lt_newvar(&def);
  for (;;) {
    lt_read(lib, def);
    if (lt_varnil(def)) break;
    sy_symbol* sym = sy_readsym(lt_getvar(def));
    if (std::strcmp(sym->name, name) != 0) putsym(out, sym);
    sy_freesym(sym);
  }
  lt_delvar(&def);
}

// A failed write or close must not pass for a finished library.
void finish(FILE* out) {
  std::fputs("()\n", out);
  bool written = std::fflush(out) == 0 && !std::ferror(out);
  if (tx_close(out) != 0 || !written) fail(bad_files);
}

void addsym(char** argv) {
  if (tx_samefile(argv[3], argv[2]) || tx_samefile(argv[3], argv[4])) fail(bad_files);
  // All three are opened before any is tested: the new library is created
  // even when another file is missing.
  FILE* lib = open_input(argv[2]);
  FILE* out = tx_open(argv[3], "w");
  FILE* symfile = open_input(argv[4]);
  if (lib == nullptr || out == nullptr || symfile == nullptr) fail(bad_files);

  lt_var def;
  lt_newvar(&def);
  lt_read(symfile, def);
  sy_symbol* added = sy_readsym(lt_getvar(def));
  lt_delvar(&def);

  copylib(lib, out, added->name);
  putsym(out, added);
  sy_freesym(added);
  tx_close(lib);
  tx_close(symfile);
  finish(out);
}

void delsym(char** argv) {
  if (tx_samefile(argv[3], argv[2])) fail(bad_files);
  FILE* lib = open_input(argv[2]);
  FILE* out = tx_open(argv[3], "w");
  if (lib == nullptr || out == nullptr) fail(bad_files);
  copylib(lib, out, argv[4]);
  tx_close(lib);
  finish(out);
}

}  // namespace

int main(int argc, char** argv) {
  lt_init();
  sy_init();
  if (argc != 5) fail(bad_files);
  switch (argv[1][0]) {
    case '+':
      addsym(argv);
      break;
    case '-':
      delsym(argv);
      break;
    default:
      fail("第一引数には + または - を指定してください．\n");
  }
  return 0;
}
