#include "base/Rounding.h"
#include "engine/CompiledGraph.h"
#include "engine/interface/LevelGain.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tessivane
{
namespace
{
// One counter for every node of every engine, so that a node of a new graph never repeats the serial
// that a runtime it takes over has already seen.
std::atomic<std::uint64_t> lastParameterSerial{0};
static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
} // namespace

void GraphEngine::updateModuleCoefficients (ModuleNode& node) noexcept
{
    if (const int level = node.outputLevelParameter; level >= 0 && level < maxParametersPerModule)
        node.outputGain = decibelsToGain (node.parameters[(size_t)level]);

    // The kinds' processing state belongs to the audio thread: they take the new values over there.
    node.parameterSerial = lastParameterSerial.fetch_add (1, std::memory_order_relaxed) + 1;
}

void GraphEngine::sortModuleIndex (std::vector<std::int64_t>& index, const std::vector<ModuleNode>& nodes) noexcept
{
    // Module ids are unique, so even an unstable sort gives one order.
    std::sort (index.begin(), index.end(),
               [&nodes] (std::int64_t a, std::int64_t b)
               { return nodes[(size_t)a].moduleId < nodes[(size_t)b].moduleId; });
}
} // namespace tessivane
