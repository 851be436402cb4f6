// The exact moving average: the mean of the last n values, without drift.

#include "dsp/MovingAverage.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <deque>
#include <numeric>

namespace tessivane::moving_average_test
{
namespace
{
TEST (MovingAverage, IsTheExactMeanOfTheLastValuesWithEarlierValuesCountingAsOne)
{
    for (const std::int64_t length : {2, 3, 7, 10, 111})
    {
        SCOPED_TRACE (length);
        MovingAverage average;
        average.prepare (length);
        std::deque<double> window ((size_t)length, 1.0);
        juce::Random random (length);
        for (int i = 0; i < 2000; ++i)
        {
            const double value = (double)random.nextInt (1000); // whole numbers keep the sums exact
            window.pop_front();
            window.push_back (value);
            const double expected = std::accumulate (window.begin(), window.end(), 0.0) / (double)length;
            ASSERT_NEAR (average.next (value), expected, 1e-9 * expected + 1e-12) << i;
        }
    }
}

} // namespace
} // namespace tessivane::moving_average_test
