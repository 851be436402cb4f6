/*
 * Builds the catalogue records of four utility modules and files them in the table the caller
 * passes in. Each builder returns a fresh ModuleDefinition by value and keeps no state, so the
 * builders do not depend on one another. addUtilityEntries calls them and adds the options that
 * belong to the table entry rather than to the definition. Fields are set by designated
 * initialisers, which must follow the order in which the struct declares them; a field left out
 * takes its default.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
using namespace rows;

ModuleDefinition visualizer()
{
    // The inputs A to F are the six signals the description promises, so a change to one needs the
    // other. Bounds are in the parameter's own scale: glow runs from 0 to 1 although its unit is
    // %, while gain is given in plain dB.
    return {.kind = kinds::visualizer,
            .id = "visualizer",
            .name = "Visualizer",
            .category = "Utilities",
            .description = "Monitor up to six audio or control signals with triggered scope, X-Y orbit, spectrum, "
                           "spectrogram, kaleidoscope, terrain, aurora, tunnel, flower and particles. Controls affect "
                           "the display only.",
            .shortLabel = "VIZ",
            .colour = 0xFF86DFD0,
            .inputs = {audio ("A"), audio ("B"), audio ("C"), audio ("D"), audio ("E"), audio ("F")},
            .outputs = {},
            .parameters =
                {
                    linear ("gain", "Gain", "dB", -24, 36, 0),
                    choice ("mode", "Mode", 0,
                            {"Scope", "Orbit", "Kaleidoscope", "Terrain", "Spectrum", "Spectrogram", "Aurora", "Tunnel",
                             "Flower", "Particles"}),
                    logarithmic ("span", "Time Span", "ms", 3, 2000, 20),
                    linear ("motion", "Motion", "", 0, 2, 0.5f),
                    linear ("detail", "Detail", "", 1, 12, 6),
                    choice ("palette", "Colour", 0, {"Default", "Prism", "Ember", "Ice"}),
                    linear ("glow", "Glow", "%", 0, 1, 0.65f),
                    choice ("hold", "Acquisition", 0, {"Run", "Hold"}),
                    choice ("spectrumStyle", "Style", 0, {"Line", "Dot Matrix"}),
                },
            .panel = {640, 744, -2},
            .display = strip (332),
            .controlColumns = 4,
            .menu = {.graphOnly = true}};
}

ModuleDefinition host()
{
    // A named local, because the loop below appends to its inputs. The six jacks listed here take
    // positions 0 to 5 and the eight CV inputs follow at 6 to 13; a jack added to this list would
    // shift the CV positions.
    ModuleDefinition definition{
        .kind = kinds::host,
        .id = "host",
        .name = "Host",
        .category = "Utilities",
        .description = "Host external instruments and effects with stereo audio, optional sidechain, rack pitch "
                       "and gate, MIDI and eight assignable inputs for parameter modulation. Set the bridge "
                       "latency using Buffer Size in the Host context menu.",
        .shortLabel = "HOST",
        .colour = 0xFFBCA5EB,
        .inputs = {audio ("L"), audio ("R"), control ("PITCH"), event ("GATE"), audio ("SC L"), audio ("SC R")},
        .outputs = {audio ("L"), audio ("R")},
        .parameters = {},
        .panel = {832, 654, 26},
        .display = strip (55),
        .menu = {.voiceChoice = false, .latencyCompensation = true, .bufferSize = true},
        .panelEditor = PanelEditor::hostedPlugin};
    // The CV inputs modulate parameters of the hosted plug-in, not of this record, so none names an index.
    for (int index = 0; index < 8; ++index)
        definition.inputs.push_back ({makeCvInputName (index), SignalType::control, -1, false, {}});
    return definition;
}

ModuleDefinition text()
{
    // With no jacks the module cannot be patched; its content belongs to the notes panel editor.
    return {.kind = kinds::text,
            .id = "text",
            .name = "Text",
            .category = "Utilities",
            .description = "Write notes about the patch.",
            .shortLabel = "TXT",
            .colour = 0xFFB7C9A0,
            .inputs = {},
            .outputs = {},
            .parameters = {},
            .panel = {384, 198, 26},
            .display = strip (55),
            .menu = {.makesSound = false},
            .panelEditor = PanelEditor::notes};
}

ModuleDefinition midiOut()
{
    // The channel runs from 1 to 16, as MIDI channels are shown to users, not from 0 to 15 as in a
    // MIDI status byte.
    return {.kind = kinds::midiOut,
            .id = "midi-out",
            .name = "MIDI Out",
            .category = "Utilities",
            .description = "Send polyphonic rack notes to the host or the standalone MIDI output. Patch PITCH, GATE "
                           "and optional VEL.",
            .shortLabel = "MIDI",
            .colour = 0xFFE3C7A5,
            .inputs = {control ("PITCH"), event ("GATE"), control ("VEL")},
            .outputs = {},
            .parameters = {whole ("channel", "Channel", "", 1, 16, 1)},
            .panel = {272, 288, 44},
            .display = strip (48),
            .controlColumns = 1};
}
} // namespace

void addUtilityEntries (EntryTable& table)
{
    // The visualizer and the MIDI output pass entry options; the host and text entries take the
    // defaults of put.
    put (table, visualizer(), {.instanceSized = true});
    put (table, host());
    put (table, text());
    put (table, midiOut(), {.oncePerPatch = true});
}
} // namespace tessivane::catalogue_entries
