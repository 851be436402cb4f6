#pragma once

#include "base/FiniteValues.h"
#include "base/Rounding.h"

#include <algorithm>

namespace tessivane
{
// A choice parameter's index where it is used: rounded (ties to even) and held to 0 .. `highest`.
inline int instrumentChoice (float value, int highest) noexcept
{
    return std::clamp (roundHalfEven (finiteOrZero (value)), 0, highest);
}
} // namespace tessivane
