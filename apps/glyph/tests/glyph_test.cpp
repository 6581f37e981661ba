#include <gtest/gtest.h>
#include "glyph.h"
TEST(Units, Placeholder) { EXPECT_EQ(symx(369), 0); }
