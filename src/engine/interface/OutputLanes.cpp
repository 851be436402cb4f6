#include "engine/interface/OutputLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (16)));

// Whether any of values[0 .. count) is not finite. A finite x times 0 is a zero, anything else NaN, and
// NaN stays in a sum: two vector operations for every four values, and no branch until the end.
bool anyNonFinite (const float* values, int count) noexcept
{
    int i = 0;
    Lanes sum{};
    for (; i + 8 <= count; i += 8)
    {
        Lanes a, b;
        std::memcpy (&a, values + i, sizeof (a));
        std::memcpy (&b, values + i + 4, sizeof (b));
        sum += a * 0.0f + b * 0.0f;
    }
    float rest = sum[0] + sum[1] + sum[2] + sum[3];
    for (; i < count; ++i)
        rest += values[i] * 0.0f;
    return rest != 0.0f;
}

void zeroNonFinite (float* values, int count) noexcept
{
    if (!anyNonFinite (values, count))
        return;
    for (int i = 0; i < count; ++i)
        values[i] = std::isfinite (values[i]) ? values[i] : 0.0f;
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

void guardOutputs (ModuleNode& node, int start, int count) noexcept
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
} // namespace tessivane
