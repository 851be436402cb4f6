#include "dsp/SineTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::sine_table_test
{
namespace
{
TEST (SharedSineTable, HoldsOneCycleWithAClosingEntry)
{
    const auto& table = sharedSineTable();
    ASSERT_EQ (table.size(), 2049u);
    EXPECT_EQ (table[0], 0.0f);
    EXPECT_FLOAT_EQ (table[512], 1.0f);
    EXPECT_FLOAT_EQ (table[1536], -1.0f);
    // The closing entry is the float of sin(2 pi), not a rounded zero.
    EXPECT_EQ (table[2048], (float)std::sin (2.0 * M_PI));
    for (int k = 0; k <= 2048; k += 97)
        EXPECT_NEAR (table[(size_t)k], std::sin (2.0 * M_PI * k / 2048.0), 1e-7) << k;
    // Built once: every caller reads the same storage.
    EXPECT_EQ (&sharedSineTable(), &table);
}
} // namespace
} // namespace tessivane::sine_table_test
