/*
 * Rounds doubles to int with every input given a defined result.
 */
#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
int roundHalfEven (double value) noexcept
{
    if (std::isnan (value))
        return 0;
    constexpr double lowest = (double)std::numeric_limits<int>::min();
    constexpr double highest = (double)std::numeric_limits<int>::max();
    // Clamped first, as converting a double outside the int range is undefined. In the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    return (int)std::nearbyint (std::clamp (value, lowest, highest));
}

int roundHalfEvenOrZero (double value) noexcept
{
    return std::isfinite (value) ? roundHalfEven (value) : 0;
}
} // namespace tessivane
