/*
 * Fills the catalogue table with instrument-style modules. Each one has its own function in the
 * unnamed namespace that returns a finished ModuleDefinition by value, and addTestEquipmentEntries
 * calls those functions through a list of pointers and puts each result in the table. Two small
 * helpers supply option lists that more than one instrument uses, so those instruments keep the
 * same indices. The rows share the instrument face and place their displays by explicit
 * coordinates, which have to be kept in step with the panel size by hand.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
using namespace rows;

// The stepped attenuator shared by the signal generators.
juce::StringArray attenuatorSteps()
{
    // The parameter value is the index of a step, so index n stands for -10 x n dB: index 3 is -30
    // dB, an amplitude factor of about 0.032. Both users take index 0 as the default, which is no
    // attenuation. Reordering the list would change both generators at once.
    return {"0 dB", "-10 dB", "-20 dB", "-30 dB", "-40 dB", "-50 dB"};
}

// The servo speeds of the compressor loop of the noise and sine-random generators.
juce::StringArray compressorSpeeds()
{
    // "Off" has to stay first, because both users give 0 as the default and so start with the
    // compressor loop off. The six entries after it are the six servo speeds that a description
    // below mentions; adding one means changing that text as well.
    return {"Off", "3 dB/s", "10 dB/s", "30 dB/s", "100 dB/s", "300 dB/s", "1000 dB/s"};
}

// The function has the same name as its kind constant, so the kinds:: prefix is needed: the bare
// name would refer to this function.
ModuleDefinition geigerCounter()
{
    // ACT modulates place 1, Activity, and TONE place 4, while ACC has no number because it sets
    // the velocity of a hit and moves no knob. TRIG is both an input and an output, so a socket
    // name is unique only within its own list. Counter defaults to index 1, "Run", so a new module
    // starts ticking. The division builder repeats the label "Clock" of the first parameter. Decay
    // is in seconds, and its default of 0.008 is 8 ms.
    return {.kind = kinds::geigerCounter,
            .id = "geiger-counter",
            .name = "Geiger Counter",
            .category = "Test Equipment",
            .description = "Vintage pulse percussion with random ticks and ratchet bursts. CLOCK replaces the internal "
                           "clock. The trigger input plays a hit even with Run off. RESET repeats the random stream. "
                           "ACT adds probability and ACC sets hit velocity. A TONE input of +1 can raise the tone by "
                           "up to four octaves.",
            .shortLabel = "GM",
            .colour = 0xFFE8BA25,
            .inputs = {event ("CLOCK"), event ("TRIG"), event ("RESET"), control ("ACT", 1), control ("TONE", 4),
                       control ("ACC")},
            .outputs = {event ("TRIG"), control ("ENV"), control ("VEL"), audio ("OUT")},
            .parameters =
                {
                    logarithmic ("rate", "Clock", "Hz", 0.02f, 200, 8),
                    linear ("activity", "Activity", "%", 0, 1, 0.65f),
                    choice ("style", "Style", 0, {"Natural", "Burst"}),
                    choice ("sound", "Sound", 0, {"Tube", "Relay", "Wood", "Metal"}),
                    logarithmic ("tone", "Tone", "Hz", 180, 8000, 1800),
                    logarithmic ("decay", "Decay", "s", 0.001f, 0.4f, 0.008f),
                    linear ("chaos", "Chaos", "%", 0, 1, 1),
                    linear ("level", "Level", "%", 0, 1, 0.7f),
                    choice ("run", "Counter", 1, {"Stop", "Run"}),
                    choice ("sync", "Sync", 0, {"Free", "Sync"}),
                    makeSyncDivisionParameter (14, "Clock"),
                    choice ("host", "Transport", 0, {"Free", "Host"}),
                },
            .panel = {576, 732, 30},
            .display = placed (36, 62, 300, 300),
            .face = instrumentFace};
}

// The function name ends in a capital A and the kind constant in a small a; the two differ only in
// that letter.
ModuleDefinition lockIn124A()
{
    // FREQ modulates place 0, which by its label is both the amplifier tuning and the internal
    // reference. REF appears as an input at port 1 and an output at port 3. Time Constant spans
    // five decades, from 0.1 ms to 10 s; on a linear scale everything up to the default of 0.1 s
    // would be squeezed into the lowest 1% of travel. The ends of Detector Phase, 0 and 360
    // degrees, are the same angle.
    return {.kind = kinds::lockIn124a,
            .id = "par-124a",
            .name = "Lock-In 124A",
            .category = "Test Equipment",
            .description = "Simplified single-phase lock-in with a driven tuned amplifier, internal or external "
                           "reference, ring product and a detector output that can go positive or negative.",
            .shortLabel = "124A",
            .colour = 0xFFB6C3C9,
            .inputs = {audio ("IN"), audio ("REF"), control ("FREQ", 0)},
            .outputs = {audio ("MON"), audio ("MIX"), control ("DC"), audio ("REF")},
            .parameters =
                {
                    logarithmic ("frequency", "Tuning / Int. Ref", "Hz", 2, 20000, 440),
                    linear ("gain", "Input Gain", "dB", -24, 60, 0),
                    logarithmic ("q", "Selectivity Q", "", 1, 100, 10),
                    choice ("mode", "Signal Filter", 1, {"Flat", "Band-pass"}),
                    linear ("phase", "Detector Phase", "deg", 0, 360, 0),
                    logarithmic ("time", "Time Constant", "s", 0.0001f, 10, 0.1f),
                    choice ("slope", "Detector Slope", 0, {"6 dB/oct", "12 dB/oct"}),
                    linear ("level", "Audio Output", "dB", -36, 6, -6),
                },
            .panel = {800, 528, 30},
            .display = placed (516, 56, 252, 240),
            .face = instrumentFace};
}

// Unlike most rows here, this one has no socket that modulates a parameter: its inputs are two
// audio signals and an event.
ModuleDefinition noiseGenerator1405()
{
    // The "stop" parameter is 0 for Run and 1 for Stop, so its default of 0 means running. This is
    // the reverse of the Geiger counter's "run", where 1 means running, and a copied default would
    // start the generator stopped. Mode defaults to index 2, Pink. The display is centred: 224 +
    // 128 + 224 fills the panel width of 576, so a change of width needs a new x as well.
    return {.kind = kinds::noiseGenerator1405,
            .id = "bk-1405",
            .name = "Noise Generator 1405",
            .category = "Test Equipment",
            .description = "White/pink noise, -3 dB/octave external filtering and a sidechain-controlled compressor "
                           "with six servo speeds.",
            .shortLabel = "1405",
            .colour = 0xFFA7B4A0,
            .inputs = {audio ("EXT"), audio ("COMPR"), event ("STOP")},
            .outputs = {audio ("OUT"), audio ("GEN"), control ("GR")},
            .parameters =
                {
                    choice ("mode", "Mode", 2,
                            {"White wide", "White 20k", "Pink", "Pink -10 dB", "-3 dB/oct", "Compr. only"}),
                    linear ("reference", "Compr. Voltage", "dB", -48, 0, -12),
                    choice ("speed", "Compr. Speed", 0, compressorSpeeds()),
                    linear ("level", "Output", "%", 0, 1, 0.7f),
                    choice ("stop", "Generator", 0, {"Run", "Stop"}),
                },
            .panel = {576, 336, 26},
            .display = placed (224, 80, 128, 76),
            .face = instrumentFace};
}

// This row shares its compressor parameters, "reference" and "speed", with the 1405. Only the list
// of speeds is common code, so a change to the reference range of -48 to 0 dB has to be made in
// both functions.
ModuleDefinition sineRandom1024()
{
    // FM modulates place 0, Frequency, while PITCH has no parameter number. Bandwidth holds the
    // two extremes at its ends, Sine at index 0 and Wide noise at 5, with the four random bands
    // between them. Increment is linear because its range passes through zero, which a logarithmic
    // scale cannot do. As in the 1405, "stop" at 0 means the generator runs.
    return {.kind = kinds::sineRandom1024,
            .id = "bk-1024",
            .name = "Sine-Random 1024",
            .category = "Test Equipment",
            .description = "Heterodyne-inspired sine and 10/30/100/300 Hz random bands. Pitch, FM, incremental "
                           "tuning and external level regulation.",
            .shortLabel = "1024",
            .colour = 0xFFB2C2AC,
            .inputs = {control ("PITCH"), control ("FM", 0), event ("RESET"), audio ("COMPR")},
            .outputs = {audio ("OUT"), control ("ENV")},
            .parameters =
                {
                    logarithmic ("frequency", "Frequency", "Hz", 20, 20000, 440),
                    choice ("bandwidth", "Bandwidth", 0, {"Sine", "10 Hz", "30 Hz", "100 Hz", "300 Hz", "Wide noise"}),
                    linear ("increment", "Freq. Increment", "Hz", -50, 50, 0),
                    linear ("level", "Output Level", "%", 0, 1, 0.5f),
                    choice ("attenuator", "Attenuator", 0, attenuatorSteps()),
                    linear ("reference", "Compr. Voltage", "dB", -48, 0, -12),
                    choice ("speed", "Compr. Speed", 0, compressorSpeeds()),
                    choice ("stop", "Generator", 0, {"Run", "Stop"}),
                },
            .panel = {512, 640, 44},
            .display = placed (150, 86, 212, 110),
            .face = instrumentFace};
}

// AFC occurs twice in this row, as an event input at port 5 and as a two-way parameter, and the
// two are separate entries.
ModuleDefinition waveAnalyzer3581A()
{
    // Several defaults are not the first option: Bandwidth 3 is 100 Hz, Smoothing 1 is Med and
    // Retrace 1 is Hardware. Inserting an option ahead of them moves the default without any
    // compiler message. Span is linear because it has to reach 0 Hz, while Sweep Time is
    // logarithmic, as 0.1 to 2000 s is a ratio of 20000. Sweep Mode starts at Off, so a new module
    // stays at its set frequency.
    return {
        .kind = kinds::waveAnalyzer3581a,
        .id = "hp-3581a",
        .name = "Wave Analyzer 3581A",
        .category = "Test Equipment",
        .description = "Swept selective filter with harmonic-seeking AFC, triggered/repeating scans, tracking "
                       "sine, envelope and relay rhythm outputs.",
        .shortLabel = "3581A",
        .colour = 0xFFC8C8B9,
        .inputs = {audio ("IN"), control ("PITCH"), control ("FM", 0), event ("TRIG"), event ("RESET"), event ("AFC")},
        .outputs = {audio ("BAND"), audio ("TRACK"), control ("ENV"), control ("SWEEP"), event ("CYCLE"),
                    audio ("RELAY")},
        .parameters =
            {
                logarithmic ("frequency", "Frequency", "Hz", 15, 20000, 440),
                choice ("bandwidth", "Bandwidth", 3, {"3 Hz", "10 Hz", "30 Hz", "100 Hz", "300 Hz"}),
                linear ("range", "Input Range", "dB", -36, 24, 0),
                choice ("smoothing", "Smoothing", 1, {"Min", "Med", "Max"}),
                choice ("scale", "Meter Scale", 0, {"Log", "Linear"}),
                linear ("level", "Band Level", "dB", -24, 18, 0),
                linear ("tracking", "Tracking Level", "%", 0, 1, 0.5f),
                choice ("sweepMode", "Sweep Mode", 0, {"Off", "Repeat", "Single", "Reset", "Manual"}),
                linear ("span", "Freq Span", "Hz", 0, 20000, 1000),
                logarithmic ("sweepTime", "Sweep Time", "s", 0.1f, 2000, 1),
                linear ("vernier", "Vernier", "%", 0, 1, 0),
                choice ("afc", "AFC", 0, {"Off", "Lock"}),
                choice ("retrace", "Retrace", 1, {"Fast", "Hardware"}),
                linear ("relay", "Relay Level", "%", 0, 1, 0.25f),
            },
        .panel = {800, 600, 32},
        .display = placed (32, 80, 384, 268),
        .face = instrumentFace};
}

// The kind constant is trioGenerator203, longer than the function name, so a search for one does
// not lead straight to the other.
ModuleDefinition generator203()
{
    // The Frequency default is MIDI note 60 in equal temperament, 440 x 2^(-9/12) Hz. Rounding it
    // would detune played notes: 260 Hz is about 11 cents flat. The Octave options are labels for
    // indices 0 to 3, and +3 octaves is a factor of 8, which takes the default to about 2093 Hz.
    // PITCH has no parameter number, whereas FM modulates the Frequency parameter, whose id is
    // "dial".
    return {.kind = kinds::trioGenerator203,
            .id = "trio-ag-203",
            .name = "Trio Generator 203",
            .category = "Test Equipment",
            .description = "Sine/square generator with musical octave ranges and a six-step attenuator. Default "
                           "tuning follows MIDI notes; Frequency sets the reference for incoming C4.",
            .shortLabel = "203",
            .colour = 0xFFC6BDA6,
            .inputs = {control ("PITCH"), control ("FM", 0), event ("GATE")},
            .outputs = {audio ("OUT")},
            .parameters =
                {
                    // Middle C, so that a new generator plays the notes it is sent.
                    logarithmic ("dial", "Frequency", "Hz", 0.1f, 20000, 261.62558f),
                    choice ("range", "Octave", 0, {"0", "+1", "+2", "+3"}),
                    choice ("wave", "Wave Form", 0, {"Sine", "Square"}),
                    linear ("amplitude", "Amplitude", "%", 0, 1, 0.5f),
                    choice ("attenuator", "Attenuator", 0, attenuatorSteps()),
                },
            .panel = {384, 576, 26},
            .display = placed (20, 48, 344, 34),
            .face = instrumentFace};
}

// The two gain stages and the meter gain are separate parameters with different upper limits: 36,
// 6 and 48 dB.
ModuleDefinition analyzer2107()
{
    // Octave Selectivity stores an index and not decibels: the default 2 means "30 dB". The
    // description speaks of six selectivities, so the list and the text change together. FREQ
    // modulates place 0, the tuning. The display is centred, with 146 + 220 + 146 equal to the
    // panel width of 512.
    return {.kind = kinds::analyzer2107,
            .id = "bk-2107",
            .name = "Analyzer 2107",
            .category = "Test Equipment",
            .description = "Two selective Wien-bridge stages, six octave selectivities, frequency rejection and an "
                           "RMS meter. Audio-band model.",
            .shortLabel = "2107",
            .colour = 0xFFA8C5B1,
            .inputs = {audio ("IN"), control ("FREQ", 0)},
            .outputs = {audio ("OUT")},
            .parameters =
                {
                    logarithmic ("frequency", "Frequency Tuning", "Hz", 20, 20000, 1000),
                    choice ("selectivity", "Octave Selectivity", 2,
                            {"20 dB", "25 dB", "30 dB", "35 dB", "40 dB", "Max. 45 dB"}),
                    choice ("function", "Function", 0, {"Analysis", "Rejection"}),
                    linear ("inputGain", "Input Gain", "dB", -24, 36, 0),
                    linear ("outputGain", "Output Gain", "dB", -24, 6, 0),
                    linear ("meterGain", "Meter Gain", "dB", -24, 48, 0),
                },
            .panel = {512, 624, 26},
            .display = placed (146, 84, 220, 110),
            .face = instrumentFace};
}

// Both corner frequencies have the same range of 2 to 20000 Hz and are independent, so the row
// itself does not keep High Pass below Low Pass.
ModuleDefinition filter3550()
{
    // HP and LP modulate places 0 and 1, so those two parameters have to stay first and in this
    // order. R comes last, at port 3, which separates the two audio inputs. The defaults work
    // together: Function 2 is Band pass, and corners at 200 and 2000 Hz leave a pass band one
    // decade wide.
    return {.kind = kinds::filter3550,
            .id = "krohn-hite-3550",
            .name = "Filter 3550",
            .category = "Test Equipment",
            .description = "Stereo filter with independent four-pole high/low sections, series band-pass and "
                           "parallel band-reject. L feeds an unpatched R.",
            .shortLabel = "3550",
            .colour = 0xFFB4B7AA,
            .inputs = {audio ("L"), control ("HP", 0), control ("LP", 1), audio ("R")},
            .outputs = {audio ("L"), audio ("R")},
            .parameters =
                {
                    logarithmic ("highpass", "High Pass", "Hz", 2, 20000, 200),
                    logarithmic ("lowpass", "Low Pass", "Hz", 2, 20000, 2000),
                    choice ("function", "Function", 2, {"Low pass", "High pass", "Band pass", "Band reject"}),
                    choice ("response", "Response", 0, {"Max Flat", "Low Q"}),
                    linear ("level", "Output", "dB", -24, 6, 0),
                },
            .panel = {640, 336, 44},
            .display = placed (240, 40, 160, 34),
            .face = instrumentFace};
}

// The kind constant and the function are both called scope2, and the id is "vintage-scope"; none
// of the three is built from another.
ModuleDefinition scope2()
{
    // Brilliance starts at 0.15, so its lowest setting still leaves 15%. Vert. Gain defaults to 1,
    // the geometric middle of 0.1 to 10, with a factor of ten on either side. Trig. Level is
    // linear because it runs through zero. TRIG is an event socket, whereas Y and X carry audio.
    return {.kind = kinds::scope2,
            .id = "vintage-scope",
            .name = "Scope 2",
            .category = "Test Equipment",
            .description = "Vintage green CRT. Adjustable trigger, trace hold, X-Y, AC/DC coupling and a transparent "
                           "Y through output.",
            .shortLabel = "2",
            .colour = 0xFFADC4AF,
            .inputs = {audio ("Y"), audio ("X"), event ("TRIG")},
            .outputs = {audio ("THRU")},
            .parameters =
                {
                    logarithmic ("sweep", "Time / Div", "s", 0.0001f, 0.05f, 0.001f),
                    logarithmic ("gain", "Vert. Gain", "", 0.1f, 10, 1),
                    linear ("brilliance", "Brilliance", "%", 0.15f, 1, 0.75f),
                    choice ("mode", "Horizontal", 0, {"Time base", "X-Y"}),
                    choice ("coupling", "Coupling", 0, {"AC", "DC"}),
                    linear ("triggerLevel", "Trig. Level", "", -1, 1, 0),
                    choice ("hold", "Acquisition", 0, {"Run", "Hold"}),
                },
            .panel = {448, 576, 26},
            .display = placed (32, 72, 292, 272),
            .face = instrumentFace};
}
} // namespace

// The pin-matrix sequencer of this group is made by its definition builder.
void addTestEquipmentEntries (EntryTable& table)
{
    // The braced list deduces a single pointer type, so each function in it must take no arguments
    // and return a ModuleDefinition; one with a different signature stops the loop from compiling.
    // The functions run in list order, and each result goes straight to put without a second
    // argument. A new instrument has to be named here, or it is never added to the table.
    for (auto* make : {geigerCounter, lockIn124A, noiseGenerator1405, sineRandom1024, waveAnalyzer3581A, generator203,
                       analyzer2107, filter3550, scope2})
        put (table, make());
}
} // namespace tessivane::catalogue_entries
