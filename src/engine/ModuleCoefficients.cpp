#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "base/Rounding.h"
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
    const auto& p = node.parameters;
    switch (node.kind)
    {
        case kinds::audioOutput:
        case kinds::audioInput:
        case kinds::sidechainInput:
        case kinds::audioMultiOut:
            node.outputGain = decibelsToGain (p[0]);
            break;
        case kinds::tapEcho:
            node.outputGain = decibelsToGain (p[7]);
            break;
        case kinds::waveshaper:
        case kinds::phaser:
        case kinds::resonator:
        case kinds::flanger:
            node.outputGain = decibelsToGain (p[5]);
            break;
        default:
            break;
    }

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
