/*
 * Registers the sample-free drum voices in the catalogue table, one put call each. Kick, snare and
 * clap take their inputs from one shared helper and so must keep tune and decay as their first two
 * parameters. Glintra has different hit inputs and parameter order, so it lists its own inputs and
 * shares only the outputs. Each record is stored with the drumOutline trait set.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
using namespace rows;

// Kick, snare and clap share their sockets: PITCH drives the tune (parameter 0), DECAY the decay (parameter 1).
std::vector<SocketDefinition> drumInputs()
{
    // The numbers 0 and 1 are row positions in whichever record calls this, so a record that does
    // not start with frequency and then decay must not use it. ACC has no number because it scales
    // the velocity of a hit and moves no knob. Each call returns a fresh vector.
    return {event ("TRIG"), control ("ACC"), control ("PITCH", 0), control ("DECAY", 1)};
}

// All four drums use this pair, so a change here alters the outputs of Glintra as well as those of
// the three drums that share drumInputs.
std::vector<SocketDefinition> drumOutputs()
{
    return {audio ("OUT"), control ("ENV")};
}
} // namespace

// Glintra, the last entry, has no tune row: its closed decay sits at 0 and color at 2, which is
// why DECAY and COLOR carry those numbers. Giving it drumInputs would make PITCH drive the closed
// decay and DECAY the open one. Its color also runs from 0 to 100, not from 0 to 1.
void addPercussionEntries (EntryTable& table)
{
    // PITCH at 72 is an octave above the base note 60, so the default 52 Hz tune becomes 104 Hz. A
    // DECAY input can stretch 0.5 s to as much as 8 s, so code sizing the tail cannot rely on the
    // knob's 3 s limit. Sweep runs up to 8 although its unit is "%", unlike the 0 to 1 rows beside
    // it.
    put (table,
         {.kind = kinds::kick,
          .id = "kick",
          .name = "Kick",
          .category = "Percussion",
          .description = "Sample-free sine drum with pitch sweep, transient click and drive. Tap the pad or "
                         "patch a trigger for a one-shot. ACC scales velocity and PITCH uses MIDI note values "
                         "(60 = base tune). A DECAY input of +1 can lengthen the decay by up to 16 times.",
          .shortLabel = "KICK",
          .colour = 0xFFE5AD83,
          .inputs = drumInputs(),
          .outputs = drumOutputs(),
          .parameters =
              {
                  logarithmic ("frequency", "Tune", "Hz", 25, 150, 52),
                  logarithmic ("decay", "Decay", "s", 0.04f, 3, 0.5f),
                  linear ("sweep", "Sweep", "%", 0, 8, 3),
                  linear ("click", "Click", "%", 0, 1, 0.25f),
                  linear ("drive", "Drive", "%", 0, 1, 0.15f),
                  linear ("level", "Level", "%", 0, 1, 0.75f),
              },
          .panel = {448, 496, 24},
          .display = strip (110),
          .controlColumns = 3},
         {.drumOutline = true});

    // Frequency and decay lead the list to suit drumInputs; the four rows after them have no
    // socket. A PITCH of 48, an octave below the base note, halves the default 180 Hz to 90 Hz.
    put (table,
         {.kind = kinds::snare,
          .id = "snare",
          .name = "Snare",
          .category = "Percussion",
          .description = "Sample-free dual-mode drum body and filtered snare noise. Tap the pad or patch a "
                         "trigger for a one-shot. ACC scales velocity and PITCH uses MIDI note values (60 = "
                         "base tune). A DECAY input of +1 can lengthen the decay by up to 16 times.",
          .shortLabel = "SNARE",
          .colour = 0xFFD9BC89,
          .inputs = drumInputs(),
          .outputs = drumOutputs(),
          .parameters =
              {
                  logarithmic ("frequency", "Tune", "Hz", 80, 400, 180),
                  logarithmic ("decay", "Decay", "s", 0.03f, 2, 0.24f),
                  linear ("snappy", "Snappy", "%", 0, 1, 0.65f),
                  linear ("tone", "Tone", "%", 0, 1, 0.65f),
                  linear ("body", "Body", "%", 0, 1, 0.65f),
                  linear ("level", "Level", "%", 0, 1, 0.75f),
              },
          .panel = {448, 496, 24},
          .display = strip (110),
          .controlColumns = 3},
         {.drumOutline = true});

    // Spacing is in milliseconds while decay is in seconds, so the two need a common unit before
    // they are combined. Three claps 12 ms apart put the last one 24 ms after the first; at the
    // limits, six claps at 50 ms spread over 250 ms.
    put (table,
         {.kind = kinds::clapper,
          .id = "clapper",
          .name = "Clapper",
          .category = "Percussion",
          .description = "Sample-free hand clap inspired by Palmtrigger's repeated-hit design, with band-pass "
                         "noise bursts and a diffuse tail. Tap the pad or patch a trigger. ACC scales velocity "
                         "and PITCH uses MIDI note values (60 = base tune). A DECAY input of +1 can lengthen "
                         "the decay by up to 16 times.",
          .shortLabel = "CLAPPER",
          .colour = 0xFFE7B893,
          .inputs = drumInputs(),
          .outputs = drumOutputs(),
          .parameters =
              {
                  logarithmic ("frequency", "Tune", "Hz", 200, 8000, 1300),
                  logarithmic ("decay", "Decay", "s", 0.03f, 2, 0.3f),
                  whole ("repeats", "Claps", "", 1, 6, 3),
                  logarithmic ("spacing", "Spacing", "ms", 5, 50, 12),
                  linear ("width", "Width", "%", 0, 1, 0.65f),
                  linear ("level", "Level", "%", 0, 1, 0.75f),
              },
          .panel = {448, 496, 24},
          .display = strip (110),
          .controlColumns = 3},
         {.drumOutline = true});

    // Three hit inputs come first; DECAY drives the closed decay (parameter 0).
    put (table,
         {.kind = kinds::glintra,
          .id = "glintra",
          .name = "Glintra",
          .category = "Percussion",
          .description = "Orvanta Glintra' sample-free six-square metallic source and filtered noise. Tap "
                         "CLOSED or OPEN to audition hits. CLOSED chokes OPEN. CHOKE damps either voice in 4 "
                         "ms, per voice in Poly mode. ACC scales velocity and COLOR adds grain. A DECAY input "
                         "of +1 can lengthen the closed decay by up to 16 times.",
          .shortLabel = "GLINTRA",
          .colour = 0xFFB6CBA1,
          .inputs = {event ("CLOSED"), event ("OPEN"), event ("CHOKE"), control ("ACC"), control ("COLOR", 2),
                     control ("DECAY", 0)},
          .outputs = drumOutputs(),
          .parameters =
              {
                  logarithmic ("decay", "Closed", "s", 0.015f, 0.5f, 0.07f),
                  logarithmic ("openDecay", "Open", "s", 0.08f, 3, 0.7f),
                  linear ("color", "Color", "", 0, 100, 35),
                  linear ("tone", "Tone", "%", 0, 1, 0.75f),
                  linear ("noise", "Noise", "%", 0, 1, 0.2f),
                  linear ("level", "Level", "%", 0, 1, 0.75f),
              },
          .panel = {448, 496, 24},
          .display = strip (110),
          .controlColumns = 3},
         {.drumOutline = true});
}
} // namespace tessivane::catalogue_entries
