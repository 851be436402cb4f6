#include "catalogue/DefinitionBuilders.h"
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
        parameters.push_back (
            choiceParameter (idPrefix + juce::String (pitchClass), noteNames()[pitchClass], 1, {"Off", "On"}));
}
} // namespace

void buildMidiRangeDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, 53, "midi-range", "MIDI Range", "Signal Tools",
                 "Transpose before inclusive note and velocity ranges. Rejected notes hold the last accepted NOTE "
                 "pitch and suppress GATE/VEL. NOTE filtering works with only NOTE patched; route GATE too to silence "
                 "rejected steps. The keyboard keeps or rejects pitch classes across all octaves, after range "
                 "processing. Limit clamps ranges; Filter rejects them. NOTE starts at C4 until a note passes. Gold "
                 "passes; slate blocks. VEL cables use 0..1; controls use 1..127.",
                 "RANGE", 0xFFE3C7A5);
    definition.inputs = {controlSocket ("NOTE"), eventSocket ("GATE"), controlSocket ("VEL")};
    definition.outputs = {noteOutput ("NOTE"), eventSocket ("GATE"), controlSocket ("VEL")};
    definition.parameters = {
        integerParameter ("noteMin", "Note Min", "note", 0.0f, 127.0f, 0.0f),
        integerParameter ("noteMax", "Note Max", "note", 0.0f, 127.0f, 127.0f),
        integerParameter ("transpose", "Transpose", "st", -48.0f, 48.0f, 0.0f),
        integerParameter ("velocityMin", "Velocity Min", {}, 1.0f, 127.0f, 1.0f),
        integerParameter ("velocityMax", "Velocity Max", {}, 1.0f, 127.0f, 127.0f),
        choiceParameter ("mode", "Mode", 0, {"Limit", "Filter"}),
    };
    appendPitchClassSwitches (definition.parameters, "key");
    definition.parameters.push_back (choiceParameter ("selection", "Selected Notes", 0, {"Keep", "Reject"}));
}

void buildRandomNotesDefinition (ModuleDefinition& definition)
{
    buildMidiRangeDefinition (definition);

    // The colour stays midi-range's.
    definition.kind = 54;
    definition.id = "random-notes";
    definition.name = "Random Notes";
    definition.category = "Sequencing";
    definition.shortLabel = "RND";
    definition.description =
        "A valid random note on every clock tick, constrained to the note/velocity ranges and keyboard selection "
        "after transpose. Silence adds an independent chance of a rest, defaulting to 0%. Empty or impossible "
        "selections are silent. Rate runs in Hz or synced divisions; Free/Host selects transport. External CLOCK "
        "takes priority; RESET repeats the seeded streams. NOTE/GATE/VEL and an unfiltered CLOCK are available.";

    definition.inputs = {eventSocket ("CLOCK"), eventSocket ("RESET")};
    definition.outputs.push_back (eventSocket ("CLOCK"));

    // Defaults change by midi-range index, before "rate" shifts every index by one.
    auto& parameters = definition.parameters;
    parameters[0].defaultValue = 48.0f;  // noteMin
    parameters[1].defaultValue = 84.0f;  // noteMax
    parameters[3].defaultValue = 64.0f;  // velocityMin
    parameters[4].defaultValue = 112.0f; // velocityMax
    parameters.insert (parameters.begin(), logParameter ("rate", "Rate", "Hz", 0.02f, 40.0f, 4.0f));

    parameters.push_back (plainParameter ("width", "Gate Length", "%", 0.05f, 0.95f, 0.5f));
    parameters.push_back (choiceParameter ("run", "Playback", 1, {"Stop", "Run"}));
    parameters.push_back (integerParameter ("seed", "Seed", {}, 1.0f, 999.0f, 1.0f));
    parameters.push_back (makeSyncModeParameter (true));
    parameters.push_back (makeSyncDivisionParameter (11, "Rate"));
    parameters.push_back (choiceParameter ("host", "Clock", 1, {"Free", "Host"}));
    parameters.push_back (plainParameter ("silence", "Silence", "%", 0.0f, 1.0f, 0.0f));
}

void buildQuantizerDefinition (ModuleDefinition& definition)
{
    setIdentity (definition, 48, "quantizer", "Quantizer", "Signal Tools",
                 "Snap pitch to a scale. Note input uses MIDI semitones. For control signals, Span sets the pitch "
                 "range around C4. Custom intervals are relative to Root. With no intervals selected, pitch passes "
                 "through. The trigger output requires an input cable.",
                 "QNT", 0xFFD8C18C);
    definition.inputs = {controlSocket ("IN")};
    definition.outputs = {noteOutput ("NOTE"), eventSocket ("TRIG")};
    definition.parameters = {
        choiceParameter ("root", "Root", 0, noteNames()),
        choiceParameter (
            "scale", "Scale", 1,
            {"Chromatic", "Major", "Minor", "Dorian", "Mixolydian", "Lydian", "Major Pent", "Minor Pent", "Custom"}),
        integerParameter ("transpose", "Transpose", "st", -24.0f, 24.0f, 0.0f),
        choiceParameter ("rounding", "Rounding", 0, {"Nearest", "Down", "Up"}),
        choiceParameter ("input", "Input", 0, {"Note", "CV"}),
        integerParameter ("span", "Span", "st", 1.0f, 96.0f, 24.0f),
    };
    appendPitchClassSwitches (definition.parameters, "note");
}
} // namespace tessivane
