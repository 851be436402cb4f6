#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "base/Rounding.h"
#include "engine/interface/LevelGain.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
void GraphEngine::updateModuleCoefficients (ModuleNode& node, double sampleRate, double tempo) noexcept
{
    const auto& p = node.parameters;
    auto& derived = node.derived;


    switch (node.kind)
    {
        case kinds::audioOutput:
        case kinds::audioInput:
        case kinds::sidechainInput:
        case kinds::audioMultiOut:
            derived.outputGain = decibelsToGain (p[0]);
            break;
            break;
        case kinds::tapEcho:
            derived.effectOutputGain = decibelsToGain (p[7]);
            break;
        case kinds::waveshaper:
        case kinds::phaser:
        case kinds::resonator:
        case kinds::flanger:
            derived.effectOutputGain = decibelsToGain (p[5]);
            break;
        default:
            break;
    }

    // Copies only: the effects' processing state belongs to the audio thread.
    updateEffectControls (derived.effects, node.kind, p, tempo);
}

void GraphEngine::sortModuleIndex (std::vector<std::int64_t>& index, const std::vector<ModuleNode>& nodes) noexcept
{
    // Module ids are unique, so even an unstable sort gives one order.
    std::sort (index.begin(), index.end(),
               [&nodes] (std::int64_t a, std::int64_t b)
               { return nodes[(size_t)a].moduleId < nodes[(size_t)b].moduleId; });
}
} // namespace tessivane
