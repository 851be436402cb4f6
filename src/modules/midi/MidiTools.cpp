/*
 * Two sample-by-sample note processors. The range processor shifts the incoming note, then either
 * pulls note and velocity into their ranges or rejects what lies outside, and tests the result
 * against a pitch-class mask. Its one piece of state is the last note that passed, which stays on
 * the note output while later ones are rejected. The transposer keeps no state and differs in its
 * bypass: it forwards the whole input sample, second value and flag included, where the range
 * processor forwards plain values.
 */
#include "modules/midi/MidiTools.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/NoteSelectionSettings.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::midi_range::input;
namespace parameter = positions::midi_range::parameter;

bool pitchClassAllowed (std::uint16_t mask, float note) noexcept
{
    // The second modulo brings negative remainders back into 0..11: note -1 gives -1, then 11.
    // Note 61.4 rounds to 61, so bit 1 of the mask decides.
    const int pitchClass = ((int)std::lround (note) % 12 + 12) % 12;
    return ((mask >> pitchClass) & 1u) != 0;
}

float held (float value, float low, float high) noexcept
{
    // NaN has to be replaced before the clamp, which would let it through.
    return std::clamp (std::isfinite (value) ? value : low, low, high);
}
} // namespace

float transposedNote (float note, float semitones) noexcept
{
    // The shift is rounded, not the note, so a fractional pitch survives: 60.25 moved by 2.5
    // semitones gives 63.25.
    const float shift = std::isfinite (semitones) ? std::round (std::clamp (semitones, -48.0f, 48.0f)) : 0.0f;
    return std::clamp (finiteOr (note, 60.0f) + shift, 0.0f, 127.0f);
}

void makeMidiRangeState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<MidiRangeState>();
}

void processMidiRange (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<MidiRangeState> (node);
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    // Taking the smaller and larger of the two settings lets them be set in either order: 72 and
    // 60 still mean 60..72.
    const float low = held (std::min (p[parameter::noteMin], p[parameter::noteMax]), 0.0f, 127.0f);
    const float high = held (std::max (p[parameter::noteMin], p[parameter::noteMax]), 0.0f, 127.0f);
    // The floor is 1/127 and not 0, so a zero velocity fails the test in filter mode.
    const float velocityLow = std::max (
        held (std::min (p[parameter::velocityMin], p[parameter::velocityMax]), 1.0f, 127.0f) / 127.0f, 1.0f / 127.0f);
    const float velocityHigh =
        held (std::max (p[parameter::velocityMin], p[parameter::velocityMax]), 1.0f, 127.0f) / 127.0f;
    const bool filter = p[parameter::mode] >= 0.5f;
    const float transpose = p[parameter::transpose];
    // An unpatched VEL plays at full velocity, so that NOTE and GATE alone pass.
    // The pitch classes that pass come with the kind's settings (none without them, as an empty mask).
    const auto* selection = node.settingsAs<NoteSelectionSettings>();
    const std::uint16_t noteMask = selection != nullptr ? selection->noteMask : 0;

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // Each input as its cable carries it: a note cable gives its note number, a plain value itself.
        const float noteIn = readControlInput (context.nodes, node, input::note, voice, 60.0f, at).value;
        const float velocityIn = readControlInput (context.nodes, node, input::velocity, voice, 1.0f, at).value;
        const bool gateIn = readControlInput (context.nodes, node, input::gate, voice, 0.0f, at).value > 0.5f;
        if (context.isLastSample (position))
            showLiveValue (node, live_values::note_logic::input, noteIn);

        // Bypass ignores range, mask and transposition and leaves the last passed note alone; the
        // gate is still squared to 0 or 1.
        if (state == nullptr || node.bypassed)
        {
            writeMono (node, 0, position, noteIn);
            writeMono (node, 1, position, gateIn ? 1.0f : 0.0f);
            writeMono (node, 2, position, velocityIn);
            continue;
        }

        float note = noteIn + transpose;
        if (!std::isfinite (note) || !std::isfinite (velocityIn))
            note = low;
        bool passes = false;
        float velocity = velocityIn;
        if (!filter)
        {
            // The note is limited before its pitch class is tested: with a range of 60..72, a 75
            // becomes 72 and passes only if bit 0 of the mask is set.
            note = std::clamp (note, low, high);
            passes = pitchClassAllowed (noteMask, note);
            velocity = std::clamp (velocity, velocityLow, velocityHigh);
        }
        else
            passes = note >= low && note <= high && pitchClassAllowed (noteMask, note) && velocity >= velocityLow &&
                     velocity <= velocityHigh;

        float velocityOut = 0.0f;
        if (passes)
        {
            // The gate plays no part here, so a note that passes moves the output even while the
            // gate is low.
            state->lastPassedNote = note;
            // Limiting would lift a zero velocity to the lower bound and sound a silent note, so
            // an input of exactly 0 stays 0.
            velocityOut = velocityIn == 0.0f ? 0.0f : velocity;
        }
        writeMono (node, 0, position, state->lastPassedNote);
        // A rejected note has velocity 0, which also closes the gate.
        writeMono (node, 1, position, velocityOut > 0.0f && gateIn ? 1.0f : 0.0f);
        writeMono (node, 2, position, velocityOut);
    }
}

void processMidiTranspose (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const bool patched = inputPatched (node, input::note);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        if (node.bypassed)
        {
            // The input passes through, a note or stereo pair with its flag.
            const auto sample = readControlInput (context.nodes, node, input::note, voice, 60.0f, at);
            writeSample (node, 0, position, sample.value, sample.second, patched && sample.flag);
            continue;
        }
        // Without a cable the module acts as a constant source: 60 plus the shift.
        const float note =
            patched ? readControlInput (context.nodes, node, input::note, voice, 60.0f, at).value : 60.0f;
        if (context.isLastSample (position))
            showLiveValue (node, live_values::note_logic::input, note);
        writeMono (node, 0, position,
                   transposedNote (note, node.parameters[positions::midi_transpose::parameter::transpose]));
    }
}
} // namespace tessivane
