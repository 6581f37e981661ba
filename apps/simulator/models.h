// CONTRACT READY
//
// The element model contract of qorrun.
//
// Every element type is bound by name to one evaluator (binding.cpp). Delivery
// calls the evaluator of the receiving element's type once per receiving
// terminal with a copy of the event (value, time, receiving terminal); the copy
// is freed by the caller after the call, so an evaluator never keeps it. An
// evaluator finds its element's terminals and its type's delay records by
// position, stores the input, computes its outputs from the stored values and
// queues an event for each output that changed (queue()). It never delivers.
//
// Positions are 1-based: position k is the k-th terminal of the element in its
// terminal order (ascending byte order of the names) and the k-th delay record
// of the type's list (ascending byte order of the delay file's names). Names
// are never compared between the two lists. Binding has checked that every
// element has at least as many terminals as its model's positions and that its
// type has every delay record its model reads, so pin() and dlyat() of those
// positions never give null inside an evaluator.
//
// Gates and flip-flops store and compare the first character of a value only,
// in place; all other models replace and compare whole strings with setval().
#ifndef QOR_SIMULATOR_MODELS_H
#define QOR_SIMULATOR_MODELS_H

#include <cstdint>
#include <cstdio>

#include "circuit.h"
#include "event.h"
#include "logic.h"

// --- the simulator's fields behind the circuit library's records -----------

// One delay record of a type: the delays for a new value beginning with '0'
// and with '1'. The list is kept in ascending order of the terminal names.
struct sim_delay {
  char* name;
  sim_delay* next;
  int32_t d0;
  int32_t d1;
};

// One stored word of a memory element; the list is in ascending numeric
// order of the addresses (bit strings, least significant bit first).
struct sim_cell {
  char* addr;
  char* value;
  sim_cell* next;
};

typedef void (*sim_eval)(ev_event* e);

struct sim_element {
  sim_cell* mem;  // the memory cell list of a _mem element, else null
};

struct sim_terminal {
  char* val;     // the current value string, owned ("x" after loading)
  uint32_t id;   // the event loop's number of the terminal (1-based), 0 before
  uint16_t pos;  // position in the element (1-based), 0 when beyond 65535
  char flag;     // 'y': a trace line whenever this terminal drives an event
  bool traced;   // its signal's name holds a '%' (set when the circuit is loaded)
};

struct sim_type {
  sim_eval fn;     // set by setfnc
  sim_delay* dly;  // filled by the delay file reader
};

static_assert(sizeof(sim_element) <= cr_extbytes(20, CR_ELE_PART));
static_assert(sizeof(sim_terminal) <= cr_extbytes(28, CR_TER_PART));
static_assert(sizeof(sim_type) <= cr_extbytes(16, CR_TYP_PART));

inline sim_element* simext(cr_element* e) { return static_cast<sim_element*>(cr_ext(e)); }
inline sim_terminal* simext(cr_terminal* t) { return static_cast<sim_terminal*>(cr_ext(t)); }
inline sim_type* simext(cr_type* t) { return static_cast<sim_type*>(cr_ext(t)); }

// The stored value string of a terminal.
inline char* val(cr_terminal* t) { return simext(t)->val; }

// --- positions ---------------------------------------------------------------

// The terminal at position k of the element, or null when it has fewer.
cr_terminal* pin(cr_element* e, int k);
// The position of a terminal in its element (1-based).
int pinpos(cr_terminal* t);
// The delay record at position k of the type's list, or null.
sim_delay* dlyat(cr_type* t, int k);

// --- delays, values, queueing ----------------------------------------------

// The delay for a new value: d0 for '0', d1 for '1', else the larger.
int32_t getdly(const sim_delay* d, const char* value);
// Files a delay record with a copy of the name into the type's list.
void mkdly(cr_type* t, const char* name, int32_t d0, int32_t d1);
// Time plus delay, wrapping as 32-bit two's complement.
int32_t addtime(int32_t t, int32_t d);
// Replaces the terminal's value string with a copy of value.
void setval(cr_terminal* t, const char* value);
// Gives a terminal its first value string (a copy).
void inival(cr_terminal* t, const char* value);
// Queues an event with a copy of value on terminal t at time time.
void queue(cr_terminal* t, const char* value, int32_t time);
// "素子 %s (%s) の出力端子 %s に信号（値=%s 時間=%ld）が入りました．" on stdout.
void outerr(ev_event* e);
// The simulator's keyed messages ("main", "ter") on the standard error stream.
void errsim(const char* key);

// --- one-character logic: logand, logor, logxor, lognot (logic.h) -----------

// --- memory cell list --------------------------------------------------------

// Compares two bit strings (least significant bit first) as unsigned numbers;
// every character other than '1' is a zero bit. 1, 0 or -1.
int bincmp(const char* a, const char* b);
// The value of the first cell with a numerically equal address, or null.
char* fndmem(cr_element* e, const char* addr);
// Links in a new cell (copies of both), behind cells of equal address.
void insmem(cr_element* e, const char* addr, const char* value);
// Replaces the value of the cell of that address, or inserts one.
void wrtmem(cr_element* e, const char* addr, const char* value);
// Every cell on stdout with "%8s %8s\n", most significant bit first.
void dmpmem(cr_element* e);

// --- traces on the screen and in "dbg", each followed by the "c/q>" pause ---
void prtcnt(const char* name, const char* value, int32_t t);
void prtreg(const char* name, const char* value, int32_t t);
void prtmem(cr_element* e, const char* addr, const char* tag, int32_t t);
// "c/q>" without a line end, then one word from the standard input: a word
// beginning with 'q' closes the six files and ends with status 1; any other
// word, or the end of the input, returns.
void askcq(void);

// --- the 33 evaluators ---------------------------------------------------------
void simnot(ev_event* e);
void simand2(ev_event* e);
void simand3(ev_event* e);
void simand4(ev_event* e);
void simnand2(ev_event* e);
void simnand3(ev_event* e);
void simnand4(ev_event* e);
void simor2(ev_event* e);
void simor3(ev_event* e);
void simor4(ev_event* e);
void simnor2(ev_event* e);
void simnor3(ev_event* e);
void simnor4(ev_event* e);
void simexor2(ev_event* e);
void simexor3(ev_event* e);
void simexor4(ev_event* e);
// flipflop.cpp
void simrsff(ev_event* e);
void simdffr(ev_event* e);
void simdffrs(ev_event* e);
void simjkffr(ev_event* e);
void simjkffrs(ev_event* e);
// regcount.cpp
void simreg(ev_event* e);
void simmux(ev_event* e);
void simcnt(ev_event* e);
void simntri(ev_event* e);
// busline.cpp
void simlin2(ev_event* e);
void simlin3(ev_event* e);
void simlin4(ev_event* e);
void simlin5(ev_event* e);
void simlin6(ev_event* e);
void simlin7(ev_event* e);
void simlin8(ev_event* e);
// memory_model.cpp
void simmem(ev_event* e);
// the constants and the circuit's own type ignore every event
void simcst(ev_event* e);
void simown(ev_event* e);

#endif
