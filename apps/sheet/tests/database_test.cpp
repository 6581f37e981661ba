#include <gtest/gtest.h>

#include "sheet.h"

namespace {

TEST(Grid, StartState)
{
  lt_init();
  sh_init();
  EXPECT_EQ(sh.n, 3);
  EXPECT_EQ(sh.ox, 5);
  EXPECT_EQ(sh.drwnam, "?");
}

}  // namespace
