#pragma once

#include <cmath>

namespace tessivane
{
// Nearest whole value, ties to the even neighbour, in the value's own type (pixel positions, note
// numbers in a readout): no range limit, and a value that is not finite stays what it is.
template <typename Value>
Value roundedHalfEven (Value value) noexcept
{
    return std::nearbyint (value);
}

// Nearest integer, ties to the even neighbour; NaN gives 0 and values beyond the int range are held
// at its ends, since parameter values may come from files.
int roundHalfEven (double value) noexcept;

// The same for values shown or used as indices, where an infinity means nothing: 0 for any value that
// is not finite.
int roundHalfEvenOrZero (double value) noexcept;
} // namespace tessivane
