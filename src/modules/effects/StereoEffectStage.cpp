#include "modules/effects/StereoEffectStage.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/interface/LevelGain.h"
#include "engine/interface/OutputLanes.h"
#include "engine/interface/Runtime.h"
#include "modules/ModuleNodeIo.h"

namespace tessivane
{
namespace
{
// The "level" parameter of the stereo-stage kinds that have one, else -1.
int effectLevelParameter (Kind kind) noexcept
{
    using namespace positions;
    // Each kind's entry places its level parameter; the other stereo stages have none.
    switch (kind)
    {
        case kinds::tapEcho:
            return tap_echo::parameter::level;
        case kinds::waveshaper:
            return waveshaper::parameter::level;
        case kinds::phaser:
            return phaser::parameter::level;
        case kinds::resonator:
            return resonator::parameter::level;
        case kinds::flanger:
            return flanger::parameter::level;
        default:
            return -1;
    }
}

// Silence at `position` (nothing carried from there on).
void silenceFrom (ModuleNode& node, int position) noexcept
{
    silenceLanes (node, position, 1);
}
} // namespace

void runStereoEffectStage (BlockContext& context, ModuleNode& node, int start, int count,
                           KindProcessor::StereoEffect effect) noexcept
{
    const int voice = context.voiceFor (node);
    auto& runtime = *node.runtime;
    auto& work = runtime.effectScratch;
    // The display peaks of the outputs, while the module shows its display.
    const bool showsPeaks = node.display.hasDisplay;
    auto& peaks = node.display.peaks;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float left = readInput (context.nodes, voice, node.input (positions::stereo_pair::input::left), 0.0f, at);
        const float right =
            readInput (context.nodes, voice, node.input (positions::stereo_pair::input::right), left, at);
        node.output (positions::stereo_pair::output::left)[position] = left;
        node.output (positions::stereo_pair::output::right)[position] = right;
        if (node.bypassed)
            continue;

        if (!work.made)
        {
            silenceFrom (node, position);
            continue;
        }
        work.setSample (0, 0, left);
        work.setSample (1, 0, right);
        if (effect == nullptr || !effect (context, node, position))
        {
            silenceFrom (node, position);
            continue;
        }
        // A level that glides with a snapshot morph is followed exactly, not through the ramp.
        const int levelParameter = effectLevelParameter (node.kind);
        if (levelParameter >= 0 && node.morph.isGliding() && node.morph.inProgress (levelParameter))
            runtime.effectSmoother.setCurrentAndTargetValue (decibelsToGain (node.parameters[(size_t)levelParameter]));
        const float level = runtime.effectSmoother.getNextValue();
        const float outLeft = work.getSample (0, 0) * level;
        const float outRight = work.getSample (1, 0) * level;
        node.output (positions::stereo_pair::output::left)[position] = outLeft;
        node.output (positions::stereo_pair::output::right)[position] = outRight;
        if (showsPeaks)
        {
            raisePeak (peaks[0], outLeft);
            raisePeak (peaks[1], outRight);
        }
    }
}
} // namespace tessivane
