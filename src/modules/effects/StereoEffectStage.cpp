#include "modules/effects/StereoEffectStage.h"

#include "engine/interface/OutputLanes.h"
#include "engine/interface/Runtime.h"

namespace tessivane
{
namespace
{
// Silence at `position`; the cleared masks hold for the rest of the call.
void silenceFrom (ModuleNode& node, int position, int end) noexcept
{
    silenceLanes (node, position, 1);
    holdOutputMasks (node, position + 1, end - position - 1);
}
} // namespace

void runStereoEffectStage (BlockContext& context, ModuleNode& node, int start, int count,
                           KindProcessor::StereoEffect effect) noexcept
{
    const int voice = context.voiceFor (node);
    auto& runtime = *node.runtime;
    auto& work = runtime.effectScratch;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float left = readInput (context.nodes, voice, node.input (0), 0.0f, at);
        const float right = readInput (context.nodes, voice, node.input (1), left, at);
        node.output (0)[position] = left;
        node.output (1)[position] = right;
        if (node.bypassed)
            continue;

        if (work.getNumChannels() < 2 || work.getNumSamples() < 1)
        {
            silenceFrom (node, position, start + count);
            continue;
        }
        work.setSample (0, 0, left);
        work.setSample (1, 0, right);
        if (effect == nullptr || !effect (context, node, position))
        {
            silenceFrom (node, position, start + count);
            continue;
        }
        const float level = runtime.effectSmoother.getNextValue();
        node.output (0)[position] = work.getSample (0, 0) * level;
        node.output (1)[position] = work.getSample (1, 0) * level;
    }
}
} // namespace tessivane
