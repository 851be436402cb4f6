/*
 * Checks the catalogue records from the XY mixer to the MIDI output against tables of expected
 * values. Rows pass from the tables through recordWithId to the shared expect helpers, at three
 * levels: the shape of a whole record, single sockets and single parameters. The shape test also
 * goes through the sockets of each listed record to make sure that none is marked as a note
 * source.
 */
#include "CatalogueTestSupport.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

namespace tessivane::entries_mixer_to_utility_test
{
namespace
{
using namespace test;

//==============================================================================
class RecordShape : public ::testing::TestWithParam<ShapeCase>
{
};

// Adds to the shared shape check a rule for this whole group: no input or output may be a note
// source. A record that gains such a socket fails here, even if that socket has no row of its own
// in the table below.
TEST_P (RecordShape, MatchesItsEntry)
{
    const auto& record = recordWithId (GetParam().record);
    expectShape (record, GetParam());
    // A record without sockets, such as "text", passes both loops without a single check, so its
    // zero counts in the shape row are what guard it.
    for (auto& socket : record.inputs)
        EXPECT_FALSE (socket.noteSource) << socket.name;
    for (auto& socket : record.outputs)
        EXPECT_FALSE (socket.noteSource) << socket.name;
}

// Rows here end with text from the record's description, in some cases only a fragment, as in
// "Stereo filter with independent". The test name is made from the record id alone, so a second
// row for the same record would give a duplicate name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P (
    MixerToUtility, RecordShape,
    ::testing::Values (ShapeCase{"xy-mixer", 28, "XY", 0xFF8ECAC2, 6, 3, 8, "Blend four sources with an XY pad."},
                       ShapeCase{"geiger-counter", 57, "GM", 0xFFE8BA25, 6, 4, 12, "Vintage pulse percussion"},
                       ShapeCase{"par-124a", 39, "124A", 0xFFB6C3C9, 3, 4, 8, "Simplified single-phase lock-in"},
                       ShapeCase{"bk-1405", 35, "1405", 0xFFA7B4A0, 3, 3, 5, "White/pink noise, -3 dB/octave"},
                       ShapeCase{"bk-1024", 36, "1024", 0xFFB2C2AC, 4, 2, 8, "Heterodyne-inspired sine"},
                       ShapeCase{"hp-3581a", 37, "3581A", 0xFFC8C8B9, 6, 6, 14, "Swept selective filter"},
                       ShapeCase{"trio-ag-203", 29, "203", 0xFFC6BDA6, 3, 1, 5, "Sine/square generator"},
                       ShapeCase{"bk-2107", 30, "2107", 0xFFA8C5B1, 2, 1, 6, "Two selective Wien-bridge stages"},
                       ShapeCase{"krohn-hite-3550", 31, "3550", 0xFFB4B7AA, 4, 2, 5, "Stereo filter with independent"},
                       ShapeCase{"vintage-scope", 32, "2", 0xFFADC4AF, 3, 1, 7, "Vintage green CRT."},
                       ShapeCase{"visualizer", 40, "VIZ", 0xFF86DFD0, 6, 0, 9, "Monitor up to six audio"},
                       ShapeCase{"host", 64, "HOST", 0xFFBCA5EB, 14, 2, 0, "Host external instruments"},
                       ShapeCase{"text", 74, "TXT", 0xFFB7C9A0, 0, 0, 0, "Write notes about the patch."},
                       ShapeCase{"midi-out", 79, "MIDI", 0xFFE3C7A5, 3, 0, 1, "Send polyphonic rack notes"}),
    [] (const auto& info) { return testNameOf (info.param.record); });

//==============================================================================
class SocketAtPort : public ::testing::TestWithParam<SocketCase>
{
};

// The boolean in a row is true for an output and false for an input, and ports count from 0 on
// each side. The same port number can therefore mean two sockets: on xy-mixer, input 5 is CV Y and
// output 2 is Y.
TEST_P (SocketAtPort, HasItsNameTypeAndDrivenParameter)
{
    expectSocket (recordWithId (GetParam().record), GetParam());
}

// The host rows mark the ends of a run: CV 1 is at port 6 and CV 8 at port 13, the last of its 14
// inputs. Order doesn't follow signal type, as krohn-hite-3550 has its audio input R at port 3,
// behind the control input LP at port 2. With no name function given, GoogleTest numbers these
// tests by position, so a row added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P (MixerToUtility, SocketAtPort,
                          ::testing::Values (SocketCase{"xy-mixer", false, 5, "CV Y", SignalType::control, 1},
                                             SocketCase{"xy-mixer", true, 0, "MIX", SignalType::audio, -1},
                                             SocketCase{"xy-mixer", true, 2, "Y", SignalType::control, -1},
                                             SocketCase{"geiger-counter", false, 2, "RESET", SignalType::event, -1},
                                             SocketCase{"geiger-counter", false, 4, "TONE", SignalType::control, 4},
                                             SocketCase{"geiger-counter", false, 5, "ACC", SignalType::control, -1},
                                             SocketCase{"geiger-counter", true, 3, "OUT", SignalType::audio, -1},
                                             SocketCase{"bk-1024", false, 0, "PITCH", SignalType::control, -1},
                                             SocketCase{"bk-1024", false, 1, "FM", SignalType::control, 0},
                                             SocketCase{"hp-3581a", true, 4, "CYCLE", SignalType::event, -1},
                                             SocketCase{"krohn-hite-3550", false, 2, "LP", SignalType::control, 1},
                                             SocketCase{"krohn-hite-3550", false, 3, "R", SignalType::audio, -1},
                                             SocketCase{"host", false, 4, "SC L", SignalType::audio, -1},
                                             SocketCase{"host", false, 6, "CV 1", SignalType::control, -1},
                                             SocketCase{"host", false, 13, "CV 8", SignalType::control, -1},
                                             SocketCase{"midi-out", false, 1, "GATE", SignalType::event, -1}));

