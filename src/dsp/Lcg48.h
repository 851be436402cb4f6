#pragma once

#include <algorithm>
#include <cstdint>

namespace tessivane
{
// The 48-bit linear congruential generator the tape and chip models draw from: multiplier 0x5DEECE66D,
// addend 11; a draw is bits 16..47 of the new state over 2^32, held below 1.
struct Lcg48
{
    std::uint64_t state = 0;

    float next() noexcept
    {
        state = (state * 0x5DEECE66DULL + 11ULL) & ((std::uint64_t{1} << 48) - 1);
        return std::min ((float)((double)(state >> 16) / 4294967296.0), 0.9999999f);
    }

    // A draw mapped to -1..1.
    float nextBipolar() noexcept { return 2.0f * next() - 1.0f; }
};
} // namespace tessivane
