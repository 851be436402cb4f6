#include "dsp/EnvelopeCurve.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
CurveControlPoints pointsForPositiveAmount (float a) noexcept
{
    return {{0.66166663f * a + 0.33333334f, (1.0f - a) / 3.0f},
            {0.32833332f * a + 0.6666667f, 2.0f * (1.0f - a) / 3.0f}};
}

double cubic (double p1, double p2, double t) noexcept
{
    const double u = 1.0 - t;
    return 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t;
}
} // namespace

CurveControlPoints envelopeCurveControlPoints (float amount) noexcept
{
    const float a = std::isfinite (amount) ? std::clamp (amount, -1.0f, 1.0f) : 0.0f;
    if (a >= 0.0f)
        return pointsForPositiveAmount (a);

    // A negative amount bends the other way: the positive curve turned about the centre.
    const auto mirrored = pointsForPositiveAmount (-a);
    return {{1.0f - mirrored.second[0], 1.0f - mirrored.second[1]},
            {1.0f - mirrored.first[0], 1.0f - mirrored.first[1]}};
}

void fillEnvelopeCurve (kelvane::EnvelopeCurve& curve, float amount) noexcept
{
    curve.amount = amount;
    if (amount == 0.0f)
        return;

    const auto points = envelopeCurveControlPoints (amount);
    constexpr int last = kelvane::EnvelopeCurve::tableSize - 1;
    curve.table[0] = 0.0f;
    curve.table[(size_t)last] = 1.0f;
    for (int k = 1; k < last; ++k)
    {
        // The segment's x rises monotonically with t, so bisection finds the t of time k / 512.
        const double time = (double)k / (double)last;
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
        curve.table[(size_t)k] = (float)cubic (points.first[1], points.second[1], 0.5 * (low + high));
    }
}
} // namespace tessivane
