// Helpers of the circuit library tests: circuit files in and out of memory.
// Code with fatal paths runs in a child process through the test kit's
// run_child.
#ifndef QOR_CIRCUIT_TESTS_RUN_H
#define QOR_CIRCUIT_TESTS_RUN_H

#include <cstdio>
#include <functional>
#include <string>

#include "circuit.h"
#include "testkit.h"

// The bytes that cr_write gives for c.
std::string written(cr_circuit* c);

// A file holding bytes, opened for reading with tx_open; close it with tx_close.
FILE* text_file(const std::string& bytes);

// cr_read of a file holding bytes.
cr_circuit* read_text(const std::string& bytes);

// Resets both libraries to the sizes that the expander passes.
void fresh_libraries();

#endif
