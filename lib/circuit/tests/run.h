// Helpers of the circuit library tests: running a piece of code in a child
// process with its streams captured, and circuit files in and out of memory.
#ifndef QOR_CIRCUIT_TESTS_RUN_H
#define QOR_CIRCUIT_TESTS_RUN_H

#include <cstdio>
#include <functional>
#include <string>

#include "circuit.h"

struct child_result {
  int status;  // exit status, or -1 when the child did not exit normally
  std::string out;
  std::string err;
};

// Runs fn in a forked child; a child that returns from fn exits with 0.
child_result run_child(const std::function<void()>& fn);

// The bytes that cr_write gives for c.
std::string written(cr_circuit* c);

// A file holding bytes, opened for reading with tx_open; close it with tx_close.
FILE* text_file(const std::string& bytes);

// cr_read of a file holding bytes.
cr_circuit* read_text(const std::string& bytes);

// Resets both libraries to the sizes that the expander passes.
void fresh_libraries();

#endif
