#pragma once

#include "engine/interface/ModuleNode.h"
#include "engine/interface/OutputLanes.h"

#include <cmath>
#include <cstring>

// The output guard, its scan of a whole run inlined where it runs for every node: into both clones of
// the engine's pass.
namespace tessivane
{
namespace guard_scan
{
// Eight floats: two SSE registers, or one AVX register.
using WideLanes = float __attribute__ ((vector_size (32)));
using HalfLanes = float __attribute__ ((vector_size (16)));

// Whether every lane of a sum is finite: its lanes added in a tree of shuffles (a lane that is not
// finite makes the total not finite; a total of finite lanes that overflows only costs the exact pass).
// Takes its vector by reference, so no vector crosses a call.
[[gnu::always_inline]] inline bool lanesFinite (const WideLanes& sum) noexcept
{
    const HalfLanes low = __builtin_shufflevector (sum, sum, 0, 1, 2, 3);
    const HalfLanes high = __builtin_shufflevector (sum, sum, 4, 5, 6, 7);
    const HalfLanes four = low + high;
    const HalfLanes two = four + __builtin_shufflevector (four, four, 2, 3, 2, 3);
    return std::isfinite (two[0] + two[1]);
}

// Whether a whole run of one lane, or of the two lanes of a pair (which lie one after the other), may
// hold a value that is not finite: one vector add for every eight values, in two chains; unrolled.
[[gnu::always_inline]] inline bool wholeRunMayHoldNonFinite (const float* values, bool pair) noexcept
{
    constexpr int step = (int)(sizeof (WideLanes) / sizeof (float));
    static_assert (maxRunLength % (2 * step) == 0);
    WideLanes sums[2]{};
    const auto add = [&sums] (const float* from) noexcept
    {
        for (int i = 0; i < maxRunLength; i += 2 * step)
            for (int part = 0; part < 2; ++part)
            {
                WideLanes lanes;
                std::memcpy (&lanes, from + i + step * part, sizeof (lanes));
                sums[part] += lanes;
            }
    };
    add (values);
    if (pair)
        add (values + maxRunLength);
    return !lanesFinite (sums[0] + sums[1]);
}

// The exact pass, out of the scan's way: it runs only when a sum was not finite.
[[gnu::noinline, gnu::cold]] void zeroEachNonFinite (float* values, int count) noexcept;

// guardOutputLanes over a whole run (OutputLanes.h), inlined.
[[gnu::always_inline]] inline void guardWholeRun (ModuleNode& node) noexcept
{
    for (auto outputs = node.guardedOutputs; outputs != 0; outputs &= outputs - 1)
    {
        const int port = __builtin_ctzll (outputs);
        if (port >= node.outputCount)
            break;
        const bool pair = ((node.stereoCapableOutputs >> port) & 1u) != 0;
        float* lane = node.output (port);
        if (wholeRunMayHoldNonFinite (lane, pair)) [[unlikely]]
            zeroEachNonFinite (lane, (pair ? 2 : 1) * maxRunLength);
    }
}
} // namespace guard_scan

// What a call wrote into the outputs someone reads, kept finite (guardOutputLanes, OutputLanes.h): a
// whole run through the inlined scan above.
[[gnu::always_inline]] inline void guardOutputs (ModuleNode& node, int start, int count) noexcept
{
    if (node.guardedOutputs == 0)
        return;
    if (start == 0 && count == maxRunLength)
        guard_scan::guardWholeRun (node);
    else
        guardOutputLanes (node, start, count);
}
} // namespace tessivane
