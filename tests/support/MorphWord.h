#pragma once

#include <cmath>
#include <cstdint>

namespace tessivane::test
{
// The engine's report of a morph from one snapshot slot to another: progress in the low 16 bits, then
// the slots + 1.
inline std::uint64_t morphWord (float progress, int fromSlot, int toSlot)
{
    return (std::uint64_t)std::lround (progress * 65534.0f + 1.0f) | (std::uint64_t) (fromSlot + 1) << 16 |
           (std::uint64_t) (toSlot + 1) << 24;
}
} // namespace tessivane::test
