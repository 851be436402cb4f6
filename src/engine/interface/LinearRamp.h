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
        if (!rampTargetsDiffer (newTarget, target))
            return;
        if (length < 1)
        {
            jumpTo (newTarget);
            return;
        }
        target = newTarget;
        steps = length;
        step = (newTarget - current) / (float)length;
    }

    void jumpTo (float value) noexcept
    {
        current = target = value;
        steps = 0;
        step = 0.0f;
    }
};
} // namespace tessivane
