// Building blocks of the circuit library: allocation of records and the
// links of its lists. Not for programs.
#ifndef QOR_CIRCUIT_INTERNAL_H
#define QOR_CIRCUIT_INTERNAL_H

#include "circuit.h"

// "malloc" message and exit status 1.
[[noreturn]] void cr_nomem(void);

// The record's own heap copy of name; out of memory is fatal.
char* cr_copyname(const char* name);

// Records with a copy of the name, null links and a zero-filled extension.
cr_circuit* cr_alloccir(const char* name);
cr_element* cr_allocele(const char* name);
cr_type* cr_alloctyp(const char* name);
cr_signal* cr_allocsig(const char* name);
cr_terminal* cr_allocter(const char* name);

// Frees the name and the record (extension included).
void cr_freerec(void* record, char* name);

// Pushes at the head of the list.
void cr_linkcir(cr_circuit* c);
void cr_linkele(cr_circuit* c, cr_element* e);
void cr_linktyp(cr_type* t);
void cr_linksig(cr_circuit* c, cr_signal* s);
void cr_linksigter(cr_signal* s, cr_terminal* t);
// Inserts in name order, behind equal names.
void cr_linkter(cr_element* e, cr_terminal* t);
// Inserts in name order, walking from hint, a terminal of the same element
// whose name is not above t's: the place cr_linkter finds, without walking
// the front of the list.
void cr_linkterafter(cr_terminal* hint, cr_terminal* t);
// Sorts the element's terminal list by name, equal names kept in list order:
// for a list that was in name order before terminals were appended to it,
// the list that inserting each of those with cr_linkter would have made.
// Allocation failure throws std::bad_alloc.
void cr_sortters(cr_element* e);
// Forgets the private index that the inserts keep for an element with many
// terminals; called whenever a terminal leaves the element's list or is
// renamed, and before the element goes.
void cr_dropindex(const cr_element* e);

// Take the record off the list and clear its own link; a record that is not
// on the list leaves everything unchanged.
void cr_unlinkcir(cr_circuit* c);
void cr_unlinkele(cr_circuit* c, cr_element* e);
void cr_unlinktyp(cr_type* t);
void cr_unlinksig(cr_circuit* c, cr_signal* s);
void cr_unlinkter(cr_element* e, cr_terminal* t);
void cr_unlinksigter(cr_signal* s, cr_terminal* t);

#endif
