/*
 * Runs the four drum kinds through one per-sample loop around a DrumVoice. Set-up creates the
 * state, a pad tap is left in it as a pending value, and the loop takes that tap together with the
 * triggers and modulated parameters. The loop also stores the two values that the display hook
 * later copies into the record. Glintra has its own sockets and parameters, so the loop branches
 * on it throughout.
 */
#include "modules/drums/Drums.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
// The sockets of Kick, Snare and Clapper, and of Glintra.
namespace pitched = positions::drum::input;
namespace glintra = positions::glintra::input;
namespace output = positions::drum::output;

struct Range
{
    float low, high;
};

Range frequencyRange (Kind kind) noexcept
{
    // Each drum tunes over its own range; the Glintra and the Clapper share the bright one.
    switch (kind)
    {
        case kinds::kick:
            return {25.0f, 150.0f};
        case kinds::snare:
            return {80.0f, 400.0f};
        default:
            return {200.0f, 8000.0f};
    }
}

Range decayRange (Kind kind) noexcept
{
    // Each drum's decay knob spans that drum's own range of times.
    switch (kind)
    {
        case kinds::kick:
            return {0.04f, 3.0f};
        case kinds::glintra:
            return {0.015f, 0.5f};
        default:
            return {0.03f, 2.0f};
    }
}

// The limit of 8 octaves either way keeps the factor between 1/256 and 256.
float octaves (float amount) noexcept
{
    return (float)std::exp2 (std::clamp (amount, -8.0f, 8.0f));
}

// DECAY in volts: each volt multiplies the decay by 16, within the kind's range.
float modulatedDecay (DrumState& state, Kind kind, float knob, float input) noexcept
{
    // The power is computed again only when the input or the knob moved. The kind is not compared,
    // so a state must stay with one kind.
    if (input != state.decayInput || knob != state.decayKnob)
    {
        const auto range = decayRange (kind);
        state.decayInput = input;
        state.decayKnob = knob;
        // An input of 0.25 is one octave, so a knob at 0.5 gives 1.0. The result is clamped after
        // the modulation, so the knob alone is held to the range too.
        state.modulatedDecay = std::clamp (octaves (4.0f * input) * knob, range.low, range.high);
    }
    return state.modulatedDecay;
}

// PITCH as a note: an octave up doubles the frequency, within the kind's range.
float pitchedFrequency (DrumState& state, Kind kind, float knob, float note) noexcept
{
    if (note != state.pitchNote || knob != state.pitchKnob)
    {
        const auto range = frequencyRange (kind);
        state.pitchNote = note;
        state.pitchKnob = knob;
        // Note 60 leaves the knob's frequency as it is. For the Kick with the knob at 50, note 72
        // gives 100, while note 84 would give 200 and is held to 150.
        state.pitchedFrequency = std::clamp (octaves ((note - 60.0f) / 12.0f) * knob, range.low, range.high);
    }
    return state.pitchedFrequency;
}
} // namespace

void makeDrumState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<DrumState>();
    state.voice.prepare (context.module.kind, context.sampleRate, context.module.id, context.voiceIndex);
    // Level changes ramp over 5 ms, which is 220 samples at 44100 Hz.
    state.level.setLength (0.005, context.sampleRate);
}

void takeDrumPadTap (ModuleNode& node, bool alternative) noexcept
{
    // The tap waits here until processDrum takes it; a second tap before that replaces the first.
    if (auto* state = kindStateOf<DrumState> (node))
        state->pendingPadTap = alternative ? DrumVoice::openTap : DrumVoice::hitTap;
}

void processDrum (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<DrumState> (node);
    // This path leaves the state alone, so a tap made while bypassed stays pending until the drum
    // runs again.
    if (state == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
        {
            writeMono (node, output::out, position, 0.0f);
            writeMono (node, output::envelope, position, 0.0f);
        }
        return;
    }

    const int voice = context.voiceFor (node);
    const bool isGlintra = node.kind == kinds::glintra;
    const int accentInput = isGlintra ? (int)glintra::accent : (int)pitched::accent;
    const bool accentPatched = inputPatched (node, accentInput);
    // A state was found above, and kindStateOf finds none without a runtime, so the pointer is not
    // null here.
    auto& runtime = *node.runtime;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto read = [&] (int input) { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };

        // A fresh copy for each sample keeps the modulation from adding up in the node's own
        // parameters.
        DrumVoice::Parameters values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = finiteOrZero (node.parameters[i]);
        if (isGlintra)
        {
            // An input of 1 spans the whole range: a knob at 90 with an input of 0.25 reaches 115
            // and is held to 100.
            values[positions::glintra::parameter::color] = std::clamp (
                values[positions::glintra::parameter::color] + 100.0f * read (glintra::color), 0.0f, 100.0f);
            values[positions::glintra::parameter::decay] =
                modulatedDecay (*state, node.kind, values[positions::glintra::parameter::decay], read (glintra::decay));
        }
        else
        {
            // A pitch that is not finite counts as note 60, which leaves the tuning to the knob.
            const float note = finiteOr (readPitchInput (context.nodes, node, pitched::pitch, voice, at), 60.0f);
            values[positions::drum::frequency] =
                pitchedFrequency (*state, node.kind, values[positions::drum::frequency], note);
            values[positions::drum::decay] =
                modulatedDecay (*state, node.kind, values[positions::drum::decay], read (pitched::decay));
        }
        // Must run once for each sample, since every call moves the ramp one step on.
        values[positions::drum::level] = state->level.next (values[positions::drum::level]);

        // Taking the tap also clears it, so one tap strikes on one sample only.
        const int tap = std::exchange (state->pendingPadTap, DrumVoice::noTap);
        // A tap plays at full velocity whatever the accent input holds. Without an accent cable
        // the velocity is 1, not the 0 that an unpatched input would read as.
        const float velocity = tap != DrumVoice::noTap ? 1.0f : (accentPatched ? read (accentInput) : 1.0f);
        // The voice is given levels, not edges: an input counts as high for as long as it stays
        // above 0.5.
        const bool mainHigh = read (isGlintra ? (int)glintra::closed : (int)pitched::trigger) > 0.5f;
        const bool openHigh = isGlintra && read (glintra::open) > 0.5f;
        const bool chokeHigh = isGlintra && read (glintra::choke) > 0.5f;

        const auto played = state->voice.process (mainHigh, openHigh, chokeHigh, values, tap, velocity);
        writeMono (node, output::out, position, played.sample);
        writeMono (node, output::envelope, position, played.envelope);

        // The panel: how long since the hit, how loud the voice is, and whether it is an open hit.
        runtime.display.phase = state->voice.time;
        runtime.display.level = finiteOrZero (played.envelope);
        runtime.display.state = state->voice.open ? 1 : 0;
        if (context.isLastSample (position))
        {
            // Kept after modulation and clamping, so the panel shows the values in effect and not
            // the knob positions.
            state->displayFirst =
                isGlintra ? values[positions::glintra::parameter::color] : values[positions::drum::frequency];
            state->displaySecond =
                isGlintra ? values[positions::glintra::parameter::decay] : values[positions::drum::decay];
        }
    }
}

void publishDrumDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // Bypass is not tested here, so a bypassed drum goes on showing the values it stored last.
    const auto* state = module.shown != nullptr ? kindStateOf<DrumState> (*module.shown) : nullptr;
    record.kindValues[0] = state != nullptr ? state->displayFirst : 0.0f;
    record.kindValues[1] = state != nullptr ? state->displaySecond : 0.0f;
}
} // namespace tessivane
