/*
 * Checks the rules that work out a socket's role from its name, signal type, parameter index and
 * module kind. The first suites pass hand-made sockets to the functions for stereo sides, stereo
 * partners and main inputs. The later ones give just a kind, or a kind and an input number, so
 * their expected numbers depend on the socket order of the built-in modules. Where an index is the
 * answer, -1 stands for "none".
 */
#include "model/SocketMatching.h"

#include <gtest/gtest.h>

namespace tessivane::socket_matching_test
{
namespace
{
// By default an audio socket without a parameter. A parameter index of 0 or more makes it a
// modulation input, which matters to the main input rules.
SocketDefinition socket (const char* name, SignalType type = SignalType::audio, int parameterIndex = -1)
{
    return {name, type, parameterIndex, false, {}};
}

struct SideCase
{
    const char* name;
    StereoSide side;
};

void PrintTo (const SideCase& c, std::ostream* os)
{
    *os << "\"" << c.name << "\"";
}

class StereoSideOfSocket : public ::testing::TestWithParam<SideCase>
{
};

// Only a last word that is exactly "L" or "R" gives a side. "LEVEL" starts with an L and "CTRL"
// ends with one, yet neither has a side, and the hyphen in "IN-L" does not separate words. An
// empty name has no side either.
TEST_P (StereoSideOfSocket, ReadsTheSideFromTheLastWord)
{
    EXPECT_EQ (stereoSideOfSocket (GetParam().name), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P (Names, StereoSideOfSocket,
                          ::testing::Values (SideCase{"L", StereoSide::left}, SideCase{"R", StereoSide::right},
                                             SideCase{"IN L", StereoSide::left}, SideCase{"A R", StereoSide::right},
                                             SideCase{"IN", StereoSide::none}, SideCase{"LEVEL", StereoSide::none},
                                             SideCase{"CTRL", StereoSide::none}, SideCase{"", StereoSide::none},
                                             SideCase{"IN-L", StereoSide::none}));

// Partners share the words before the side as well as the signal type, and the relation works both
// ways: "L" at 0 finds "R" at 3, not "IN R" at 4, and 3 finds 0 again.
TEST (StereoPartnerSocket, PairsLeftAndRightOfTheSameTypeOnly)
{
    const std::vector<SocketDefinition> sockets{socket ("L"), socket ("FREQ", SignalType::control, 0), socket ("IN L"),
                                                socket ("R"), socket ("IN R", SignalType::control),    socket ("B L")};
    EXPECT_EQ (stereoPartnerSocket (sockets, 0), 3);
    EXPECT_EQ (stereoPartnerSocket (sockets, 3), 0);
    EXPECT_EQ (stereoPartnerSocket (sockets, 1), -1); // no side
    EXPECT_EQ (stereoPartnerSocket (sockets, 2), -1); // "IN R" is a control socket
    EXPECT_EQ (stereoPartnerSocket (sockets, 5), -1); // no "B R"
    // Indexes outside the list, here -1 and the list's size of 6, are allowed and answer -1.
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

// The kind matters as much as the name: "A L" is a main input on the stereo mixer but not on the
// mixer, and "NOTE" is one on MIDI transpose but not on MIDI range. Changing a rule for one kind
// should therefore leave the same name on other kinds as it was.
TEST_P (MainInput, FollowsTheNameAndKindRules)
{
    EXPECT_EQ (isMainInput (GetParam().kind, GetParam().socket), GetParam().main);
}

INSTANTIATE_TEST_SUITE_P (
    Sockets, MainInput,
    ::testing::Values (
        MainInputCase{kinds::multimodeFilter, socket ("L"), true},
        MainInputCase{kinds::multimodeFilter, socket ("R"), true}, MainInputCase{kinds::vca, socket ("IN"), true},
        MainInputCase{kinds::logicComparator, socket ("A"), true},
        MainInputCase{kinds::logicComparator, socket ("B"), false}, MainInputCase{kinds::xyMixer, socket ("Y"), true},
        MainInputCase{kinds::arpeggiator, socket ("CLOCK", SignalType::event), true},
        MainInputCase{kinds::clockUtilities, socket ("CLK", SignalType::event), true},
        MainInputCase{kinds::oscillator, socket ("SYNC"), false},
        MainInputCase{kinds::passiveMixer, socket ("3"), true}, // every Passive Mixer input
        MainInputCase{kinds::audioMultiOut, socket ("OUT 3"), true},
        MainInputCase{kinds::audioMultiOut, socket ("GAIN", SignalType::control), false},
        MainInputCase{kinds::stereoMixer, socket ("A L"), true}, MainInputCase{kinds::mixer, socket ("A L"), false},
        MainInputCase{kinds::midiTranspose, socket ("NOTE", SignalType::control), true},
        MainInputCase{kinds::midiRange, socket ("NOTE", SignalType::control), false},
        // A modulation input is never a main input, whatever its name.
        MainInputCase{kinds::multimodeFilter, socket ("L", SignalType::audio, 0), false},
        MainInputCase{kinds::passiveMixer, socket ("1", SignalType::audio, 2), false}));

// Expected indexes into the kind's input and output lists, with -1 where the kind has no main
// socket on that side.
struct MainIndexCase
{
    Kind kind;
    int input;
    int output;
};

void PrintTo (const MainIndexCase& c, std::ostream* os)
{
    *os << "kind " << c.kind;
}

class MainSocketIndex : public ::testing::TestWithParam<MainIndexCase>
{
};

// Input and output are worked out separately, so a kind can have one without the other. A kind can
// also have inputs and still answer -1, as the oscillator does, because none of them counts as
// main.
TEST_P (MainSocketIndex, IsTheFirstLeftOrMonoAudioSocket)
{
    EXPECT_EQ (mainInputIndex (GetParam().kind), GetParam().input);
    EXPECT_EQ (mainOutputIndex (GetParam().kind), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P (Kinds, MainSocketIndex,
                          ::testing::Values (MainIndexCase{kinds::oscillator, -1,
                                                           0}, // Oscillator: SYNC and PM are not main
                                             MainIndexCase{kinds::multimodeFilter, 0, 0}, // Multimode Filter
                                             MainIndexCase{kinds::audioOutput, 0, -1},    // Audio Output has no outputs
                                             MainIndexCase{kinds::audioInput, -1, 0},     // Audio Input has no inputs
                                             MainIndexCase{kinds::lfo, -1, -1},           // LFO: control only
                                             MainIndexCase{kinds::tapeEcho, 0, 0}));      // Tape Echo

// The answer depends on kind and input number alone. For the logic comparator, inputs 0 and 1 take
// any signal and input 2 does not, so inserting or reordering inputs of a listed kind shifts what
// these numbers refer to.
TEST (AcceptsAnySignal, NamesTheSyncLogicAndSwitchInputs)
{
    EXPECT_TRUE (acceptsAnySignal (kinds::oscillator, 3));
    EXPECT_FALSE (acceptsAnySignal (kinds::oscillator, 1));
    EXPECT_TRUE (acceptsAnySignal (kinds::wavetableOscillator, 3));
    EXPECT_TRUE (acceptsAnySignal (kinds::simpleOscillator, 1));
    EXPECT_TRUE (acceptsAnySignal (kinds::complexOscillator, 7));
    EXPECT_TRUE (acceptsAnySignal (kinds::logicComparator, 0));
    EXPECT_TRUE (acceptsAnySignal (kinds::logicComparator, 1));
    EXPECT_FALSE (acceptsAnySignal (kinds::logicComparator, 2));
    EXPECT_TRUE (acceptsAnySignal (kinds::sampleHold, 0));
    EXPECT_FALSE (acceptsAnySignal (kinds::sampleHold, 1));
    // The switch accepts any signal on both sides of a gap: 0 and 3 lie before it, 7 and 19 after
    // it, and 4 to 6 are refused. As no module is passed, 19 is accepted without regard to how
    // many inputs a particular switch has.
    for (int input : {0, 3, 7, 19})
        EXPECT_TRUE (acceptsAnySignal (kinds::sequentialSwitch, input)) << input;
    for (int input : {4, 5, 6, -1})
        EXPECT_FALSE (acceptsAnySignal (kinds::sequentialSwitch, input)) << input;
    EXPECT_FALSE (acceptsAnySignal (kinds::multimodeFilter, 0));
}
} // namespace
} // namespace tessivane::socket_matching_test
