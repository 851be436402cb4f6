#include "catalogue/CvShaperCurve.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "base/Rounding.h"
#include "engine/interface/LevelGain.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
const std::vector<Parameter>& slewParameters()
{
    return findModuleDefinition (kinds::slewGlide, 2, false).parameters;
}
} // namespace

void GraphEngine::updateModuleCoefficients (ModuleNode& node, double sampleRate, double tempo) noexcept
{
    const auto& p = node.parameters;
    auto& derived = node.derived;

    if (node.kind == kinds::bouncePad)
        derived.bounceDecay = (float)std::exp (-7.0 * (double)p[0] / sampleRate);

    if (node.kind == kinds::tilt || node.kind == kinds::motion)
    {
        const double samples = (double)p[2] * sampleRate * 0.001;
        derived.motionSmoothing = samples > 0.0 ? (float)(1.0 - std::exp (-1.0 / samples)) : 1.0f;
    }

    switch (node.kind)
    {
        case kinds::slewGlide:
        {
            const auto& table = node.parameterTable != nullptr ? *node.parameterTable : slewParameters();
            for (size_t i = 0; i < derived.slewNormalised.size() && i < table.size(); ++i)
                derived.slewNormalised[i] = table[i].toNormalisedValue (p[i]);
            break;
        }
        case kinds::audioOutput:
        case kinds::audioInput:
        case kinds::sidechainInput:
        case kinds::audioMultiOut:
            derived.outputGain = decibelsToGain (p[0]);
            break;
        case kinds::random:
            derived.randomSettings = {p[0],
                                      p[1],
                                      p[2],
                                      p[3],
                                      (float)roundHalfEven (p[4]),
                                      (float)roundHalfEven (p[5]),
                                      p[6],
                                      (float)roundHalfEven (p[7])};
            break;
        case kinds::complexOscillator:
            derived.complexSettings = {
                p[1], p[2], p[3], p[7], p[8], p[9], p[10], (float)roundHalfEven (p[5]), (float)roundHalfEven (p[6])};
            break;
        case kinds::cvShaper:
            // The switches follow every change, so a preset chosen later is not mistaken for Linear.
            if (!node.bypassed)
            {
                cvShaper::setCurveFlags (derived.shaperCurve, p);
                if (!derived.shaperCurve.passThrough)
                    derived.shaperCurve = cvShaper::curveFromParameters (p);
            }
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
