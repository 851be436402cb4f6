/*
 * Adds the catalogue records for five delay modules: bucket-brigade, transposing, tape, digital
 * and a return for patched feedback loops. addDelayEntries builds each record from the row helpers
 * and hands it to put with the caller's table, so the code holds data and does no signal
 * processing. Control inputs name their parameter by its position in the same record's parameter
 * list. That ties the two lists together: inserting or moving a parameter row means checking the
 * socket numbers of that record.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
using namespace rows;

// Supplies the output pair that the delay records here share. Every call builds a new vector, so a
// record owns its sockets and can be changed without touching another. List order sets the port
// numbers, with L as port 0 and R as port 1.
std::vector<SocketDefinition> stereoOutputs()
{
    // Both sockets carry a parameter index of -1, because audio ties a socket to no parameter. The
    // row helpers can be called unqualified here and in addDelayEntries because the using
    // directive sits in the unnamed namespace, which the enclosing namespace can see into.
    return {audio ("L"), audio ("R")};
}
} // namespace

// The Tap Echo is made by its definition builder. Socket indices count the sync rows made by the makers.
void addDelayEntries (EntryTable& table)
{
    // MOD points at parameter 5, mod-depth, so its cable moves the depth of the sweep and not its
    // rate, which is parameter 4. Tone, Mix and Mod Rate have no socket. The sync rows come last,
    // at 6 and 7, so they shift none of the positions used by the sockets. Rows in % hold
    // fractions: a feedback of 0.4f means 40 percent. Designated initialisers must follow the
    // order in which ModuleDefinition declares its fields, and a field left out, such as menu
    // here, keeps its default.
    put (table, {.kind = kinds::bbdEcho,
                 .id = "bbd-echo",
                 .name = "BBD Echo",
                 .category = "Effects",
                 .description = "Druvex-inspired stereo bucket-brigade delay with darkening repeats and a sine-wave "
                                "sweep.",
                 .shortLabel = "BBD",
                 .colour = 0xFFD6AF82,
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("FB", 1), control ("MOD", 5)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "ms", 20, 1200, 300),
                         linear ("feedback", "Feedback", "%", 0, 1, 0.4f),
                         linear ("tone", "Tone", "%", 0, 1, 0.6f),
                         linear ("mix", "Mix", "%", 0, 1, 0.35f),
                         logarithmic ("mod-rate", "Mod Rate", "Hz", 0.2f, 10, 0.7f),
                         linear ("mod-depth", "Mod Depth", "%", 0, 1, 0.15f),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (9, "Time"),
                     },
                 .panel = {384, 448, 42},
                 .display = strip (80),
                 .controlColumns = 3});

    // REGEN drives parameter 4, whose id is "feedback" although its label is Regen, and SHIFT
    // drives parameter 1, the whole-semitone transpose. Fine adds up to 100 cents, so the two
    // knobs together reach 25 semitones either way. Transposition builds up because each pass is
    // shifted again: at the default of 7 semitones, two passes add 14 and three add 21. Regen
    // stops at 0.95f, which still leaves about 60 percent of the level after ten passes (0.95 to
    // the tenth power is 0.599).
    put (table, {.kind = kinds::pitchRelay,
                 .id = "pitch-relay",
                 .name = "Pitch Relay",
                 .category = "Effects",
                 .description = "Stereo echoes that transpose again on each pass. Drift varies the pitch in semitone "
                                "steps. Reverse plays overlapping slices backwards. Sync follows host tempo. A TIME "
                                "input of +1 doubles the delay in Free mode. A SHIFT input of +1 raises pitch by one "
                                "octave. A lone L input feeds both channels.",
                 .shortLabel = "RELAY",
                 .colour = 0xFFC99FEB,
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("SHIFT", 1), control ("REGEN", 4),
                            control ("MIX", 5)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0.02f, 4, 0.28f),
                         whole ("transpose", "Transpose", "st", -24, 24, 7),
                         linear ("fine", "Fine", "ct", -100, 100, 0),
                         whole ("drift", "Drift", "st", 0, 12, 0),
                         linear ("feedback", "Regen", "%", 0, 0.95f, 0.38f),
                         linear ("mix", "Mix", "%", 0, 1, 0.45f),
                         choice ("direction", "Direction", 0, {"Forward", "Reverse"}),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (11, "Time"),
                     },
                 .panel = {464, 480, 40},
                 .display = strip (110),
                 .controlColumns = 4});

    // "R" is input port 2, between "TIME" and "FDBK".
    put (table, {.kind = kinds::tapeEcho,
                 .id = "echo",
                 .name = "Tape Echo",
                 .category = "Effects",
                 .description = "Stereo tape repeats with slow wow and fast flutter. A lone L input feeds both "
                                "channels. Noise adds tape hiss that can build into self-oscillation at high Feedback. "
                                "Lower Feedback LP to darken each trip through the feedback loop.",
                 .shortLabel = "DLY",
                 .colour = 0xFFEFA589,
                 .inputs = {audio ("L"), control ("TIME", 0), audio ("R"), control ("FDBK", 1), control ("FB LP", 7),
                            control ("MIX", 2), control ("FLUT", 3), control ("NOISE", 6)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0.03f, 2, 0.375f),
                         linear ("feedback", "Feedback", "%", 0, 1, 0.35f),
                         linear ("mix", "Mix", "%", 0, 1, 0.25f),
                         linear ("flutter", "Flutter", "%", 0, 1, 0.12f),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (9, "Time"),
                         linear ("noise", "Noise", "%", 0, 1, 0),
                         logarithmic ("feedbackCutoff", "Feedback LP", "Hz", 100, 20000, 20000),
                     },
                 .panel = {464, 592, 34},
                 .display = strip (216),
                 .controlColumns = 3});

    // Time is in seconds here, while the BBD Echo row is in milliseconds, so the same delay is
    // written as 0.375f in one and 375 in the other. The default equals a dotted eighth at 120
    // BPM. The Feedback row ends at 0.99f, just under unity. The four control sockets use
    // parameters 0 to 3 in order, and the sync rows follow at 4 and 5. Pan runs from -1 to 1
    // around a centred default of 0.
    put (table, {.kind = kinds::digitalDelay,
                 .id = "digital-delay",
                 .name = "Digital Delay",
                 .category = "Effects",
                 .description = "Clean stereo repeats with built-in feedback and dry/wet mix. Sync sets Time to a "
                                "musical division of the host tempo or rack BPM. Time stays within 1 ms to 2 s. TIME "
                                "CV moves between divisions in Sync mode, and +1 doubles the delay in Free mode. Pan "
                                "moves the echoes and leaves the dry signal in place. Bipolar CV at PAN adds to the "
                                "knob position. A lone L input feeds both channels.",
                 .shortLabel = "DIG DLY",
                 .colour = 0xFF91CFC5,
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("FDBK", 1), control ("MIX", 2),
                            control ("PAN", 3)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0.001f, 2, 0.375f),
                         linear ("feedback", "Feedback", "%", 0, 0.99f, 0.35f),
                         linear ("mix", "Mix", "%", 0, 1, 0.25f),
                         linear ("pan", "Pan", "", -1, 1, 0),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (9, "Time"),
                     },
                 .panel = {384, 307, 32},
                 .display = strip (55),
                 .controlColumns = 4});

    // "time" is logarithmic down to exactly 0 seconds; the sample count reaches 2^24.
    put (table, {.kind = kinds::feedbackDelay,
                 .id = "feedback-delay",
                 .name = "Feedback Delay",
                 .category = "Effects",
                 .description = "A stereo return for patching feedback loops through other modules. Set Time in "
                                "milliseconds or whole samples, from one sample to two seconds. Level sets the return "
                                "gain, and bypass opens the loop.",
                 .shortLabel = "FDBK",
                 .colour = 0xFFD4AD7F,
                 .inputs = {audio ("L"), audio ("R"), control ("TIME", 0), control ("LEVEL", 1)},
                 .outputs = stereoOutputs(),
                 .parameters =
                     {
                         logarithmic ("time", "Time", "s", 0, 2, 0.125f),
                         linear ("level", "Level", "%", 0, 1, 0.25f),
                         {"timeSamples", "Time (Samples)", "samples", 1, 16777216, 1, true, {}, true},
                         choice ("timeUnit", "Unit", 0, {"ms", "Samples"}),
                     },
                 .panel = {320, 304, 35},
                 .display = strip (55),
                 .controlColumns = 3});
}
} // namespace tessivane::catalogue_entries
