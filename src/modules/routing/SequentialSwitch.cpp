/*
 * Steps through a node's signal inputs and copies the chosen one to output 0, with the step's
 * relative position on output 1 and a short trigger on output 2. For each sample,
 * processSequentialSwitch settles the step first, from a reset, SELECT or a clock edge in that
 * order of priority, and only then reads the input, so a change is heard in the sample that causes
 * it. The step, pendulum direction, previous clock and reset levels and trigger countdown persist
 * between blocks in SequentialSwitchState.
 */
#include "modules/routing/SequentialSwitch.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"

#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::sequential_switch::input;
namespace parameter = positions::sequential_switch::parameter;
// The sized switch's signals after the fourth follow the named inputs.
constexpr int firstFurtherInput = input::count;
// Mode 0, forward, has no name here: it is what remains when neither of these matches.
constexpr int reverse = 1, pendulum = 2;

// Turns a step number into an input index, skipping the named inputs that sit between the early
// signals and the further ones. With clock at index 4 and 7 named inputs, step 3 reads input 3 and
// step 5 reads 7 + 5 - 4 = 8.
int signalInputOf (int step) noexcept
{
    return step < input::clock ? step : firstFurtherInput + step - input::clock;
}

// SELECT: the second lane of each cable (an LFO's -1..1 mapped to 0..1), summed, the highest of gates.
float readSelect (const BlockContext& context, const ModuleNode& node, int voice, CablePosition at) noexcept
{
    float sum = 0.0f, gates = 0.0f;
    bool anyGate = false;
    for (const auto& record : node.input (input::select).sources)
    {
        const auto sample = readCableSource (context.nodes, voice, record, at);
        if (record.clockFromLfo)
            sum += std::clamp (sample.value, -1.0f, 1.0f) * 0.5f + 0.5f;
        else if (record.signalType == 2)
        {
            // Gates take the maximum, so two overlapping gates of 1 give 1 and not 2.
            gates = std::max (gates, sample.second);
            anyGate = true;
        }
        else
            sum += sample.second;
    }
    // A gate cable holds the result at 0 or above, since gates starts at 0. Without one the sum
    // can be negative or above 1, and the caller clamps it.
    return finiteOrZero (anyGate ? std::max (sum, gates) : sum);
}
} // namespace

// Needs active to be at least 1, because it is used as a divisor. A pendulum over 4 inputs from
// step 0 runs 1, 2, 3, 2, 1, 0, 1, so the ends are not repeated.
std::int32_t nextSwitchStep (std::int32_t step, std::int32_t active, int mode, std::int32_t& direction) noexcept
{
    const std::int32_t last = active - 1;
    // Adding last is stepping back by one without going negative: with 4 inputs, step 0 gives (0 +
    // 3) % 4 = 3.
    if (mode == reverse)
        return (step + last) % active;
    // A pendulum with a single input also takes this path and stays on 0; the turn below would
    // return -1.
    if (mode != pendulum || active < 2)
        return (step + 1) % active;
    // The ends are tested before direction is used, so a stale direction cannot carry the step out
    // of range.
    if (step >= last)
    {
        direction = -1;
        return last - 1;
    }
    if (step <= 0)
    {
        direction = 1;
        return 1;
    }
    return step + direction;
}

void makeSequentialSwitchState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<SequentialSwitchState>();
}

void processSequentialSwitch (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SequentialSwitchState> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    // Three of the inputs are clock, reset and select, and the rest carry signals. The lower bound
    // of 1 keeps active usable as a divisor.
    const int available = std::clamp ((int)node.inputCount - 3, 1, 16);
    const std::int32_t active =
        std::clamp (roundHalfEven (node.parameters[parameter::steps]), 1, std::min (16, available));
    const std::int32_t last = active - 1;
    const int mode = std::clamp (choiceIndex (node.parameters[parameter::direction]), 0, 2);
    const bool selectPatched = inputPatched (node, input::select);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // While bypassed, the step, the countdown and the remembered clock and reset levels are
        // left untouched.
        if (node.bypassed)
        {
            const auto in = readControlInput (context.nodes, node, 0, voice, 0.0f, at);
            writeSample (node, 0, position, in.value, in.second, in.flag);
            writeMono (node, 1, position, 0.0f);
            writeMono (node, 2, position, 0.0f);
            continue;
        }
        // The steps parameter may have dropped since the last call. The comparison value is taken
        // after this clamp, so the clamp itself does not fire a trigger.
        state->step = std::clamp (state->step, 0, last);
        const auto before = state->step;
        const bool clock = readInput (context.nodes, voice, node.input (input::clock), 0.0f, at) > 0.5f;
        const bool reset = readInput (context.nodes, voice, node.input (input::reset), 0.0f, at) > 0.5f;
        const bool clockEdge = clock && !state->previousClock;
        const bool resetEdge = reset && !state->previousReset;
        state->previousClock = clock;
        state->previousReset = reset;

        bool fire = false;
        // A reset outranks SELECT and the clock in its sample, and cuts short a trigger still
        // running.
        if (resetEdge)
        {
            state->step = 0;
            state->direction = 1;
            state->started = false;
            state->triggerCountdown = 0;
            fire = clockEdge && !selectPatched;
        }
        else if (selectPatched)
        {
            const float select = std::clamp (readSelect (context, node, voice, at), 0.0f, 1.0f);
            // Splits 0..1 into equal zones: with 4 active inputs, 0.5 gives step 2, while 1.0
            // gives 4 and is capped to 3.
            state->step = std::min (last, (std::int32_t) (select * (float)active));
            state->started = true;
        }
        else if (clockEdge)
        {
            // The first clock after the start or a reset lands on the first step of the direction
            // instead of moving past it.
            if (!state->started)
            {
                state->step = mode == reverse ? last : 0;
                state->started = true;
            }
            else
                state->step = nextSwitchStep (state->step, active, mode, state->direction);
        }
        if (fire || state->step != before)
            state->triggerCountdown = pulseSamples (context.sampleRate, 0.001);

        const auto in = readControlInput (context.nodes, node, signalInputOf (state->step), voice, 0.0f, at);
        writeSample (node, 0, position, in.value, in.second, in.flag);
        // Spreads the steps over 0..1, so step 2 of 5 gives 0.5; a single input would divide zero
        // by zero.
        const float stepPosition = active > 1 ? (float)state->step / (float)last : (float)state->step;
        writeMono (node, 1, position, stepPosition);
        // Tested before the decrement, so a countdown of n gives n high samples, beginning with
        // the one where the step changed.
        const bool trigger = state->triggerCountdown > 0;
        writeMono (node, 2, position, trigger ? 1.0f : 0.0f);
        if (trigger)
            --state->triggerCountdown;

        auto& activity = node.runtime->activity;
        // Values are only raised here, so a peak within the block is kept.
        activity[0] = std::max (activity[0], std::abs (in.value));
        activity[1] = std::max (activity[1], stepPosition);
        activity[2] = std::max (activity[2], trigger ? 1.0f : 0.0f);
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            node.runtime->display.state = state->step;
            node.runtime->liveValues[0] = (float)state->step;
        }
    }
}
} // namespace tessivane
