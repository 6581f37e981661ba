/*
 * Runs a body in a child after lt_init, and captures what lt_print writes.
 */
#include "run.h"

#include "lists.h"

Outcome run_lists(const std::function<void()>& body, bool merged)
{
  return run_child(
      [&] {
        lt_init();
        body();
      },
      "", merged);
}

std::string printed(lt_cell* p)
{
  return captured([p](FILE* fp) { lt_print(fp, p); });
}
