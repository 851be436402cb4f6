/*
 * Fills the catalogue table with modulation sources and control processors, one put call per
 * module. Each record lists sockets, parameter rows and panel layout, and a control input names
 * the parameter it drives by zero-based position in that record's own list. Rows therefore cannot
 * be reordered without renumbering the sockets beside them. The two envelopes also pass a second
 * argument that marks them as having envelope stages. Tempo-synced modules take their sync and
 * division rows from shared builders, so those rows are built the same way in each.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// The CV Shaper is made by its definition builder.
void addModulationEntries (EntryTable& table)
{
    using namespace rows;
    // Passed to makeSyncDivisionParameter by each tempo-synced record here. It is a position, not
    // a note value, so inserting or reordering divisions before "1/4" would silently change what
    // these modules start on.
    constexpr int quarterNote = 8; // index of "1/4" among the tempo divisions

    // RATE drives row 0, while the clock, reset and hold events are tied to no knob. The Loop
    // labels are arranged so that the choice index equals the step count: index 0 is Off, index 1
    // is "1" and index 16 is "16". Code can use the index as the length only while Off stays first
    // and no number is skipped.
    put (table, {.kind = kinds::random,
                 .id = "random",
                 .name = "Random",
                 .category = "Modulation",
                 .description = "Stepped and gliding random control signals. Choose Jump, Walk or Binary. Patch "
                                "signals to clock, reset or hold the motion.",
                 .shortLabel = "RND",
                 .colour = 0xFFB4C9EF,
                 .inputs = {event ("CLK"), event ("RESET"), event ("HOLD"), control ("RATE", 0)},
                 .outputs = {control ("STEP"), control ("FLOW"), event ("TRIG")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 40, 2),
                         linear ("glide", "Glide", "%", 0, 1, 0.65f),
                         linear ("amount", "Amount", "%", 0, 1, 0.5f),
                         linear ("offset", "Offset", "%", -1, 1, 0),
                         choice ("motion", "Motion", 0, {"Jump", "Walk", "Binary"}),
                         choice ("loop", "Loop", 0,
                                 {"Off", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                  "15", "16"}),
                         linear ("mutation", "Mutation", "%", 0, 1, 0),
                         whole ("seed", "Seed", "", 1, 999, 1),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (quarterNote, "Rate"),
                     },
                 .panel = {512, 368, 44},
                 .display = strip (128),
                 .controlColumns = 4});

    // AMOUNT drives row 7, which is reached by counting from attack at 0 through the three curve
    // rows at 4, 5 and 6 to level. A stage or curve row inserted earlier would send that CV to the
    // wrong knob. Since level starts at its maximum of 1, a positive CV has no room to raise it at
    // first, while -0.4 brings the amount to 0.6.
    put (table,
         {.kind = kinds::adsrEnvelope,
          .id = "adsr",
          .name = "ADSR Envelope",
          .category = "Modulation",
          .description = "Shape an envelope with Attack, Decay, Sustain and Release. Amount scales ENV from "
                         "0% to 100%. Bipolar CV at AMOUNT offsets the knob within that range.",
          .shortLabel = "ENV",
          .colour = 0xFFBBA5EB,
          .inputs = {event ("GATE"), control ("AMOUNT", 7)},
          .outputs = {control ("ENV")},
          .parameters =
              {
                  logarithmic ("attack", "Attack", "s", 0.001f, 10, 0.02f),
                  logarithmic ("decay", "Decay", "s", 0.01f, 10, 0.4f),
                  linear ("sustain", "Sustain", "%", 0, 1, 0.65f),
                  logarithmic ("release", "Release", "s", 0.01f, 20, 0.8f),
                  linear ("attackCurve", "Attack Curve", "", -1, 1, 0),
                  linear ("decayCurve", "Decay Curve", "", -1, 1, 0),
                  linear ("releaseCurve", "Release Curve", "", -1, 1, 0),
                  // Saved patches know this row as "level"; the panel calls it Amount.
                  linear ("level", "Amount", "%", 0, 1, 1),
              },
          .panel = {512, 368, 26},
          .display = strip (110),
          .controlColumns = 5},
         {.envelopeStages = true});

    // The id stays "ahd" although the displayed name includes the delay, so look the module up by
    // id or kind, not by its title. TRIG is the sole input and drives no parameter, so no socket
    // number depends on the row order. With the defaults the delay is 0 and one cycle lasts 0.01 +
    // 0.05 + 0.3 = 0.36 s.
    put (table,
         {.kind = kinds::dahdEnvelope,
          .id = "ahd",
          .name = "DAHD Envelope",
          .category = "Modulation",
          .description = "A triggered Delay, Attack, Hold and Decay envelope. Completes its cycle after the "
                         "trigger ends.",
          .shortLabel = "DAHD",
          .colour = 0xFFB6BCE9,
          .inputs = {event ("TRIG")},
          .outputs = {control ("ENV")},
          .parameters =
              {
                  logarithmic ("attack", "Attack", "s", 0.001f, 10, 0.01f),
                  linear ("hold", "Hold", "s", 0, 2, 0.05f),
                  logarithmic ("decay", "Decay", "s", 0.001f, 20, 0.3f),
                  linear ("attackCurve", "Attack Curve", "", -1, 1, 0),
                  linear ("decayCurve", "Decay Curve", "", -1, 1, 0),
                  // Delay runs first but is listed last: saved patches find every row by its id.
                  logarithmic ("delay", "Delay", "s", 0, 10, 0),
              },
          .panel = {384, 368, 26},
          .display = strip (110),
          .controlColumns = 4},
         {.envelopeStages = true});

    // UP drives row 1 and DOWN row 2; the linked time at row 0 has no socket. All three time rows
    // share the same range and default, so switching Link does not change the glide until a knob
    // is moved. At 0.15 s per octave, a jump of 24 note units takes 0.3 s. A signal of +1 at UP
    // adds the full 10 s range, giving 10.15 s per octave.
    put (table, {.kind = kinds::slewGlide,
                 .id = "slew",
                 .name = "Slew / Glide",
                 .category = "Modulation",
                 .description = "Smooth changes in pitch (portamento) and other control signals. Up and Down set the "
                                "time in seconds per octave (12 note units). Link adjusts both knobs together. A "
                                "signal of +1 at UP or DOWN adds the full knob range to that time. Zero time is "
                                "immediate.",
                 .shortLabel = "SLEW",
                 .colour = 0xFFD9BD88,
                 .inputs = {control ("IN"), control ("UP", 1), control ("DOWN", 2)},
                 .outputs = {control ("OUT")},
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0, 10, 0.15f),
                         logarithmic ("up", "Up", "s", 0, 10, 0.15f),
                         logarithmic ("down", "Down", "s", 0, 10, 0.15f),
                         choice ("timing", "Link", 0, {"Linked", "Unlinked"}),
                     },
                 .panel = {272, 368, 26},
                 .display = strip (110)});

    // One list serves both Mode rows, so a given index means the same mode for A and B. Adding a
    // mode here extends both at once; append it, since inserting one shifts the indices after it.
    const juce::StringArray slopeModes{"Cycle", "Trigger", "Gate", "Slew"};
    // SPEED drives row 0, the rate of contour A; B has no rate of its own, only a ratio. The rise
    // limits of 0.02 and 0.98 leave at least 2% of the contour on each side of the peak, so
    // neither the rise nor the fall shrinks to zero length. Levels reach down to -1, which lets
    // either contour be inverted. Both IN sockets carry signals and name no parameter.
    put (table,
         {.kind = kinds::slopePair,
          .id = "slope-pair",
          .name = "Slope Pair",
          .category = "Modulation",
          .description = "Two linked contours: cycle, trigger, gate or slew. Tempo ratios and six signal "
                         "combinations.",
          .shortLabel = "SLOPE",
          .colour = 0xFFD9BD88,
          .inputs = {control ("IN A"), event ("TRIG A"), control ("IN B"), event ("TRIG B"), control ("SPEED", 0),
                     event ("HOLD")},
          .outputs = {control ("A"), control ("B"), control ("COMB"), event ("END B")},
          .parameters =
              {
                  logarithmic ("rate", "Rate A", "Hz", 0.02f, 100, 1),
                  linear ("riseA", "Rise A", "%", 0.02f, 0.98f, 0.25f),
                  linear ("curveA", "Curve A", "%", -1, 1, 0),
                  linear ("levelA", "Level A", "%", -1, 1, 1),
                  logarithmic ("ratioB", "Ratio B", "x", 0.125f, 8, 0.5f),
                  linear ("riseB", "Rise B", "%", 0.02f, 0.98f, 0.65f),
                  linear ("curveB", "Curve B", "%", -1, 1, -0.3f),
                  linear ("levelB", "Level B", "%", -1, 1, 1),
                  choice ("modeA", "Mode A", 0, slopeModes),
                  choice ("modeB", "Mode B", 0, slopeModes),
                  choice ("link", "Link", 0, {"Parallel", "Cascade", "Alternate"}),
                  choice ("combine", "Combine", 0, {"Blend", "Sum", "Difference", "Maximum", "Minimum", "Multiply"}),
                  makeSyncModeParameter (false),
                  makeSyncDivisionParameter (quarterNote, "Rate"),
              },
          .panel = {512, 560, 26},
          .display = strip (110),
          .controlColumns = 4});

    // No socket drives a knob here, so row order affects no input. Gain and threshold are held in
    // decibels and need converting before they meet linear sample values: the default threshold of
    // -18 dB is about 0.126 of full scale, and the top gain of 24 dB multiplies by about 15.8.
    put (table, {.kind = kinds::envelopeFollower,
                 .id = "envelope-follower",
                 .name = "Envelope Follower",
                 .category = "Modulation",
                 .description = "Follow changes in audio level. The envelope and its inverted copy can modulate "
                                "another module. The gate goes high at the threshold and emits a trigger, then goes "
                                "low as the level falls.",
                 .shortLabel = "FOLLOW",
                 .colour = 0xFFA4D8B0,
                 .inputs = {audio ("L"), audio ("R")},
                 .outputs = {control ("ENV"), control ("INV"), event ("GATE"), event ("TRIG")},
                 .parameters =
                     {
                         logarithmic ("attack", "Attack", "s", 0.001f, 1, 0.01f),
                         logarithmic ("release", "Release", "s", 0.005f, 3, 0.12f),
                         linear ("gain", "Gain", "dB", -24, 24, 0),
                         linear ("threshold", "Threshold", "dB", -60, 0, -18),
                         linear ("amount", "Amount", "%", 0, 1, 1),
                         choice ("mode", "Detector", 0, {"Peak", "RMS"}),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // OFFSET drives row 6, the row made by makeOffsetParameter, after rate, amount, key reset, the
    // two sync rows and delay. The plain LFO has the same socket with a different number, so the
    // input lists of the two modules cannot be swapped. Key Reset starts on index 1, "On", so a
    // patched GATE restarts the waveform without further setup, and at once because Delay starts
    // at 0.
    put (table,
         {.kind = kinds::advancedLfo,
          .id = "advanced-lfo",
          .name = "Advanced LFO",
          .category = "Modulation",
          .description = "Drawable waveform, loop window and seven presets. A signal patched to OFFSET adds to "
                         "the Offset control and shifts the waveform. GATE (with Key Reset) or RESET restarts "
                         "after Delay, with zero output while waiting. POS and NEG split MIX by polarity.",
          .shortLabel = "DRAW",
          .colour = 0xFFBD9CE7,
          .inputs = {event ("GATE"), event ("RESET"), control ("RATE", 0), control ("AMT", 1), control ("OFFSET", 6)},
          .outputs = {control ("MIX"), control ("POS"), control ("NEG")},
          .parameters =
              {
                  logarithmic ("rate", "Rate", "Hz", 0.02f, 20000, 1),
                  linear ("amount", "Amount", "%", -1, 1, 0.5f),
                  choice ("keyReset", "Key Reset", 1, {"Free", "On"}),
                  makeSyncModeParameter (false),
                  makeSyncDivisionParameter (quarterNote, "Rate"),
                  linear ("delay", "Delay", "s", 0, 10, 0),
                  makeOffsetParameter(),
              },
          .panel = {560, 400, 40},
          .display = strip (156),
          .controlColumns = 5});

    // Without key reset and delay rows the offset lands at row 5, and the OFFSET socket is
    // numbered to match. RATE and AMT keep positions 0 and 1 as in the Advanced LFO. Amount spans
    // -1 to 1, so a negative setting flips the wave, and 0 silences the modulation without
    // unpatching it.
    put (table, {.kind = kinds::lfo,
                 .id = "lfo",
                 .name = "LFO",
                 .category = "Modulation",
                 .description = "A signal patched to OFFSET adds to the Offset control and shifts the waveform. POS "
                                "and NEG split MIX by polarity.",
                 .shortLabel = "LFO",
                 .colour = 0xFF89CADF,
                 .inputs = {event ("RESET"), control ("RATE", 0), control ("AMT", 1), control ("OFFSET", 5)},
                 .outputs = {control ("MIX"), control ("POS"), control ("NEG")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 20000, 0.7f),
                         // Saved patches know this row as "depth"; the panel calls it Amount.
                         linear ("depth", "Amount", "%", -1, 1, 1),
                         choice ("wave", "Wave", 0, {"Sine", "Triangle", "Saw", "Square"}),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (quarterNote, "Rate"),
                         makeOffsetParameter(),
                     },
                 .panel = {416, 368, 26},
                 .display = strip (110),
                 .controlColumns = 4});
}
} // namespace tessivane::catalogue_entries
