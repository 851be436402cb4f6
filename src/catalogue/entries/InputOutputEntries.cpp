/*
 * Adds the records through which notes and audio enter and leave a patch: MIDI, main and sidechain
 * inputs, a stereo output and a multiple output. Four of the five are passed to put with
 * oncePerPatch set; MIDI In is not. The stereo output comes from audioOutputDefinition, which
 * adapts one base record to the edition it is given.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindPositions.h"
#include "catalogue/entries/AudioOutputEntry.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// Builds the full record first and then changes only what differs for the effect edition. Any
// other edition gets the base record: Level at -6 dB, two parameters and a 272-wide panel.
ModuleDefinition audioOutputDefinition (Edition edition)
{
    using namespace rows;
    ModuleDefinition output{.kind = kinds::audioOutput,
                            .id = "output",
                            .name = "Audio Output",
                            .category = "Output",
                            .description = "Stereo output to your host with inputs to modulate Level and Pan.",
                            .shortLabel = "OUT",
                            .colour = 0xFF9EBBE1,
                            .inputs = {audio ("L"), audio ("R"), control ("LEVEL", 0), control ("PAN", 1)},
                            .outputs = {},
                            .parameters =
                                {
                                    linear ("level", "Level", "dB", -60, 6, -6),
                                    linear ("pan", "Pan", "", -1, 1, 0),
                                },
                            .panel = {272, 304, 35},
                            .display = strip (55)};

    // The plug-in mixes its main input back in, so it starts at unity level with a Mix control.
    if (edition == Edition::effect)
    {
        output.description = "Stereo output to your host. Mix blends the main audio input with this module's "
                             "incoming signal before Level and Pan modulation.";
        // Indexing by a named position relies on Level being at that place in the list above. The
        // default rises from -6 dB, a gain of about 0.5, to 0 dB, a gain of 1.
        output.parameters[positions::audio_output::parameter::level].defaultValue = 0.0f;
        // Mix is appended as parameter 2, so the LEVEL and PAN sockets still point at 0 and 1. Its
        // default of 1 is the top of the range.
        output.parameters.push_back (linear ("mix", "Mix", "%", 0, 1, 1));
        // A wider panel, with a third knob column for the Mix control.
        output.panel.width = 384;
        output.controlColumns = 3;
    }
    return output;
}

void addInputOutputEntries (EntryTable& table)
{
    using namespace rows;
    // Played notes leave here: the engine tracks pitch from this output.
    const SocketDefinition noteOutput{"NOTE", SignalType::control, -1, true, {}};
    // Channel 0 listens to every channel; the rest pick one, so the row is both a choice and a whole number.
    auto channel =
        choice ("channel", "Channel", 0,
                {"Omni", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"});
    // choice sets only the names and the range. The 17 names give 0 to 16, so the value equals the
    // MIDI channel number, with 0 for Omni.
    channel.integer = true;

    // The outputs mix signal types: GATE and TRIG are events, and the others are controls. Only
    // NOTE carries the pitch-tracking flag.
    put (table, {.kind = kinds::midiIn,
                 .id = "midi",
                 .name = "MIDI In",
                 .category = "Input",
                 .description = "Play notes with mono legato and key priority. TRIG pulses on attacks. Configure MPE "
                                "expression and tuning in Settings.",
                 .shortLabel = "IN",
                 .colour = 0xFFE3C7A5,
                 .inputs = {},
                 .outputs = {noteOutput, event ("GATE"), control ("VEL"), control ("PRESS"), control ("SLIDE"),
                             control ("GLIDE"), control ("LIFT"), control ("MOD"), event ("TRIG")},
                 .parameters =
                     {
                         linear ("octave", "Octave", "st", -24, 24, 0),
                         channel,
                         choice ("legato", "Legato", 1, {"Off", "On"}),
                         choice ("keyPriority", "Key Priority", 0, {"Last", "Lowest", "Highest"}),
                     },
                 .panel = {272, 432, 26},
                 .display = strip (55)});

    put (table,
         {.kind = kinds::audioInput,
          .id = "audioInput",
          .name = "Audio Input",
          .category = "Input",
          .description = "The effect main audio input.",
          .shortLabel = "IN",
          .colour = 0xFF9EBBE1,
          .inputs = {},
          .outputs = {audio ("L"), audio ("R")},
          .parameters = {linear ("gain", "Gain", "dB", -60, 24, 0)},
          .panel = {272, 304, 35},
          .display = strip (55)},
         {.oncePerPatch = true});

    put (table,
         {.kind = kinds::sidechainInput,
          .id = "sidechainInput",
          .name = "Sidechain Input",
          .category = "Input",
          .description = "The host sidechain, independent of the effect main input.",
          .shortLabel = "SC",
          .colour = 0xFF9EBBE1,
          .inputs = {},
          .outputs = {audio ("L"), audio ("R")},
          .parameters = {linear ("gain", "Gain", "dB", -60, 24, 0)},
          .panel = {272, 304, 35},
          .display = strip (55)},
         {.oncePerPatch = true});

    // The edition is read at the moment the table is filled, so the record added here does not
    // follow a later change.
    put (table, audioOutputDefinition (runningEdition()), {.oncePerPatch = true});

    // The input sockets come from buildMultiOutInputs, so they are not listed here. The display is
    // centred by hand: 48.8 plus 670.4 ends at 719.2, which leaves 48.8 on the right of the
    // 768-wide panel.
    put (table,
         {.kind = kinds::audioMultiOut,
          .id = "multi-out",
          .name = "Audio Multi Out",
          .category = "Output",
          .description = "Patch Main and Outputs 2-9 independently. Level and Pan modulation apply to every "
                         "pair. L feeds both sides when R is unpatched.",
          .shortLabel = "MOUT",
          .colour = 0xFF9EBBE1,
          .inputs = buildMultiOutInputs(),
          .outputs = {},
          .parameters =
              {
                  linear ("level", "Level", "dB", -60, 6, 0),
                  linear ("pan", "Pan", "", -1, 1, 0),
              },
          .panel = {768, 336, 26},
          .display = placed (48.8f, 48, 670.4f, 78)},
         {.oncePerPatch = true});
}
} // namespace tessivane::catalogue_entries
