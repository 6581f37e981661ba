// What the editor's database tests share: a fresh state for each test, symbols
// built from their list text, and the drawing as the writer saves it.
#ifndef QOR_SHEET_TESTS_FIXTURE_H
#define QOR_SHEET_TESTS_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "sheet.h"

class Sheet : public ::testing::Test {
 protected:
  void SetUp() override
  {
    lt_init();
    sh_init();
  }
  void TearDown() override { sh_free(); }
};

// Puts a symbol into library entry k and counts the entries up to it.
sy_symbol* put_symbol(int k, const std::string& text);
// The drawing as outdrw writes it.
std::string saved();
// A path in the test's scratch folder.
std::string scratch(const std::string& name);
// Number of records on each list of the whole grid.
struct grid_count {
  int eles = 0, lins = 0, cons = 0, ters = 0;
};
grid_count count_grid();

#endif
