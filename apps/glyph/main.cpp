// qorglyph: the symbol editor.
//
//   qorglyph <symbol file>
//
// Reads the symbol file when it is there, lets the symbol be edited on the
// screen and writes it back under the name taken from the path at the end
// button; a save that fails is shown and the editing goes on.
#include <cstdio>
#include <new>

#include "glyph.h"
#include "restore.h"

int main(int argc, char** argv) {
  try {
    if (argc != 2) {
      cn_endscr();
      errsym("main");
      return 1;
    }
    inisym();
    inpsym(argv[1]);
    pthnam(argv[1]);
    drwmnu();
    drwsym();
    // A save that cannot be made leaves the session open for another try.
    do
      cmdlop();
    while (!outsym(argv[1]));
    cn_endscr();
    return 0;
  } catch (const std::bad_alloc&) {
    sy_errmsg("malloc");
    return 1;
  }
}
