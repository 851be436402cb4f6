#include "dsp/ShifterSincTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessivane::shifter_sinc_table_test
{
namespace
{
TEST (ShifterSincTable, EveryKernelHasUnitGainAtDc)
{
    const auto& table = sharedShifterSincTable();
    for (int row = 0; row < shifterSincRows; ++row)
        for (int phase = 0; phase < shifterSincPhases; ++phase)
        {
            double sum = 0.0;
            for (const float tap : table[(size_t)row][(size_t)phase])
            {
                ASSERT_TRUE (std::isfinite (tap)) << row << "/" << phase;
                sum += tap;
            }
            ASSERT_NEAR (sum, 1.0, 1e-5) << row << "/" << phase;
        }
    // Built once: every caller reads the same storage.
    EXPECT_EQ (&sharedShifterSincTable(), &table);
}

TEST (ShifterSincTable, KernelsCentreOnTheirFractionalDelay)
{
    const auto& row = sharedShifterSincTable()[12];
    const auto peakOf = [] (const ShifterSincKernel& kernel)
    { return (int)(std::max_element (kernel.begin(), kernel.end()) - kernel.begin()); };

    EXPECT_EQ (peakOf (row[0]), 15);
    EXPECT_EQ (peakOf (row[64]), 16);
    for (int k = 0; k < shifterSincTaps; ++k)
    {
        // Half a sample between taps 15 and 16: mirror-symmetric.
        EXPECT_NEAR (row[32][(size_t)k], row[32][(size_t)(31 - k)], 1e-7) << k;
        // A whole sample later is the same kernel one tap on.
        EXPECT_NEAR (row[64][(size_t)k], k == 0 ? 0.0f : row[0][(size_t)(k - 1)], 1e-7) << k;
    }
}
} // namespace
} // namespace tessivane::shifter_sinc_table_test
