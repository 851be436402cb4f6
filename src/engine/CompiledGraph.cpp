#include "engine/CompiledGraph.h"

#include <cmath>

namespace tessivane
{
GraphEngine::CompiledGraph::CompiledGraph()
{
    for (int note = 0; note < 128; ++note)
        noteFrequencies[(size_t)note] = 440.0 * std::pow (2.0, (note - 69) / 12.0);
}
} // namespace tessivane
