/*
 * Passes circuits through files made from strings, and returns both libraries to a known state
 * between tests.
 */
#include "run.h"

#include "lists.h"
#include "text.h"

std::string written(cr_circuit* c)
{
  return captured([c](FILE* fp) { cr_write(fp, c); });
}

FILE* text_file(const std::string& bytes)
{
  return open_bytes(bytes);
}

cr_circuit* read_text(const std::string& bytes)
{
  FILE* fp = text_file(bytes);
  cr_circuit* c = cr_read(fp);
  tx_close(fp);
  return c;
}

void fresh_libraries()
{
  // Ends because cr_delcir unlinks the head. It must run before cr_init, which clears the head
  // without freeing the circuits.
  while (cr_cirlist)
    cr_delcir(cr_cirlist);
  lt_init();
  cr_init(16, 16, 12, 20, 8);
}
