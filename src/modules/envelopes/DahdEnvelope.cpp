#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/envelopes/Envelopes.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::dahd::input;
namespace parameter = positions::dahd::parameter;

// Samples of a stage of `seconds`: rounded half away from zero, at least one for a stage that must run.
std::int64_t stageSamples (float seconds, double rate, bool atLeastOne) noexcept
{
    if (!(seconds > 0.0f))
        return atLeastOne ? 1 : 0;
    const double samples = std::round (std::min ((double)seconds * rate, 1.0e15));
    return std::max<std::int64_t> (1, (std::int64_t)samples);
}

void enter (DahdEnvelopeState& state, std::int32_t stage, std::int64_t length) noexcept
{
    state.stage = stage;
    state.counter = 0;
    state.stageLength = length;
}

// The stage that follows a finished one.
void finishStage (DahdEnvelopeState& state) noexcept
{
    switch (state.stage)
    {
        case DahdEnvelopeState::attack:
            if (state.holdLength >= 1)
                enter (state, DahdEnvelopeState::hold, state.holdLength);
            else
                enter (state, DahdEnvelopeState::decay, state.decayLength);
            break;
        case DahdEnvelopeState::hold:
            enter (state, DahdEnvelopeState::decay, state.decayLength);
            break;
        default:
            enter (state, DahdEnvelopeState::idle, 0);
            break;
    }
}

float step (DahdEnvelopeState& state, const ModuleNode& node) noexcept
{
    const auto progress = [&state]
    { return (float)((double)state.counter / (double)std::max<std::int64_t> (state.stageLength, 1)); };
    switch (state.stage)
    {
        case DahdEnvelopeState::delay:
            if (++state.counter >= state.stageLength)
                enter (state, DahdEnvelopeState::attack, state.attackLength);
            return state.output;
        case DahdEnvelopeState::attack:
        {
            ++state.counter;
            const float value = state.startValue + envelopeCurveValue (node, 0, parameter::attackCurve, progress()) *
                                                       (1.0f - state.startValue);
            if (state.counter >= state.stageLength)
                finishStage (state);
            return value;
        }
        case DahdEnvelopeState::hold:
            if (++state.counter >= state.stageLength)
                finishStage (state);
            return 1.0f;
        case DahdEnvelopeState::decay:
        {
            ++state.counter;
            const float value = 1.0f - envelopeCurveValue (node, 1, parameter::decayCurve, progress());
            if (state.counter >= state.stageLength)
            {
                finishStage (state);
                return 0.0f; // the cycle ends on exactly 0
            }
            return value;
        }
        default:
            return 0.0f;
    }
}
} // namespace

void DahdEnvelopeState::setTimes (float delaySeconds, float attackSeconds, float holdSeconds,
                                  float decaySeconds) noexcept
{
    const double rate = std::max (sampleRate, 1.0);
    delayLength = stageSamples (delaySeconds, rate, false);
    attackLength = stageSamples (attackSeconds, rate, true);
    holdLength = stageSamples (holdSeconds, rate, false);
    decayLength = stageSamples (decaySeconds, rate, true);
}

void DahdEnvelopeState::reset() noexcept
{
    stage = idle;
    counter = stageLength = 0;
    output = startValue = 0.0f;
    previousTrigger = false;
}

void makeDahdState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<DahdEnvelopeState>();
    state.sampleRate = std::max (context.sampleRate, 1.0);
    const auto& p = context.module.parameters;
    const auto at = [&p] (size_t i) { return i < p.size() ? p[i] : 0.0f; };
    state.setTimes (at (5), at (0), at (1), at (2));
}

void prepareDahdNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<DahdEnvelopeState> (node))
    {
        const auto& p = node.parameters;
        state->setTimes (p[positions::dahd::parameter::delay], p[positions::dahd::parameter::attack],
                         p[positions::dahd::parameter::hold], p[positions::dahd::parameter::decay]);
    }
}

void publishDahdDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<DahdEnvelopeState> (module);
    const bool running = state != nullptr && state->stage != DahdEnvelopeState::idle && state->stageLength > 0;
    record.status = state != nullptr ? state->stage : 0;
    record.envelopeValue = running ? (float)((double)state->counter / (double)state->stageLength) : 0.0f;
}

void processDahdEnvelope (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<DahdEnvelopeState> (node);
    const RunInput triggerSignal (context.nodes, node.input (input::trigger), context.voiceFor (node), 0.0f,
                                  context.at (start));
    if (state == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeMono (node, 0, position, triggerSignal (position));
        return;
    }

    float triggers[maxRunLength];
    triggerSignal.values (start, count, triggers);
    for (int position = start; position < start + count; ++position)
    {
        const bool trigger = triggers[position - start] > 0.5f;
        const bool restartedHigh = context.restarted && position == start && trigger;
        if ((trigger && !state->previousTrigger) || restartedHigh)
        {
            // A new trigger restarts from the current output, without a jump.
            state->startValue = state->output;
            if (state->delayLength >= 1)
                enter (*state, DahdEnvelopeState::delay, state->delayLength);
            else
                enter (*state, DahdEnvelopeState::attack, state->attackLength);
        }
        state->previousTrigger = trigger;

        state->output = finiteOrZero (step (*state, node));
        writeMono (node, 0, position, state->output);
    }
}
} // namespace tessivane
