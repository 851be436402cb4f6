#include "engine/interface/OutputLanes.h"

#include <algorithm>

namespace tessivane
{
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
    node.stereoOutputs = 0;
    node.currentNoteOutputs = 0;
    for (int port = 0; port < node.outputCount; ++port)
    {
        std::fill_n (node.output (port) + start, count, 0.0f);
        std::fill_n (node.companion (port) + start, count, 0.0f);
    }
    std::fill_n (node.masks + start, count, OutputMasks{});
}

void holdOutputMasks (ModuleNode& node, int start, int count) noexcept
{
    std::fill_n (node.masks + start, count, OutputMasks{node.stereoOutputs, node.currentNoteOutputs});
}
} // namespace tessivane
