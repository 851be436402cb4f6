#include "engine/OutputMeters.h"

#include "engine/interface/OutputLanes.h"

namespace tessivane
{
void meterRun (GraphEngine::CompiledGraph& graph, int count) noexcept
{
    for (auto* node : graph.meteredNodes)
    {
        if (node->heldInReset)
            continue;
        auto& meters = *node->display.meters;
        for (int slot = 0; slot < meters.count; ++slot)
        {
            const int port = meters.outputs[(size_t)slot];
            const auto bit = std::uint64_t{1} << port;
            const float* left = node->output (port);
            const float* right = node->companion (port);
            for (int position = 0; position < count; ++position)
            {
                const auto masks = outputShapeAt (*node, position);
                const float value = (masks.stereo & bit) != 0  ? right[position]
                                    : (masks.notes & bit) != 0 ? left[position] / 127.0f
                                                               : left[position];
                meters.add (slot, value);
            }
        }
    }
}
} // namespace tessivane
