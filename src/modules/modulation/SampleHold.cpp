/*
 * Holds a value taken from IN under control of CLOCK and RESET and writes it on port 0, with a 1
 * ms pulse on port 1 at the chosen clock edge. The held lanes, their flag, the pulse countdown and
 * the previous gate levels live in the node's state, so a run carries on where the last one ended.
 * Bypassed samples pass IN through and leave that state as it was.
 */
#include "modules/modulation/SampleHold.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>

namespace tessivane
{
namespace
{
namespace input = positions::sample_hold::input;
} // namespace

void makeSampleHoldState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<SampleHoldState>();
}

void processSampleHold (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SampleHoldState> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    const bool track = choiceIndex (node.parameters[positions::sample_hold::parameter::mode]) == 1;
    const bool falling = choiceIndex (node.parameters[positions::sample_hold::parameter::edge]) == 1;
    const float initial =
        std::clamp (finiteOrZero (node.parameters[positions::sample_hold::parameter::initial]), -128.0f, 128.0f);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // Read before the bypass test, as a bypassed node passes IN on with both lanes and the
        // flag.
        const auto in = readControlInput (context.nodes, node, input::in, voice, 0.0f, at);
        if (node.bypassed)
        {
            writeSample (node, 0, position, in.value, in.second, in.flag);
            writeMono (node, 1, position, 0.0f);
            continue;
        }
        if (!state->initialised)
        {
            state->initialised = true;
            state->held = state->outFirst = state->outSecond = initial;
        }
        const bool clock = readInput (context.nodes, voice, node.input (input::clock), 0.0f, at) > 0.5f;
        const bool reset = readInput (context.nodes, voice, node.input (input::reset), 0.0f, at) > 0.5f;
        const bool edge = falling ? (!clock && state->previousClock) : (clock && !state->previousClock);
        // A reset wins over a clock edge on the same sample, and the edge is still spent because
        // previousClock is updated below.
        if (reset && !state->previousReset)
        {
            state->held = state->outFirst = state->outSecond = initial;
            state->outFlagged = false;
            state->triggerCountdown = 0;
        }
        else
        {
            // In Track mode the chosen edge has no say in what is held, just in when the pulse
            // starts.
            if ((edge && !track) || (clock && track))
            {
                state->held = in.value;
                state->outFirst = state->held;
                // For an unflagged input lane 1 repeats lane 0.
                state->outSecond = in.flag ? in.second : state->held;
                state->outFlagged = in.flag;
            }
            if (edge)
                state->triggerCountdown = pulseSamples (context.sampleRate, 0.001);
        }
        state->previousClock = clock;
        state->previousReset = reset;

        writeSample (node, 0, position, state->outFirst, state->outSecond, state->outFlagged);
        const bool trigger = state->triggerCountdown > 0;
        writeMono (node, 1, position, trigger ? 1.0f : 0.0f);
        if (trigger)
            --state->triggerCountdown;

        auto& activity = node.runtime->activity;
        // The maximum keeps a one-sample clock or pulse from being wiped out by the low samples
        // after it.
        activity[0] = std::max (activity[0], clock ? 1.0f : 0.0f);
        activity[1] = std::max (activity[1], trigger ? 1.0f : 0.0f);
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            node.runtime->display.value = in.value;
            node.runtime->display.level = state->outFirst;
        }
    }
}
} // namespace tessivane
