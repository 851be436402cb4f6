/*
 * Registers the arpeggiator and a set of performance controllers whose sockets and rows are fixed
 * enough to write out as data. Displays that need an exact spot on the panel are given by position
 * and size. Modules with special handling pass traits as a second argument to put, and traits left
 * out keep their defaults. Of the sockets written out here, none drives a parameter.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// The sequencers, pads, gate buttons and the motion controllers are made by their definition builders.
void addSequencingEntries (EntryTable& table)
{
    using namespace rows;
    // A position in the same division list that the modulation records index, so both constants
    // must be updated if that list changes order.
    constexpr int sixteenthNote = 14; // index of "1/16" among the tempo divisions
    // Generated notes leave here: the engine tracks pitch from this output.
    const SocketDefinition noteOutput{"NOTE", SignalType::control, -1, true, {}};

    // The first output is the prepared NOTE socket; its -1 means it drives no parameter, and a
    // plain control socket would lose the pitch flag. Unlike the modulators, this module passes
    // true to makeSyncModeParameter. At the free rate of 8 Hz a step lasts 125 ms and the 0.8 gate
    // holds for 100 ms; the 0.05 and 0.95 limits keep both an on and an off part in each step.
    // Channel 0 lies outside MIDI's 1 to 16, so it needs its own handling.
    put (table, {.kind = kinds::arpeggiator,
                 .id = "arpeggiator",
                 .name = "Arpeggiator",
                 .category = "Sequencing",
                 .description = "Classic MIDI arpeggios: pitch/play/chord order, four directions and octave ranges.",
                 .shortLabel = "ARP",
                 .colour = 0xFFE5BD80,
                 .inputs = {event ("CLOCK"), event ("RESET")},
                 .outputs = {noteOutput, event ("GATE"), control ("VEL"), event ("CLOCK")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 40, 8),
                         choice ("direction", "Direction", 0, {"Up", "Up & Down", "Down", "Random"}),
                         whole ("octaves", "Range", "", 1, 4, 1),
                         choice ("order", "Order", 0, {"Pitch", "Play", "Chord"}),
                         choice ("velocity", "Velocity", 0, {"Each", "Last"}),
                         linear ("width", "Gate", "%", 0.05f, 0.95f, 0.8f),
                         choice ("hold", "Hold", 0, {"Off", "On"}),
                         choice ("reset", "Bar Reset", 0, {"Off", "1 Bar", "2 Bars", "4 Bars"}),
                         whole ("channel", "MIDI Channel", "", 0, 16, 0),
                         makeSyncModeParameter (true),
                         makeSyncDivisionParameter (sixteenthNote, "Rate"),
                         choice ("run", "Transport", 1, {"Stop", "Run"}),
                         choice ("host", "Clock Source", 1, {"Free", "Host"}),
                     },
                 .panel = {512, 592, 26},
                 .display = placed (12, 94, 488, 64),
                 .controlColumns = 4});

    // The display is a 244 by 244 square, inset 14 from each side of the 272-wide panel: 14 + 244
    // + 14 = 272. Change panel and display together to keep it centred. Bounce is the share of
    // speed kept at each wall, so at 0.85 three impacts leave about 61% before friction.
    put (table,
         {.kind = kinds::bouncePad,
          .id = "bounce-pad",
          .name = "Bounce Pad",
          .category = "Controllers",
          .description = "Drag and release the puck to send it bouncing around the pad. Drag the bottom-right "
                         "corner to resize it. Friction slows it down and Bounce sets how much speed it keeps "
                         "at each wall. X and Y output the position from 0 to 1. BOUNCE sends a 5 ms trigger "
                         "on impact. Patch bipolar CV into X FORCE or Y FORCE to push the puck.",
          .shortLabel = "BOUNCE",
          .colour = 0xFF91CBD1,
          .inputs = {control ("X FORCE"), control ("Y FORCE")},
          .outputs = {control ("X"), control ("Y"), event ("BOUNCE")},
          .parameters =
              {
                  linear ("friction", "Friction", "%", 0, 1, 0.2f),
                  linear ("bounce", "Bounce", "%", 0, 1, 0.85f),
              },
          .panel = {272, 504, 30},
          .display = placed (14, 54, 244, 244)},
         {.oncePerPatch = true, .cornerResized = true, .instanceSized = true, .motionDisplay = true});

    // Outputs and knobs are listed in the same order, one depth per gesture, and both lists should
    // be extended together. Each depth starts at 1, so gestures pass at full strength until turned
    // down.
    put (table,
         {.kind = kinds::mpeControls,
          .id = "mpe-controls",
          .name = "MPE Controls",
          .category = "Controllers",
          .description = "Enable MPE in Settings to route per-note gestures. Each knob sets the depth of its "
                         "matching output.",
          .shortLabel = "MPE",
          .colour = 0xFFE3C7A5,
          .inputs = {},
          .outputs = {control ("STRIKE"), control ("GLIDE"), control ("SLIDE"), control ("PRESS"), control ("LIFT")},
          .parameters =
              {
                  linear ("strike", "Strike", "%", 0, 1, 1),
                  linear ("glide", "Glide", "%", 0, 1, 1),
                  linear ("slide", "Slide", "%", 0, 1, 1),
                  linear ("press", "Press", "%", 0, 1, 1),
                  linear ("lift", "Lift", "%", 0, 1, 1),
              },
          .panel = {512, 304, 35},
          .display = strip (55),
          .controlColumns = 5});

    // The inputs come from a builder, which keeps the numbered triggers and SELECT out of this
    // table. There are no outputs because the module acts on the patch and sends no signal. Morph
    // Time is in milliseconds, so its limit of 60000 is one minute.
    put (table,
         {.kind = kinds::snapshotSwitch,
          .id = "snapshot-switch",
          .name = "Snapshot Switch",
          .category = "Controllers",
          .description = "Click a saved snapshot, trigger its numbered input, or patch 0 to 1 CV into SELECT "
                         "to scan the saved snapshots.",
          .shortLabel = "SNAP",
          .colour = 0xFFE6C37E,
          .inputs = buildSnapshotSwitchInputs(),
          .outputs = {},
          .parameters = {linear ("morphTime", "Morph Time", "ms", 0, 60000, 0)},
          .panel = {432, 242, 26},
          .display = placed (16, 51, 284, 34)},
         {.oncePerPatch = true});
}
} // namespace tessivane::catalogue_entries
