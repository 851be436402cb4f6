#include "engine/interface/OutputLanes.h"

#include "engine/interface/WholeRunGuard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessivane
{
namespace
{
using guard_scan::lanesFinite;
using guard_scan::WideLanes;
using guard_scan::zeroEachNonFinite;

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

void guard_scan::zeroEachNonFinite (float* values, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        values[i] = std::isfinite (values[i]) ? values[i] : 0.0f;
}
} // namespace tessivane
