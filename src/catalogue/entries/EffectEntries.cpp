/*
 * Adds the catalogue records for twelve effects, from saturation and modulation to pitch shifting
 * and live grains. addEffectEntries describes each module as one record and passes it to put with
 * the caller's table; no audio is processed here. Every record has L and R as its first two inputs
 * and as its outputs, so control sockets start at port 2. The number in a control socket is a
 * zero-based position in that record's parameter list, counting the rows returned by the sync
 * makers. Reordering parameters therefore redirects cables unless the socket numbers change too.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// Saturation, lo-fi, dynamics, modulation, pitch and grain effects. The Tap Echo is made by its
// definition builder; the delays and reverbs live in their own groups.
void addEffectEntries (EntryTable& table)
{
    using namespace rows;

    // DRIVE and FOLD reach the first two parameters; Tone, Mix, Shape and Level have no socket.
    // The id "asymmetric" is shown as Shape and is a choice of two names, so its value is 0 for
    // Symmetric and 1 for Asymmetric. Level is in decibels, unlike the fractional % rows beside
    // it, and its default of -3 is a gain of about 0.71.
    put (table, {.kind = kinds::waveshaper,
                 .id = "waveshaper",
                 .name = "Waveshaper",
                 .category = "Effects",
                 .description = "Kelvane's antialiased saturation and sine folding, with asymmetric harmonics.",
                 .shortLabel = "SHAPE",
                 .colour = 0xFFEDA889,
                 .inputs = {audio ("L"), audio ("R"), control ("DRIVE", 0), control ("FOLD", 1)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("drive", "Drive", "%", 0, 1, 0.58f),
                         linear ("fold", "Fold", "%", 0, 1, 0.36f),
                         linear ("tone", "Tone", "%", 0, 1, 1),
                         linear ("mix", "Mix", "%", 0, 1, 0.54f),
                         choice ("asymmetric", "Shape", 0, {"Symmetric", "Asymmetric"}),
                         linear ("level", "Level", "dB", -24, 6, -3),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // The choice value is the position of the name in the list, so 0 is 1N4148 and 3 is BAT54.
    // Inserting a name before the end would change what the later numbers select. Drive is in
    // decibels here, where the Waveshaper uses a fraction; the default of 6 is close to a gain of
    // 2. The record has no Mix or Level row.
    put (table, {.kind = kinds::diode,
                 .id = "diode",
                 .name = "Diode",
                 .category = "Effects",
                 .description = "Stereo single-diode clipping with audio-rate Drive modulation and an adjustable RC "
                                "cutoff.",
                 .shortLabel = "DIODE",
                 .colour = 0xFFE9AB77,
                 .inputs = {audio ("L"), audio ("R"), control ("DRIVE", 0)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("drive", "Drive", "dB", 0, 24, 6),
                         choice ("diodeType", "Diode Type", 0, {"1N4148", "1N4002", "1N34", "BAT54"}),
                         logarithmic ("cutoff", "Cutoff", "Hz", 20, 20000, 19000),
                     },
                 .panel = {384, 304, 18},
                 .display = strip (44),
                 .controlColumns = 3});

    // Several ids differ from their labels: "feedback" is shown as Regen, "center" as Centre and
    // "curve" as Sweep. Regen is bipolar, from -1 to 1, with 0 meaning none. The three control
    // sockets use the first three rows, so the order of rows from Mix onwards does not affect
    // them. The sync rows sit at 9 and 10. The slowest Rate, 0.001 Hz, takes 1000 seconds for one
    // cycle.
    put (table, {.kind = kinds::flanger,
                 .id = "flanger",
                 .name = "Flanger",
                 .category = "Effects",
                 .description = "Stereo BBD flanger with depth, bipolar regeneration and tone.",
                 .shortLabel = "FLANGE",
                 .colour = 0xFFDFBE76,
                 .inputs = {audio ("L"), audio ("R"), control ("RATE", 0), control ("DEPTH", 1), control ("REGEN", 2)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.001f, 32, 0.4f),
                         linear ("depth", "Depth", "%", 0, 1, 0.5f),
                         linear ("feedback", "Regen", "%", -1, 1, 0.25f),
                         linear ("mix", "Mix", "%", 0, 1, 0.5f),
                         linear ("center", "Centre", "%", 0, 1, 0.5f),
                         linear ("level", "Level", "dB", -24, 6, -3),
                         linear ("width", "Width", "%", 0, 1, 0.5f),
                         linear ("tone", "Tone", "%", 0, 1, 0.5f),
                         linear ("curve", "Sweep", "%", 0, 1, 0),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (3, "Rate"),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // Rate is a multiplier, not a frequency: its unit is x and its default of 1 leaves the speed
    // unscaled, while 0.1 and 4 are the ends of the range. MIX skips to parameter 4 because the
    // Mode, Model and Noise rows stand between Rate and Mix. Adding a row before Mix would send
    // the MIX cable to the wrong parameter. This record has no sync rows.
    put (table, {.kind = kinds::chorus,
                 .id = "chorus",
                 .name = "Chorus",
                 .category = "Effects",
                 .description = "Classic chorus with stereo BBD modulation, modes I, II and I+II, variable rate and "
                                "analog noise.",
                 .shortLabel = "CHORUS",
                 .colour = 0xFFA8C7E9,
                 .inputs = {audio ("L"), audio ("R"), control ("RATE", 0), control ("MIX", 4)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "x", 0.1f, 4, 1),
                         choice ("mode", "Mode", 0, {"I", "II", "I+II"}),
                         choice ("model", "Model", 0, {"J6", "J60"}),
                         linear ("noise", "Noise", "%", 0, 1, 0.05f),
                         linear ("mix", "Mix", "%", 0, 1, 0.5f),
                     },
                 .panel = {384, 432, 26},
                 .display = strip (110),
                 .controlColumns = 3});

    // Stages is built with whole, which marks the row as an integer, because a count of all-pass
    // stages has no fractional meaning. It is parameter 4 and has no socket, so cables reach only
    // Rate, Depth and Feedback. FB is the socket name for parameter 2, which runs from -1 to 1 and
    // so can feed back with either sign. The sync rows follow Level at 6 and 7.
    put (table, {.kind = kinds::phaser,
                 .id = "phaser",
                 .name = "Phaser",
                 .category = "Effects",
                 .description = "Stereo phaser with one to sixteen staggered all-pass stages and soft-saturating "
                                "bipolar feedback.",
                 .shortLabel = "PHASE",
                 .colour = 0xFF9FB6EB,
                 .inputs = {audio ("L"), audio ("R"), control ("RATE", 0), control ("DEPTH", 1), control ("FB", 2)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.001f, 32, 0.4f),
                         linear ("depth", "Depth", "%", 0, 1, 0.75f),
                         linear ("feedback", "Feedback", "%", -1, 1, 0.25f),
                         linear ("mix", "Mix", "%", 0, 1, 0.5f),
                         whole ("stages", "Stages", "", 1, 16, 8),
                         linear ("level", "Level", "dB", -24, 6, -3),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (3, "Rate"),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // The only inputs are the audio pair, so Input, Ceiling and Release cannot be driven by cable.
    // Ceiling goes no higher than 0 dB, and its default of -1 dB is a peak of about 0.89 of full
    // scale. The display is placed by hand: x 12 plus width 360 ends at 372, which leaves the same
    // 12 on the right of the 384-wide panel. Changing the panel width means recalculating those
    // numbers. The menu field sets latencyCompensation for this lookahead effect.
    put (table, {.kind = kinds::limiter,
                 .id = "limiter",
                 .name = "Limiter",
                 .category = "Effects",
                 .description = "Stereo-linked lookahead limiter with 8x intersample peak detection. Input drives "
                                "the limiter, Ceiling sets the output limit and Release controls recovery. Patch it "
                                "between the final mix and Audio Output. A lone L input feeds both channels.",
                 .shortLabel = "LIMIT",
                 .colour = 0xFFE6B781,
                 .inputs = {audio ("L"), audio ("R")},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("input", "Input", "dB", -24, 24, 0),
                         linear ("ceiling", "Ceiling", "dB", -24, 0, -1),
                         logarithmic ("release", "Release", "ms", 20, 1000, 120),
                     },
                 .panel = {384, 384, 32},
                 .display = placed (12, 44, 360, 136),
                 .controlColumns = 3,
                 .menu = {.latencyCompensation = true}});

    // Rate covers audio and step speeds in one logarithmic row. At the default of 8000 Hz a value
    // is held for 0.125 ms, or six samples at 48 kHz, and at 0.02 Hz it is held for 50 seconds.
    // Bits is a whole number: the default of 10 gives 1024 levels and the minimum of 2 gives four.
    // Mix starts at 1, fully wet, unlike most effects here that blend in a dry share. The sync
    // rows come last, at 6 and 7.
    put (table, {.kind = kinds::decimator,
                 .id = "decimator",
                 .name = "Decimator",
                 .category = "Effects",
                 .description = "Clocked stereo sample holding, quantisation and jitter. From lo-fi grit to synced "
                                "steps.",
                 .shortLabel = "BITS",
                 .colour = 0xFFE0BA8F,
                 .inputs = {audio ("L"), audio ("R"), control ("RATE", 0), control ("BITS", 1), control ("JITTER", 2)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 48000, 8000),
                         whole ("bits", "Bits", "", 2, 16, 10),
                         linear ("jitter", "Jitter", "%", 0, 1, 0),
                         linear ("tone", "Tone", "%", 0, 1, 0.8f),
                         linear ("mix", "Mix", "%", 0, 1, 1),
                         linear ("level", "Level", "dB", -24, 6, 0),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (14, "Rate"),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // CARRIER is an audio socket with no parameter index, since it brings in a signal and does not
    // move a knob. It is input port 4, after the two control sockets. The "shape" row is labelled
    // Carrier as well, but it selects the internal waveform, Sine at 0 or Triangle at 1. The id
    // "stereo" is likewise shown as Spread. RATE and BIAS drive parameters 0 and 1.
    put (table, {.kind = kinds::ringModulator,
                 .id = "ring-modulator",
                 .name = "Ring Modulator",
                 .category = "Effects",
                 .description = "Stereo ring/AM modulation with an internal carrier or any patched audio source.",
                 .shortLabel = "RING",
                 .colour = 0xFFD7A0BD,
                 .inputs = {audio ("L"), audio ("R"), control ("RATE", 0), control ("BIAS", 1), audio ("CARRIER")},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 8000, 120),
                         linear ("bias", "Bias", "%", 0, 1, 0),
                         choice ("shape", "Carrier", 0, {"Sine", "Triangle"}),
                         linear ("stereo", "Spread", "%", 0, 1, 0.25f),
                         linear ("mix", "Mix", "%", 0, 1, 0.7f),
                         linear ("level", "Level", "dB", -24, 6, 0),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (8, "Rate"),
                     },
                 .panel = {384, 480, 40},
                 .display = strip (110),
                 .controlColumns = 3});

    // The shift adds a fixed number of hertz to every partial and so does not keep their ratios:
    // at the default of 50, partials at 100, 200 and 300 Hz move to 150, 250 and 350 Hz. A SHIFT
    // input of +1 on top of that default asks for 1050 Hz. Regen is parameter 1 under the id
    // "feedback" and stops at 0.95 in either direction, short of unity. All three parameters have
    // a socket.
    put (table, {.kind = kinds::frequencyShifter,
                 .id = "frequency-shifter",
                 .name = "Frequency Shifter",
                 .category = "Effects",
                 .description = "Stereo single-sideband frequency translation with bipolar regeneration. A SHIFT "
                                "input of +1 adds 1 kHz. A lone L input feeds both channels.",
                 .shortLabel = "FREQ",
                 .colour = 0xFF83D9D0,
                 .inputs = {audio ("L"), audio ("R"), control ("SHIFT", 0), control ("REGEN", 1), control ("MIX", 2)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         // Logarithmic across zero: the bipolar mapping puts 0 Hz at the middle.
                         logarithmic ("shift", "Shift", "Hz", -5000, 5000, 50),
                         linear ("feedback", "Regen", "%", -0.95f, 0.95f, 0),
                         linear ("mix", "Mix", "%", 0, 1, 1),
                     },
                 .panel = {416, 352, 42},
                 .display = strip (110),
                 .controlColumns = 3});

    // The mode numbers follow the list, not the window length: 0 is Live, 1 is Quality and 2 is
    // Balanced, so the 48 ms choice comes before the 24 ms one. Sorting the names would swap what
    // 1 and 2 select. SHIFT drives Formant Shift at parameter 5, not Transpose. Transpose moves in
    // whole semitones and Fine adds up to 100 cents, which gives 25 semitones either way in total.
    // Latency depends on the mode, and the menu field sets latencyCompensation.
    put (table, {.kind = kinds::pitchShifter,
                 .id = "pitch-shifter",
                 .name = "Pitch Shifter",
                 .category = "Effects",
                 .description = "Stereo pitch transposition at constant duration. Live reports zero latency to the "
                                "host. Balanced uses a shorter spectral window and adds about 24 ms. Quality uses a "
                                "longer window to separate closely spaced notes and adds about 48 ms. Select Off to "
                                "bypass formant processing, Track to shift formants with the pitch, or Preserve to "
                                "retain their original position before applying Formant Shift. A TRANSPOSE input of "
                                "+1 adds one octave. A FINE input of +1 adds 100 cents. A SHIFT input of +1 adds 12 "
                                "semitones to Formant Shift.",
                 .shortLabel = "PITCH",
                 .colour = 0xFFA9B8F7,
                 // Ports are what saved cables refer to, so FINE stays last although it drives parameter 1.
                 .inputs = {audio ("L"), audio ("R"), control ("TRANSPOSE", 0), control ("MIX", 3),
                            control ("SHIFT", 5), control ("FINE", 1)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         whole ("transpose", "Transpose", "st", -24, 24, 0),
                         linear ("fine", "Fine", "ct", -100, 100, 0),
                         choice ("formantMode", "Formants", 0, {"Off", "Track", "Preserve"}),
                         linear ("mix", "Mix", "%", 0, 1, 1),
                         choice ("mode", "Mode", 0, {"Live", "Quality", "Balanced"}),
                         linear ("formantShift", "Formant Shift", "st", -12, 12, 0),
                     },
                 .panel = {592, 352, 42},
                 .display = strip (110),
                 .controlColumns = 6,
                 .menu = {.latencyCompensation = true}});

    // The sockets do not follow the order of the parameter rows, so each number has to be read on
    // its own: input ports 2 to 6 drive parameters 1, 4, 3, 2 and 5. Tape, parameter 0, has no
    // socket and starts at 1, which is Ferric. Rate is a multiplier whose ends, 0.25 and 4, lie
    // the same ratio below and above 1. That is why a CV of -1 or +1 from the default lands
    // exactly on an end of the range.
    put (table, {.kind = kinds::cassette,
                 .id = "cassette",
                 .name = "Cassette",
                 .category = "Effects",
                 .description = "Stereo cassette playback with pitch drift, flutter, tape saturation and hiss. "
                                "Chrome is the cleanest. Ferric is darker and less stable. Worn adds deep pitch "
                                "bends and dropouts. Wobble controls transport instability and Rate changes the "
                                "speed of wow and flutter. At 1x, a RATE CV of -1 slows the wobble to 0.25x and +1 "
                                "speeds it up to 4x. The other CV inputs add to their knob settings. A lone L input "
                                "feeds both channels.",
                 .shortLabel = "TAPE",
                 .colour = 0xFFE2AD87,
                 .inputs = {audio ("L"), audio ("R"), control ("WOBBLE", 1), control ("MIX", 4), control ("NOISE", 3),
                            control ("DRIVE", 2), control ("RATE", 5)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         choice ("tape", "Tape", 1, {"Chrome", "Ferric", "Worn"}),
                         linear ("wobble", "Wobble", "%", 0, 1, 0.6f),
                         linear ("drive", "Drive", "%", 0, 1, 0.2f),
                         linear ("noise", "Noise", "%", 0, 1, 0.25f),
                         linear ("mix", "Mix", "%", 0, 1, 1),
                         logarithmic ("wobbleRate", "Rate", "x", 0.25f, 4, 1),
                     },
                 .panel = {520, 526, 26},
                 .display = strip (232),
                 .controlColumns = 5});

    // TIME drives the Lookback row, and MIX jumps to parameter 8 because Freeze, Jitter, Scatter
    // and Spread, at 4 to 7, have no control socket. Density times Size gives the average number
    // of grains sounding together. The defaults give 32 Hz times 0.065 s, about two, and the
    // maximums give 100 Hz times 0.2 s, or twenty. Tune is linear and not whole, so it can rest
    // between semitones.
    put (table, {.kind = kinds::granularFx,
                 .id = "granular-fx",
                 .name = "Granular FX",
                 .category = "Effects",
                 .description = "Turn live audio into overlapping stereo grains. Lookback sets the time from the end "
                                "of each grain's source slice to the newest captured audio. Turn on Freeze or hold "
                                "its gate high to keep the current buffer. Patch L alone to feed both channels.",
                 .shortLabel = "GRN FX",
                 .colour = 0xFFA9D6CA,
                 // The FREEZE gate holds the buffer alongside the Freeze switch instead of setting it.
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("SIZE", 1), control ("DENS", 2),
                            control ("TUNE", 3), control ("MIX", 8), event ("FREEZE")},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("lookback", "Lookback", "ms", 1, 1000, 60),
                         logarithmic ("size", "Size", "ms", 5, 200, 65),
                         logarithmic ("density", "Density", "Hz", 1, 100, 32),
                         linear ("tune", "Tune", "st", -24, 24, 0),
                         choice ("freeze", "Freeze", 0, {"Off", "On"}),
                         linear ("jitter", "Jitter", "%", 0, 1, 0.35f),
                         linear ("scatter", "Scatter", "%", 0, 1, 0.18f),
                         linear ("spread", "Spread", "%", 0, 1, 0.55f),
                         linear ("mix", "Mix", "%", 0, 1, 0.5f),
                     },
                 .panel = {512, 528, 30},
                 .display = strip (148),
                 .controlColumns = 5});
}
} // namespace tessivane::catalogue_entries
