#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// A parameter ramp of a fixed length in samples, over floats or doubles: linear (a constant step) or
// geometric (a constant ratio, for frequencies and Q). It lands exactly on its target at the last
// step; a new target within the precision of the value type does not restart it.
namespace tessivane
{
template <typename Value>
struct GlideRamp
{
    enum class Shape
    {
        linear,
        geometric
    };

    Value current{};
    Value target{};
    Value step{}; // an increment, or a ratio for a geometric ramp
    std::int32_t countdown = 0;
    std::int32_t length = 0;
    Shape shape = Shape::linear;

    void setLength (double seconds, double sampleRate) noexcept
    {
        length = (std::int32_t)std::floor (seconds * sampleRate);
    }

    bool running() const noexcept { return countdown > 0; }

    void jumpTo (Value value) noexcept
    {
        current = target = value;
        countdown = 0;
        step = shape == Shape::geometric ? Value (1) : Value (0);
    }

    // Starts a ramp toward `newTarget` when it differs from the present target; a length below 1, or a
    // geometric ramp that cannot start from its present value, jumps. True when something changed.
    bool retarget (Value newTarget) noexcept
    {
        if (!differs (newTarget, target))
            return false;
        if (length < 1 || (shape == Shape::geometric && !(current != Value (0) && newTarget != Value (0))))
        {
            jumpTo (newTarget);
            return true;
        }
        target = newTarget;
        countdown = length;
        step = shape == Shape::geometric
                   ? (Value)std::exp ((std::log (std::abs (newTarget)) - std::log (std::abs (current))) / (Value)length)
                   : (newTarget - current) / (Value)length;
        return true;
    }

    // The value after one more sample.
    Value advance() noexcept
    {
        if (countdown > 0)
        {
            --countdown;
            current = countdown == 0 ? target : shape == Shape::geometric ? current * step : current + step;
        }
        return current;
    }

    static bool differs (Value a, Value b) noexcept
    {
        if (!std::isfinite (a) || !std::isfinite (b))
            return !(a == b);
        const Value difference = std::abs (a - b);
        return difference > std::numeric_limits<Value>::min() &&
               difference > std::numeric_limits<Value>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
};
} // namespace tessivane
