#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/utility/Vca.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace parameter = positions::vca::parameter;
namespace input = positions::vca::input;

// Input `index` as one plain value all run, told by its source without reading the run.
bool stillPlainValue (const BlockContext& context, const ModuleNode& node, int index, float defaultValue,
                      float& value) noexcept
{
    bool flagged = false;
    return readsStillInput (context.nodes, node.input (index), context.voiceFor (node), defaultValue, context.at (0),
                            value, flagged) &&
           !flagged;
}
} // namespace

bool vcaSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept
{
    auto* state = kindStateOf<VcaState> (node);
    if (state == nullptr || node.bypassed || count <= 0 || (node.morph.isGliding() && node.morph.inProgress (0)))
        return false;
    // The gain ramp at rest on its target.
    const float gainTarget = node.parameters[parameter::gain];
    const float target = std::isfinite (gainTarget) ? gainTarget : 0.0f;
    const auto& ramp = state->gain.ramp;
    if (!state->gain.initialised || ramp.steps != 0 || rampTargetsDiffer (target, ramp.target))
        return false;
    // Every input holds one plain value (a pair or a note on a cable takes the knob's gain instead).
    const bool rightPatched = inputPatched (node, input::right);
    float left = 0.0f, right = 0.0f, control = 1.0f;
    if (!stillPlainValue (context, node, input::left, 0.0f, left) ||
        (rightPatched && !stillPlainValue (context, node, input::right, 0.0f, right)))
        return false;
    bool flagged = false; // the control is read as a plain value, flagged or not
    if (!readsStillInput (context.nodes, node.input (input::cv), context.voiceFor (node), 1.0f, context.at (0), control,
                          flagged))
        return false;

    // What every sample of the run works out, as the run does.
    const float cv = std::clamp (control, 0.0f, 1.0f);
    const float factor = node.parameters[parameter::response] >= 0.5f ? cv * cv : cv;
    const float gain = factor * ramp.value();
    held.values[0] = finiteOrZero (left * gain);
    held.values[1] = rightPatched ? finiteOrZero (right * gain) : held.values[0];
    held.outputs = 2;
    state->liveGain = gain;
    if (node.display.hasDisplay && node.runtime != nullptr)
        state->trace.addHeld (state->scope, node.runtime->display, node.display.peaks, held.values[0], held.values[1],
                              count);
    constexpr std::uint64_t pairBits = 0b11;
    changeOutputShape (node, 0, {node.stereoOutputs & ~pairBits, node.currentNoteOutputs});
    return true;
}
} // namespace tessivane
