// Private name indexes of the loaded circuit: each gives the record that the
// library's own lookup would find (the first of that name in list order),
// without walking the list for every name read.
#ifndef QOR_SIMULATOR_NAMES_H
#define QOR_SIMULATOR_NAMES_H

#include "circuit.h"

cr_element* findele(const char* name);
cr_signal* findsig(const char* name);
cr_terminal* findter(cr_element* e, const char* name);
// Forgets every index (a new circuit was loaded).
void names_reset(void);

// A decimal integer word within [lo, hi]; false for anything else.
bool decimal(const char* word, int64_t lo, int64_t hi, int64_t* out);

#endif
