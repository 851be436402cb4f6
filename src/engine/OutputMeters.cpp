#include "engine/OutputMeters.h"

#include "engine/interface/OutputLanes.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// A lane whose shape holds all run: a run of exact zeros adds nothing to the meter (its peak and sum
// stay as they are), any other run is added value by value, as the sample path adds it.
void meterLane (NodeMeters& meters, int slot, const float* lane, int count, bool notes) noexcept
{
    if (std::all_of (lane, lane + count, [] (float value) { return value == 0.0f; }))
        return;
    for (int position = 0; position < count; ++position)
        meters.add (slot, notes ? lane[position] / 127.0f : lane[position]);
}
} // namespace

void meterRun (GraphEngine::CompiledGraph& graph, int count) noexcept
{
    for (auto* node : graph.meteredNodes)
    {
        // An idle voice and a node resting in settled silence add nothing.
        if (node->heldInReset || node->silentRun)
            continue;
        auto& meters = *node->display.meters;
        for (int slot = 0; slot < meters.count; ++slot)
        {
            const int port = meters.outputs[(size_t)slot];
            const auto bit = std::uint64_t{1} << port;
            const float* left = node->output (port);
            const float* right = node->companion (port);
            if (!node->shapeVaries)
            {
                const bool stereo = (node->stereoOutputs & bit) != 0;
                meterLane (meters, slot, stereo ? right : left, count,
                           !stereo && (node->currentNoteOutputs & bit) != 0);
                continue;
            }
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
