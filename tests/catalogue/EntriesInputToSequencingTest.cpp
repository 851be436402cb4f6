/*
 * Checks catalogue records, from the MIDI input to the snapshot switch, against constants written
 * out in tables. Each parameterised suite follows one path: a row names a record, recordWithId
 * looks it up, and a shared expect helper compares it with the row. The tables complement one
 * another, since the shape rows give the counts, while the socket and parameter rows pin chosen
 * positions inside them. The closing tests build both forms of the Audio Output directly, because
 * its parameters depend on the edition, and then tie the catalogue's own record to the running
 * one.
 */
#include "CatalogueTestSupport.h"
#include "catalogue/Edition.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/entries/AudioOutputEntry.h"

#include <gtest/gtest.h>

namespace tessivane::entries_input_to_sequencing_test
{
namespace
{
using namespace test;

// ---- Shape of every record written from constants in these groups ------------------------------

class EntryShape : public ::testing::TestWithParam<ShapeCase>
{
};

// Runs once for each shape row. The three counts at the end of a row are inputs, outputs and
// parameters, in that order. They have to agree with the tables below: slope-pair has 6, 4 and 14,
// so its output at port 3 and its parameter at index 13 are the last ones. Adding a socket or
// parameter to a record means changing its count here as well.
TEST_P (EntryShape, HasItsKindLabelColourAndSocketAndParameterCounts)
{
    expectShape (recordWithId (GetParam().record), GetParam());
}

// Audio Output's parameter count depends on the edition and is checked on its own below.
INSTANTIATE_TEST_SUITE_P (InputToSequencing, EntryShape,
                          ::testing::Values (ShapeCase{"midi", 0, "IN", 0xFFE3C7A5, 0, 9, 4},
                                             ShapeCase{"audioInput", 61, "IN", 0xFF9EBBE1, 0, 2, 1},
                                             ShapeCase{"sidechainInput", 62, "SC", 0xFF9EBBE1, 0, 2, 1},
                                             ShapeCase{"multi-out", 75, "MOUT", 0xFF9EBBE1, 20, 0, 2},
                                             ShapeCase{"sample-player", 12, "SMP", 0xFFD6A7DC, 3, 2, 5},
                                             ShapeCase{"granular-oscillator", 72, "GRN", 0xFFA9D6CA, 5, 2, 8},
                                             ShapeCase{"oscillator", 1, "OSC", 0xFFF2CE7C, 5, 1, 5},
                                             ShapeCase{"simple-oscillator", 34, "VCO", 0xFFEDC894, 3, 4, 2},
                                             ShapeCase{"complex-oscillator", 84, "CXO", 0xFFEDB48D, 9, 5, 12},
                                             ShapeCase{"wavetable-oscillator", 73, "WT", 0xFFDDB2DF, 5, 1, 3},
                                             ShapeCase{"noise", 6, "NSE", 0xFFDCB78B, 1, 1, 2},
                                             ShapeCase{"random", 18, "RND", 0xFFB4C9EF, 4, 3, 10},
                                             ShapeCase{"adsr", 4, "ENV", 0xFFBBA5EB, 2, 1, 8},
                                             ShapeCase{"ahd", 33, "DAHD", 0xFFB6BCE9, 1, 1, 6},
                                             ShapeCase{"slew", 38, "SLEW", 0xFFD9BD88, 3, 1, 4},
                                             ShapeCase{"slope-pair", 24, "SLOPE", 0xFFD9BD88, 6, 4, 14},
                                             ShapeCase{"envelope-follower", 23, "FOLLOW", 0xFFA4D8B0, 2, 4, 6},
                                             ShapeCase{"advanced-lfo", 19, "DRAW", 0xFFBD9CE7, 5, 3, 7},
                                             ShapeCase{"lfo", 5, "LFO", 0xFF89CADF, 4, 3, 6},
                                             ShapeCase{"arpeggiator", 44, "ARP", 0xFFE5BD80, 2, 4, 13},
                                             ShapeCase{"bounce-pad", 95, "BOUNCE", 0xFF91CBD1, 2, 3, 2},
                                             ShapeCase{"mpe-controls", 88, "MPE", 0xFFE3C7A5, 0, 5, 5},
                                             ShapeCase{"snapshot-switch", 102, "SNAP", 0xFFE6C37E, 65, 0, 1}),
                          [] (const auto& info) { return testNameOf (info.param.record); });

// ---- Sockets whose place, type or driven parameter matters to cables and files ------------------

class EntrySocket : public ::testing::TestWithParam<SocketCase>
{
};

// Inputs and outputs are numbered separately, each from port 0, and the boolean after the record
// id picks the side: true for an output, false for an input. A socket inserted in the middle of a
// record shifts the ports behind it, and the rows for those ports then fail even though the
// sockets themselves are unchanged.
TEST_P (EntrySocket, SitsAtItsPortWithItsTypeAndDrivenParameter)
{
    expectSocket (recordWithId (GetParam().record), GetParam());
}

// Short names for the signal types, so that each socket row below fits on one line.
constexpr auto audio = SignalType::audio;
constexpr auto control = SignalType::control;
constexpr auto event = SignalType::event;

// The number after the type is the index of the parameter the socket drives, or -1 for none. For
// advanced-lfo, OFFSET at port 4 drives parameter 6, which the parameter table lists as "offset",
// so reordering parameters breaks these rows too. The snapshot-switch rows surround the one break
// in its numbering: TRIG 4 is at port 3, SELECT takes port 4, and TRIG 5 to TRIG 64 sit at the
// port equal to their number. On multi-out, 9 R is at port 2 * 9 - 1 = 17, just before LEVEL and
// PAN.
INSTANTIATE_TEST_SUITE_P (InputToSequencing, EntrySocket,
                          ::testing::Values (SocketCase{"midi", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"midi", true, 8, "TRIG", event, -1, false},
                                             SocketCase{"output", false, 2, "LEVEL", control, 0, false},
                                             SocketCase{"output", false, 3, "PAN", control, 1, false},
                                             SocketCase{"multi-out", false, 1, "Main R", audio, -1, false},
                                             SocketCase{"multi-out", false, 17, "9 R", audio, -1, false},
                                             SocketCase{"multi-out", false, 18, "LEVEL", control, 0, false},
                                             SocketCase{"multi-out", false, 19, "PAN", control, 1, false},
                                             SocketCase{"sample-player", false, 2, "POS", control, -1, false},
                                             SocketCase{"granular-oscillator", false, 0, "PITCH", control, 5, false},
                                             SocketCase{"oscillator", false, 1, "FM", control, 1, false},
                                             SocketCase{"oscillator", false, 3, "SYNC", audio, -1, false},
                                             SocketCase{"complex-oscillator", false, 6, "INDEX", control, 7, false},
                                             SocketCase{"complex-oscillator", true, 4, "CV MOD", control, -1, false},
                                             SocketCase{"wavetable-oscillator", false, 2, "FM", control, 1, false},
                                             SocketCase{"adsr", false, 1, "AMOUNT", control, 7, false},
                                             SocketCase{"slew", false, 2, "DOWN", control, 2, false},
                                             SocketCase{"slope-pair", false, 4, "SPEED", control, 0, false},
                                             SocketCase{"slope-pair", true, 3, "END B", event, -1, false},
                                             SocketCase{"advanced-lfo", false, 4, "OFFSET", control, 6, false},
                                             SocketCase{"lfo", false, 3, "OFFSET", control, 5, false},
                                             SocketCase{"arpeggiator", true, 0, "NOTE", control, -1, true},
                                             SocketCase{"arpeggiator", true, 3, "CLOCK", event, -1, false},
                                             SocketCase{"bounce-pad", false, 1, "Y FORCE", control, -1, false},
                                             SocketCase{"snapshot-switch", false, 3, "TRIG 4", event, -1, false},
                                             SocketCase{"snapshot-switch", false, 4, "SELECT", control, -1, false},
                                             SocketCase{"snapshot-switch", false, 5, "TRIG 5", event, -1, false},
                                             SocketCase{"snapshot-switch", false, 64, "TRIG 64", event, -1, false}));

// ---- Parameter rows: ids, ranges, mappings and choices ------------------------------------------

class EntryParameter : public ::testing::TestWithParam<ParameterCase>
{
};

// The number in a row is the parameter's index in its record, so a row fails when parameters are
// reordered, not only when one of them is edited.
TEST_P (EntryParameter, HasItsIdRangeMappingAndChoices)
{
    expectParameter (recordWithId (GetParam().record), GetParam());
}

// The longer menus, named so that each row keeps to one line.
const juce::StringArray combineModes{"Blend", "Sum", "Difference", "Maximum", "Minimum", "Multiply"};

// For a parameter with choices, the range counts list positions and the default is such a
// position: six combine modes give 0 to 5, and "Omni" followed by 16 channels gives 0 to 16. Rows
// with the unit "%" hold fractions, so an oscillator width of 0.5 lies midway between 0.05 and
// 0.95. The test name joins record and parameter id because a record may have several rows, as
// "random" does, and GoogleTest needs each name in a suite to be unique.
INSTANTIATE_TEST_SUITE_P (
    InputToSequencing, EntryParameter,
    ::testing::Values (
        ParameterCase{"midi", 1, "channel", "Channel", "", 0, 16, 0, false, true, numberedChoices ("Omni", 16)},
        ParameterCase{
            "midi", 3, "keyPriority", "Key Priority", "", 0, 2, 0, false, false, {"Last", "Lowest", "Highest"}},
        ParameterCase{"sidechainInput", 0, "gain", "Gain", "dB", -60, 24, 0, false, false},
        ParameterCase{"sample-player", 3, "start", "Start", "%", 0, 0.99f, 0, false, false},
        ParameterCase{"granular-oscillator", 1, "size", "Size", "ms", 5, 200, 65, true, false},
        ParameterCase{"oscillator", 3, "width", "Width", "%", 0.05f, 0.95f, 0.5f, false, false},
        ParameterCase{"complex-oscillator", 4, "modTune", "Mod Tune", "st", -48, 48, -12, false, false},
        ParameterCase{
            "complex-oscillator", 6, "range", "Mod Range", "", 0, 2, 0, false, false, {"Audio", "Low", "Ratio Lock"}},
        ParameterCase{"noise", 0, "colour", "Colour", "", 0, 2, 0, false, false, {"White", "Pink", "Brown"}},
        ParameterCase{"random", 5, "loop", "Loop", "", 0, 16, 0, false, false, numberedChoices ("Off", 16)},
        ParameterCase{"random", 7, "seed", "Seed", "", 1, 999, 1, false, true},
        ParameterCase{"random", 8, "sync", "Sync", "", 0, 1, 0, false, false, {"Free", "Sync"}},
        ParameterCase{"random", 9, "division", "Rate", "", 0, 20, 8, false, false, noteDivisionTexts()},
        ParameterCase{"adsr", 7, "level", "Amount", "%", 0, 1, 1, false, false},
        ParameterCase{"ahd", 5, "delay", "Delay", "s", 0, 10, 0, true, false},
        ParameterCase{"slew", 0, "time", "Time", "s", 0, 10, 0.15f, true, false},
        ParameterCase{"slope-pair", 4, "ratioB", "Ratio B", "x", 0.125f, 8, 0.5f, true, false},
        ParameterCase{"slope-pair", 11, "combine", "Combine", "", 0, 5, 0, false, false, combineModes},
        ParameterCase{"slope-pair", 13, "division", "Rate", "", 0, 20, 8, false, false, noteDivisionTexts()},
        ParameterCase{"envelope-follower", 1, "release", "Release", "s", 0.005f, 3, 0.12f, true, false},
        ParameterCase{"advanced-lfo", 6, "offset", "Offset", "%", -1, 1, 0, false, false},
        ParameterCase{"lfo", 1, "depth", "Amount", "%", -1, 1, 1, false, false},
        ParameterCase{"lfo", 0, "rate", "Rate", "Hz", 0.02f, 20000, 0.7f, true, false},
        ParameterCase{"arpeggiator", 8, "channel", "MIDI Channel", "", 0, 16, 0, false, true},
        ParameterCase{"arpeggiator", 9, "sync", "Sync", "", 0, 1, 1, false, false, {"Free", "Sync"}},
        ParameterCase{"arpeggiator", 10, "division", "Rate", "", 0, 20, 14, false, false, noteDivisionTexts()},
        ParameterCase{"arpeggiator", 12, "host", "Clock Source", "", 0, 1, 1, false, false, {"Free", "Host"}},
        ParameterCase{"snapshot-switch", 0, "morphTime", "Morph Time", "ms", 0, 60000, 0, false, false}),
    [] (const auto& info) { return testNameOf (info.param.record) + "_" + info.param.id; });

TEST (EntryParameter, TempoDivisionsRunFromLongestToShortest)
{
    const auto& division = recordWithId ("lfo").parameters[4];
    // Stops the test if another parameter has moved to index 4, since comparing that one's choices
    // would only give misleading failures.
    ASSERT_EQ (division.id, "division");
    EXPECT_EQ (division.choices, noteDivisionTexts());
    // The default is stored as a float, so it is cast to an integer before it can index the
    // choices. Checking the text rather than the number catches a division added ahead of "1/4",
    // which would leave the index valid but pointing at a different length.
    EXPECT_EQ (division.choices[(int)division.defaultValue], "1/4");
}

// ---- The Audio Output differs between the editions -----------------------------------------------

TEST (AudioOutputEntry, StandaloneFormHasLevelAndPanStartingAtMinusSixDecibels)
{
    const auto output = catalogue_entries::audioOutputDefinition (Edition::standalone);
    // Has to be an assertion that ends the test, because the lines below index into the
    // parameters.
    ASSERT_EQ (output.parameters.size(), 2u);
    EXPECT_EQ (output.parameters[0].id, "level");
    EXPECT_EQ (output.parameters[0].defaultValue, -6.0f);
    EXPECT_EQ (output.description, "Stereo output to your host with inputs to modulate Level and Pan.");
}

// Builds both forms side by side, so the parts they share are compared with each other instead of
// being written out twice.
TEST (AudioOutputEntry, EffectFormStartsAtUnityAndAddsMixWithTheSameSockets)
{
    const auto standalone = catalogue_entries::audioOutputDefinition (Edition::standalone);
    const auto effect = catalogue_entries::audioOutputDefinition (Edition::effect);
    // The third parameter is read below, so the test must not go on with fewer than three.
    ASSERT_EQ (effect.parameters.size(), 3u);
    EXPECT_EQ (effect.parameters[0].defaultValue, 0.0f);
    // Mix comes last, after Level and Pan. The LEVEL and PAN inputs drive parameters 0 and 1 by
    // index, so a Mix placed in front of them would make LEVEL drive Mix and PAN drive Level.
    EXPECT_EQ (effect.parameters[2].id, "mix");
    EXPECT_EQ (effect.parameters[2].unit, "%");
    EXPECT_EQ (effect.parameters[2].defaultValue, 1.0f);
    EXPECT_EQ (effect.parameters[1], standalone.parameters[1]);
    // Equal inputs are what let the socket table above list "output" once, without regard to the
    // edition.
    EXPECT_EQ (effect.inputs, standalone.inputs);
    EXPECT_EQ (effect.description, "Stereo output to your host. Mix blends the main audio input with this module's "
                                   "incoming signal before Level and Pan modulation.");
}

TEST (AudioOutputEntry, CatalogueHoldsTheRunningEditionsForm)
{
    // Compares the whole record, so the test holds in either edition and also covers fields that
    // the two tests above don't look at.
    EXPECT_EQ (recordWithId ("output"), catalogue_entries::audioOutputDefinition (runningEdition()));
}
} // namespace
} // namespace tessivane::entries_input_to_sequencing_test
