// Runs a piece of library code in a child process with its standard output and
// error captured as bytes, so that exact report bytes, exit statuses and the
// library's global state can be checked without one test disturbing another.
#ifndef QOR_LISTS_TESTS_RUN_H
#define QOR_LISTS_TESTS_RUN_H

#include <cstdio>
#include <functional>
#include <string>

struct Outcome {
  int status;       // exit status, or 128 + signal
  std::string out;  // standard output (both streams in order when merged)
  std::string err;  // standard error
};

// body runs after lt_init; returning from it counts as exit status 0.
Outcome run_lists(const std::function<void()>& body, bool merged = false);

// A stream reading the given bytes, opened with tx_open.
FILE* open_bytes(const std::string& bytes);

// lt_print of p into a string.
struct lt_cell;
std::string printed(lt_cell* p);

#endif
