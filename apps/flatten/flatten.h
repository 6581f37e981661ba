// The hierarchy expander: one run from the command line to the flat file.
//
// Every message goes to the standard output. Fatal paths end the program with
// status 1 and leave the output file empty, unless it is a file that the run
// reads or would read: that stays as it was (or is removed, when the run made
// it).
#ifndef QOR_FLATTEN_FLATTEN_H
#define QOR_FLATTEN_FLATTEN_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "netlist.h"

// A sub-circuit file, read once and kept for the whole run.
struct qf_subcir {
  cr_circuit* cir;
  cr_element* self;
  std::string path;
};

struct qf_run {
  std::string inname;
  std::string outname;
  std::string dir;  // ends in '/'
  fl_netlist top;
  std::deque<qf_subcir> subs;
  // Sub-circuits by the type they were last read for; null when there is no file.
  std::unordered_map<cr_type*, const qf_subcir*> files;
  std::vector<fl_element*> pending;  // elements not yet looked at, list head last
  int32_t bsnumber = 0;              // running number of "*bs" names
};

// Runs the program; returns its exit status (fatal paths exit on their own).
int qf_main(int argc, char** argv);

// Prints the message on the standard output and ends with status 1. The
// output file is emptied then, unless it is the sub-circuit file of a type met
// in the run: such a file stays as it was, or is removed when the run made it.
[[noreturn]] void qf_fail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Ends with status 1 without emptying the output file.
[[noreturn]] void qf_refuse(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A type name that would lead outside the sub-circuit directory: no file is
// looked for.
bool qf_leavesdir(const char* type);
// cr_read of a circuit file that must read whole: a list reader's error inside
// an expression ends the run after the reader's report.
cr_circuit* qf_read(FILE* fp, const char* path);

// prefix "-" name, stopping the run when it could not be read back.
std::string qf_join(const std::string& prefix, const char* name);

// Replaces every element that has a sub-circuit file, nested levels included;
// returns the number of instances replaced.
int32_t qf_expand(qf_run& run);
// Replaces every instance of the sub-circuit's type by a copy of its contents,
// pairing the instance's terminals with the sub-circuit's own element's by
// position in name order; returns how many. The top's own element is never
// replaced.
int32_t expele(qf_run& run, const qf_subcir& s, cr_type* type);

// Splits every net that only joins the bus terminals "y" of bus-line elements
// of one type into single lines; returns how many nets were split.
int32_t expbus(qf_run& run);
// Signals that may be bus nets, the first in list order on top. Every signal
// whose terminals change is queued again, so a signal taken off as no bus net
// can only come back by changing.
using qf_sigqueue = std::priority_queue<std::pair<uint32_t, fl_signal*>>;
fl_signal* fndbus(qf_sigqueue& queue);
std::string newnam(qf_run& run, const char* prefix);

// Gives every global signal ("/...") a terminal of its name on the own element.
void expglb(fl_netlist& top);
// The statistics line: elements but the own one, signals, terminals, ratio.
void prtsta(const fl_netlist& c);

#endif
