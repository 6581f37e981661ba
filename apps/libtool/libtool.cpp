// qorlib: writes a new symbol library file from an old one with one change.
//
//   qorlib + library new-library symbol-file   add (or replace) a symbol
//   qorlib - library new-library symbol-name   leave a symbol out
//
// Definitions are copied one by one in file order; every library symbol of
// the same name is left out, and an added symbol goes last. The new library
// is never the old library or the symbol file.
//
// A run that fails after the new library was opened leaves nothing that
// could pass for a library: a definition the list reader could not read
// whole, or a write that did not reach the file, ends the run with status 1,
// and the new library is removed when the run made it, emptied otherwise.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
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

// The new library as the run opened it, and its stream while it is open.
tx_output out;
FILE* out_fp = nullptr;

// The reader's error count before the run read anything.
unsigned long read_errors = 0;

FILE* open_output(const char* name) {
  out_fp = tx_openout(name, &out);
  return out_fp;
}

// Closes the new library (when it is still open) and takes away what was
// written, as long as the name still leads to the file the run opened.
void drop_output() {
  if (out_fp != nullptr) tx_close(out_fp);
  out_fp = nullptr;
  tx_dropout(&out);
}

[[noreturn]] void fail_write(int err) {
  drop_output();
  tx_err("%s に書き込めません：%s\n", out.name, std::strerror(err != 0 ? err : EIO));
  std::exit(1);
}

// Reads the next definition; one the reader could not read whole ends the
// run after the reader's own report.
void readdef(FILE* fp, lt_var def) {
  lt_read(fp, def);
  if (lt_rderrors() != read_errors) {
    drop_output();
    std::exit(1);
  }
}

// Copies the library's definitions up to its closing "()" (or its end),
// leaving out those named name.
void copylib(FILE* lib, const char* name)
{
  lt_var def;
  lt_newvar(&def);
  for (;;) {
    readdef(lib, def);
    if (lt_varnil(def)) break;
    sy_symbol* sym = sy_readsym(lt_getvar(def));
    if (std::strcmp(sym->name, name) != 0) {
      errno = 0;
      putsym(out_fp, sym);
      if (std::ferror(out_fp))
        fail_write(errno);
    }
    sy_freesym(sym);
  }
  lt_delvar(&def);
}

// A failed write or close must not pass for a finished library.
void finish() {
  errno = 0;
  std::fputs("()\n", out_fp);
  FILE* fp = out_fp;
  out_fp = nullptr;
  if (int err = tx_closeout(fp)) fail_write(err);
}

void addsym(char** argv) {
  if (tx_samefile(argv[3], argv[2]) || tx_samefile(argv[3], argv[4])) fail(bad_files);
  read_errors = lt_rderrors();
  // All three are opened before any is tested: the new library is created
  // even when another file is missing.
  FILE* lib = open_input(argv[2]);
  FILE* newlib = open_output(argv[3]);
  FILE* symfile = open_input(argv[4]);
  if (lib == nullptr || newlib == nullptr || symfile == nullptr) fail(bad_files);

  lt_var def;
  lt_newvar(&def);
  readdef(symfile, def);
  sy_symbol* added = sy_readsym(lt_getvar(def));
  lt_delvar(&def);

  copylib(lib, added->name);
  errno = 0;
  putsym(newlib, added);
  if (std::ferror(newlib)) fail_write(errno);
  sy_freesym(added);
  tx_close(lib);
  tx_close(symfile);
  finish();
}

void delsym(char** argv) {
  if (tx_samefile(argv[3], argv[2])) fail(bad_files);
  read_errors = lt_rderrors();
  FILE* lib = open_input(argv[2]);
  FILE* newlib = open_output(argv[3]);
  if (lib == nullptr || newlib == nullptr) fail(bad_files);
  copylib(lib, argv[4]);
  tx_close(lib);
  finish();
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
