#include "dsp/MovingAverage.h"

#include <algorithm>
#include <utility>

namespace tessivane
{
void MovingAverage::prepare (std::int64_t length)
{
    length = std::max<std::int64_t> (length, 2);
    count = length;
    half = length / 2;
    offset = length % 2 == 0 ? 1 : 0;
    reciprocal = 1.0 / (double)length;
    filling.assign ((size_t)half + 1, 0.0);
    previous.assign ((size_t)half + 1, 0.0);
    restart();
}

void MovingAverage::restart() noexcept
{
    for (std::int64_t i = 0; i <= half; ++i)
    {
        filling[(size_t)i] = (double)(half - i);
        previous[(size_t)i] = i < half ? 1.0 : 0.0;
    }
    previousTotal = (double)half;
    runningSum = 0.0;
    position = 0;
}

double MovingAverage::next (double value) noexcept
{
    runningSum += value;
    const double older = filling[(size_t)(position + offset)];
    filling[(size_t)position] = value;
    previous[(size_t)(half - position - 1)] += previous[(size_t)(half - position)];
    const double mean = (runningSum + older + previousTotal) * reciprocal;
    if (++position == half)
    {
        std::swap (filling, previous);
        previousTotal = runningSum;
        runningSum = 0.0;
        position = 0;
    }
    return mean;
}
} // namespace tessivane
