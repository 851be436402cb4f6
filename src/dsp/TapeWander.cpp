#include "dsp/TapeWander.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double cycle = (double)sineTableSteps;

// sin of a phase in table steps (0 .. 2048), read from the shared table.
double sineAt (const SineTable& table, double position) noexcept
{
    const int index = std::clamp ((int)position, 0, sineTableSteps - 1);
    const float fraction = (float)(position - (double)index);
    return (double)(table[(size_t)index] + fraction * (table[(size_t)index + 1] - table[(size_t)index]));
}

DoublePair wrapPhases (DoublePair phases) noexcept
{
    return phases >= cycle ? phases - cycle : phases;
}
} // namespace

TapeWander::TapeWander (double rate, std::uint64_t seed) noexcept
    : sine (sharedSineTable())
    , sampleRate (rate)
{
    driftCoefficient = 1.0 - std::exp (-1.0 / (0.24 * sampleRate));
    increments = DoublePair{0.63, 6.13} * (cycle / sampleRate);
    // Over the spacing the drift's distance to its target shrinks by decay^n, and the drifts after each
    // step sum to n x target + distance x (decay + decay^2 + ... + decay^n).
    const double decay = 1.0 - driftCoefficient;
    spacingDecay = 1.0;
    spacingDriftSum = 0.0;
    for (int n = 0; n < nodeSpacing; ++n)
    {
        spacingDecay *= decay;
        spacingDriftSum += spacingDecay;
    }
    random.state = seed;
}

void TapeWander::step() noexcept
{
    // Wow drifts towards a new random target every 0.35 .. 0.9 s.
    if (hold <= 0)
    {
        target = 2.0 * (double)random.next() - 1.0;
        hold = std::max (1, (int)std::round ((0.35 + 0.55 * (double)random.next()) * sampleRate));
    }
    --hold;
    drift += (target - drift) * driftCoefficient;
    phases = wrapPhases (phases + (drift * driftShares + 1.0) * increments);
}

void TapeWander::stepOverSpacing() noexcept
{
    if (hold < nodeSpacing)
    {
        // A new target falls inside: step by step.
        for (int n = 0; n < nodeSpacing; ++n)
            step();
        return;
    }
    hold -= nodeSpacing;
    const double distance = drift - target;
    const double driftSum = (double)nodeSpacing * target + distance * spacingDriftSum;
    drift = target + distance * spacingDecay;
    phases = wrapPhases (phases + (double)nodeSpacing * increments + driftShares * increments * driftSum);
}

DoublePair TapeWander::excursion() const noexcept
{
    const double w = sineAt (sine, phases[0]) + drift * 0.15;
    const double s = sineAt (sine, phases[1]);
    return DoublePair{0.9 * w + 0.1 * s, 0.84 * w + 0.16 * s};
}

DoublePair TapeWander::nextExact() noexcept
{
    step();
    return excursion();
}

void TapeWander::beginSegment() noexcept
{
    if (!started)
    {
        started = true;
        step();
        segmentEnd = excursion();
    }
    segmentLeft = 2 * nodeSpacing;
    const DoublePair start = segmentEnd;
    segmentExact = hold < 2 * nodeSpacing;
    if (segmentExact)
    {
        exactSegment[0] = start;
        for (int j = 1; j < 2 * nodeSpacing; ++j)
            exactSegment[j] = nextExact();
        segmentEnd = nextExact();
        return;
    }
    // The parabola u (j) = start + a j + b j^2 through the nodes at j = 0, spacing and twice the spacing.
    stepOverSpacing();
    const DoublePair middle = excursion();
    stepOverSpacing();
    segmentEnd = excursion();
    constexpr double h = (double)nodeSpacing;
    const DoublePair b = (segmentEnd - 2.0 * middle + start) / (2.0 * h * h);
    const DoublePair a = (middle - start) / h - h * b;
    value = start;
    slope = a + b;
    curvature = 2.0 * b;
}

void TapeWander::render (DoublePair* excursions, int count) noexcept
{
    for (int k = 0; k < count;)
    {
        if (segmentLeft == 0)
            beginSegment();
        const int end = k + std::min (segmentLeft, count - k);
        if (segmentExact)
        {
            const int from = 2 * nodeSpacing - segmentLeft;
            std::copy (exactSegment + from, exactSegment + from + (end - k), excursions + k);
            segmentLeft -= end - k;
            k = end;
            continue;
        }
        segmentLeft -= end - k;
        DoublePair u = value, du = slope;
        const DoublePair ddu = curvature;
        for (; k < end; ++k)
        {
            excursions[k] = u;
            u += du;
            du += ddu;
        }
        value = u;
        slope = du;
    }
}
} // namespace tessivane
