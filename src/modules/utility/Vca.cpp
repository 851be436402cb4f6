#include "modules/utility/Vca.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int leftInput = 0, cvInput = 1, rightInput = 2;
} // namespace

void makeVcaState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<VcaState>().gain.setLength (0.005, context.sampleRate);
}

void publishVcaDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = module.shown != nullptr ? kindStateOf<VcaState> (*module.shown) : nullptr;
    record.liveValues[0] = state != nullptr ? state->liveGain : 0.0f;
}

void processVca (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<VcaState> (node);
    if (state == nullptr)
        return;

    const int voice = context.voiceFor (node);
    const float gainTarget = node.parameters[positions::vca::parameter::gain];
    const bool exponential = node.parameters[positions::vca::parameter::response] >= 0.5f;
    const bool rightPatched = inputPatched (node, rightInput);
    // A gain that glides with a snapshot morph is followed exactly, not through the ramp.
    const bool gainGlides = node.morph.isGliding() && node.morph.inProgress[0];

    const RunInput cvControl (context.nodes, node.input (cvInput), voice, 1.0f, context.at (start));
    const RunInput leftSignal (context.nodes, node.input (leftInput), voice, 0.0f, context.at (start));
    const RunInput rightSignal (context.nodes, node.input (rightInput), voice, 0.0f, context.at (start));

    for (int position = start; position < start + count; ++position)
    {
        const float cv = std::clamp (cvControl (position), 0.0f, 1.0f);
        const float factor = exponential ? cv * cv : cv;
        const auto left = leftSignal.sample (position);
        const auto right = rightPatched ? rightSignal.sample (position) : left;

        if (gainGlides)
            state->gain.jump (gainTarget);
        const float ramped = state->gain.next (gainTarget);
        const float gain = finiteOrZero (gainTarget);
        // A stereo or note cable takes the knob's gain directly; plain signals the ramped one.
        const float leftGain = node.bypassed ? 1.0f : factor * (left.flag ? gain : ramped);
        const float rightGain = node.bypassed ? 1.0f : factor * (right.flag ? gain : ramped);

        writeSample (node, 0, position, left.value * leftGain, left.second * leftGain, left.flag && leftGain != 0.0f);
        writeSample (node, 1, position, right.value * rightGain, right.second * rightGain,
                     right.flag && rightGain != 0.0f);
        state->liveGain = leftGain;
    }
}
} // namespace tessivane
