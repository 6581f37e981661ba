// The drawing-to-circuit converter qornet: its phases as routines over one
// module state, so that each can be driven on its own.
//
// The drawing list is the one read back from the work file:
// (NAME (ELEMENT ...) (WIRE ...)). Net grouping keeps the wires of each net
// in a list of nodes that point into it, so the drawing list must outlive the
// net table's use.
#ifndef QOR_NETCONV_H
#define QOR_NETCONV_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <vector>

#include "circuit.h"
#include "lists.h"

// The work file, in the current directory.
inline constexpr const char* cv_workfile = "tmp";

// Reports that the file could not be written, with the reason, and ends the
// program with status 1.
[[noreturn]] void cv_writefail(const char* name, int err);

struct cv_node {
  lt_cell* wire;  // the wire's list in the drawing list
  cv_node* next;
};

// One net of the table. Nets sit in the order of their slots; a net merged
// into a lower one is marked and drops out of that order.
struct cv_net {
  cv_node* head = nullptr;  // newest wire first
  cv_node* tail = nullptr;
  cr_signal* sig = nullptr;
  int32_t into = -1;  // the net that took this one over, -1 while it stands
};

// The module's state, emptied by inicnv.
struct cv_state {
  std::vector<cv_net> nets;
  std::deque<cv_node> nodes;
  // Every wire end point, keyed by its two 16-bit coordinates, to a net that
  // holds it (follow cv_net::into to the one standing). No two standing nets
  // share an end point, so a point belongs to one net at most.
  std::unordered_map<uint32_t, int32_t> ends;
  int32_t sigcount = 0;  // "*s" numbers
  int32_t elecount = 0;  // "*e" numbers
};
extern cv_state cv;

// Prints every text paired with key on the error stream.
void errcir(const char* key);
// The same texts, then the program ends with status 1.
[[noreturn]] void errcir_exit(const char* key);

void inicnv();
void cnvdrw(const char* drawing);
cr_circuit* makcir(lt_cell* drawing);
void maksig(cr_circuit* c, lt_cell* drawing);
void grpwir(lt_cell* drawing);
void getend(lt_cell* wire, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
void addnet(int32_t net, lt_cell* wire);
void mrgnet(int32_t a, int32_t b);
cr_signal* sigpos(int16_t x, int16_t y);
// The nets in slot order.
std::vector<int32_t> cv_slots();
void dmpnet(int32_t net);
void cnvele(cr_circuit* c, lt_cell* drawing);
void makprt(cr_circuit* c, lt_cell* drawing);
void makpin(cr_element* e, lt_cell* terminals);
void makown(cr_circuit* c, lt_cell* drawing);
void entter(cr_element* own, lt_cell* drawing);
void chknam(cr_circuit* c);
void check1(cr_circuit* c);
void check2(cr_circuit* c);
void delemp(cr_circuit* c);

// The whole run: the program's exit status.
int cv_main(int argc, char** argv);

#endif
