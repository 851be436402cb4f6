#pragma once

#include <cstdint>

namespace tessivane
{
// The 32-bit xorshift generator (13, 17, 5): advances `state` and returns its new value.
inline std::uint32_t nextXorshift (std::uint32_t& state) noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// A uniform value in 0..1 from the top 24 bits of a generator value.
inline double unitFromXorshift (std::uint32_t value) noexcept
{
    return (double)(value >> 8) * (1.0 / 16777216.0);
}
} // namespace tessivane
