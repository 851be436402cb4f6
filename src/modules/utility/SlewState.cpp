/*
 * Limits how fast a control signal or a note may change, with separate times for rising and
 * falling. Set-up makes the channels and points the node at its parameter definitions;
 * refreshSlewParameters then stores the knob positions, and processSlew uses them to work out the
 * times before it moves the lanes through slewToward. SlewState carries the lanes and the cached
 * times from sample to sample, so a refresh has to discard that cache.
 */
#include "modules/utility/SlewState.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::slew::input;

// One lane moved toward `target`: at once when it has no value yet or the time is 0, else by at most
// 12 units per `seconds`, snapping when the rest is negligible.
void slewToward (SlewState::Channel& channel, double target, double seconds) noexcept
{
    if (!channel.active || !(seconds > 0.0))
    {
        channel.value = target;
        channel.active = true;
        return;
    }
    // A time of 1 second at 48000 Hz gives 0.00025 a sample, so a move from 0 to 1 takes 4000
    // samples, a twelfth of the time.
    const double maxStep = 12.0 / (seconds * channel.sampleRate);
    const double distance = target - channel.value;
    if (std::abs (distance) <= maxStep)
        channel.value = target;
    else
        channel.value += std::copysign (maxStep, distance);
}
} // namespace

void makeSlewState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<SlewState>();
    // Left at their first values, the channels have a sample rate of 0, which makes processSlew
    // copy its input and not reach the division in slewToward.
    if (context.module.bypassed)
        return;
    for (auto& channel : state.channels)
        channel = {context.sampleRate, 0.0, false};
}

void refreshSlewParameters (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<SlewState> (node);
    if (state == nullptr || node.parameterTable == nullptr)
        return;
    const auto& table = *node.parameterTable;
    for (size_t i = 0; i < state->normalised.size() && i < table.size(); ++i)
        state->normalised[i] = table[i].toNormalisedValue (node.parameters[i]);
    // Not a number equals nothing, so the next nonzero UP or DOWN value is converted again with
    // the new positions.
    state->cachedInputs.fill (std::numeric_limits<float>::quiet_NaN());
}

void processSlew (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SlewState> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    const bool linked = node.parameters[positions::slew::parameter::timing] <= 0.5f;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto in = readControlInput (context.nodes, node, input::in, voice, 0.0f, at);
        if (node.bypassed || state->channels[0].sampleRate <= 0.0)
        {
            writeSample (node, 0, position, in.value, in.second, in.flag);
            continue;
        }

        // UP and DOWN add to the knob's position: +1 is the knob's whole range.
        std::array<double, 2> times{node.parameters[positions::slew::parameter::time],
                                    node.parameters[positions::slew::parameter::time]};
        if (!linked)
            for (int side = 0; side < 2; ++side)
            {
                const auto parameter = (size_t)side + 1;
                const float control =
                    readInput (context.nodes, voice, node.input (side == 0 ? input::up : input::down), 0.0f, at);
                times[(size_t)side] = node.parameters[parameter];
                if (control == 0.0f || node.parameterTable == nullptr || node.parameterTable->size() <= parameter)
                    continue;
                // The conversion runs just when the input differs from the cached one. With the
                // knob at 0.3 of its range and 0.5 on UP, moved is 0.8; a sum outside 0 to 1 stops
                // at the end of the range.
                if (!(state->cachedInputs[(size_t)side] == control))
                {
                    state->cachedInputs[(size_t)side] = control;
                    const float moved = std::clamp (state->normalised[parameter] + control, 0.0f, 1.0f);
                    state->movedTimes[(size_t)side] = (*node.parameterTable)[parameter].toPlainValue (moved);
                }
                times[(size_t)side] = state->movedTimes[(size_t)side];
            }

        // Plain values and notes use different scales, so on a switch the lanes jump to their new
        // targets; gliding from 0.5 to note 60 would sweep through the notes between.
        if (in.flag != state->lastFlagged)
        {
            state->lastFlagged = in.flag;
            for (auto& channel : state->channels)
                channel.active = false;
        }
        const double target = finiteOrZero (in.value);
        auto& first = state->channels[0];
        const double seconds = target >= first.value ? times[0] : times[1];
        slewToward (first, target, seconds);
        // Moving from 48 to 60 in 1 second covers 12 units; the second lane covers 12 / 127 in the
        // same second, hence the time scaled by 127.
        if (in.flag)
        {
            // A note's partner lane (note / 127) keeps pace with the note.
            slewToward (state->channels[1], finiteOrZero (in.second), seconds * 127.0);
            writeSample (node, 0, position, (float)first.value, (float)state->channels[1].value, true);
        }
        else
            writeSample (node, 0, position, (float)first.value, (float)first.value, false);

        if (!node.display.hasDisplay)
            continue;
        auto& display = node.runtime->display;
        recordHistory (state->scope, state->historyCountdown, context.sampleRate, (float)target, (float)first.value);
        if (context.isLastSample (position))
        {
            display.value = (float)times[0];
            display.gain = (float)times[1];
            display.level = (float)first.value;
        }
    }
}

void setUpSlewNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands&) noexcept
{
    // Keeps the address and not a copy, so the definition must outlive the node's use of it.
    node.parameterTable = &definition.parameters;
}
} // namespace tessivane
