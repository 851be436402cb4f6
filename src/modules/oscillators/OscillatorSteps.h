#pragma once

#include "engine/interface/BlockContext.h"
#include "modules/NodeAccess.h"
#include "modules/oscillators/Oscillators.h"

#include <algorithm>
#include <cmath>

// The steps the oscillators share within a sample: hard sync and the phase-modulated read phase.
namespace tessivane::oscillator_steps
{
// Hard sync on input `syncInput`: a rising edge above 0 resets the phase. Returns whether it did.
inline bool applySync (BlockContext& context, ModuleNode& node, OscillatorState& state, int syncInput, int voice,
                       CablePosition at) noexcept
{
    if (!inputPatched (node, syncInput))
        return false;
    const bool high = readInput (context.nodes, voice, node.input (syncInput), 0.0f, at) > 0.0f;
    const bool rising = high && !state.syncHigh;
    state.syncHigh = high;
    if (rising)
        state.phase = 0.0;
    return rising;
}

// Where the waveform is read and over what width its steps are corrected.
struct ReadPhase
{
    double phase = 0.0;
    double width = 0.0;
};

// The read phase for `phase` moving by `increment`, offset by the PM input `pmInput` (half a cycle per
// unit) when patched. The offset never accumulates into the phase; a jump of the offset widens the
// step correction so the jump stays band-limited.
inline ReadPhase phaseModulated (OscillatorState& state, double phase, double increment, bool pmPatched, float pmInput,
                                 bool wasReset) noexcept
{
    if (!pmPatched)
        return {phase, std::abs (increment)};

    const double pm = 0.5 * (double)pmInput;
    double width = std::abs (increment);
    if (!wasReset && state.pmHistoryValid && pm != state.previousPm)
        width = std::min (std::abs (pm - state.previousPm + increment), 0.45);
    state.previousPm = pm;
    state.previousIncrement = increment;
    state.pmHistoryValid = true;

    const double offset = std::abs (pm) <= 1.0 ? pm : pm - std::floor (pm);
    return {wrapPhase (phase + offset), width};
}

// The phase after one sample.
inline void advance (OscillatorState& state, double increment) noexcept
{
    state.phase = wrapPhase (state.phase + increment);
    state.displayPhase = wrapPhase (state.displayPhase + state.pitch.displayIncrement);
}
} // namespace tessivane::oscillator_steps
