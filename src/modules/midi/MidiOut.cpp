/*
 * Turns pitch, gate and velocity signals into requests for held MIDI notes. For a sample and voice
 * whose gate is high, the processor works out a channel, a note and a velocity and passes them to
 * the context's note collector through `want`. It issues no note-off of its own: when a gate falls
 * it just stops asking. The preparation step has to come before processing in a block, because it
 * empties the set of sent notes that the display counts.
 */
#include "modules/midi/MidiOut.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::midi_out::input;
// Goes out as MIDI velocity 102 (0.8 * 127 = 101.6, rounded).
constexpr float unpatchedVelocity = 0.8f;

int sourceVoicesOf (const ModuleNode& node) noexcept
{
    // The widest patched input decides: a one-voice PITCH with a four-voice GATE is read for four
    // voices.
    int voices = 1;
    for (const int input : {input::pitch, input::gate, input::velocity})
        if (inputPatched (node, input))
            voices = std::max (voices, (int)node.input (input).maxSourceVoices);
    return std::clamp (voices, 1, 16);
}
} // namespace

int midiOutVelocity (float velocity) noexcept
{
    // A reading below about 0.004 (half of 1/127) rounds to 0, which the processor treats as no
    // note.
    return (int)std::lround (std::clamp (finiteOrZero (velocity), 0.0f, 1.0f) * 127.0f);
}

void makeMidiOutState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MidiOutState>();
}

void prepareMidiOutNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<MidiOutState> (node))
        state->sentThisBlock.reset();
}

void publishMidiOutDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // The set is indexed by note number, so two voices on the same note count once.
    const auto* state = shownKindStateOf<MidiOutState> (module);
    showLiveValue (record, live_values::note_logic::heldNotes,
                   state != nullptr ? (float)state->sentThisBlock.count() : 0.0f);
}

void processMidiOut (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<MidiOutState> (node);
    auto* notes = context.midiOutputNotes;
    if (notes == nullptr || node.bypassed || !inputPatched (node, input::gate))
        return;

    // The parameter counts channels from 1 and the collector is given 0..15: channel 10 is passed
    // as 9.
    const int channel = std::clamp (choiceIndex (node.parameters[positions::midi_out::parameter::channel]), 1, 16) - 1;
    const int voices = sourceVoicesOf (node);
    const bool velocityPatched = inputPatched (node, input::velocity);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        for (int voice = 0; voice < voices; ++voice)
        {
            // The negated comparison makes a NaN gate count as low.
            if (!(readGateInput (context.nodes, voice, node.input (input::gate), at).value > 0.0f))
                continue;
            const float velocity = velocityPatched
                                       ? readInput (context.nodes, voice, node.input (input::velocity), 0.0f, at)
                                       : unpatchedVelocity;
            const int sent = midiOutVelocity (velocity);
            if (sent == 0)
                continue;
            // PITCH is a note number as it stands: a note cable's note, or a plain value taken as one.
            const float pitch = readControlInput (context.nodes, node, input::pitch, voice, 60.0f, at).value;
            const int note = (int)std::lround (std::clamp (finiteOr (pitch, 60.0f), 0.0f, 127.0f));
            notes->want (channel, note, sent);
            if (state != nullptr)
                state->sentThisBlock.set ((size_t)note);
        }
    }
}

void setUpMidiOutNode (ModuleNode& node, const ModuleDefinition&, GraphDemands& demands) noexcept
{
    demands.midiOutActive = !node.bypassed;
}
} // namespace tessivane
