#pragma once

#include <array>

namespace kelvane
{
// The cached shape of one curved envelope segment: the curve amount it was made for and the curve's
// value at 513 evenly spaced times from 0 to 1. Only a non-zero amount fills the table; amount 0 is a
// straight line.
struct EnvelopeCurve
{
    static constexpr int tableSize = 513;

    float amount = 0.0f;
    std::array<float, tableSize> table{};
};
} // namespace kelvane

namespace tessivane
{
// The inner control points (x, y) of the cubic segment from (0, 0) to (1, 1) that a curve amount
// describes. The amount is held to -1..1; a non-finite amount counts as 0 (the straight line's thirds).
struct CurveControlPoints
{
    std::array<float, 2> first;
    std::array<float, 2> second;
};
CurveControlPoints envelopeCurveControlPoints (float amount) noexcept;

// The shaped progress y of segment progress `x` (held to 0..1) for curve `amount`: the cached table
// when it was made for that amount, the exact curve when the cache holds another amount, x itself for
// amount 0 and at the segment's ends.
float evaluateEnvelopeCurve (const kelvane::EnvelopeCurve& curve, float x, float amount) noexcept;

// Stores `amount` in the curve and, when it is non-zero, recomputes the table from the segment.
void fillEnvelopeCurve (kelvane::EnvelopeCurve& curve, float amount) noexcept;
} // namespace tessivane
