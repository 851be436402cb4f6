/*
 * Packs the requested outputs into consecutive meter slots in ascending order, then accumulates
 * each slot's peak and sum of squares until the next restart.
 */
#include "engine/interface/NodeDisplay.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
void NodeMeters::restart (std::uint64_t outputMask, int outputCount) noexcept
{
    count = 0;
    if (outputMask == 0)
        return;
    const int limit = std::min (outputCount, meteredOutputLimit);
    for (int output = 0; output < limit; ++output)
    {
        if (((outputMask >> output) & 1u) == 0)
            continue;
        // With at least three outputs, mask 0b101 puts outputs 0 and 2 in slots 0 and 1.
        outputs[(size_t)count] = (std::uint8_t)output;
        blockPeak[(size_t)count] = 0.0f;
        sumSquares[(size_t)count] = 0.0;
        ++count;
    }
}

void NodeMeters::add (int slot, float value) noexcept
{
    // A NaN or infinity counts as 0, since once added it would keep the sum of squares non-finite
    // until the next restart.
    value = std::isfinite (value) ? std::clamp (value, -4.0f, 4.0f) : 0.0f;
    blockPeak[(size_t)slot] = std::max (blockPeak[(size_t)slot], std::abs (value));
    sumSquares[(size_t)slot] += (double)value * value;
}
} // namespace tessivane
