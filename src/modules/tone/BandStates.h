#pragma once

#include <array>
#include <cmath>

// The filter states of an equaliser's bands (each band a `states` member, one pair per channel).
namespace tessivane
{
template <typename Bands>
void clearBandStates (Bands& bands) noexcept
{
    for (auto& band : bands)
        band.states = {};
}

// The pair a chain of bands produced, or silence with every state cleared when it is not finite (an
// input far beyond range made a filter overflow), so the bands recover at once.
template <typename Bands>
std::array<double, 2> finiteOrCleared (Bands& bands, std::array<double, 2> x) noexcept
{
    if (std::isfinite (x[0] + x[1]))
        return x;
    clearBandStates (bands);
    return {0.0, 0.0};
}
} // namespace tessivane
