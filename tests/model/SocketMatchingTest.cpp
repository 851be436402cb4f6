#include "model/SocketMatching.h"

#include <gtest/gtest.h>

namespace tessivane
{
namespace
{
SocketDefinition socket (const char* name, SignalType type = SignalType::audio, int parameterIndex = -1)
{
    return {name, type, parameterIndex, false, {}};
}

struct SideCase
{
    const char* name;
    StereoSide side;
};

void PrintTo (const SideCase& c, std::ostream* os) { *os << "\"" << c.name << "\""; }

class StereoSideOfSocket : public ::testing::TestWithParam<SideCase>
{
};

TEST_P (StereoSideOfSocket, ReadsTheSideFromTheLastWord)
{
    EXPECT_EQ (stereoSideOfSocket (GetParam().name), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P (Names, StereoSideOfSocket,
                          ::testing::Values (SideCase {"L", StereoSide::left}, SideCase {"R", StereoSide::right},
                                             SideCase {"IN L", StereoSide::left}, SideCase {"A R", StereoSide::right},
                                             SideCase {"IN", StereoSide::none}, SideCase {"LEVEL", StereoSide::none},
                                             SideCase {"CTRL", StereoSide::none}, SideCase {"", StereoSide::none},
                                             SideCase {"IN-L", StereoSide::none}));

TEST (StereoPartnerSocket, PairsLeftAndRightOfTheSameTypeOnly)
{
    const std::vector<SocketDefinition> sockets {socket ("L"),
                                                 socket ("FREQ", SignalType::control, 0),
                                                 socket ("IN L"),
                                                 socket ("R"),
                                                 socket ("IN R", SignalType::control),
                                                 socket ("B L")};
    EXPECT_EQ (stereoPartnerSocket (sockets, 0), 3);
    EXPECT_EQ (stereoPartnerSocket (sockets, 3), 0);
    EXPECT_EQ (stereoPartnerSocket (sockets, 1), -1); // no side
    EXPECT_EQ (stereoPartnerSocket (sockets, 2), -1); // "IN R" is a control socket
    EXPECT_EQ (stereoPartnerSocket (sockets, 5), -1); // no "B R"
    EXPECT_EQ (stereoPartnerSocket (sockets, -1), -1);
    EXPECT_EQ (stereoPartnerSocket (sockets, 6), -1);
}

struct MainInputCase
{
    Kind kind;
    SocketDefinition socket;
    bool main;
};

void PrintTo (const MainInputCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " \"" << c.socket.name << "\"" << (c.socket.parameterIndex >= 0 ? " (modulation)" : "");
}

class MainInput : public ::testing::TestWithParam<MainInputCase>
{
};

TEST_P (MainInput, FollowsTheNameAndKindRules)
{
    EXPECT_EQ (isMainInput (GetParam().kind, GetParam().socket), GetParam().main);
}

INSTANTIATE_TEST_SUITE_P (
    Sockets, MainInput,
    ::testing::Values (MainInputCase {2, socket ("L"), true}, MainInputCase {2, socket ("R"), true},
                       MainInputCase {3, socket ("IN"), true}, MainInputCase {50, socket ("A"), true},
                       MainInputCase {50, socket ("B"), false}, MainInputCase {28, socket ("Y"), true},
                       MainInputCase {44, socket ("CLOCK", SignalType::event), true},
                       MainInputCase {49, socket ("CLK", SignalType::event), true},
                       MainInputCase {1, socket ("SYNC"), false},
                       MainInputCase {87, socket ("3"), true}, // every Passive Mixer input
                       MainInputCase {75, socket ("OUT 3"), true},
                       MainInputCase {75, socket ("GAIN", SignalType::control), false},
                       MainInputCase {59, socket ("A L"), true}, MainInputCase {7, socket ("A L"), false},
                       MainInputCase {55, socket ("NOTE", SignalType::control), true},
                       MainInputCase {53, socket ("NOTE", SignalType::control), false},
                       // A modulation input is never a main input, whatever its name.
                       MainInputCase {2, socket ("L", SignalType::audio, 0), false},
                       MainInputCase {87, socket ("1", SignalType::audio, 2), false}));

struct MainIndexCase
{
    Kind kind;
    int input;
    int output;
};

void PrintTo (const MainIndexCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class MainSocketIndex : public ::testing::TestWithParam<MainIndexCase>
{
};

TEST_P (MainSocketIndex, IsTheFirstLeftOrMonoAudioSocket)
{
    EXPECT_EQ (mainInputIndex (GetParam().kind), GetParam().input);
    EXPECT_EQ (mainOutputIndex (GetParam().kind), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P (Kinds, MainSocketIndex,
                          ::testing::Values (MainIndexCase {1, -1, 0},  // Oscillator: SYNC and PM are not main
                                             MainIndexCase {2, 0, 0},   // Multimode Filter
                                             MainIndexCase {9, 0, -1},  // Audio Output has no outputs
                                             MainIndexCase {61, -1, 0}, // Audio Input has no inputs
                                             MainIndexCase {5, -1, -1}, // LFO: control only
                                             MainIndexCase {8, 0, 0}));  // Tape Echo

TEST (AcceptsAnySignal, NamesTheSyncLogicAndSwitchInputs)
{
    EXPECT_TRUE (acceptsAnySignal (1, 3));
    EXPECT_FALSE (acceptsAnySignal (1, 1));
    EXPECT_TRUE (acceptsAnySignal (73, 3));
    EXPECT_TRUE (acceptsAnySignal (34, 1));
    EXPECT_TRUE (acceptsAnySignal (84, 7));
    EXPECT_TRUE (acceptsAnySignal (50, 0));
    EXPECT_TRUE (acceptsAnySignal (50, 1));
    EXPECT_FALSE (acceptsAnySignal (50, 2));
    EXPECT_TRUE (acceptsAnySignal (51, 0));
    EXPECT_FALSE (acceptsAnySignal (51, 1));
    for (int input : {0, 3, 7, 19})
        EXPECT_TRUE (acceptsAnySignal (52, input)) << input;
    for (int input : {4, 5, 6, -1})
        EXPECT_FALSE (acceptsAnySignal (52, input)) << input;
    EXPECT_FALSE (acceptsAnySignal (2, 0));
}
} // namespace
} // namespace tessivane
