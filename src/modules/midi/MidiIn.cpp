#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "dsp/FillRun.h"
#include "modules/NodeAccess.h"
#include "modules/midi/NoteFollowers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tessivane
{
namespace
{
namespace output = positions::midi_in::output;
namespace parameter = positions::midi_in::parameter;

int channelEntry (int channel) noexcept
{
    return std::clamp (channel, 0, 16);
}

// The gate and trigger: a new note while legato is off (or a note that just started) on a one-voice
// node drops a high gate for one evaluation, so the next one is an attack.
void evaluateGate (MidiInState& state, NoteFollower& follower, const ModuleNode& node) noexcept
{
    const bool newNote = follower.note != state.lastNote || follower.channel != state.lastChannel ||
                         (follower.serial != state.lastSerial && follower.expression.identity != 0);
    const bool legato = node.parameters[parameter::legato] >= 0.5f;
    const bool retrigger = node.voices == 1 && (follower.noteStarted || (newNote && !legato));

    const bool wasHigh = state.gateOut;
    if (retrigger && state.gateOut)
    {
        state.gateOut = false;
        state.retriggerPending = true;
    }
    else
    {
        state.gateOut = follower.gate;
        state.retriggerPending = false;
    }
    follower.noteStarted = false;
    state.trigger = state.gateOut && !wasHigh;

    state.lastNote = follower.note;
    state.lastChannel = follower.channel;
    state.lastSerial = follower.serial;
}

float pressureOf (const BlockContext& context, const ModuleNode& node, const NoteFollower& follower) noexcept
{
    if (context.notes.mpeEnabled)
        return follower.expression.pressure;
    if (context.notes.pressure == nullptr)
        return 0.0f;
    const auto& pressure = *context.notes.pressure;
    if (node.voices > 1)
    {
        const auto& voice = context.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
        const bool onChannel = voice.serial != 0 && (node.midiChannel == 0 || voice.channel == node.midiChannel);
        return onChannel ? pressure[(size_t)channelEntry (voice.channel)] : 0.0f;
    }
    return pressure[(size_t)channelEntry (follower.gate ? follower.channel : node.midiChannel)];
}

float modulationOf (const BlockContext& context, const ModuleNode& node, const NoteFollower& follower) noexcept
{
    if (context.notes.mpeEnabled)
        return follower.expression.modulation;
    if (context.notes.modulation == nullptr)
        return 0.0f;
    const int entry = node.midiChannel != 0 ? node.midiChannel : std::max (context.notes.channelKey, 0);
    return (*context.notes.modulation)[(size_t)channelEntry (entry)];
}

} // namespace

void evaluateMidiInOutputs (MidiInState& state, const BlockContext& context, const ModuleNode& node,
                            const NoteFollower& follower) noexcept
{
    const float offset = context.notes.tuningOffset (follower.channel, follower.note);
    auto& out = state.outputs;
    out[output::note] =
        (float)follower.note + offset + finiteOrZero (node.parameters[parameter::octave]) + follower.pitchBend;
    out[output::gate] = state.gateOut ? 1.0f : 0.0f;
    out[output::velocity] = follower.velocity;
    out[output::pressure] = pressureOf (context, node, follower);
    out[output::slide] = follower.expression.timbre;
    out[output::glide] = follower.expression.noteBend;
    out[output::lift] = follower.expression.releaseVelocity;
    out[output::modulation] = modulationOf (context, node, follower);
    out[output::trigger] = state.trigger ? 1.0f : 0.0f;
}

std::uint64_t midiInWrittenOutputs (const MidiInState& state, const ModuleNode& node) noexcept
{
    // Only the outputs someone reads (a cable, the editor's meters) are written: most patches take two
    // of the nine. A shown module's record takes the last value of every output (its face lights the
    // velocity), so then all are written.
    const int ports = std::min ((int)state.outputs.size(), node.outputCount);
    const std::uint64_t everyPort = ports > 0 ? (std::uint64_t{1} << ports) - 1 : 0;
    return node.display.hasDisplay ? everyPort : node.guardedOutputs & everyPort;
}

bool midiInGateMoves (const MidiInState& state, const NoteFollower& follower) noexcept
{
    return follower.gate != state.gateOut || state.retriggerPending || state.trigger || follower.noteStarted ||
           follower.serial != state.lastSerial;
}

void MidiInState::reset() noexcept
{
    gateOut = trigger = retriggerPending = false;
}

void makeMidiInState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MidiInState>();
}

void processMidiIn (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<MidiInState> (node);
    if (state == nullptr)
        return;
    auto& follower = node.runtime->noteFollower;

    const std::uint64_t read = midiInWrittenOutputs (*state, node);
    const int end = start + count;
    for (int position = start; position < end; ++position)
    {
        // While bypassed nothing changes: the outputs hold what they last were.
        bool settled = node.bypassed;
        if (!node.bypassed)
        {
            const bool evaluate = context.isFirstSample (position) || midiInGateMoves (*state, follower);
            if (evaluate)
                evaluateGate (*state, follower, node);
            // Notes change only between runs: a sample that needs no evaluation leaves the state as it
            // was, so every later sample of the run needs none either and has the same outputs (those the
            // sample before it worked out, once the run's first sample has worked them out).
            if (evaluate || position == start)
                evaluateMidiInOutputs (*state, context, node, follower);
            settled = !evaluate;
        }
        if (!settled)
        {
            for (auto outputs = read; outputs != 0; outputs &= outputs - 1)
            {
                const int port = std::countr_zero (outputs);
                writeMono (node, port, position, state->outputs[(size_t)port]);
            }
            continue;
        }
        for (auto outputs = read; outputs != 0; outputs &= outputs - 1)
        {
            const int port = std::countr_zero (outputs);
            const float value = finiteOrZero (state->outputs[(size_t)port]);
            fillRun (node.output (port) + position, end - position, value);
            fillRun (node.companion (port) + position, end - position, value);
        }
        break;
    }
    // The display names the note played last, as it arrived (no octave, no tuning).
    node.runtime->display.note = follower.note;
}

void makeMpeControlsState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MpeControlsState>();
}

void processMpeControls (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<MpeControlsState> (node);
    if (state == nullptr)
        return;
    for (int position = start; position < start + count; ++position)
    {
        if (context.isFirstSample (position))
        {
            const auto& follower = node.runtime->noteFollower;
            const auto& expression = follower.expression;
            const auto& depth = node.parameters;
            const bool live = context.notes.mpeEnabled && !node.bypassed && expression.identity != 0;
            state->outputs = {live ? depth[0] * follower.velocity : 0.0f, live ? depth[1] * expression.noteBend : 0.0f,
                              live ? depth[2] * expression.timbre : 0.0f, live ? depth[3] * expression.pressure : 0.0f,
                              live ? depth[4] * expression.releaseVelocity : 0.0f};
        }
        for (int port = 0; port < (int)state->outputs.size() && port < node.outputCount; ++port)
            writeMono (node, port, position, state->outputs[(size_t)port]);
    }
}

void setUpMidiInNode (ModuleNode& node, const ModuleDefinition&, GraphDemands&) noexcept
{
    namespace midi_in = positions::midi_in;
    node.midiChannel = roundHalfEven (node.parameters[midi_in::parameter::channel]);
    node.midiMaskIndex = roundHalfEven (node.parameters[midi_in::parameter::keyPriority]);
}
} // namespace tessivane
