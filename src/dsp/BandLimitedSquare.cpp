/*
 * Computes a square wave one sample at a time, choosing a method by the size of the increment. No
 * state is carried between calls: the caller passes the step table in with each one. Both methods
 * expect a phase already wrapped and a positive increment, which bandLimitedSquare sees to first.
 */
#include "dsp/BandLimitedSquare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr double pi = std::numbers::pi;
constexpr double tableEnd = 1.0 / 128.0;      // below: the table only
constexpr double additiveStart = 3.0 / 512.0; // above: the harmonics only

// The step's derivative: a windowed, slightly band-limited sinc.
double stepKernel (double a)
{
    const double taper = a < 24.0 ? 2.0 : 1.0 + std::cos (pi * std::min (1.0, (a - 24.0) / 8.0));
    return std::sin (0.96 * pi * a) / (pi * a) * std::cos (pi * a / 25.0) / (1.0 - (0.08 * a) * (0.08 * a)) * taper;
}

BandLimitedStepTable makeTable()
{
    BandLimitedStepTable table{};
    // Sampled at the midpoints of the steps: a = 0 and a = 12.5, where a divisor of the kernel
    // vanishes, fall on step borders.
    for (size_t i = 1; i < table.size(); ++i)
        table[i] = table[i - 1] + stepKernel (((double)i - 0.5) / 64.0) / 64.0;
    // Scaled to end at 1, the value tableSquare uses past the table.
    const double end = table.back();
    for (auto& value : table)
        value /= end;
    return table;
}

double tableSquare (const BandLimitedStepTable& table, double t, double w) noexcept
{
    const double h = t < 0.5 ? t : t - 0.5;
    // At w = 1/128 the midpoint d = 0.25 lands on index 2048, so up to there the steps of
    // neighbouring edges never overlap.
    const double d = std::min (h, 0.5 - h);
    const double index = d / w * 64.0;
    double v = 1.0;
    if (index < 2048.0)
    {
        const auto whole = (size_t)index;
        const double fraction = index - (double)whole;
        v = table[whole] + (table[whole + 1] - table[whole]) * fraction;
    }
    return t < 0.5 ? v : -v;
}

double additiveSquare (double t, double w) noexcept
{
    const double x1 = std::sin (2.0 * pi * t);
    const double factor = 2.0 - 4.0 * x1 * x1; // 2 cos (4 pi t)
    // The recurrence goes from sin (n x) to sin ((n + 2) x); the term before n = 1 is sin (-x),
    // hence -x1.
    double previous = -x1, current = x1, sum = 0.0;
    for (int n = 1; n * w < 0.5; n += 2)
    {
        sum += harmonicFade (n * w) * current / n;
        const double next = factor * current - previous;
        previous = current;
        current = next;
    }
    return sum * 4.0 / pi;
}
} // namespace

double harmonicFade (double harmonicIncrement) noexcept
{
    if (harmonicIncrement <= 0.46)
        return 1.0;
    if (harmonicIncrement >= 0.5)
        return 0.0;
    return 0.5 + 0.5 * std::cos ((harmonicIncrement - 0.46) * pi / 0.04);
}

const BandLimitedStepTable& buildBandLimitedStepTable()
{
    static const BandLimitedStepTable table = makeTable();
    return table;
}

double bandLimitedSquare (const BandLimitedStepTable& table, double phase, double increment) noexcept
{
    const double t = phase - std::floor (phase);
    const double w = std::max (std::abs (increment), 1e-12);
    if (w < additiveStart)
        return tableSquare (table, t, w);
    if (w > tableEnd)
        return additiveSquare (t, w);
    // Runs from 0 at 3/512 to 1 at 4/512.
    const double blend = (w - additiveStart) * 512.0;
    return tableSquare (table, t, w) + (additiveSquare (t, w) - tableSquare (table, t, w)) * blend;
}
} // namespace tessivane
