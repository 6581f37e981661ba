// The top circuit of a flattening run, held apart from the circuit library so
// that expansion costs time in proportion to what it copies.
//
// The records mirror the library's: elements and signals in list order newest
// first, an element's terminals in name order (a new one behind equal names), a
// signal's terminals newest first. Creation numbers stand for the list order:
// the live record with the higher number comes first in the list. Deleted
// records stay allocated until the run ends, so pointers never dangle; a
// signal merged into another points to the one that took its terminals.
#ifndef QOR_FLATTEN_NETLIST_H
#define QOR_FLATTEN_NETLIST_H

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "circuit.h"

struct fl_element;
struct fl_signal;

struct fl_terminal {
  std::string name;
  fl_element* owner = nullptr;
  fl_signal* sig = nullptr;
  fl_terminal* sigprev = nullptr;  // neighbours on the signal's list
  fl_terminal* signext = nullptr;
};

// The chain of instance types an element was copied through, innermost first.
struct fl_origin {
  cr_type* type;
  const fl_origin* up;
};

struct fl_element {
  std::string name;
  cr_type* type = nullptr;
  uint32_t seq = 0;
  bool dead = false;
  std::vector<fl_terminal*> ters;  // in name order
  const fl_origin* origin = nullptr;
};

struct fl_signal {
  std::string name;
  uint32_t seq = 0;
  bool dead = false;
  fl_terminal* ters = nullptr;  // newest first
  fl_signal* into = nullptr;    // the survivor, once merged away
  uint32_t lineof = 0;          // number of the bus split that made it a line
};

struct fl_netlist {
  std::string name;
  fl_element* self = nullptr;  // the circuit's own element

  std::deque<fl_element> eles;  // in creation order
  std::deque<fl_signal> sigs;   // in creation order
  std::deque<fl_terminal> ters;
  std::deque<fl_origin> origins;

  int32_t live_eles = 0;
  int32_t live_sigs = 0;
  int32_t live_ters = 0;  // terminals of live elements

  // Signals by name, in creation order, for the lookups of copying.
  std::unordered_map<std::string, std::vector<fl_signal*>> signame;
  // Elements by type, in creation order; the own element is left out.
  std::unordered_map<cr_type*, std::vector<fl_element*>> bytype;
};

fl_element* fl_newele(fl_netlist& n, const std::string& name, cr_type* type);
fl_signal* fl_newsig(fl_netlist& n, const std::string& name);
// Appends a terminal; callers add an element's terminals in name order.
fl_terminal* fl_addter(fl_element* e, fl_netlist& n, const std::string& name);
// Inserts a terminal in name order, behind equal names.
fl_terminal* fl_newter(fl_element* e, fl_netlist& n, const std::string& name);

void fl_connect(fl_signal* s, fl_terminal* t);
void fl_disconnect(fl_terminal* t);
// Moves every terminal of s2 to the head of s1 (so in reverse order), then
// deletes s2, which then points to s1. s1 and s2 must differ.
void fl_mergesig(fl_netlist& n, fl_signal* s1, fl_signal* s2);
void fl_delsig(fl_netlist& n, fl_signal* s);
void fl_delele(fl_netlist& n, fl_element* e);

// The first live signal of the name in list order, or null. A global name
// ("/...") whose record was merged into another net finds that net.
fl_signal* fl_findsig(fl_netlist& n, const std::string& name);

// The netlist of a circuit read by the library, in the same orders.
void fl_load(fl_netlist& n, cr_circuit* c);
// A new library circuit holding the live records, in the same orders.
cr_circuit* fl_store(fl_netlist& n);

#endif
