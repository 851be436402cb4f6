#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessivane
{
// Whether a new ramp target counts as a change. Tiny relative differences (rounding noise of a value
// that went through a file or a host) do not restart a ramp; values that are not finite differ unless
// they compare equal.
inline bool rampTargetsDiffer (float newValue, float target) noexcept
{
    if (!std::isfinite (newValue) || !std::isfinite (target))
        return !(newValue == target);
    const float difference = std::abs (newValue - target);
    return difference > 1.1754944e-38f &&
           difference > 1.1920929e-07f * std::max (std::abs (newValue), std::abs (target));
}

// A linear ramp as the processor hands it to the block loop (bypass and output-gain ramps): the value
// moves by `step` per sample and lands exactly on the target at the last step.
struct LinearRamp
{
    float current = 0.0f;
    float target = 0.0f;
    std::int32_t steps = 0;
    float step = 0.0f;

    // The value after one more sample.
    float advance() noexcept
    {
        if (steps > 0)
        {
            --steps;
            current = steps == 0 ? target : current + step;
        }
        return value();
    }

    // The value now: the target once no steps remain.
    float value() const noexcept { return steps > 0 ? current : target; }

    // Starts a ramp of `length` samples toward `newTarget` when it is a change; a length below 1 jumps.
    void retarget (float newTarget, std::int32_t length) noexcept
    {
        retargetWith (newTarget, length, DividedStep{(float)length});
    }

    // retarget with the step `stepOf` makes of the distance to the new target.
    template <typename StepOf>
    void retargetWith (float newTarget, std::int32_t length, StepOf stepOf) noexcept
    {
        if (!rampTargetsDiffer (newTarget, target))
            return;
        if (length < 1)
        {
            jumpTo (newTarget);
            return;
        }
        target = newTarget;
        steps = length;
        step = stepOf (newTarget - current);
    }

    void jumpTo (float value) noexcept
    {
        current = target = value;
        steps = 0;
        step = 0.0f;
    }

    // retarget (targets[i], length) and advance for each of `count` samples, the values into `values`.
    // `everyTargetMoves` says that each target differs from the one before it (rampTargetsMove): then,
    // from a first target that differs from the ramp's, every sample restarts the ramp, and the loop needs
    // no tests.
    void followTargets (const float* targets, float* values, int count, std::int32_t length,
                        bool everyTargetMoves) noexcept
    {
        followTargetsWith (targets, values, count, length, everyTargetMoves, DividedStep{(float)length});
    }

    // followTargets with retargetWith's steps.
    template <typename StepOf>
    void followTargetsWith (const float* targets, float* values, int count, std::int32_t length, bool everyTargetMoves,
                            StepOf stepOf) noexcept
    {
        if (count <= 0)
            return;
        if (everyTargetMoves && length >= 2 && rampTargetsDiffer (targets[0], target))
        {
            float now = current, last = 0.0f;
            for (int i = 0; i < count; ++i)
            {
                last = stepOf (targets[i] - now);
                now += last;
                values[i] = now;
            }
            current = now;
            target = targets[count - 1];
            steps = length - 1;
            step = last;
            return;
        }
        for (int i = 0; i < count; ++i)
        {
            retargetWith (targets[i], length, stepOf);
            values[i] = advance();
        }
    }

    // The step of a ramp: the distance divided by the length, as retarget takes it ...
    struct DividedStep
    {
        float length;
        float operator() (float distance) const noexcept { return distance / length; }
    };

    // ... or multiplied by its reciprocal, worked out once: for a glide that restarts at every sample,
    // where a division would be the slowest step of each.
    struct ReciprocalStep
    {
        float reciprocal;
        float operator() (float distance) const noexcept { return distance * reciprocal; }
    };
};

// Whether each of `count` finite targets differs from the one before it, as rampTargetsDiffer tells.
inline bool rampTargetsMove (const float* targets, int count) noexcept
{
    int still = 0;
    for (int i = 1; i < count; ++i)
    {
        const float a = targets[i], b = targets[i - 1];
        const float difference = std::abs (a - b);
        // Both tests in every case (no branch), so that the loop runs in vector lanes.
        still |= (int)(difference <= 1.1754944e-38f) |
                 (int)(difference <= 1.1920929e-07f * std::max (std::abs (a), std::abs (b)));
    }
    return still == 0;
}
} // namespace tessivane
