/*
 * Condenses the output samples into a scope history, two running peaks and a wrapping head
 * position. setUp fixes the group length that both add methods count against, and counted and
 * loudest carry an unfinished group from one run into the next, so groups need not line up with
 * runs.
 */
#include "modules/utility/VcaTrace.h"

#include "base/FiniteValues.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
void VcaTrace::setUp (double sampleRate) noexcept
{
    const double rate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
    // At 48000 Hz a group is 2000 samples; the floor of 1 keeps the division below away from zero.
    groupLength = std::max (1, (int)std::lround (rate / groupsPerSecond));
    phaseStep = 1.0 / ((double)groupLength * (double)scopeHistoryLength);
    counted = 0;
    loudest = 0.0f;
}

void VcaTrace::advancePhase (RuntimeDisplay& display, int count) const noexcept
{
    const double next = display.phase + phaseStep * count;
    // Keeps only the fraction, so the head wraps from 1 back to 0.
    display.phase = std::isfinite (next) ? next - std::floor (next) : 0.0;
}

void VcaTrace::addRun (ScopeHistory& scope, RuntimeDisplay& display, std::array<float, 3>& peaks, const float* left,
                       const float* right, int count) noexcept
{
    float leftPeak = peaks[0], rightPeak = peaks[1];
    for (int i = 0; i < count; ++i)
    {
        const float value = finiteOrZero (left[i]);
        leftPeak = std::max (leftPeak, std::abs (value));
        rightPeak = std::max (rightPeak, std::abs (finiteOrZero (right[i])));
        if (std::abs (value) > std::abs (loudest))
            loudest = value;
        if (++counted >= groupLength)
        {
            scope.push (0.0f, loudest);
            counted = 0;
            loudest = 0.0f;
        }
    }
    peaks[0] = leftPeak;
    peaks[1] = rightPeak;
    advancePhase (display, count);
}

void VcaTrace::addHeld (ScopeHistory& scope, RuntimeDisplay& display, std::array<float, 3>& peaks, float left,
                        float right, int count) noexcept
{
    const float value = finiteOrZero (left);
    peaks[0] = std::max (peaks[0], std::abs (value));
    peaks[1] = std::max (peaks[1], std::abs (finiteOrZero (right)));
    for (int remaining = count; remaining > 0;)
    {
        // Steps group by group instead of sample by sample: with groups of 2000 and 1500 counted,
        // a run of 1200 takes 500, pushes, then leaves 700 counted.
        const int taken = std::min (remaining, groupLength - counted);
        if (std::abs (value) > std::abs (loudest))
            loudest = value;
        counted += taken;
        remaining -= taken;
        if (counted >= groupLength)
        {
            scope.push (0.0f, loudest);
            counted = 0;
            loudest = 0.0f;
        }
    }
    advancePhase (display, count);
}
} // namespace tessivane
