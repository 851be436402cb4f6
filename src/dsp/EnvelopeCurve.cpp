/*
 * Shapes envelope segment progress with a cubic Bezier curve whose inner control points follow
 * from a curve amount. Filling solves the curve at evenly spaced times and caches the values;
 * evaluation interpolates between them when the cached amount matches, and otherwise solves the
 * curve on the spot, which costs more time.
 */
#include "dsp/EnvelopeCurve.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
CurveControlPoints pointsForPositiveAmount (float a) noexcept
{
    // Amount 0 puts the points at the thirds of a straight line; amount 1 puts both near (0.995,
    // 0), so the value stays low and rises late.
    return {{0.66166663f * a + 0.33333334f, (1.0f - a) / 3.0f},
            {0.32833332f * a + 0.6666667f, 2.0f * (1.0f - a) / 3.0f}};
}

double cubic (double p1, double p2, double t) noexcept
{
    const double u = 1.0 - t;
    return 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t;
}
// The curve's y at time x, t found by 20 bisection steps (the segment's x rises monotonically with t).
float exactCurveValue (const CurveControlPoints& points, double time) noexcept
{
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 20; ++step)
    {
        const double middle = 0.5 * (low + high);
        if (cubic (points.first[0], points.second[0], middle) < time)
            low = middle;
        else
            high = middle;
    }
    return (float)cubic (points.first[1], points.second[1], 0.5 * (low + high));
}
} // namespace

CurveControlPoints envelopeCurveControlPoints (float amount) noexcept
{
    const float a = std::isfinite (amount) ? std::clamp (amount, -1.0f, 1.0f) : 0.0f;
    if (a >= 0.0f)
        return pointsForPositiveAmount (a);

    // A negative amount bends the other way: the positive curve turned about the centre.
    const auto mirrored = pointsForPositiveAmount (-a);
    // The half turn also reverses the direction of travel, so the two points swap places.
    return {{1.0f - mirrored.second[0], 1.0f - mirrored.second[1]},
            {1.0f - mirrored.first[0], 1.0f - mirrored.first[1]}};
}

void fillEnvelopeCurve (kelvane::EnvelopeCurve& curve, float amount) noexcept
{
    // The amount is kept unclamped because evaluation compares it with its own raw argument. At 0
    // the old table stays, since evaluation then returns before reading it.
    curve.amount = amount;
    if (amount == 0.0f)
        return;

    const auto points = envelopeCurveControlPoints (amount);
    constexpr int last = kelvane::EnvelopeCurve::tableSize - 1;
    curve.table[0] = 0.0f;
    curve.table[(size_t)last] = 1.0f;
    for (int k = 1; k < last; ++k)
        curve.table[(size_t)k] = exactCurveValue (points, (double)k / (double)last);
}

float evaluateEnvelopeCurve (const kelvane::EnvelopeCurve& curve, float x, float amount) noexcept
{
    x = std::isfinite (x) ? std::clamp (x, 0.0f, 1.0f) : 0.0f;
    if (amount == 0.0f || !std::isfinite (amount) || x <= 0.0f || x >= 1.0f)
        return x;
    if (curve.amount != amount)
        return exactCurveValue (envelopeCurveControlPoints (amount), (double)x);

    constexpr int last = kelvane::EnvelopeCurve::tableSize - 1;
    // For x = 0.3 the position is 153.6, so the result lies 0.6 of the way from entry 153 to entry
    // 154.
    const float position = (float)last * x;
    const int i = std::min ((int)position, last - 1);
    return curve.table[(size_t)i] + (position - (float)i) * (curve.table[(size_t)i + 1] - curve.table[(size_t)i]);
}
} // namespace tessivane
