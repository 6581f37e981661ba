/*
 * Helpers that turn symbol text into library entries, save the drawing through a scratch file to
 * get its text, and count the grid's records, all on the global sh that SetUp prepares.
 */
#include "fixture.h"

#include "sheetfile.h"
#include "symbol_text.h"
#include "testkit.h"
#include "text.h"

sy_symbol* put_symbol(int k, const std::string& text)
{
  sh.lib[k] = symbol_of(text);
  // nlib only grows: filling entry 2 first makes it 3, and refilling entry 0 leaves it there.
  if (sh.nlib <= k)
    sh.nlib = static_cast<int16_t>(k + 1);
  return sh.lib[k];
}

std::string scratch(const std::string& name)
{
  return testing::TempDir() + name;
}

std::string saved()
{
  std::string path = scratch("saved.drw");
  outdrw(path.c_str());
  return slurp(path);
}

grid_count count_grid()
{
  grid_count n;
  for (auto& column : sh.grid) {
    for (par& c : column) {
      for (ele* e = c.eles; e != nullptr; e = e->next)
        n.eles++;
      for (lin* w = c.lins; w != nullptr; w = w->next)
        n.lins++;
      for (con* j = c.cons; j != nullptr; j = j->next)
        n.cons++;
      for (ter* t = c.ters; t != nullptr; t = t->next)
        n.ters++;
    }
  }
  return n;
}
