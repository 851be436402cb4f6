#pragma once

#include "engine/CompiledGraph.h"

namespace tessivane
{
// After a run of `count` samples: every node of the graph's metered-node list that is not held in
// reset adds each sample of its metered outputs to their block peaks and sums of squares (the right
// lane of a stereo output, else the left lane; note numbers as note / 127).
void meterRun (GraphEngine::CompiledGraph& graph, int count) noexcept;
} // namespace tessivane
