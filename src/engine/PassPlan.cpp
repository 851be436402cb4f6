#include "engine/BuildContext.h"

#include <algorithm>

namespace tessivane::graph_build
{
namespace
{
// The furthest node at or after `reader` that one of its cables reads from the lanes, or -1. A cable
// delayed by a whole run or more reads only its ring, which holds nothing of the current run.
int furthestLaggingSource (const GraphEngine::CompiledGraph& graph, int reader) noexcept
{
    const auto& node = graph.nodes[(size_t)reader];
    int furthest = -1;
    for (std::int64_t input = 0; input < node.inputCount; ++input)
        for (const auto& record : node.input (input).sources)
        {
            if (record.sourceFirstNode < 0)
                continue;
            const int last = record.sourceFirstNode + std::max (record.sourceVoices, 1) - 1;
            if (last < reader)
                continue;
            const auto& source = graph.nodes[(size_t)record.sourceFirstNode];
            const auto* ring = source.outputDelay (record.sourcePort);
            if (record.delay >= maxRunLength && ring != nullptr && ring->length() >= (size_t)maxRunLength)
                continue;
            furthest = std::max (furthest, last);
        }
    return furthest;
}
} // namespace

void planPassSteps (GraphEngine::CompiledGraph& graph)
{
    const int count = (int)graph.nodes.size();
    std::vector<int> reach ((size_t)count);
    for (int index = 0; index < count; ++index)
        reach[(size_t)index] = furthestLaggingSource (graph, index);

    for (int position = 0; position < count;)
    {
        GraphEngine::CompiledGraph::PassStep step;
        step.first = position;
        if (reach[(size_t)position] >= position)
        {
            // A loop: everything up to the furthest node any node inside it reads late.
            int end = reach[(size_t)position];
            for (int inside = position; inside <= end; ++inside)
                end = std::max (end, reach[(size_t)inside]);
            step.last = end;
            step.sampleBySample = true;
        }
        else
        {
            while (position + 1 < count && reach[(size_t)(position + 1)] < position + 1)
                ++position;
            step.last = position;
        }
        graph.passSteps.push_back (step);
        position = step.last + 1;
    }
}
} // namespace tessivane::graph_build
