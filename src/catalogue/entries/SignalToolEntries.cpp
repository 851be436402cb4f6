/*
 * Fills the catalogue table with the Signal Tools modules that are written out as plain data. Each
 * put call hands over one aggregate with the texts, sockets, parameters and panel layout of a
 * module. Positions tie a row together: a socket's place in its list is its port number, and the
 * number given to control() is the zero-based place of the parameter it modulates. Inserting or
 * moving a parameter therefore means rechecking those numbers, because a wrong one still compiles.
 * Designated initialisers must follow the declared field order, and omitted fields take their
 * defaults.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/entries/EntryRows.h"

namespace tessivane::catalogue_entries
{
// MIDI Range, Quantizer and the Sequential Switch are made by the definition builders.
void addSignalToolEntries (EntryTable& table)
{
    using namespace rows;

    // NOTE has no parameter number because it carries the pitch itself and does not modulate
    // Transpose. whole() gives the shift integer steps, while the fraction of an incoming pitch
    // survives: 60.5 with +12 becomes 72.5. By the description the sum is limited, so 100 with +48
    // ends at 127. The output is spelled out as a full socket in order to set the note-source
    // flag. The description repeats the 48 semitones of the range, so both change together.
    put (table, {.kind = kinds::midiTranspose,
                 .id = "midi-transpose",
                 .name = "MIDI Transpose",
                 .category = "Signal Tools",
                 .description = "Shift NOTE by up to 48 semitones in either direction. Fractional pitch is preserved; "
                                "output is limited to MIDI notes 0..127. Unpatched NOTE defaults to C4. Bypass "
                                "passes NOTE through.",
                 .shortLabel = "TRANS",
                 .colour = 0xFFE3C7A5,
                 .inputs = {control ("NOTE")},
                 .outputs = {{"NOTE", SignalType::control, -1, true, {}}}, // a note source
                 .parameters =
                     {
                         whole ("transpose", "Transpose", "st", -48, 48, 0),
                     },
                 .panel = {272, 304, 44},
                 .display = strip (64),
                 .controlColumns = 1});

    // The third argument of choice() is the index of the default option, counted from zero: 4 in
    // the Ratio list is "x1", so a new module neither divides nor multiplies. Inserting a ratio
    // before it would shift both the default and the meaning of every later index. The two sync
    // parameters come from shared builders and take places 6 and 7 in the list. "Rate" in the
    // division builder repeats the label of the first parameter, so a new label belongs in both
    // places.
    put (table, {.kind = kinds::clockUtilities,
                 .id = "clock-utility",
                 .name = "Clock Utilities",
                 .category = "Signal Tools",
                 .description = "Free, tempo-synced or external clock with division/multiplication, swing, chance, "
                                "pulse delay and width. External multiplication learns the previous clock interval.",
                 .shortLabel = "CLK",
                 .colour = 0xFFA8CBB5,
                 .inputs = {event ("CLOCK"), event ("RESET")},
                 .outputs = {event ("OUT"), event ("/2"), event ("/4"), event ("/8")},
                 .parameters =
                     {
                         logarithmic ("rate", "Rate", "Hz", 0.02f, 100, 2),
                         choice ("ratio", "Ratio", 4, {"/8", "/4", "/3", "/2", "x1", "x2", "x3", "x4", "x8"}),
                         linear ("swing", "Swing", "%", 0, 0.75f, 0),
                         linear ("chance", "Chance", "%", 0, 1, 1),
                         linear ("delay", "Delay", "s", 0, 0.25f, 0),
                         logarithmic ("width", "Pulse", "s", 0.001f, 1, 0.01f),
                         makeSyncModeParameter (false),
                         makeSyncDivisionParameter (8, "Rate"),
                         choice ("host", "Transport", 0, {"Free", "Host"}),
                         choice ("run", "Playback", 1, {"Stop", "Play"}),
                     },
                 .panel = {512, 496, 24},
                 .display = placed (12, 94, 488, 64),
                 .controlColumns = 4});

    // A and B carry no parameter number, since they are the operands and not modulation for a
    // knob. GATE, COMP, RISE and FALL are all event sockets in this fixed port order. The
    // operation is known by its index alone, so AND is 0 and XNOR is 6; new operations go at the
    // end if the existing indices are to keep their meaning.
    put (table, {.kind = kinds::logicComparator,
                 .id = "logic-comparator",
                 .name = "Logic / Comparator",
                 .category = "Signal Tools",
                 .description = "Schmitt logic and an independent A > B comparator. Patch at least one input to "
                                "activate the outputs. RISE/FALL are 1 ms pulses from the selected logic.",
                 .shortLabel = "LOGIC",
                 .colour = 0xFFA8CBB5,
                 .inputs = {control ("A"), control ("B")},
                 .outputs = {event ("GATE"), event ("COMP"), event ("RISE"), event ("FALL")},
                 .parameters =
                     {
                         choice ("operation", "Logic", 0, {"AND", "OR", "XOR", "NOT A", "NAND", "NOR", "XNOR"}),
                         linear ("threshold", "Threshold", "", -128, 128, 0.5f),
                         linear ("hysteresis", "Hysteresis", "", 0, 1, 0.01f),
                     },
                 .panel = {384, 368, 26},
                 .display = strip (110),
                 .controlColumns = 3});

    // IN is declared as a control socket, although the description offers it for audio signals
    // too. CLOCK and RESET are events at ports 1 and 2. Initial shares the range of -128 to 128
    // with the comparator's Threshold, so it can also hold values the size of MIDI note numbers.
    // The defaults of 0 select Sample mode on a Rising edge.
    put (table, {.kind = kinds::sampleHold,
                 .id = "sample-hold",
                 .name = "Sample & Hold",
                 .category = "Signal Tools",
                 .description = "Sample an audio or control signal on a clock edge, or track it while CLOCK is high. "
                                "Reset restores Initial and takes priority over sampling.",
                 .shortLabel = "S&H",
                 .colour = 0xFFBCA5EB,
                 .inputs = {control ("IN"), event ("CLOCK"), event ("RESET")},
                 .outputs = {control ("HOLD"), event ("TRIG")},
                 .parameters =
                     {
                         choice ("mode", "Mode", 0, {"Sample", "Track"}),
                         linear ("initial", "Initial", "", -128, 128, 0),
                         choice ("edge", "Edge", 0, {"Rising", "Falling"}),
                     },
                 .panel = {384, 368, 26},
                 .display = strip (110),
                 .controlColumns = 3});

    // "R" follows "CV": port 1 is the control input, port 2 the right channel.
    put (table, {.kind = kinds::vca,
                 .id = "vca",
                 .name = "VCA",
                 .category = "Signal Tools",
                 .description = "Shape stereo amplitude from 0% to 200% with a shared control signal. Left feeds "
                                "both outputs when Right is unpatched.",
                 .shortLabel = "VCA",
                 .colour = 0xFFE6A4BE,
                 .inputs = {audio ("L"), control ("CV", 0), audio ("R")},
                 .outputs = {audio ("L"), audio ("R")},
                 .parameters =
                     {
                         linear ("gain", "Gain", "%", 0, 2, 1),
                         choice ("response", "Response", 0, {"Linear", "Exponential"}),
                         choice ("gainUnit", "Gain Unit", 0, {"%", "dB"}),
                     },
                 .panel = {272, 368, 26},
                 .display = strip (110),
                 .descriptiveName = "Amplifier"});

    // The defaults make a new module neutral: with B open, Multiply by Constant B = 1 returns A
    // unchanged, whereas a default of 0 would silence it. The Attenuator acts on a patched B, and
    // its range down to -1 allows inversion: Add with B = 0.5 and the Attenuator at -1 gives A -
    // 0.5. Neither input has a parameter number, because both are operands.
    put (table,
         {.kind = kinds::signalMath,
          .id = "signal-math",
          .name = "Signal Math",
          .category = "Signal Tools",
          .description = "Multiply, add, subtract, divide, or select the minimum or maximum of audio or "
                         "control signals. The bipolar Attenuator scales and inverts a patched input B. "
                         "Constant B supplies the operand when B is open.",
          .shortLabel = "MATH",
          .colour = 0xFFBCA5EB,
          .inputs = {control ("A"), control ("B")},
          .outputs = {control ("OUT")},
          .parameters =
              {
                  choice ("operation", "Operation", 0, {"Multiply", "Add", "Subtract", "Divide", "Minimum", "Maximum"}),
                  linear ("constant", "Constant B", "", -16, 16, 1),
                  linear ("attenuator", "Attenuator", "%", -1, 1, 1),
              },
          .panel = {352, 304, 28},
          .display = strip (48)});

    // The Mode index selects the whole behaviour, from 0 for Full Wave to 5 for To Bipolar, so the
    // order of the strings is part of the module's meaning. IN and OUT are control sockets even
    // though the description speaks of conversion at audio rate. With one parameter, a single
    // control column is enough.
    put (table,
         {.kind = kinds::rectifier,
          .id = "rectifier",
          .name = "Rectifier",
          .category = "Signal Tools",
          .description = "Full-wave and signed half-wave rectification, inversion, and bipolar or unipolar "
                         "conversion at audio rate. The output is zero when IN is unpatched.",
          .shortLabel = "RECT",
          .colour = 0xFFBCA5EB,
          .inputs = {control ("IN")},
          .outputs = {control ("OUT")},
          .parameters =
              {
                  choice ("mode", "Mode", 0,
                          {"Full Wave", "Positive Half", "Negative Half", "Invert", "To Unipolar", "To Bipolar"}),
              },
          .panel = {272, 288, 26},
          .display = strip (134),
          .controlColumns = 1});
}
} // namespace tessivane::catalogue_entries
