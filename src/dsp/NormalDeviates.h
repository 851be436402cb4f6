#pragma once

#include "dsp/Xorshift.h"

#include <cmath>
#include <cstdint>
#include <numbers>

// Unit-variance normal deviates from a 32-bit xorshift word by the Box-Muller transform; the second
// value of each pair is kept for the next request.
namespace tessivane
{
struct NormalDeviates
{
    std::uint32_t word = 1;
    double spare = 0.0;
    bool hasSpare = false;

    void seed (std::uint32_t value) noexcept
    {
        word = value != 0 ? value : 1u;
        hasSpare = false;
    }

    double next() noexcept
    {
        if (hasSpare)
        {
            hasSpare = false;
            return spare;
        }
        const double u1 = ((double)nextXorshift (word) + 0.5) * 0x1.0p-32;
        const double u2 = ((double)nextXorshift (word) + 0.5) * 0x1.0p-32;
        const double radius = std::sqrt (-2.0 * std::log (u1));
        spare = radius * std::sin (2.0 * std::numbers::pi * u2);
        hasSpare = true;
        return radius * std::cos (2.0 * std::numbers::pi * u2);
    }
};
} // namespace tessivane
