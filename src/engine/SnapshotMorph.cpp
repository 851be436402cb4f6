/*
 * Glides parameters from their start values to their targets and counts the samples left. When a
 * graph takes over, beginHandOver decides whether a morph starts, goes on or is skipped, and
 * carryMorphedParameters lists the parameters that still have to move. From then on the fraction
 * of nextSample is what interpolateMorphedParameters expects.
 */
#include "engine/SnapshotMorph.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
void interpolateMorphedParameters (const MorphedParameters& morph, float* current, double fraction) noexcept
{
    for (int i = 0; i < morph.changedCount; ++i)
    {
        const auto p = (size_t)morph.changed[(size_t)i];
        // Assigning the target directly avoids the rounding error the formula below could leave.
        if (fraction == 1.0)
            current[p] = morph.targets[p];
        else
        {
            const double start = morph.start[p];
            current[p] = (float)(start + ((double)morph.targets[p] - start) * fraction);
        }
    }
}

bool carryMorphedParameters (const MorphedParameters& oldMorph, const float* oldCurrent, MorphedParameters& newMorph,
                             float* newCurrent, bool continuing) noexcept
{
    const int before = newMorph.changedCount;
    for (int p = 0; p < maxParametersPerModule; ++p)
    {
        if (!newMorph.mask[(size_t)p])
            continue;
        const float from = oldCurrent[p];
        const float target = newMorph.targets[(size_t)p];
        if (from == target)
            continue;
        // A parameter that was not gliding, or now has another target, keeps the value the new
        // graph gave it.
        if (continuing && !(oldMorph.inProgress[(size_t)p] && oldMorph.targets[(size_t)p] == target))
            continue;

        newMorph.inProgress.set ((size_t)p);
        // A continuing glide keeps its original start because the clock resumes at the progress
        // reached, not at 0.
        newMorph.start[(size_t)p] = continuing ? oldMorph.start[(size_t)p] : from;
        newCurrent[p] = from;
        newMorph.append (p);
    }
    return newMorph.changedCount != before;
}

SnapshotMorphClock::HandOver SnapshotMorphClock::beginHandOver (bool hasCurrentGraph, std::int64_t identity,
                                                                float newTimeMs, float currentTimeMs,
                                                                double sampleRate) noexcept
{
    if (!hasCurrentGraph)
    {
        // Remembering the identity makes a later graph that carries it count as the same morph,
        // not a new one.
        knowsIdentity = true;
        lastIdentity = identity;
        return HandOver::nothing;
    }

    const bool sameMorph = knowsIdentity && identity == lastIdentity;
    double progressReached = 0.0;
    if (sameMorph)
    {
        if (remaining <= 0)
            return HandOver::nothing;
        if (newTimeMs == currentTimeMs)
            return HandOver::keepRunning;
        // Half the samples into a fresh glide this gives 0.5; half way through one resumed at 0.5
        // it gives 0.75.
        progressReached = 1.0 - (1.0 - startAt) * (double)remaining / (double)total;
    }

    // A negative time is instant; a glide never lasts longer than a minute.
    const double timeMs = std::clamp (std::isfinite (newTimeMs) ? (double)newTimeMs : 0.0, 0.0, (double)longestMorphMs);
    startAt = progressReached;
    // At progress 0.5, a time of 1000 ms at 48000 Hz leaves 24000 samples.
    total = remaining = std::llround ((1.0 - progressReached) * sampleRate * timeMs * 0.001);
    knowsIdentity = true;
    lastIdentity = identity;
    if (total == 0)
        return HandOver::instant;
    return sameMorph ? HandOver::carryContinuing : HandOver::carryNew;
}

SnapshotMorphClock::Step SnapshotMorphClock::nextSample() noexcept
{
    Step step;
    if (remaining <= 0)
        return step;
    // Tested before the decrement, so the first sample sees a difference of 0 and is due.
    step.coefficientsDue = remaining == 1 || (total - remaining) % coefficientInterval == 0;
    --remaining;
    // A fresh total of 4 gives 0.25, 0.5, 0.75 and then exactly 1.
    step.fraction = remaining == 0 ? 1.0 : 1.0 - (double)remaining * (1.0 - startAt) / (double)total;
    return step;
}

double SnapshotMorphClock::progress() const noexcept
{
    return remaining > 0 ? 1.0 - (double)remaining * (1.0 - startAt) / (double)total : 0.0;
}
} // namespace tessivane
