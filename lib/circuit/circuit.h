// The circuit library: netlists of circuits, elements, types, signals and
// terminals, their creation, lookup, connection, merging and deletion, and the
// circuit file reader and writer.
//
// Orders that bind: elements and signals are kept newest first; an element's
// terminals in ascending unsigned byte order of their names, a new one behind
// equal names; a signal's terminals newest first. Types are global and never
// freed. Every name is the record's own heap copy.
//
// Each program passes cr_init five record sizes (circuit, element, signal,
// terminal, type) measured as on the original 4-byte-pointer layout, where the
// library's own parts take 16, 16, 12, 20 and 8 bytes. What a size holds beyond
// that part becomes a zero-filled extension area behind the record, reached
// with cr_ext, that the program fills with a struct of its own; the library
// never touches it. cr_extbytes gives the native size of that area, for a
// static_assert on the program's struct.
#ifndef QOR_CIRCUIT_H
#define QOR_CIRCUIT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct cr_circuit;
struct cr_element;
struct cr_type;
struct cr_signal;
struct cr_terminal;

struct cr_circuit {
  char* name;
  cr_element* eles;  // newest first
  cr_signal* sigs;   // newest first
  cr_circuit* next;  // global circuit list
};

struct cr_element {
  char* name;
  cr_terminal* ters;  // in name order
  cr_type* type;      // always set
  cr_element* next;
};

struct cr_type {
  char* name;
  cr_type* next;  // global type list
};

struct cr_signal {
  char* name;
  cr_terminal* ters;  // terminals on the signal, newest first
  cr_signal* next;
};

struct cr_terminal {
  char* name;
  cr_element* owner;
  cr_signal* sig;        // null when unconnected
  cr_terminal* next;     // next terminal of the same element
  cr_terminal* signext;  // next terminal on the same signal
};

// The library's part of each record in the sizes that cr_init receives.
enum {
  CR_CIR_PART = 16,
  CR_ELE_PART = 16,
  CR_SIG_PART = 12,
  CR_TER_PART = 20,
  CR_TYP_PART = 8,
};

// Native bytes of the extension area that a size passed to cr_init gives a
// record whose library part is part (pointer-sized fields scale with the host).
constexpr size_t cr_extbytes(int size, int part)
{
  return size > part ? static_cast<size_t>(size - part) * sizeof(void*) / 4 : 0;
}

extern cr_circuit* cr_cirlist;  // newest first
extern cr_type* cr_typlist;     // newest first

// --- records --------------------------------------------------------------
// Sizes outside 1..1000: "error : cr_init", exit status 2.
void cr_init(int16_t cir, int16_t ele, int16_t sig, int16_t ter, int16_t typ);

void* cr_ext(cr_circuit* c);
void* cr_ext(cr_element* e);
void* cr_ext(cr_signal* s);
void* cr_ext(cr_terminal* t);
void* cr_ext(cr_type* t);

cr_circuit* cr_newcir(const char* name);
cr_element* cr_newele(cr_circuit* c, const char* name, const char* type);
cr_type* cr_newtyp(const char* name);
cr_signal* cr_newsig(cr_circuit* c, const char* name);
cr_terminal* cr_newter(cr_element* e, const char* name);

cr_circuit* cr_findcir(const char* name);
cr_element* cr_findele(cr_circuit* c, const char* name);
cr_type* cr_findtyp(const char* name);
cr_signal* cr_findsig(cr_circuit* c, const char* name);
cr_terminal* cr_findter(cr_element* e, const char* name);
cr_element* cr_findself(cr_circuit* c);
int cr_iscir(const char* name);
int cr_isele(cr_circuit* c, const char* name);
int cr_istyp(const char* name);
int cr_issig(cr_circuit* c, const char* name);
int cr_ister(cr_element* e, const char* name);

void cr_connect(cr_signal* s, cr_terminal* t);
void cr_disconnect(cr_signal* s, cr_terminal* t);  // only when t is on s
void cr_mergesig(cr_circuit* c, cr_signal* s1, cr_signal* s2);  // s1 == s2: nothing

void cr_delcir(cr_circuit* c);
void cr_delele(cr_circuit* c, cr_element* e);
void cr_delsig(cr_circuit* c, cr_signal* s);
void cr_delter(cr_element* e, cr_terminal* t);
void cr_deltyp(cr_type* t);

void cr_rencir(cr_circuit* c, const char* name);
void cr_renele(cr_element* e, const char* name);
void cr_rentyp(cr_type* t, const char* name);
void cr_rensig(cr_signal* s, const char* name);
void cr_renter(cr_terminal* t, const char* name);

void cr_dump(cr_circuit* c);
void cr_errmsg(const char* key);

// --- circuit file -----------------------------------------------------------
void cr_write(FILE* fp, cr_circuit* c);
// One circuit, added at the head of the circuit list; null when the first
// list read is nil. Calls lt_init first.
cr_circuit* cr_read(FILE* fp);
cr_circuit* cr_readcir(FILE* fp);
void cr_readele(FILE* fp, cr_circuit* c);
void cr_readsig(FILE* fp, cr_circuit* c);
void maknet(FILE* fp, cr_circuit* c);

#endif
