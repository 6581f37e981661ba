// For the tests that need symbols: a definition built from its text, read
// through a real file as the programs read their libraries.
#ifndef QOR_SHAPES_TESTS_SYMBOL_TEXT_H
#define QOR_SHAPES_TESTS_SYMBOL_TEXT_H

#include <string>

#include "lists.h"
#include "shapes.h"
#include "testkit.h"
#include "text.h"

// The symbol of the first expression of text.
inline sy_symbol* symbol_of(const std::string& text)
{
  FILE* fp = open_bytes(text);
  lt_var v = nullptr;
  lt_newvar(&v);
  lt_read(fp, v);
  sy_symbol* sym = sy_readsym(lt_getvar(v));
  lt_delvar(&v);
  tx_close(fp);
  return sym;
}

#endif
