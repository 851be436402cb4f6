#include "modules/utility/Vca.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>

namespace tessivane
{
namespace
{
namespace parameter = positions::vca::parameter;
namespace input = positions::vca::input;
namespace output = positions::stereo_pair::output;

// Whether an input reads plain values only (never a flagged stereo pair or note): no cable, or one
// plain source read through its pointer.
bool readsPlainValues (const InputBinding& input) noexcept
{
    return input.count == 1 || (input.count == 0 && input.sources.empty());
}

// A run of plain values in (no stereo pair or note on a cable): plain values out, with the gain ramp
// worked out once when it rests on its target. The same values, to the bit, as the general loop gives.
void renderPlainRun (ModuleNode& node, VcaState& state, const RunInput& cvControl, const RunInput& leftSignal,
                     const RunInput& rightSignal, float gainTarget, bool exponential, int start, int count) noexcept
{
    float gains[maxRunLength];
    const float target = std::isfinite (gainTarget) ? gainTarget : 0.0f;
    const auto& ramp = state.gain.ramp;
    if (state.gain.initialised && ramp.steps == 0 && !rampTargetsDiffer (target, ramp.target))
        std::fill_n (gains, count, ramp.value());
    else
        for (int i = 0; i < count; ++i)
            gains[i] = state.gain.next (gainTarget);
    if (cvControl.isConstant())
    {
        const float cv = std::clamp (cvControl.constantValue(), 0.0f, 1.0f);
        const float factor = exponential ? cv * cv : cv;
        for (int i = 0; i < count; ++i)
            gains[i] = factor * gains[i];
    }
    else
    {
        float cvs[maxRunLength];
        cvControl.values (start, count, cvs);
        for (int i = 0; i < count; ++i)
        {
            const float cv = std::clamp (cvs[i], 0.0f, 1.0f);
            gains[i] = (exponential ? cv * cv : cv) * gains[i];
        }
    }

    // Each side as an array; a right side that reads the left one is the left side's result.
    const auto amplify = [&] (const RunInput& signal, int port)
    {
        float* out = node.output (port) + start;
        signal.values (start, count, out);
        for (int i = 0; i < count; ++i)
            out[i] = finiteOrZero (out[i] * gains[i]);
        std::copy_n (out, count, node.companion (port) + start);
    };
    amplify (leftSignal, output::left);
    if (&rightSignal == &leftSignal)
        for (auto* lane : {node.output (output::right), node.companion (output::right)})
            std::copy_n (node.output (output::left) + start, count, lane + start);
    else
        amplify (rightSignal, output::right);
    constexpr std::uint64_t pairBits = 0b11;
    changeOutputShape (node, start, {node.stereoOutputs & ~pairBits, node.currentNoteOutputs});
    state.liveGain = gains[count - 1];
}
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
    const float gainTarget = node.parameters[parameter::gain];
    const bool exponential = node.parameters[parameter::response] >= 0.5f;
    const bool rightPatched = inputPatched (node, input::right);
    // A gain that glides with a snapshot morph is followed exactly, not through the ramp.
    const bool gainGlides = node.morph.isGliding() && node.morph.inProgress (0);

    const RunInput cvControl (context.nodes, node.input (input::cv), voice, 1.0f, context.at (start));
    const RunInput leftSignal (context.nodes, node.input (input::left), voice, 0.0f, context.at (start));
    const RunInput rightSignal (context.nodes, node.input (input::right), voice, 0.0f, context.at (start));

    if (!node.bypassed && !gainGlides && readsPlainValues (node.input (input::left)) &&
        (!rightPatched || readsPlainValues (node.input (input::right))) && count > 0)
    {
        renderPlainRun (node, *state, cvControl, leftSignal, rightPatched ? rightSignal : leftSignal, gainTarget,
                        exponential, start, count);
        return;
    }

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
