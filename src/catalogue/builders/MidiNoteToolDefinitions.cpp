/*
 * Builds the definitions of three note modules: MIDI Range, Random Notes and Quantizer. Random
 * Notes starts as a complete MIDI Range definition and then overwrites, inserts and appends, so a
 * change to MIDI Range's rows, order or defaults carries over to it. MIDI Range and Quantizer both
 * end their fixed settings with the same twelve pitch-class switches. Row order matters because
 * other code addresses parameters by position.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindPositions.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace
{
using namespace builders;

// Twelve on/off switches, one per pitch class from C, all on.
void appendPitchClassSwitches (std::vector<Parameter>& parameters, const juce::String& idPrefix)
{
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        parameters.push_back (choice (idPrefix + juce::String (pitchClass), noteNames()[pitchClass], 1, {"Off", "On"}));
}
} // namespace

// Parameters end up as six settings at 0..5, the key switches at 6..17 and "selection" at 18.
// buildRandomNotesDefinition relies on this layout.
void buildMidiRangeDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::midiRange, "midi-range", "MIDI Range", "Signal Tools",
                 "Transpose before inclusive note and velocity ranges. Rejected notes hold the last accepted NOTE "
                 "pitch and suppress GATE/VEL. NOTE filtering works with only NOTE patched; route GATE too to silence "
                 "rejected steps. The keyboard keeps or rejects pitch classes across all octaves, after range "
                 "processing. Limit clamps ranges; Filter rejects them. NOTE starts at C4 until a note passes. Gold "
                 "passes; slate blocks. VEL cables use 0..1; controls use 1..127.",
                 "RANGE", 0xFFE3C7A5);
    setFace (definition, {512, 608, 24}, strip (222), 3);
    definition.inputs = {control ("NOTE"), event ("GATE"), control ("VEL")};
    definition.outputs = {noteOutput ("NOTE"), event ("GATE"), control ("VEL")};
    definition.parameters = {
        whole ("noteMin", "Note Min", "note", 0.0f, 127.0f, 0.0f),
        whole ("noteMax", "Note Max", "note", 0.0f, 127.0f, 127.0f),
        whole ("transpose", "Transpose", "st", -48.0f, 48.0f, 0.0f),
        whole ("velocityMin", "Velocity Min", {}, 1.0f, 127.0f, 1.0f),
        whole ("velocityMax", "Velocity Max", {}, 1.0f, 127.0f, 127.0f),
        choice ("mode", "Mode", 0, {"Limit", "Filter"}),
    };
    appendPitchClassSwitches (definition.parameters, "key");
    definition.parameters.push_back (choice ("selection", "Selected Notes", 0, {"Keep", "Reject"}));
}

void buildRandomNotesDefinition (ModuleDefinition& definition)
{
    // Has to run first, since it sets every identity field and assigns the socket and parameter
    // lists, which would undo the changes below.
    buildMidiRangeDefinition (definition);

    // The colour stays midi-range's.
    definition.kind = kinds::randomNotes;
    definition.id = "random-notes";
    definition.name = "Random Notes";
    definition.category = "Sequencing";
    definition.shortLabel = "RND";
    // Replaces the whole face, so the display strip of MIDI Range gives way to a default
    // placement.
    setFace (definition, {512, 736, 22}, {}, 3);
    definition.description =
        "A valid random note on every clock tick, constrained to the note/velocity ranges and keyboard selection "
        "after transpose. Silence adds an independent chance of a rest, defaulting to 0%. Empty or impossible "
        "selections are silent. Rate runs in Hz or synced divisions; Free/Host selects transport. External CLOCK "
        "takes priority; RESET repeats the seeded streams. NOTE/GATE/VEL and an unfiltered CLOCK are available.";

    // Inputs are replaced, as notes are generated here and not received. Outputs are kept and
    // extended, giving NOTE, GATE, VEL, CLOCK in that order.
    definition.inputs = {event ("CLOCK"), event ("RESET")};
    definition.outputs.push_back (event ("CLOCK"));

    // Defaults change by midi-range index, before "rate" shifts every index by one.
    namespace range = positions::midi_range::parameter;
    // Refers to the vector and not to an element, so it stays valid when the insertion and appends
    // below reallocate.
    auto& parameters = definition.parameters;
    parameters[range::noteMin].defaultValue = 48.0f;
    parameters[range::noteMax].defaultValue = 84.0f;
    parameters[range::velocityMin].defaultValue = 64.0f;
    parameters[range::velocityMax].defaultValue = 112.0f;
    // The rate goes to the front because refreshSyncState reads the free rate from parameter 0.
    // After this noteMin is at 1, the key switches at 7..18 and "selection" at 19.
    parameters.insert (parameters.begin(), logarithmic ("rate", "Rate", "Hz", 0.02f, 40.0f, 4.0f));

    parameters.push_back (linear ("width", "Gate Length", "%", 0.05f, 0.95f, 0.5f));
    parameters.push_back (choice ("run", "Playback", 1, {"Stop", "Run"}));
    parameters.push_back (whole ("seed", "Seed", {}, 1.0f, 999.0f, 1.0f));
    // The switch lands at 23 and its division at 24; they must stay adjacent, in this order, for
    // the synced rate to be read correctly.
    parameters.push_back (makeSyncModeParameter (true));
    // Index 11 is 1/8, which at 120 BPM is 4 Hz, the same as the free rate's default.
    parameters.push_back (makeSyncDivisionParameter (11, "Rate"));
    parameters.push_back (choice ("host", "Clock", 1, {"Free", "Host"}));
    parameters.push_back (linear ("silence", "Silence", "%", 0.0f, 1.0f, 0.0f));
}

// Six settings at 0..5 are followed by the interval switches at 6..17, with ids "note0" to
// "note11".
void buildQuantizerDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, kinds::quantizer, "quantizer", "Quantizer", "Signal Tools",
                 "Snap pitch to a scale. Note input uses MIDI semitones. For control signals, Span sets the pitch "
                 "range around C4. Custom intervals are relative to Root. With no intervals selected, pitch passes "
                 "through. The trigger output requires an input cable.",
                 "QNT", 0xFFD8C18C);
    setFace (definition, {512, 560, 28}, strip (178), 3);
    definition.inputs = {control ("IN")};
    definition.outputs = {noteOutput ("NOTE"), event ("TRIG")};
    // Choice defaults are indices into their lists: scale 1 is "Major", rounding 0 is "Nearest"
    // and input 0 is "Note". Inserting an entry ahead of a default would change what a new module
    // starts with.
    definition.parameters = {
        choice ("root", "Root", 0, noteNames()),
        choice (
            "scale", "Scale", 1,
            {"Chromatic", "Major", "Minor", "Dorian", "Mixolydian", "Lydian", "Major Pent", "Minor Pent", "Custom"}),
        whole ("transpose", "Transpose", "st", -24.0f, 24.0f, 0.0f),
        choice ("rounding", "Rounding", 0, {"Nearest", "Down", "Up"}),
        choice ("input", "Input", 0, {"Note", "CV"}),
        whole ("span", "Span", "st", 1.0f, 96.0f, 24.0f),
    };
    // All twelve start on, so the custom set begins with every interval selected.
    appendPitchClassSwitches (definition.parameters, "note");
}
} // namespace tessivane
