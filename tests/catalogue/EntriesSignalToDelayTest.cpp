#include "CatalogueTestSupport.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

namespace tessivane::entries_signal_to_delay_test
{
namespace
{
using namespace test;

//==============================================================================
class SignalToDelayShape : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P (SignalToDelayShape, MatchesItsEntry)
{
    expectShape (recordWithId (GetParam().record), GetParam());
}

INSTANTIATE_TEST_SUITE_P (
    Entries, SignalToDelayShape,
    ::testing::Values (ShapeCase{"midi-transpose", 55, "TRANS", 0xFFE3C7A5, 1, 1, 1, "", "Bypass passes NOTE through."},
                       ShapeCase{"clock-utility", 49, "CLK", 0xFFA8CBB5, 2, 4, 10, "", "the previous clock interval."},
                       ShapeCase{"vca", 3, "VCA", 0xFFE6A4BE, 3, 2, 3, "", "when Right is unpatched."},
                       ShapeCase{"rectifier", 78, "RECT", 0xFFBCA5EB, 1, 1, 1, "", "when IN is unpatched."},
                       ShapeCase{"glintra", 47, "GLINTRA", 0xFFB6CBA1, 6, 2, 6, "", "closed decay by up to 16 times."},
                       ShapeCase{"clapper", 63, "CLAPPER", 0xFFE7B893, 4, 2, 6, "", "the decay by up to 16 times."},
                       ShapeCase{"graphic-eq", 92, "EQ", 0xFFA8D4C2, 2, 2, 20, "", "feeds both channels."},
                       ShapeCase{"parametric-eq", 99, "PEQ", 0xFFB0BDE7, 14, 2, 16, "", "feeds both channels."},
                       ShapeCase{"wake-filter", 85, "DROPS", 0xFF83CFC8, 6, 6, 6, "", "L feeds an unpatched R."},
                       ShapeCase{"comb-resonator", 14, "COMB", 0xFFD8B3ED, 5, 4, 6, "", "and sequencer pings."},
                       ShapeCase{"echo", 8, "DLY", 0xFFEFA589, 8, 2, 8, "", "each trip through the feedback loop."},
                       ShapeCase{"pitch-relay", 83, "RELAY", 0xFFC99FEB, 6, 2, 9, "", "feeds both channels."},
                       ShapeCase{"feedback-delay", 76, "FDBK", 0xFFD4AD7F, 4, 2, 4, "", "and bypass opens the loop."}),
    [] (const auto& info) { return testNameOf (info.param.record); });

//==============================================================================
// Port order matters to cables: stereo pairs are not always adjacent, and several inputs may drive one parameter.
class SignalToDelaySocket : public ::testing::TestWithParam<SocketCase>
{
};

TEST_P (SignalToDelaySocket, SitsAtItsPort)
{
    expectSocket (recordWithId (GetParam().record), GetParam());
}

INSTANTIATE_TEST_SUITE_P (
    Entries, SignalToDelaySocket,
    ::testing::Values (SocketCase{"midi-transpose", false, 0, "NOTE", SignalType::control, -1, false},
                       SocketCase{"midi-transpose", true, 0, "NOTE", SignalType::control, -1, true},
                       SocketCase{"vca", false, 1, "CV", SignalType::control, 0, false},
                       SocketCase{"vca", false, 2, "R", SignalType::audio, -1, false},
                       SocketCase{"clock-utility", true, 3, "/8", SignalType::event, -1, false},
                       SocketCase{"sample-hold", true, 0, "HOLD", SignalType::control, -1, false},
                       SocketCase{"kick", false, 2, "PITCH", SignalType::control, 0, false},
                       SocketCase{"snare", false, 3, "DECAY", SignalType::control, 1, false},
                       SocketCase{"glintra", false, 2, "CHOKE", SignalType::event, -1, false},
                       SocketCase{"glintra", false, 5, "DECAY", SignalType::control, 0, false},
                       SocketCase{"comb-resonator", false, 4, "R", SignalType::audio, -1, false},
                       SocketCase{"iron-filter", false, 4, "PING", SignalType::event, -1, false},
                       SocketCase{"wake-filter", false, 1, "PITCH", SignalType::control, 0, false},
                       SocketCase{"wake-filter", false, 2, "FM", SignalType::control, 0, false},
                       SocketCase{"wake-filter", true, 5, "HP R", SignalType::audio, -1, false},
                       SocketCase{"parametric-eq", false, 13, "4 Q", SignalType::control, 11, false},
                       SocketCase{"echo", false, 2, "R", SignalType::audio, -1, false},
                       SocketCase{"echo", false, 4, "FB LP", SignalType::control, 7, false},
                       SocketCase{"echo", false, 7, "NOISE", SignalType::control, 6, false},
                       SocketCase{"bbd-echo", false, 4, "MOD", SignalType::control, 5, false},
                       SocketCase{"digital-delay", false, 5, "PAN", SignalType::control, 3, false}));

//==============================================================================
class SignalToDelayParameter : public ::testing::TestWithParam<ParameterCase>
{
};

TEST_P (SignalToDelayParameter, HasItsRangeAndFlags)
{
    expectParameter (recordWithId (GetParam().record), GetParam());
}

// The longer menus, named so that each row keeps to one line.
const juce::StringArray clockRatios{"/8", "/4", "/3", "/2", "x1", "x2", "x3", "x4", "x8"};
const juce::StringArray peakModes{"Low-pass", "Band-pass", "High-pass", "Notch"};
const juce::StringArray filterModes{"LOW PASS 12",      "BAND PASS 12",    "HIGH PASS 12", "LOW PASS 24",
                                    "HIGH PASS 24",     "BAND PASS 24",    "NOTCH 12",     "NOTCH 24",
                                    "FORMANT FILTER 1", "FORMANT FILTER 2"};

INSTANTIATE_TEST_SUITE_P (
    Entries, SignalToDelayParameter,
    ::testing::Values (
        ParameterCase{"midi-transpose", 0, "transpose", "Transpose", "st", -48, 48, 0, false, true},
        ParameterCase{"clock-utility", 1, "ratio", "Ratio", "", 0, 8, 4, false, false, clockRatios},
        ParameterCase{"clock-utility", 7, "division", "Rate", "", 0, 20, 8, false, false, noteDivisionTexts()},
        ParameterCase{"clock-utility", 9, "run", "Playback", "", 0, 1, 1, false, false, {"Stop", "Play"}},
        ParameterCase{"logic-comparator", 1, "threshold", "Threshold", "", -128, 128, 0.5f, false, false},
        ParameterCase{"sample-hold", 1, "initial", "Initial", "", -128, 128, 0, false, false},
        ParameterCase{"kick", 2, "sweep", "Sweep", "%", 0, 8, 3, false, false},
        ParameterCase{"clapper", 2, "repeats", "Claps", "", 1, 6, 3, false, true},
        ParameterCase{"glintra", 2, "color", "Color", "", 0, 100, 35, false, false},
        ParameterCase{"all-pass-filter", 0, "time", "Time", "s", 0.00025f, 0.1f, 0.007f, true, false},
        ParameterCase{"quad-peak-filter", 4, "mode", "Mode", "", 0, 3, 1, false, false, peakModes},
        ParameterCase{"filter", 2, "mode", "Mode", "", 0, 9, 0, false, false, filterModes},
        ParameterCase{"wake-filter", 5, "slope", "LP / BP Slope", "", 0, 1, 1, false, false, {"2 Pole", "4 Pole"}},
        ParameterCase{"graphic-eq", 5, "gain6", "1 kHz", "dB", -24, 24, 0, false, false},
        ParameterCase{"graphic-eq", 15, "q6", "1 kHz Q", "", 0.25f, 12, 1.41421354f, true, false},
        ParameterCase{"graphic-eq", 19, "q10", "16 kHz Q", "", 0.25f, 12, 1.4142135f, true, false},
        ParameterCase{
            "parametric-eq", 15, "bypass4", "Band 4 Bypass", "", 0, 1, 0, false, false, {"Active", "Bypassed"}},
        ParameterCase{"bbd-echo", 6, "sync", "Sync", "", 0, 1, 0, false, false, {"Free", "Sync"}},
        ParameterCase{"pitch-relay", 8, "division", "Time", "", 0, 20, 11, false, false, noteDivisionTexts()},
        ParameterCase{"echo", 5, "division", "Time", "", 0, 20, 9, false, false, noteDivisionTexts()},
        ParameterCase{"echo", 7, "feedbackCutoff", "Feedback LP", "Hz", 100, 20000, 20000, true, false},
        ParameterCase{"feedback-delay", 0, "time", "Time", "s", 0, 2, 0.125f, true, false},
        ParameterCase{"feedback-delay", 2, "timeSamples", "Time (Samples)", "samples", 1, 16777216, 1, true, true}));
} // namespace
} // namespace tessivane::entries_signal_to_delay_test
