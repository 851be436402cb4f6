#pragma once

#include "engine/interface/LinearRamp.h"

#include <cmath>
#include <cstdint>

namespace tessivane
{
// A parameter smoothed by a linear ramp of a fixed length: the first value is taken at once, a later
// change ramps there. Lives in a kind state; the length comes from the sample rate at set-up.
struct ParameterRamp
{
    LinearRamp ramp;
    std::int32_t length = 0;
    bool initialised = false;

    void setLength (double seconds, double sampleRate) noexcept
    {
        length = (std::int32_t)std::floor (seconds * sampleRate);
    }

    // The value at this sample for `target` (a value that is not finite counts as 0).
    float next (float target) noexcept
    {
        if (!std::isfinite (target))
            target = 0.0f;
        if (!initialised)
        {
            ramp.jumpTo (target);
            initialised = true;
        }
        else
            ramp.retarget (target, length);
        return ramp.advance();
    }

    // Jumps to `target` (the next value is exactly it).
    void jump (float target) noexcept
    {
        ramp.jumpTo (std::isfinite (target) ? target : 0.0f);
        initialised = true;
    }
};
} // namespace tessivane
