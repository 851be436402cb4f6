#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane
{
namespace
{
const ModuleDefinition& recordOf (const char* id)
{
    auto* definition = findModuleDefinitionById (id);
    if (definition == nullptr)
        throw std::runtime_error (std::string ("no record for ") + id);
    return *definition;
}

//==============================================================================
struct RecordShapeCase
{
    const char* id;
    Kind kind;
    const char* shortLabel;
    std::uint32_t colour;
    size_t inputs, outputs, parameters;
    const char* descriptionStart;
};

void PrintTo (const RecordShapeCase& c, std::ostream* os)
{
    *os << c.id;
}

class RecordShape : public ::testing::TestWithParam<RecordShapeCase>
{
};

TEST_P (RecordShape, MatchesItsEntry)
{
    const auto& c = GetParam();
    const auto& record = recordOf (c.id);
    EXPECT_EQ (record.kind, c.kind);
    EXPECT_EQ (record.shortLabel, c.shortLabel);
    EXPECT_EQ (record.colour, c.colour);
    EXPECT_EQ (record.inputs.size(), c.inputs);
    EXPECT_EQ (record.outputs.size(), c.outputs);
    EXPECT_EQ (record.parameters.size(), c.parameters);
    EXPECT_TRUE (record.description.startsWith (c.descriptionStart)) << record.description;
    for (auto& socket : record.inputs)
        EXPECT_FALSE (socket.noteSource) << socket.name;
    for (auto& socket : record.outputs)
        EXPECT_FALSE (socket.noteSource) << socket.name;
}

INSTANTIATE_TEST_SUITE_P (
    MixerToUtility, RecordShape,
    ::testing::Values (RecordShapeCase{"xy-mixer", 28, "XY", 0xFF8ECAC2, 6, 3, 8, "Blend four sources with an XY pad."},
                       RecordShapeCase{"geiger-counter", 57, "GM", 0xFFE8BA25, 6, 4, 12, "Vintage pulse percussion"},
                       RecordShapeCase{"par-124a", 39, "124A", 0xFFB6C3C9, 3, 4, 8, "Simplified single-phase lock-in"},
                       RecordShapeCase{"bk-1405", 35, "1405", 0xFFA7B4A0, 3, 3, 5, "White/pink noise, -3 dB/octave"},
                       RecordShapeCase{"bk-1024", 36, "1024", 0xFFB2C2AC, 4, 2, 8, "Heterodyne-inspired sine"},
                       RecordShapeCase{"hp-3581a", 37, "3581A", 0xFFC8C8B9, 6, 6, 14, "Swept selective filter"},
                       RecordShapeCase{"trio-ag-203", 29, "203", 0xFFC6BDA6, 3, 1, 5, "Sine/square generator"},
                       RecordShapeCase{"bk-2107", 30, "2107", 0xFFA8C5B1, 2, 1, 6, "Two selective Wien-bridge stages"},
                       RecordShapeCase{"krohn-hite-3550", 31, "3550", 0xFFB4B7AA, 4, 2, 5,
                                       "Stereo filter with independent"},
                       RecordShapeCase{"vintage-scope", 32, "2", 0xFFADC4AF, 3, 1, 7, "Vintage green CRT."},
                       RecordShapeCase{"visualizer", 40, "VIZ", 0xFF86DFD0, 6, 0, 9, "Monitor up to six audio"},
                       RecordShapeCase{"host", 64, "HOST", 0xFFBCA5EB, 14, 2, 0, "Host external instruments"},
                       RecordShapeCase{"text", 74, "TXT", 0xFFB7C9A0, 0, 0, 0, "Write notes about the patch."},
                       RecordShapeCase{"midi-out", 79, "MIDI", 0xFFE3C7A5, 3, 0, 1, "Send polyphonic rack notes"}),
    [] (const auto& info) { return juce::String (info.param.id).replaceCharacter ('-', '_').toStdString(); });

//==============================================================================
struct SocketCase
{
    const char* id;
    bool output;
    size_t port;
    const char* name;
    SignalType type;
    int parameterIndex;
};

void PrintTo (const SocketCase& c, std::ostream* os)
{
    *os << c.id << (c.output ? " out " : " in ") << c.port << " " << c.name;
}

class SocketAtPort : public ::testing::TestWithParam<SocketCase>
{
};

TEST_P (SocketAtPort, HasItsNameTypeAndDrivenParameter)
{
    const auto& c = GetParam();
    const auto& record = recordOf (c.id);
    const auto& list = c.output ? record.outputs : record.inputs;
    ASSERT_LT (c.port, list.size());
    const auto& socket = list[c.port];
    EXPECT_EQ (socket.name, c.name);
    EXPECT_EQ (socket.type, c.type);
    EXPECT_EQ (socket.parameterIndex, c.parameterIndex);
    EXPECT_TRUE (socket.id.isEmpty());
}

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
struct ParameterCase
{
    const char* moduleId;
    size_t index;
    const char* id;
    const char* name;
    const char* unit;
    float minimum, maximum, defaultValue;
    bool logarithmic, integer;
    std::vector<const char*> choices;
};

void PrintTo (const ParameterCase& c, std::ostream* os)
{
    *os << c.moduleId << " #" << c.index << " " << c.id;
}

class ParameterRow : public ::testing::TestWithParam<ParameterCase>
{
};

TEST_P (ParameterRow, MatchesItsEntry)
{
    const auto& c = GetParam();
    const auto& record = recordOf (c.moduleId);
    ASSERT_LT (c.index, record.parameters.size());
    const auto& parameter = record.parameters[c.index];
    EXPECT_EQ (parameter.id, c.id);
    EXPECT_EQ (parameter.name, c.name);
    EXPECT_EQ (parameter.unit, c.unit);
    // Written from the same float literals, so the values compare exactly.
    EXPECT_EQ (parameter.minimum, c.minimum);
    EXPECT_EQ (parameter.maximum, c.maximum);
    EXPECT_EQ (parameter.defaultValue, c.defaultValue);
    EXPECT_EQ (parameter.logarithmic, c.logarithmic);
    EXPECT_EQ (parameter.integer, c.integer);
    juce::StringArray expectedChoices;
    for (auto* text : c.choices)
        expectedChoices.add (text);
    EXPECT_EQ (parameter.choices, expectedChoices);
}

INSTANTIATE_TEST_SUITE_P (
    MixerToUtility, ParameterRow,
    ::testing::Values (
        ParameterCase{"xy-mixer", 3, "law", "Blend", "", 0, 1, 0, false, false, {"Linear", "Power"}},
        ParameterCase{"xy-mixer", 7, "d", "Trim D", "%", 0, 1, 1, false, false, {}},
        ParameterCase{"geiger-counter", 0, "rate", "Clock", "Hz", 0.02f, 200, 8, true, false, {}},
        ParameterCase{
            "geiger-counter", 10, "division", "Clock", "", 0, 20, 14, false, false, {"8/1",   "4/1",  "2/1",   "1/1",
                                                                                     "1/2D",  "1/2",  "1/4D",  "1/2T",
                                                                                     "1/4",   "1/8D", "1/4T",  "1/8",
                                                                                     "1/16D", "1/8T", "1/16",  "1/32D",
                                                                                     "1/16T", "1/32", "1/64D", "1/32T",
                                                                                     "1/64"}},
        ParameterCase{"par-124a", 5, "time", "Time Constant", "s", 0.0001f, 10, 0.1f, true, false, {}},
        ParameterCase{"bk-1405",
                      2,
                      "speed",
                      "Compr. Speed",
                      "",
                      0,
                      6,
                      0,
                      false,
                      false,
                      {"Off", "3 dB/s", "10 dB/s", "30 dB/s", "100 dB/s", "300 dB/s", "1000 dB/s"}},
        ParameterCase{"bk-1024",
                      4,
                      "attenuator",
                      "Attenuator",
                      "",
                      0,
                      5,
                      0,
                      false,
                      false,
                      {"0 dB", "-10 dB", "-20 dB", "-30 dB", "-40 dB", "-50 dB"}},
        ParameterCase{"hp-3581a", 13, "relay", "Relay Level", "%", 0, 1, 0.25f, false, false, {}},
        ParameterCase{"trio-ag-203", 0, "dial", "Frequency", "Hz", 0.1f, 20000, 261.62558f, true, false, {}},
        ParameterCase{"bk-2107",
                      1,
                      "selectivity",
                      "Octave Selectivity",
                      "",
                      0,
                      5,
                      2,
                      false,
                      false,
                      {"20 dB", "25 dB", "30 dB", "35 dB", "40 dB", "Max. 45 dB"}},
        ParameterCase{"vintage-scope", 2, "brilliance", "Brilliance", "%", 0.15f, 1, 0.75f, false, false, {}},
        ParameterCase{"visualizer", 3, "motion", "Motion", "", 0, 2, 0.5f, false, false, {}},
        ParameterCase{"visualizer", 4, "detail", "Detail", "", 1, 12, 6, false, false, {}},
        ParameterCase{"midi-out", 0, "channel", "Channel", "", 1, 16, 1, false, true, {}}));
} // namespace
} // namespace tessivane
