/*
 * Adds the resonator, reverbs, bass mono and diffuser to the catalogue table, all as stereo
 * modules in the Effects category. Continuous CV inputs and switching gates both name the
 * parameter they drive by zero-based row position, so the rows and socket numbers of a record must
 * change together. Gates that flip a choice are built by a local helper, because they pair an
 * event signal with a parameter number.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
namespace
{
// A gate that flips a two-way choice (reverse, freeze) rather than feeding a continuous value.
SocketDefinition switchingEvent (const char* name, int drivesParameter)
{
    // The fields are filled by position: name, signal type, driven parameter, then a flag and an
    // empty last member. The flag is the one the arpeggiator's NOTE output sets to mark pitch for
    // the engine, so a switching gate leaves it false. The number must point at a choice row with
    // two options, as both callers do.
    return {name, SignalType::event, drivesParameter, false, {}};
}
} // namespace

// Row positions are written as plain numbers in each record, and the compiler cannot tell when one
// points at the wrong row. Recount them after any change to a parameter list.
void addReverbEntries (EntryTable& table)
{
    using namespace rows;

    // SIZE, DENS and BRIGHT drive the first three rows in order. Material starts at index 1, which
    // is "Plate" since counting begins at 0; a name inserted ahead of it would change the default
    // and shift the indices that follow. The row labelled Swirl has the id "chorus", so search for
    // the id, not the label. The default level of -3 dB is a gain of about 0.71.
    put (table,
         {.kind = kinds::resonator,
          .id = "resonator",
          .name = "Resonator",
          .category = "Effects",
          .description = "Kelvane's physical-material resonator: nine materials, transient excitation and "
                         "stereo chorus.",
          .shortLabel = "RES",
          .colour = 0xFFD4BD80,
          .inputs = {audio ("L"), audio ("R"), control ("SIZE", 0), control ("DENS", 1), control ("BRIGHT", 2)},
          .outputs = {audio ("L"), audio ("R")},
          .parameters =
              {
                  linear ("size", "Size", "%", 0, 1, 0.55f),
                  linear ("density", "Density", "%", 0, 1, 0.58f),
                  linear ("brightness", "Brightness", "%", 0, 1, 0.62f),
                  linear ("mix", "Mix", "%", 0, 1, 0.55f),
                  choice ("material", "Material", 1,
                          {"Pipes", "Plate", "Glass", "Wood", "Stone", "Gong", "Springs", "Membrane", "Ceramic"}),
                  linear ("level", "Level", "dB", -24, 6, -3),
                  choice ("transient", "Transient", 0, {"Full", "Transient"}),
                  choice ("chorus", "Swirl", 0, {"Off", "On"}),
              },
          .panel = {384, 576, 26},
          .display = strip (110),
          .controlColumns = 3});

    // MIX drives row 5, the last one, so a new row can be appended after it but not placed before
    // it without renumbering. Size and height are in metres while shape is a bare ratio whose
    // default of 1 is neutral.
    put (table, {.kind = kinds::roomReverb,
                 .id = "room-reverb",
                 .name = "Room Reverb",
                 .category = "Effects",
                 .description = "Stereo room ambience with a live drawing of its dimensions and reflections.",
                 .shortLabel = "ROOM",
                 .colour = 0xFF8ED6BE,
                 .inputs = {audio ("L"), audio ("R"), control ("MIX", 5)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("size", "Size", "m", 3.5f, 14, 7),
                         linear ("shape", "Shape", "x", 0.65f, 1.65f, 1),
                         linear ("height", "Height", "m", 2.4f, 5.5f, 3.2f),
                         logarithmic ("decay", "Decay", "s", 0.3f, 2.8f, 0.95f),
                         linear ("damping", "Damping", "%", 0, 1, 0.42f),
                         linear ("mix", "Mix", "%", 0, 1, 0.25f),
                     },
                 .panel = {440, 584, 34},
                 .display = strip (208),
                 .controlColumns = 3});

    // MIX drives row 6 and REV row 7, the Forward/Reverse choice, so REV goes through
    // switchingEvent and not through a control socket. Units differ between the time rows: decay
    // is in seconds, while pre-delay and reverse time are in milliseconds, so the defaults of 9
    // and 900 mean 9 s and 0.9 s.
    put (table, {.kind = kinds::hallReverb,
                 .id = "hall-reverb",
                 .name = "Hall Reverb",
                 .category = "Effects",
                 .description = "Expansive modulated stereo reverb with long decays and playable reverse swells.",
                 .shortLabel = "HALL",
                 .colour = 0xFFB4A1F2,
                 .inputs = {audio ("L"), audio ("R"), control ("MIX", 6), switchingEvent ("REV", 7)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("size", "Size", "%", 0, 1, 0.78f),
                         logarithmic ("decay", "Decay", "s", 0.5f, 30, 9),
                         linear ("damping", "Damping", "%", 0, 1, 0.34f),
                         linear ("modulation", "Modulation", "%", 0, 1, 0.38f),
                         linear ("preDelay", "Pre-Delay", "ms", 0, 250, 18),
                         logarithmic ("reverseTime", "Reverse Time", "ms", 100, 2000, 900),
                         linear ("mix", "Mix", "%", 0, 1, 0.35f),
                         choice ("direction", "Direction", 0, {"Forward", "Reverse"}),
                     },
                 .panel = {504, 494, 26},
                 .display = strip (110),
                 .controlColumns = 4});

    // DISP and DAMP drive rows 2 and 3, after the spring count and length. There is no decay row
    // because the length sets the decay. The id "noise-envelope" has a hyphen where other ids use
    // camel case; saved patches find rows by id, so it must not be renamed to match.
    put (table, {.kind = kinds::springReverb,
                 .id = "spring-reverb",
                 .name = "Spring Reverb",
                 .category = "Effects",
                 .description = "Coilvane' algorithmic dispersive tank. Click a spring to excite it; length sets "
                                "the decay.",
                 .shortLabel = "SPRING",
                 .colour = 0xFFBCB8B0,
                 .inputs = {audio ("L"), audio ("R"), control ("DISP", 2), control ("DAMP", 3)},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         whole ("springs", "Springs", "", 1, 6, 3),
                         linear ("length", "Length", "cm", 8, 40, 28),
                         linear ("dispersion", "Dispersion", "%", 0, 1, 0.7f),
                         linear ("damping", "Damping", "%", 0, 1, 0.25f),
                         linear ("mix", "Mix", "%", 0, 1, 0.5f),
                         linear ("noise", "Noise", "%", 0, 1, 0),
                         choice ("noise-envelope", "Noise Envelope", 1, {"Off", "On"}),
                     },
                 .panel = {416, 552, 34},
                 .display = strip (176),
                 .controlColumns = 3});

    // The id is "imager" while the kind and title say bass mono, so a search by title will miss
    // it. At the default of 120 Hz the stereo difference is down by roughly 24 dB at 60 Hz and 48
    // dB at 30 Hz. Deep bass with 1 on the left and 0 on the right comes out near 0.5 on both, and
    // the sum stays 1. With a single knob and no display, the record leaves out the display field
    // and keeps its default.
    put (table, {.kind = kinds::bassMono,
                 .id = "imager",
                 .name = "Bass Mono",
                 .category = "Effects",
                 .description = "Centres the bass below the selected frequency with a 24 dB/octave roll-off of the "
                                "stereo difference. The mono sum is preserved. Connect both channels before the "
                                "Limiter, or patch L alone for dual mono.",
                 .shortLabel = "BASS MONO",
                 .colour = 0xFF8ACBC7,
                 .inputs = {audio ("L"), audio ("R")},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         logarithmic ("cutoff", "Mono Below", "Hz", 20, 500, 120),
                     },
                 .panel = {272, 256, 16},
                 .controlColumns = 1});

    // FREEZE drives row 5, the Off/Hold choice, through switchingEvent, while SIZE and DECAY are
    // continuous and drive rows 0 and 1. Damping, width and mix lie between them and have no
    // socket, so adding or removing one of those rows means changing the FREEZE number.
    put (table,
         {.kind = kinds::diffuser,
          .id = "diffuser",
          .name = "Diffuser",
          .category = "Effects",
          .description = "A stereo diffusion network with a long tail, width control and a patchable freeze.",
          .shortLabel = "SPACE",
          .colour = 0xFFA6C6DF,
          .inputs = {audio ("L"), audio ("R"), control ("SIZE", 0), control ("DECAY", 1), switchingEvent ("FREEZE", 5)},
          .outputs = {audio ("L"), audio ("R")},
          .parameters =
              {
                  linear ("size", "Size", "%", 0, 1, 0.6f),
                  logarithmic ("decay", "Decay", "s", 0.2f, 20, 3),
                  linear ("damping", "Damping", "%", 0, 1, 0.45f),
                  linear ("width", "Width", "%", 0, 1, 1),
                  linear ("mix", "Mix", "%", 0, 1, 0.3f),
                  choice ("freeze", "Freeze", 0, {"Off", "Hold"}),
              },
          .panel = {384, 480, 40},
          .display = strip (110),
          .controlColumns = 3});
}
} // namespace tessivane::catalogue_entries
