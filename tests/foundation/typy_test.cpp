/*
 * Checks that real has 64 mantissa bits, extended long double precision.
 */
#include <gtest/gtest.h>
#include "foundation/Typy.h"

TEST(Typy, RealIsExtendedPrecision)
{
    EXPECT_EQ(std::numeric_limits<real>::digits, 64);
}
