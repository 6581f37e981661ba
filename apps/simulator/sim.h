// The program around the models: its files, its state, the input readers,
// the binding, the event loop and the end-of-run report.
#ifndef QOR_SIMULATOR_SIM_H
#define QOR_SIMULATOR_SIM_H

#include <cstdint>
#include <cstdio>

#include "models.h"

// The simulator's module state.
struct sim_state {
  FILE* dly = nullptr;  // delay file
  FILE* cir = nullptr;  // circuit file
  FILE* cmd = nullptr;  // command file
  FILE* pat = nullptr;  // input pattern file
  FILE* out = nullptr;  // trace file
  FILE* dbg = nullptr;  // debug trace "dbg"
  int32_t stoptime = 0;
  int32_t maxtime = 0;  // largest pattern time
  cr_circuit* circuit = nullptr;
  cr_element* self = nullptr;  // the circuit's own element
  uint32_t terminals = 0;      // terminals of the circuit
};

extern sim_state sim;

// Checks the command line and opens the six files; returns only when all are
// open (else the usage line, exit status 1).
void opnfil(int argc, char** argv);
// Closes the six files; false when the data of the trace file or "dbg" did
// not all reach the file, which is reported with the file's name and the
// system's reason.
bool clsfil(void);
// A write to the trace file or "dbg" that failed ends the program there, with
// the file's name and the system's reason, status 1.
void chkwrt(FILE* fp);

void inisim(void);
void inpdly(FILE* fp);
void inpcir(FILE* fp);
void inpcmd(FILE* fp);
void inpwav(FILE* fp);

void setcst(void);
void setfnc(void);

int32_t runsim(void);
void sndevt(ev_event* e);

void chkval(void);

#endif
