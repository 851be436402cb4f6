/*
 * Fills the catalogue table with the sound sources: sample, grain, oscillator, wavetable and noise
 * modules. Each put call passes a definition, and the modules that work with a loaded sample or a
 * wavetable also pass a second braced argument that says so. That flag is separate from the
 * definition, so copying only the first aggregate for a new module loses it. The numbers in
 * control() are zero-based places in the same row's parameter list and differ from row to row.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// The using-directive stays inside the function, so short helper names such as control, audio and
// linear do not spread into the rest of the namespace.
void addSourceEntries (EntryTable& table)
{
    using namespace rows;

    // PITCH modulates parameter 0, Tune, while POS has no number and so is not tied to the Start
    // parameter at place 3. Start ends at 0.99, not 1, which leaves at least 1% of the sample to
    // play when End is at its default of 1. Percent parameters hold fractions, so the Level
    // default of 0.8 reads as 80%.
    put (table,
         {.kind = kinds::samplePlayer,
          .id = "sample-player",
          .name = "Sample Player",
          .category = "Source",
          .description = "Load and trim mono or stereo audio, trigger one-shots or loops, and choose where "
                         "playback starts with POS.",
          .shortLabel = "SMP",
          .colour = 0xFFD6A7DC,
          .inputs = {event ("TRIG"), control ("PITCH", 0), control ("POS")},
          .outputs = {audio ("L"), audio ("R")},
          .parameters =
              {
                  linear ("tune", "Tune", "st", -24, 24, 0),
                  linear ("level", "Level", "%", 0, 1, 0.8f),
                  choice ("mode", "Playback", 0, {"One-shot", "Loop"}),
                  linear ("start", "Start", "%", 0, 0.99f, 0),
                  linear ("end", "End", "%", 0, 1, 1),
              },
          .panel = {448, 416, 38},
          .display = strip (170),
          .controlColumns = 3,
          .menu = {.filteredDownsampling = true}},
         {.sampleFile = true});

    // PITCH points at place 5 because Tune comes after the grain controls, while POS, SIZE and
    // DENS point at places 0 to 2. Size is stored in milliseconds, unlike the times in seconds
    // used by other modules. Size and Density together set the overlap: the defaults give 32
    // grains per second of 0.065 s each, about 2 sounding at once, and the maxima give 100 x 0.2 =
    // 20.
    put (
        table,
        {.kind = kinds::granularOscillator,
         .id = "granular-oscillator",
         .name = "Granular Oscillator",
         .category = "Source",
         .description = "Play overlapping grains from a built-in sine or a loaded sample. Shape the cloud "
                        "with timing jitter, position scatter and stereo spread.",
         .shortLabel = "GRN",
         .colour = 0xFFA9D6CA,
         .inputs = {control ("PITCH", 5), event ("GATE"), control ("POS", 0), control ("SIZE", 1), control ("DENS", 2)},
         .outputs = {audio ("L"), audio ("R")},
         .parameters =
             {
                 linear ("position", "Position", "%", 0, 1, 0.5f),
                 logarithmic ("size", "Size", "ms", 5, 200, 65),
                 logarithmic ("density", "Density", "Hz", 1, 100, 32),
                 linear ("jitter", "Jitter", "%", 0, 1, 0.35f),
                 linear ("scatter", "Scatter", "%", 0, 1, 0.18f),
                 linear ("tune", "Tune", "st", -24, 24, 0),
                 linear ("spread", "Spread", "%", 0, 1, 0.55f),
                 linear ("level", "Level", "%", 0, 1, 0.6f),
             },
         .panel = {480, 648, 44},
         .display = strip (282),
         .controlColumns = 4,
         .menu = {.builtInSine = true}},
        {.sampleFile = true});

    // PITCH and FM both modulate place 1, Tune, because Wave takes place 0. The PWM socket points
    // at place 3, Width, and not at the parameter whose id is "pwm" at place 4. Width stays within
    // 5% to 95%, since a square wave at 0% or 100% would be a constant level with no edges.
    put (table, {.kind = kinds::oscillator,
                 .id = "oscillator",
                 .name = "Oscillator",
                 .category = "Source",
                 .description = "Four classic shapes with hard sync, audio-rate phase modulation, and pulse-width "
                                "modulation for the square wave.",
                 .shortLabel = "OSC",
                 .colour = 0xFFF2CE7C,
                 .inputs = {control ("PITCH", 1), control ("FM", 1), control ("PWM", 3), audio ("SYNC"), audio ("PM")},
                 .outputs = {audio ("OUT")},
                 .parameters =
                     {
                         choice ("wave", "Wave", 2, {"Sine", "Triangle", "Saw", "Square"}),
                         linear ("tune", "Tune", "st", -24, 24, 0),
                         linear ("fine", "Fine", "ct", -100, 100, 0),
                         linear ("width", "Width", "%", 0.05f, 0.95f, 0.5f),
                         linear ("pwm", "PWM", "%", 0, 1, 0),
                     },
                 .panel = {304, 496, 24},
                 .display = strip (110)});

    // Tune is the first parameter here, so PITCH uses 0 where the oscillator above uses 1; copying
    // sockets between the two rows would modulate the wrong control. Fine adds up to 100 cents,
    // one semitone, to either side of Tune's 24. There is no wave parameter because each shape has
    // its own output.
    put (table, {.kind = kinds::simpleOscillator,
                 .id = "simple-oscillator",
                 .name = "Simple Oscillator",
                 .category = "Source",
                 .description = "Sine, triangle, saw and square from one oscillator, with separate outputs, hard "
                                "sync and audio-rate phase modulation.",
                 .shortLabel = "VCO",
                 .colour = 0xFFEDC894,
                 .inputs = {control ("PITCH", 0), audio ("SYNC"), audio ("PM")},
                 .outputs = {audio ("SIN"), audio ("TRI"), audio ("SAW"), audio ("SQR")},
                 .parameters =
                     {
                         linear ("tune", "Tune", "st", -24, 24, 0),
                         linear ("fine", "Fine", "ct", -100, 100, 0),
                     },
                 .panel = {384, 368, 26},
                 .display = strip (110)});

    // The control numbers skip places: INDEX is 7 because Mod Wave and Mod Range stand at 5 and 6,
    // after Mod Tune at 4, which MOD P modulates. FM, SYNC and PM are audio sockets without a
    // number. Some ids differ from their labels, such as "timbre" for Fold and "timbreDepth" for
    // Fold Mod, so look a parameter up by id. Mod Tune starts at -12 semitones, a frequency factor
    // of 0.5.
    put (table,
         {.kind = kinds::complexOscillator,
          .id = "complex-oscillator",
          .name = "Complex Oscillator",
          .category = "Source",
          .description = "Dual oscillator with wavefolding, harmonic morphing, phase modulation and internal "
                         "FM, fold modulation and AM.",
          .shortLabel = "CXO",
          .colour = 0xFFEDB48D,
          .inputs = {control ("PITCH", 0), control ("MOD P", 4), audio ("FM"), control ("FOLD", 1), control ("SYM", 2),
                     control ("ORDER", 3), control ("INDEX", 7), audio ("SYNC"), audio ("PM")},
          .outputs = {audio ("OUT"), audio ("SIN"), audio ("SQR"), audio ("MOD"), control ("CV MOD")},
          .parameters =
              {
                  linear ("tune", "Tune", "st", -48, 48, 0),
                  linear ("timbre", "Fold", "%", 0, 1, 0.28f),
                  linear ("symmetry", "Symmetry", "%", -1, 1, 0),
                  linear ("order", "Order", "%", 0, 1, 0.2f),
                  linear ("modTune", "Mod Tune", "st", -48, 48, -12),
                  choice ("modWave", "Mod Wave", 0, {"Triangle", "Saw", "Square", "Sine"}),
                  choice ("range", "Mod Range", 0, {"Audio", "Low", "Ratio Lock"}),
                  linear ("index", "Mod Index", "%", 0, 1, 0.25f),
                  linear ("fmDepth", "FM Depth", "%", 0, 1, 0),
                  linear ("timbreDepth", "Fold Mod", "%", 0, 1, 0.35f),
                  linear ("amDepth", "AM Depth", "%", 0, 1, 0),
                  linear ("externalFm", "Ext FM", "%", -1, 1, 1),
              },
          .panel = {624, 748, 24},
          .display = strip (110),
          .controlColumns = 4});

    // POS modulates place 0 and both PITCH and FM modulate place 1, although PITCH is the first
    // socket: socket order and parameter order are independent. The wavetable flag goes to put as
    // a separate argument after the definition.
    put (table,
         {.kind = kinds::wavetableOscillator,
          .id = "wavetable-oscillator",
          .name = "Wavetable Oscillator",
          .category = "Source",
          .description = "Morph between single-cycle waves. Choose a built-in table or import WAV or WT, then "
                         "modulate Position or phase.",
          .shortLabel = "WT",
          .colour = 0xFFDDB2DF,
          .inputs = {control ("PITCH", 1), control ("POS", 0), control ("FM", 1), audio ("SYNC"), audio ("PM")},
          .outputs = {audio ("OUT")},
          .parameters =
              {
                  linear ("position", "Position", "%", 0, 1, 0),
                  linear ("tune", "Tune", "st", -24, 24, 0),
                  linear ("fine", "Fine", "ct", -100, 100, 0),
              },
          .panel = {448, 480, 44},
          .display = strip (240),
          .controlColumns = 3},
         {.wavetable = true});

    // LEVEL modulates place 1 because Colour comes first. The default level of 0.25 is about -12
    // dB, well below full scale. The colour index starts at 0 for White.
    put (table, {.kind = kinds::noise,
                 .id = "noise",
                 .name = "Noise",
                 .category = "Source",
                 .description = "White, pink and brown noise with voltage-controlled output level.",
                 .shortLabel = "NSE",
                 .colour = 0xFFDCB78B,
                 .inputs = {control ("LEVEL", 1)},
                 .outputs = {audio ("OUT")},
                 .parameters =
                     {
                         choice ("colour", "Colour", 0, {"White", "Pink", "Brown"}),
                         linear ("level", "Level", "%", 0, 1, 0.25f),
                     },
                 .panel = {272, 368, 26},
                 .display = strip (110)});
}
} // namespace tessivane::catalogue_entries
