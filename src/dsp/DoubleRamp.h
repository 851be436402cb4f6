#pragma once

#include <cstdint>
#include <cstring>

namespace tessivane
{
// A ramp of a double that lands on its target after `length` samples (a delay time in samples, where a
// float's steps would be heard as a jittering pitch).
struct DoubleRamp
{
    double current = 0.0, target = 0.0, step = 0.0;
    std::int32_t countdown = 0;

    void jumpTo (double value) noexcept
    {
        current = target = value;
        countdown = 0;
    }
    void retarget (double value, std::int32_t length) noexcept
    {
        if (value == target)
            return;
        if (length < 1)
            return jumpTo (value);
        target = value;
        countdown = length;
        step = (value - current) / (double)length;
    }
    double advance() noexcept
    {
        if (countdown > 0)
            current = --countdown == 0 ? target : current + step;
        return current;
    }

    // Whether the first of `count` targets is the ramp's, or any is the one before it (compared two
    // pairs at a time).
    bool targetsRepeat (const double* targets, int count) const noexcept
    {
        using Doubles = double __attribute__ ((vector_size (16)));
        using Longs = std::int64_t __attribute__ ((vector_size (16)));
        Longs repeats{targets[0] == target, 0};
        int i = 1;
        for (; i + 2 <= count; i += 2)
        {
            Doubles now, before;
            std::memcpy (&now, targets + i, sizeof (now));
            std::memcpy (&before, targets + i - 1, sizeof (before));
            repeats |= now == before;
        }
        bool any = repeats[0] != 0 || repeats[1] != 0;
        for (; i < count; ++i)
            any = any || targets[i] == targets[i - 1];
        return any;
    }

    // retarget (targets[i], length) and advance for each of `count` samples, the values into `values`.
    // Where every target differs from the one before it (and the first from the ramp's), each sample
    // restarts the ramp and none lands, so the loop is a division and an add.
    void followTargets (const double* targets, double* values, int count, std::int32_t length) noexcept
    {
        if (count <= 0)
            return;
        if (targetsRepeat (targets, count) || length < 2)
        {
            for (int i = 0; i < count; ++i)
            {
                retarget (targets[i], length);
                values[i] = advance();
            }
            return;
        }
        const double steps = (double)length;
        double now = current, last = 0.0;
#pragma GCC unroll 4
        for (int i = 0; i < count; ++i)
        {
            last = (targets[i] - now) / steps;
            now += last;
            values[i] = now;
        }
        current = now;
        target = targets[count - 1];
        step = last;
        countdown = length - 1;
    }
};
} // namespace tessivane
