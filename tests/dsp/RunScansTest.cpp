// The run tests the kinds make once a run, against the same test made value by value.

#include "dsp/RunScans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane::run_scans_test
{
namespace
{
// Every length up to 20 (below eight, whole eights, and eights with a last eight that overlaps them),
// with one value changed at each position in turn, to a NaN, to another number, or to the other sign of
// zero: each test tells what the plain loop tells.
TEST (RunScans, TellWhatAValueByValueTestTells)
{
    const float changes[] = {std::nanf (""), 0.75f, 0.5f, -0.0f, 1.0f};
    for (const float base : {1.0f, 0.0f, 0.5f})
        for (int count = 0; count <= 20; ++count)
            for (int at = -1; at < count; ++at)
                for (const float change : changes)
                {
                    std::vector<float> values ((size_t)count, base);
                    if (at >= 0)
                        values[(size_t)at] = change;
                    const auto* v = values.data();
                    EXPECT_EQ (allEqualTo (v, count, base),
                               std::all_of (v, v + count, [base] (float x) { return x == base; }))
                        << base << " " << count << " " << at << " " << change;
                    for (const bool above : {true, false})
                        EXPECT_EQ (allOnOneSide (v, count, 0.5f, above),
                                   std::all_of (v, v + count, [above] (float x) { return (x > 0.5f) == above; }))
                            << base << " " << count << " " << at << " " << change << " " << above;
                }
}
} // namespace
} // namespace tessivane::run_scans_test
