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

// Whether any of values[0 .. count) may not be finite. A sum with an infinity or a NaN in it is not
// finite; a sum of finite values is, unless it overflows, which only costs the exact pass below. One
// vector add for every four values (eight with AVX2, chosen at run time), and no branch until the end.
__attribute__ ((target_clones ("avx2", "default"))) bool mayHoldNonFinite (const float* values, int count) noexcept
{
    int i = 0;
    WideLanes sums[2]{};
    for (; i + 16 <= count; i += 16)
        for (int part = 0; part < 2; ++part)
        {
            WideLanes lanes;
            std::memcpy (&lanes, values + i + 8 * part, sizeof (lanes));
            sums[part] += lanes;
        }
    const WideLanes sum = sums[0] + sums[1];
    float total = ((sum[0] + sum[1]) + (sum[2] + sum[3])) + ((sum[4] + sum[5]) + (sum[6] + sum[7]));
    for (; i < count; ++i)
        total += values[i];
    return !std::isfinite (total);
}

// Kept out of the scan's way: it runs only when a sum was not finite.
[[gnu::noinline, gnu::cold]] void zeroEachNonFinite (float* values, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        values[i] = std::isfinite (values[i]) ? values[i] : 0.0f;
}

void zeroNonFinite (float* values, int count) noexcept
{
    if (mayHoldNonFinite (values, count))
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
    changeOutputShape (node, start, {});
    for (int port = 0; port < node.outputCount; ++port)
    {
        std::fill_n (node.output (port) + start, count, 0.0f);
        std::fill_n (node.companion (port) + start, count, 0.0f);
    }
}

void guardOutputLanes (ModuleNode& node, int start, int count) noexcept
{
    for (auto outputs = node.guardedOutputs; outputs != 0; outputs &= outputs - 1)
    {
        const int port = __builtin_ctzll (outputs);
        if (port >= node.outputCount)
            break;
        const bool pair = ((node.stereoCapableOutputs >> port) & 1u) != 0;
        // A whole run's two lanes lie one after the other: one scan covers both.
        if (pair && start == 0 && count == maxRunLength)
        {
            zeroNonFinite (node.output (port), 2 * maxRunLength);
            continue;
        }
        zeroNonFinite (node.output (port) + start, count);
        if (pair)
            zeroNonFinite (node.companion (port) + start, count);
    }
}
} // namespace tessivane
