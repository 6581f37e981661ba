// Helpers shared by the files of the list library; not part of its interface.
#ifndef QOR_LISTS_INTERNAL_H
#define QOR_LISTS_INTERNAL_H

#include <cstddef>
#include <new>

#include "lists.h"

// malloc that reports key "malloc" and ends the program with status 1 when
// memory runs out.
void* lt_malloc(size_t size);

// While one lives, operator new running out of memory ends the program as a
// failed lt_malloc does. The handler in force before comes back at its end, so
// that outside the library the programs keep their own reports.
class NewHandlerScope {
public:
  NewHandlerScope();
  ~NewHandlerScope();
  NewHandlerScope(const NewHandlerScope&) = delete;
  NewHandlerScope& operator=(const NewHandlerScope&) = delete;

private:
  std::new_handler previous_;
};

// A cons-shaped cell of any tag, with empty (null) car and cdr; used for the
// reader's and printer's marker cells as well as for real conses.
lt_cell* lt_newpair(char tag);
void lt_freepair(lt_cell* p);

// Frees every cell of the list p (string atoms are released), without
// recursion. A cell of an unknown tag is fatal.
void lt_freelist(lt_cell* p);

// A deep copy of p sharing only string atoms with it, without recursion.
lt_cell* lt_copylist(lt_cell* p);

// Sets the list held by a variable without freeing what it held.
void lt_setvar(lt_var v, lt_cell* p);

// The reader's look-ahead becomes a blank (the recorded stream stays).
void lt_rdreset(void);

#endif
