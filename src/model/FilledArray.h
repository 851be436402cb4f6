#pragma once

#include <array>
#include <cstddef>

namespace tessivane
{
// A std::array with every element set to one value, usable in default member initialisers.
template <typename Value, std::size_t count>
constexpr std::array<Value, count> filledArray (Value value)
{
    std::array<Value, count> result{};
    result.fill (value);
    return result;
}
} // namespace tessivane
