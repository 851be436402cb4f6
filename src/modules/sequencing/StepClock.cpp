/*
 * Advances a step sequencer by one sample and derives its gate, trigger and cycle pulse. Each call
 * detects edges, applies a reset, and then takes one of three paths: an external clock steps on
 * rising edges, a host record steps when the song position enters another step, and otherwise an
 * internal phase steps each time it reaches 1. All memory between samples is in StepClockState, so
 * call it once per sample and voice, in order.
 */
#include "modules/sequencing/StepClock.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// Where a resynchronisation puts the step: the host step `v` folded into the direction's cycle.
void placeFromHostStep (StepClockState& state, std::int64_t v, int steps, StepDirection direction) noexcept
{
    // A pendulum plays its two end steps once per cycle, so 4 steps make a cycle of 6: 0 1 2 3 2
    // 1.
    const bool pendulum = direction == StepDirection::pendulum && steps > 1;
    const std::int64_t cycle = pendulum ? 2 * (std::int64_t)steps - 2 : (std::int64_t)steps;
    // The second modulo brings negative host steps into range. With 4 pendulum steps, v = -1 folds
    // to 5, which lands on step 1 moving down.
    const auto folded = (int)(((v % cycle) + cycle) % cycle);
    if (direction == StepDirection::reverse)
        state.step = steps - 1 - folded;
    else if (pendulum && folded >= steps)
        state.step = (int)cycle - folded;
    else
        state.step = folded;
    state.direction = pendulum && folded >= steps - 1 ? -1 : 1;
}

void advanceStep (StepClockState& state, int steps, StepDirection direction) noexcept
{
    // Reverse normally begins on the last step, but the first step after a reset is step 0 in each
    // direction.
    if (state.step < 0)
        state.step = direction == StepDirection::reverse && !state.justReset ? steps - 1 : 0;
    else if (direction == StepDirection::reverse)
        state.step = state.step > 0 ? state.step - 1 : steps - 1;
    else if (direction == StepDirection::pendulum && steps > 1)
    {
        // The direction turns before the move, so an end step is not repeated.
        if (state.step >= steps - 1)
            state.direction = -1;
        else if (state.step <= 0)
            state.direction = 1;
        state.step = std::clamp (state.step + state.direction, 0, steps - 1);
    }
    else
        state.step = (state.step + 1) % steps;
}
} // namespace

int pulseSamples (double sampleRate) noexcept
{
    return std::max (1, (int)std::lround (0.001 * sampleRate));
}

StepClockResult processNoteSequencer (StepClockState& state, const StepClockInput& input) noexcept
{
    StepClockResult result;
    const int steps = std::clamp (input.steps, 1, 32);
    const bool clockHigh = input.clock > 0.5f;
    const bool resetHigh = input.reset > 0.5f;
    const bool clockEdge = clockHigh && !state.previousClock;
    const bool resetEdge = (resetHigh && !state.previousReset) || input.forcedReset;
    // Levels are stored before the early returns below, so a clock held high while stopped is not
    // taken for an edge on restart.
    state.previousClock = clockHigh;
    state.previousReset = resetHigh;

    if (input.externalClock != state.externalClock)
    {
        state.externalClock = input.externalClock;
        // A full phase makes the internal clock step at once when the cable is removed.
        state.phase = 1.0;
        state.gate = state.trigger = false;
    }
    // Applied before the clock is evaluated, so a clock edge in the same sample already plays step
    // 0. The host path instead waits for its next step or resynchronisation.
    if (resetEdge)
    {
        state.step = -1;
        state.direction = 1;
        state.justReset = true;
        state.phase = 1.0;
        state.cyclePulse = 0;
    }

    const bool hostPath = !input.externalClock && input.host != nullptr;
    bool stepDue = false;
    bool resync = false;
    std::int64_t hostStep = 0;
    if (hostPath)
    {
        const auto& host = *input.host;
        // The clamp keeps the conversion to a 64-bit integer in range.
        double w = std::isfinite (host.positionInSteps) ? std::clamp (host.positionInSteps, -1.0e12, 1.0e12) : 0.0;
        // The tolerance absorbs rounding: 3.9999999995 counts as step 4, and the snap below gives
        // it phase 0 to match.
        hostStep = (std::int64_t)std::floor (w + 1e-9);
        stepDue = hostStep != state.lastHostStep || !state.hostSynced;
        // state.running still holds the previous sample's value here, so a restart resynchronises;
        // it must not be updated earlier.
        resync = !(state.hostSynced && state.running && !host.jumped && host.beatsPerStep == state.lastBeatsPerStep &&
                   host.notFollowing == state.notFollowing);
        if (input.running)
        {
            const double nearest = std::round (w);
            if (std::abs (w - nearest) < 1e-9)
                w = nearest;
            state.phase = w - std::floor (w);
        }
        state.lastHostStep = hostStep;
        state.lastBeatsPerStep = host.beatsPerStep;
        state.notFollowing = host.notFollowing;
        state.hostSynced = true;
    }
    else
    {
        // If no step has been played when the host path ends, the internal clock takes its first
        // one now.
        if (state.hostSynced && state.step < 0)
            state.phase = 1.0;
        state.hostSynced = false;
        state.lastHostStep = 0;
        state.lastBeatsPerStep = 0.0;
        state.notFollowing = false;
    }

    // The step count may have shrunk: step 10 of a pattern cut to 8 becomes step 2.
    if (state.step >= steps)
        state.step %= steps;

    state.running = input.running;
    if (!input.running)
    {
        state.gate = state.trigger = false;
        state.cyclePulse = 0;
        return result;
    }

    bool advance = false;
    if (input.externalClock)
    {
        advance = clockEdge;
        // Between edges, gate and trigger simply follow the clock level once a step has been
        // played.
        if (!advance)
        {
            state.gate = state.trigger = state.step >= 0 && clockHigh;
            return result;
        }
    }
    else if (hostPath)
        advance = stepDue || resync;
    else
        advance = state.phase >= 0.9999999999;

    if (advance)
    {
        // After a reset the pattern starts from its beginning, even if the song position would
        // place it elsewhere.
        if (hostPath && resync && !state.justReset)
        {
            placeFromHostStep (state, hostStep, steps, input.direction);
            result.resynced = true;
        }
        else
            advanceStep (state, steps, input.direction);
        state.justReset = false;
        // Subtracting 1 keeps the overshoot, so 1.02 becomes 0.02 and the average rate holds.
        if (input.externalClock)
            state.phase = 0.0;
        else if (!hostPath)
            state.phase = std::max (state.phase - 1.0, 0.0);
        // A resynchronisation that lands in the middle of step 0 gives no pulse, since the cycle
        // did not start there.
        if (state.step == 0 && (!hostPath || state.phase < 1e-8 || !result.resynced))
            state.cyclePulse = pulseSamples (input.sampleRate);
        result.stepped = true;
    }

    if (input.externalClock)
        state.gate = state.trigger = state.step >= 0 && clockHigh;
    else if (state.step >= 0)
    {
        state.trigger = state.phase < 0.4999999999;
        state.gate = state.phase < input.gateLength - 1e-10;
    }

    if (!input.externalClock && !hostPath)
    {
        // Added last, so this sample's gate uses the phase before the increment. At 8 Hz and 48
        // kHz a step lasts 6000 samples; the clamp allows at most one step per sample.
        const double increment = input.rateHz / input.sampleRate;
        state.phase += std::isfinite (increment) ? std::clamp (increment, 0.0, 1.0) : 0.0;
    }
    return result;
}
} // namespace tessivane
