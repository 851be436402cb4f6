#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

namespace tessivane
{
// What leaves a module, or feeds arithmetic that must stay bounded, is a number: a value that is not
// finite becomes the fallback (silence for signals).
template <std::floating_point Value>
constexpr Value finiteOr (Value value, std::type_identity_t<Value> fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

template <std::floating_point Value>
constexpr Value finiteOrZero (Value value) noexcept
{
    return finiteOr (value, Value{});
}

// Whether every one of `count` values is finite (one test of them all, which the compiler vectorises).
inline bool allFinite (const float* values, int count) noexcept
{
    int bad = 0;
    for (int i = 0; i < count; ++i)
        bad |= !std::isfinite (values[i]);
    return bad == 0;
}
} // namespace tessivane
