/*
 * Fills the catalogue table with equalisers and filters. Most rows are plain aggregates passed to
 * put, but the two equalisers are first assembled by functions in the unnamed namespace, because
 * builders fill in their long band lists. Rows marked with the response-curve or wavetable flag
 * pass it as a separate argument after the definition. The place of R among the inputs varies
 * between modules, so port numbers cannot be carried over from one row to another.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
using namespace rows;

// Gives the rows with a plain stereo output the same two sockets, L at port 0 and R at port 1.
// Modules with several taps per side, such as the comb and the Iron and Drops filters, write out
// their own lists.
std::vector<SocketDefinition> stereoOutputs()
{
    // A fresh vector is returned on each call, so a row may change its outputs without affecting
    // the others.
    return {audio ("L"), audio ("R")};
}

// The band lists of the two equalisers come from their builders, which also serve the processors.
ModuleDefinition graphicEqRecord()
{
    // The parameters field is left out and so starts empty; the definition is a named local and
    // not a direct return, so that the builder can fill it. The display is 736 wide with a margin
    // of 16 on each side, which adds up to the panel width of 768. It ends at 53 + 391 = 444,
    // leaving 68 below it.
    ModuleDefinition definition{.kind = kinds::tenBandEq,
                                .id = "graphic-eq",
                                .name = "10-Band EQ",
                                .category = "Tone",
                                .description = "Stereo equalizer with ten bands from 31.5 Hz to 16 kHz. Set each "
                                               "band's gain and Q in Graph or Sliders view. The graph shows live "
                                               "input and output spectra. A lone L input feeds both channels.",
                                .shortLabel = "EQ",
                                .colour = 0xFFA8D4C2,
                                .inputs = {audio ("L"), audio ("R")},
                                .outputs = stereoOutputs(),
                                .panel = {768, 512, 26},
                                .display = placed (16, 53, 736, 391),
                                .face = {FaceStyle::ordinary, 1.0f, everyControlTypedOverLabel}};
    // This has to run before the return: without it the module would reach the table with sockets
    // and a panel but no parameters. Changing the bands in the builder also affects the processor
    // that uses the same list.
    buildGraphicEqParameters (definition.parameters);
    return definition;
}

// Unlike the graphic equaliser, this one has modulation inputs for its bands, so its inputs come
// from a builder as well.
ModuleDefinition parametricEqRecord()
{
    // Both inputs and parameters are omitted here and are empty until the builders below have run.
    // The display ends at 53 + 331 = 384, which leaves 216 of the panel's 600 for the controls of
    // the four bands. Its width follows the same rule as before: 16 + 1072 + 16 = 1104.
    ModuleDefinition definition{.kind = kinds::fourBandParametricEq,
                                .id = "parametric-eq",
                                .name = "4-Band Parametric EQ",
                                .category = "Tone",
                                .description = "Stereo EQ with four sweepable bell bands and dedicated Frequency, "
                                               "Gain and Q CV inputs on each band. A +1 CV doubles Frequency or Q, "
                                               "or adds 12 dB to Gain. A lone L input feeds both channels.",
                                .shortLabel = "PEQ",
                                .colour = 0xFFB0BDE7,
                                .outputs = stereoOutputs(),
                                .panel = {1104, 600, 32},
                                .display = placed (16, 53, 1072, 331),
                                .face = {FaceStyle::ordinary, 1.0f, everyControlTypedOverLabel}};
    // Fills the whole input list, including the audio inputs, as the aggregate above names none.
    buildParametricEqInputs (definition.inputs);
    // The inputs refer to parameters by position, so the order produced here has to match the
    // numbers the input builder uses.
    buildParametricEqParameters (definition.parameters);
    return definition;
}
} // namespace

// The two assembled equalisers go in first, followed by the rows written in place.
void addToneEntries (EntryTable& table)
{
    put (table, graphicEqRecord());
    put (table, parametricEqRecord());

    // TILT and CUTOFF modulate places 0 and 1. The second parameter has the id "pivot" but the
    // label "Cutoff", so code that looks it up needs "pivot". Two other ids are written with
    // hyphens, "shelf-type" and "soft-clip", unlike the camel-case ids of other rows, and have to
    // be matched exactly. Following the description, a CUTOFF input of +1 moves the default of
    // 1000 Hz to 2000 Hz, and +1 at TILT takes 0 dB to 12 dB.
    put (table, {.kind = kinds::tiltwerk,
                 .id = "tiltwerk",
                 .name = "Tiltwerk",
                 .category = "Tone",
                 .description = "Stereo tilt EQ based on Orvanta Tiltwerk EQ. Positive Tilt brightens and negative "
                                "Tilt darkens around the Cutoff. Choose Mix, Cut or Boost, and engage Soft Clip to "
                                "round off output peaks. The graph shows the incoming spectrum. A +1 CV adds 12 dB to "
                                "Tilt or raises Cutoff by an octave. A lone L input feeds both channels.",
                 .shortLabel = "TILTWERK",
                 .colour = 0xFFA4D3BF,
                 .inputs = {audio ("L"), audio ("R"), control ("TILT", 0), control ("CUTOFF", 1)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         linear ("tilt", "Tilt", "dB", -24, 24, 0),
                         logarithmic ("pivot", "Cutoff", "Hz", 50, 10000, 1000),
                         choice ("shelf-type", "Type", 0, {"Mix", "Cut", "Boost"}),
                         choice ("soft-clip", "Soft Clip", 0, {"Off", "On"}),
                     },
                 .panel = {384, 384, 10},
                 .display = strip (110),
                 .controlColumns = 3});

    // Coefficient is kept within -0.9 to 0.9 because a recursive all-pass stage is stable only
    // while its magnitude is below 1. It also sets how fast the echoes die away: at the default of
    // 0.6, five passes leave 0.6^5, about 8%. Time is in seconds, so 0.007 is 7 ms, and a TIME
    // input of +1 makes it 14 ms.
    put (table, {.kind = kinds::allPassFilter,
                 .id = "all-pass-filter",
                 .name = "All-Pass Filter",
                 .category = "Tone",
                 .description = "Stereo delay-based all-pass stage for reverb diffusion. Time sets the delay and "
                                "Coefficient sets the polarity and strength of the phase shift. Steady settings "
                                "preserve frequency magnitude. A TIME input of +1 doubles the delay, and a lone L "
                                "input feeds both channels.",
                 .shortLabel = "ALLPASS",
                 .colour = 0xFFAAC7E7,
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("COEFF", 1)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0.00025f, 0.1f, 0.007f),
                         linear ("coefficient", "Coefficient", "%", -0.9f, 0.9f, 0.6f),
                     },
                 .panel = {320, 368, 26},
                 .display = strip (110)});

    // The control numbers jump from 0 to 2 and 3 because Resonance, at place 1, has no socket. SP
    // L and SP R each move the Spread of their own side. The two Spread defaults differ, 0.28 and
    // 0.64, so a new module already treats left and right differently. Mode defaults to index 1,
    // Band-pass.
    put (table, {.kind = kinds::quadPeakFilter,
                 .id = "quad-peak-filter",
                 .name = "Quad Peak Filter",
                 .category = "Tone",
                 .description = "Four resonant peaks across stereo. FREQ modulates shared Cutoff. SP L and SP R "
                                "modulate Spread per side. Resonance and Drive have panel controls.",
                 .shortLabel = "QUAD",
                 .colour = 0xFF8ED7D4,
                 .inputs = {audio ("L"), audio ("R"), control ("FREQ", 0), control ("SP L", 2), control ("SP R", 3)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("cutoff", "Cutoff", "Hz", 20, 18000, 1100),
                         linear ("resonance", "Resonance", "%", 0, 1, 0.65f),
                         linear ("spreadL", "Spread L", "%", 0, 1, 0.28f),
                         linear ("spreadR", "Spread R", "%", 0, 1, 0.64f),
                         choice ("mode", "Mode", 1, {"Low-pass", "Band-pass", "High-pass", "Notch"}),
                         linear ("drive", "Drive", "%", 0, 1, 0.12f),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // "R" is the last input, after the event input "PING" (port 4).
    put (table, {.kind = kinds::combResonator,
                 .id = "comb-resonator",
                 .name = "Comb Resonator",
                 .category = "Tone",
                 .description = "Stereo pitched feedback comb: metallic filtering, damped strings and sequencer pings.",
                 .shortLabel = "COMB",
                 .colour = 0xFFD8B3ED,
                 .inputs = {audio ("L"), control ("PITCH", 0), control ("FB", 1), event ("PING"), audio ("R")},
                 .outputs = {audio ("L"), audio ("WET L"), audio ("R"), audio ("WET R")},
                 .parameters =
                     {
                         logarithmic ("frequency", "Spacing", "Hz", 20, 2000, 220),
                         linear ("feedback", "Feedback", "%", 0, 0.98f, 0.82f),
                         logarithmic ("damping", "Damping", "Hz", 200, 18000, 4500),
                         choice ("polarity", "Polarity", 0, {"Positive", "Negative"}),
                         linear ("mix", "Mix", "%", 0, 1, 0.7f),
                         linear ("drive", "Drive", "%", 0, 1, 0.08f),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // POS, FREQ and MIX follow the order of the three parameters, so their numbers run 0, 1, 2.
    // Mix defaults to 1, the fully filtered signal. A FREQ input of +1 takes the default of 1200
    // Hz to 2400 Hz. The wavetable flag after the definition is the same one the wavetable
    // oscillator passes.
    put (table,
         {.kind = kinds::wavetableFilter,
          .id = "wavetable-filter",
          .name = "Wavetable Filter",
          .category = "Tone",
          .description = "Shape stereo audio with the harmonic spectrum of a wavetable. POS scans frames and "
                         "MIX blends in the filtered signal. A FREQ input of +1 shifts the response up one "
                         "octave. L feeds an unpatched R.",
          .shortLabel = "WT FLT",
          .colour = 0xFFA6CDDC,
          .inputs = {audio ("L"), audio ("R"), control ("POS", 0), control ("FREQ", 1), control ("MIX", 2)},
          .outputs = stereoOutputs(),
          .parameters =
              {
                  linear ("position", "Position", "%", 0, 1, 0.4f),
                  logarithmic ("frequency", "Frequency", "Hz", 40, 16000, 1200),
                  linear ("mix", "Mix", "%", 0, 1, 1),
              },
          .panel = {448, 480, 44},
          .display = strip (240),
          .controlColumns = 3},
         {.wavetable = true});

    // The mode list does not repeat the same order for both slopes: BAND PASS 12 is index 1, but
    // index 4 is HIGH PASS 24, and BAND PASS 24 is 5. A 24 dB mode therefore cannot be found by
    // adding 3 to its 12 dB partner. New modes belong at the end, so that existing indices keep
    // their meaning. The id is just "filter", and R is the last input, at port 3.
    put (table,
         {.kind = kinds::multimodeFilter,
          .id = "filter",
          .name = "Multimode Filter",
          .category = "Tone",
          .description = "Stereo resonant tone shaping. RES adds a bipolar CV offset to Resonance. L feeds an "
                         "unpatched R.",
          .shortLabel = "VCF",
          .colour = 0xFF9ED5B0,
          .inputs = {audio ("L"), control ("FREQ", 0), control ("RES", 1), audio ("R")},
          .outputs = stereoOutputs(),
          .parameters =
              {
                  logarithmic ("cutoff", "Cutoff", "Hz", 20, 20000, 2400),
                  linear ("resonance", "Resonance", "%", 0, 1, 0.28f),
                  choice ("mode", "Mode", 0,
                          {"LOW PASS 12", "BAND PASS 12", "HIGH PASS 12", "LOW PASS 24", "HIGH PASS 24", "BAND PASS 24",
                           "NOTCH 12", "NOTCH 24", "FORMANT FILTER 1", "FORMANT FILTER 2"}),
              },
          .panel = {384, 368, 26},
          .display = strip (110),
          .controlColumns = 3},
         {.responseCurve = true});

    // FM, RES and DRIVE modulate places 0 to 2, and the event input PING at port 4 stands between
    // them and R at port 5. The outputs are grouped by side, low-pass before band-pass, so a port
    // is 2 x side + tap: BP R is 2 x 1 + 1 = 3. Level is in decibels, and its default of -3 is a
    // factor of about 0.71.
    put (table,
         {.kind = kinds::ironVcf,
          .id = "iron-filter",
          .name = "Iron VCF",
          .category = "Tone",
          .description = "Stereo Soviet-inspired two-pole low/band-pass filter with drive, asymmetry and "
                         "unstable resonance.",
          .shortLabel = "IRON",
          .colour = 0xFFB8B896,
          .inputs = {audio ("L"), control ("FM", 0), control ("RES", 1), control ("DRIVE", 2), event ("PING"),
                     audio ("R")},
          .outputs = {audio ("LP L"), audio ("BP L"), audio ("LP R"), audio ("BP R")},
          .parameters =
              {
                  logarithmic ("cutoff", "Cutoff", "Hz", 20, 18000, 1200),
                  linear ("resonance", "Resonance", "%", 0, 1, 0.45f),
                  linear ("drive", "Drive", "%", 0, 1, 0.25f),
                  linear ("instability", "Instability", "%", 0, 1, 0.3f),
                  linear ("bias", "Asymmetry", "%", -1, 1, 0.1f),
                  linear ("level", "Level", "dB", -24, 6, -3),
              },
          .panel = {384, 480, 40},
          .display = strip (110),
          .controlColumns = 3},
         {.responseCurve = true});

    // R stands directly after L at port 1 here, whereas the multimode and Iron filters put it
    // last, so FREQ is port 2 and not port 1. The control numbers are unaffected by this, because
    // they count parameters and not ports: FREQ, RES and DRIVE still modulate places 0, 1 and 2.
    put (table,
         {.kind = kinds::ladderFilter,
          .id = "ladder-filter",
          .name = "Ladder Filter",
          .category = "Tone",
          .description = "Stereo four-pole transistor-style low-pass with drive and self-oscillating "
                         "resonance. L feeds both channels when R is unpatched.",
          .shortLabel = "LADDER",
          .colour = 0xFFE9BB81,
          .inputs = {audio ("L"), audio ("R"), control ("FREQ", 0), control ("RES", 1), control ("DRIVE", 2)},
          .outputs = stereoOutputs(),
          .parameters =
              {
                  logarithmic ("cutoff", "Cutoff", "Hz", 20, 20000, 1200),
                  linear ("resonance", "Resonance", "%", 0, 1, 0.35f),
                  linear ("drive", "Drive", "%", 0, 1, 0.15f),
              },
          .panel = {384, 368, 26},
          .display = strip (110),
          .controlColumns = 3},
         {.responseCurve = true});

    // PITCH and FM both move the cutoff (parameter 0).
    put (table,
         {.kind = kinds::dropsVcf,
          .id = "wake-filter",
          .name = "Drops VCF",
          .category = "Tone",
          .description = "Stereo resonant filter with drive, simultaneous low-pass, band-pass and high-pass "
                         "outputs, and a low-pass VCA. L feeds an unpatched R.",
          .shortLabel = "DROPS",
          .colour = 0xFF83CFC8,
          .inputs = {audio ("L"), control ("PITCH", 0), control ("FM", 0), control ("RES", 1), control ("LEVEL", 4),
                     audio ("R")},
          .outputs = {audio ("LP L"), audio ("BP L"), audio ("HP L"), audio ("LP R"), audio ("BP R"), audio ("HP R")},
          .parameters =
              {
                  logarithmic ("cutoff", "Cutoff", "Hz", 20, 20000, 1200),
                  linear ("resonance", "Resonance", "%", 0, 1, 0.26f),
                  linear ("drive", "Drive", "x", 1, 5, 1),
                  linear ("fmAmount", "FM Amount", "%", -1, 1, 0.25f),
                  linear ("level", "LP Level", "%", 0, 1, 1),
                  choice ("slope", "LP / BP Slope", 1, {"2 Pole", "4 Pole"}),
              },
          .panel = {464, 480, 40},
          .display = strip (110),
          .controlColumns = 3},
         {.responseCurve = true});
}
} // namespace tessivane::catalogue_entries