//==============================================================================
class ParameterRow : public ::testing::TestWithParam<ParameterCase>
{
};

// Finds the parameter by its index in the record, so moving a parameter fails its row even when
// its own values stay the same.
TEST_P (ParameterRow, MatchesItsEntry)
{
    expectParameter (recordWithId (GetParam().record), GetParam());
}

// The longer menus, named so that each row keeps to one line.
const juce::StringArray compressorSpeeds{"Off", "3 dB/s", "10 dB/s", "30 dB/s", "100 dB/s", "300 dB/s", "1000 dB/s"};
// The position in a menu is the value the parameter holds, so the order matters as much as the
// texts: position 2 is "-20 dB". Six entries match the range 0 to 5 in the row that uses them.
const juce::StringArray attenuatorSteps{"0 dB", "-10 dB", "-20 dB", "-30 dB", "-40 dB", "-50 dB"};
// The default of 2 in the bk-2107 row selects "30 dB", so an entry added at the front would change
// what the default means.
const juce::StringArray selectivitySteps{"20 dB", "25 dB", "30 dB", "35 dB", "40 dB", "Max. 45 dB"};

// A menu's upper limit is its entry count less one, so the seven compressor speeds need 0 to 6,
// and a longer menu needs its limit raised too. The midi-out channel runs from 1 to 16 with no
// entry for 0, unlike the "midi" record, whose channel starts at 0 for "Omni".
INSTANTIATE_TEST_SUITE_P (
    MixerToUtility, ParameterRow,
    ::testing::Values (
        ParameterCase{"xy-mixer", 3, "law", "Blend", "", 0, 1, 0, false, false, {"Linear", "Power"}},
        ParameterCase{"xy-mixer", 7, "d", "Trim D", "%", 0, 1, 1, false, false, {}},
        ParameterCase{"geiger-counter", 0, "rate", "Clock", "Hz", 0.02f, 200, 8, true, false, {}},
        ParameterCase{"geiger-counter", 10, "division", "Clock", "", 0, 20, 14, false, false, noteDivisionTexts()},
        ParameterCase{"par-124a", 5, "time", "Time Constant", "s", 0.0001f, 10, 0.1f, true, false, {}},
        ParameterCase{"bk-1405", 2, "speed", "Compr. Speed", "", 0, 6, 0, false, false, compressorSpeeds},
        ParameterCase{"bk-1024", 4, "attenuator", "Attenuator", "", 0, 5, 0, false, false, attenuatorSteps},
        ParameterCase{"hp-3581a", 13, "relay", "Relay Level", "%", 0, 1, 0.25f, false, false, {}},
        ParameterCase{"trio-ag-203", 0, "dial", "Frequency", "Hz", 0.1f, 20000, 261.62558f, true, false, {}},
        ParameterCase{"bk-2107", 1, "selectivity", "Octave Selectivity", "", 0, 5, 2, false, false, selectivitySteps},
        ParameterCase{"vintage-scope", 2, "brilliance", "Brilliance", "%", 0.15f, 1, 0.75f, false, false, {}},
        ParameterCase{"visualizer", 3, "motion", "Motion", "", 0, 2, 0.5f, false, false, {}},
        ParameterCase{"visualizer", 4, "detail", "Detail", "", 1, 12, 6, false, false, {}},
        ParameterCase{"midi-out", 0, "channel", "Channel", "", 1, 16, 1, false, true, {}}));
} // namespace
} // namespace tessivane::entries_mixer_to_utility_test
