// The list library's tests run their pieces in a child process (see testkit.h)
// with the library freshly set up, so that exact report bytes, exit statuses
// and the library's global state can be checked without one test disturbing
// another.
#ifndef QOR_LISTS_TESTS_RUN_H
#define QOR_LISTS_TESTS_RUN_H

#include <functional>
#include <string>

#include "testkit.h"

using Outcome = child_result;

// body runs after lt_init; returning from it counts as exit status 0.
Outcome run_lists(const std::function<void()>& body, bool merged = false);

// lt_print of p into a string.
struct lt_cell;
std::string printed(lt_cell* p);

#endif
