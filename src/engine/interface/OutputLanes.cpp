#include "engine/interface/OutputLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessivane
{
namespace
{
// Eight floats: two SSE registers, or one AVX register.
using WideLanes = float __attribute__ ((vector_size (32)));
using HalfLanes = float __attribute__ ((vector_size (16)));

// Whether every lane of a sum is finite: its lanes added in a tree of shuffles (a lane that is not
// finite makes the total not finite; a total of finite lanes that overflows only costs the exact pass).
// Inlined into both clones of the guard below, and takes its vector by reference, so no vector crosses
// a call.
[[gnu::always_inline]] inline bool lanesFinite (const WideLanes& sum) noexcept
{
    const HalfLanes low = __builtin_shufflevector (sum, sum, 0, 1, 2, 3);
    const HalfLanes high = __builtin_shufflevector (sum, sum, 4, 5, 6, 7);
    const HalfLanes four = low + high;
    const HalfLanes two = four + __builtin_shufflevector (four, four, 2, 3, 2, 3);
    return std::isfinite (two[0] + two[1]);
}

// Whether any of values[0 .. count) may not be finite: a sum with an infinity or a NaN in it is not
// finite. One vector add for every eight values, in two chains, and no branch until the end. A count
// that is not a multiple of 16 ends with the last 16 values, some of them added twice: a value that is
// not finite still makes the sum so, and a finite one added twice at most overflows (the exact pass).
[[gnu::always_inline]] inline bool mayHoldNonFinite (const float* values, int count) noexcept
{
    if (count < 16)
    {
        float total = 0.0f;
        for (int i = 0; i < count; ++i)
            total += values[i];
        return !std::isfinite (total);
    }
    WideLanes sums[2]{};
    const auto add = [&sums, values] (int from) noexcept
    {
        for (int part = 0; part < 2; ++part)
        {
            WideLanes lanes;
            std::memcpy (&lanes, values + from + 8 * part, sizeof (lanes));
            sums[part] += lanes;
        }
    };
    int i = 0;
    for (; i + 16 <= count; i += 16)
        add (i);
    if (i < count)
        add (count - 16);
    return !lanesFinite (sums[0] + sums[1]);
}

// mayHoldNonFinite over a whole run of one lane, or of the two lanes of a pair, which lie one after the
// other; unrolled.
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

// Kept out of the scan's way: it runs only when a sum was not finite.
[[gnu::noinline, gnu::cold]] void zeroEachNonFinite (float* values, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        values[i] = std::isfinite (values[i]) ? values[i] : 0.0f;
}

[[gnu::always_inline]] inline void zeroNonFinite (float* values, int count) noexcept
{
    if (mayHoldNonFinite (values, count)) [[unlikely]]
        zeroEachNonFinite (values, count);
}
} // namespace

void OutputLaneStore::attach (std::span<ModuleNode> nodes)
{
    std::size_t floats = 0;
    for (const auto& node : nodes)
        floats += (std::size_t)std::max (node.outputCount, 1) * 2 * (std::size_t)maxRunLength;
    if (nodes.empty())
        return;

    auto masks = std::make_unique<OutputMasks[]> (nodes.size() * (std::size_t)maxRunLength);
    auto lanes = std::make_unique<float[]> (floats); // zeroed
    auto* nextMasks = masks.get();
    auto* nextLanes = lanes.get();
    for (auto& node : nodes)
    {
        node.masks = nextMasks;
        nextMasks += maxRunLength;
        node.lanes = nextLanes;
        nextLanes += (std::size_t)std::max (node.outputCount, 1) * 2 * (std::size_t)maxRunLength;
    }
    maskBlocks.push_back (std::move (masks));
    laneBlocks.push_back (std::move (lanes));
}

void silenceLanes (ModuleNode& node, int start, int count) noexcept
{
    node.restedRun = node.silentRun = false; // what the lanes hold past the run is not known here
    changeOutputShape (node, start, {});
    for (int port = 0; port < node.outputCount; ++port)
    {
        std::fill_n (node.output (port) + start, count, 0.0f);
        std::fill_n (node.companion (port) + start, count, 0.0f);
    }
}

namespace
{
// One clone with AVX2, chosen when the program loads, and one without; the scans are inlined into each.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void guardEachLane (ModuleNode& node, int start, int count) noexcept
{
    for (auto outputs = node.guardedOutputs; outputs != 0; outputs &= outputs - 1)
    {
        const int port = __builtin_ctzll (outputs);
        if (port >= node.outputCount)
            break;
        zeroNonFinite (node.output (port) + start, count);
        if (((node.stereoCapableOutputs >> port) & 1u) != 0)
            zeroNonFinite (node.companion (port) + start, count);
    }
}
} // namespace

void guardOutputLanes (ModuleNode& node, int start, int count) noexcept
{
    guardEachLane (node, start, count);
}

namespace
{
// One clone with AVX2, chosen when the program loads, and one without; the scans are inlined into each.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void guardEachWholeRunLane (ModuleNode& node) noexcept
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
} // namespace

void guardWholeRunLanes (ModuleNode& node) noexcept
{
    guardEachWholeRunLane (node);
}
} // namespace tessivane
