// Clock Utilities, Logic / Comparator and the Quantizer: clocks multiplied and divided from an external
// clock, Schmitt logic, and pitches snapped to scales.

#include "PatchPlayer.h"
#include "SequencerPlayback.h"

#include "modules/utility/LogicComparator.h"
#include "modules/utility/Quantizer.h"

#include <gtest/gtest.h>

namespace tessivane::test::clock_and_signal_tools
{
namespace
{
// Two kinds of test share these ids and the beat length. Module tests build a small patch in a
// PatchPlayer, set parameters, start it and compare the sample positions where an output rises
// with an exact list. The others call the helper functions schmitt, logicOperation and
// quantizePitch directly with tables of inputs and results. A patch changed after the start needs
// a rebuild before the next recording.
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t moduleId = 2;
constexpr int beat = 24000; // samples of a quarter note at 120 BPM and 48 kHz

// A 120 BPM quarter-note clock from the host's input: 100-sample pulses on every beat.
std::vector<float> quarterNoteClock (int beats)
{
    std::vector<float> clock ((size_t)(beats * beat), 0.0f);
    for (int b = 0; b < beats; ++b)
        std::fill_n (clock.begin() + b * beat, 100, 1.0f);
    return clock;
}

TEST (ClockUtilities, ExternalClockIsMultipliedIntoEvenPulsesAndDividedByEdgeCount)
{
    struct Case
    {
        const char* name;
        float ratio;
        std::vector<int> pulses;
    };
    // The ratio is the index of a choice, not the factor: 7 selects x4 and 2 selects /3. With x4,
    // the edge at 24000 reveals an interval of 24000, so pulses follow every 6000 samples. With
    // /3, edges 0 and 3 pass, which are samples 0 and 72000.
    const std::vector<Case> cases{
        // The first edge knows no interval yet; from the second on, four pulses share each beat.
        {"x4", 7.0f, {0, 24000, 30000, 36000, 42000, 48000, 54000, 60000, 66000, 72000}},
        {"/3", 2.0f, {0, 72000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player;
        player.add (sourceId, kinds::audioInput);
        player.add (moduleId, kinds::clockUtilities);
        player.set (moduleId, "ratio", c.ratio);
        player.connect (sourceId, 0, moduleId, 0);
        player.start();
        // Four beats outlast the recording, whose 100 samples beyond the third beat just take in
        // the edge at 72000.
        player.hostLeft = quarterNoteClock (4);
        EXPECT_EQ (risingEdges (player.record (moduleId, 0, 3 * beat + 100)), c.pulses);
    }
}

TEST (ClockUtilities, SyncedToTheHostItsDividedOutputsFollowTheSongPosition)
{
    PatchPlayer player;
    player.add (moduleId, kinds::clockUtilities);
    player.set (moduleId, "sync", 1.0f);
    player.set (moduleId, "division", 14.0f); // 1/16
    player.set (moduleId, "host", 1.0f);
    player.start();
    HostPlayback host (player, 120.0, 0.0);
    // The song positions (in beats) where OUT and "/4" rise while the host plays `blocks` blocks.
    const auto play = [&] (int blocks)
    {
        std::array<std::vector<double>, 2> rises;
        // Every call starts from low, so an output that is already high on the first sample counts
        // as rising there.
        std::array<bool, 2> high{};
        for (int block = 0; block < blocks; ++block)
        {
            // The node's outputs hold only the block just rendered, so they are read before the
            // next one; positions[i] is the beat of sample i. Rounding to a millionth of a beat
            // lets the lists below be compared exactly.
            const auto positions = host.renderBlock();
            const auto* node = player.node (moduleId);
            for (size_t i = 0; i < positions.size(); ++i)
                for (size_t output = 0; output < 2; ++output)
                {
                    const bool now = node->output (output == 0 ? 0 : 2)[i] > 0.5f;
                    if (now && !high[output])
                        rises[output].push_back (std::round (positions[i] * 1.0e6) / 1.0e6);
                    high[output] = now;
                }
        }
        return rises;
    };
    const auto first = play (1500); // 1,500 blocks of 32 samples: two beats
    EXPECT_EQ (first[0], (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75}));
    EXPECT_EQ (first[1], (std::vector<double>{0.0, 1.0}));

    // Beat 1.0 is the fourth sixteenth counted from the start of the song, so "/4" rises there. A
    // divider that counted pulses since the jump would rise at 0.5 instead.
    host.position = 0.5; // the host loops back to the second eighth
    const auto looped = play (750);
    EXPECT_EQ (looped[0], (std::vector<double>{0.5, 0.75, 1.0, 1.25}));
    EXPECT_EQ (looped[1], (std::vector<double>{1.0}));
}

TEST (ClockUtilities, ChanceZeroSilencesEveryOutput)
{
    PatchPlayer player;
    player.add (moduleId, kinds::clockUtilities);
    // At this rate a period lasts 960 samples, so each recording spans five of them and an empty
    // list is not for want of time.
    player.set (moduleId, "rate", 50.0f);
    player.set (moduleId, "chance", 0.0f);
    player.start();
    for (int port = 0; port < 4; ++port)
        EXPECT_TRUE (risingEdges (player.record (moduleId, port, 4800)).empty()) << port;
}

TEST (ClockUtilities, FreeClockCountsDownItsDividedOutputs)
{
    PatchPlayer player;
    player.add (moduleId, kinds::clockUtilities);
    player.set (moduleId, "rate", 10.0f); // a pulse every 4,800 samples, the first at once
    // All ports are watched before the start and read from one recording, so their counts share
    // the same first pulse. The outputs pass every pulse, every second, every fourth and every
    // eighth; the last would rise again at 38400, the first sample after the recording.
    for (int port = 0; port < 4; ++port)
        player.watch (moduleId, port);
    player.start();
    player.record (moduleId, 0, 8 * 4800);
    const std::vector<std::vector<int>> expected{
        {0, 4800, 9600, 14400, 19200, 24000, 28800, 33600}, {0, 9600, 19200, 28800}, {0, 19200}, {0}};
    for (int port = 0; port < 4; ++port)
        EXPECT_EQ (risingEdges (player.heard (moduleId, port, 0)), expected[(size_t)port]) << port;
}

TEST (LogicComparator, SchmittInputsNeedTheThresholdPlusHalfTheHysteresis)
{
    struct Step
    {
        float input;
        bool high;
    };
    // The state carries over from step to step, so their order matters. The last argument of
    // schmitt reaches to each side of the threshold: the input goes high between 0.54 and 0.56 and
    // low again between 0.46 and 0.45. The closing 0.5 lies inside that band and keeps the low
    // state.
    bool state = false;
    for (const auto& step :
         {Step{0.54f, false}, Step{0.56f, true}, Step{0.46f, true}, Step{0.45f, false}, Step{0.5f, false}})
    {
        state = schmitt (state, step.input, 0.5f, 0.05f);
        EXPECT_EQ (state, step.high) << step.input;
    }
}

TEST (LogicComparator, OperationsCombineBothStates)
{
    // Truth tables for (a, b) = (0, 0), (0, 1), (1, 0), (1, 1).
    const std::vector<std::pair<int, std::array<bool, 4>>> tables{
        {0, {false, false, false, true}}, {1, {false, true, true, true}},   {2, {false, true, true, false}},
        {3, {true, true, false, false}},  {4, {true, true, true, false}},   {5, {true, false, false, false}},
        {6, {true, false, false, true}},  {99, {true, false, false, true}},
    };
    // The row number holds a in bit 1 and b in bit 0, so row 2 is a high, b low. Operation 3 is
    // NOT a and ignores b; the out-of-range 99 acts like 6, equality.
    for (const auto& [operation, table] : tables)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ (logicOperation (operation, row >= 2, (row & 1) != 0), table[(size_t)row])
                << operation << " row " << row;
}

TEST (LogicComparator, UnpatchedModuleStaysSilentAndAPatchedInputPulsesRise)
{
    PatchPlayer player;
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::logicComparator);
    player.set (moduleId, "operation", 1.0f); // OR
    player.start();
    EXPECT_TRUE (risingEdges (player.record (moduleId, 0, 480)).empty());

    player.connect (sourceId, 0, moduleId, 0);
    player.rebuild();
    player.hostLeft.assign (960, 0.0f);
    // The input stays high for the remaining 480 samples, yet the pulse on output 2 must end after
    // 48.
    std::fill (player.hostLeft.begin() + 480, player.hostLeft.end(), 1.0f);
    const auto rise = player.record (moduleId, 2, 960);
    EXPECT_EQ (risingEdges (rise), (std::vector<int>{480}));
    EXPECT_EQ (std::count (rise.begin(), rise.end(), 1.0f), 48); // 1 ms
}

TEST (Quantizer, SnapsToTheScaleByTheRoundingChoice)
{
    // Bit n stands for n semitones above the root: bits 0, 2, 4, 5, 7, 9 and 11 are set.
    constexpr std::uint16_t major = 0xab5;
    struct Case
    {
        double pitch;
        std::uint16_t mask;
        int root;
        PitchRounding rounding;
        double expected;
    };
    // 61.4 is 1.4 above 60 and 0.6 below 62, so nearest gives 62. The tie at 61.0 goes to the
    // lower note. With root 2, 61 is eleven semitones above a D, and bit 11 is set. A NaN pitch
    // becomes 60.
    for (const auto& c :
         {Case{61.4, major, 0, PitchRounding::nearest, 62.0}, Case{61.4, major, 0, PitchRounding::down, 60.0},
          Case{61.4, major, 0, PitchRounding::up, 62.0}, Case{61.0, major, 0, PitchRounding::nearest, 60.0},
          Case{61.0, major, 2, PitchRounding::nearest, 61.0}, // D major holds C#
          Case{61.4, 0, 0, PitchRounding::nearest, 61.4},     // no intervals: through
          Case{std::nan (""), major, 0, PitchRounding::up, 60.0}})
        EXPECT_DOUBLE_EQ (quantizePitch (c.pitch, c.mask, c.root, c.rounding), c.expected)
            << c.pitch << " root " << c.root << " rounding " << (int)c.rounding;
}

TEST (Quantizer, CustomChoiceSnapsToTheSwitchedIntervals)
{
    struct Case
    {
        float scale;
        float expected;
    };
    // The unpatched input plays C4 (60); only D is switched on among the custom intervals.
    for (const auto& c : {Case{8.0f, 62.0f}, Case{1.0f, 60.0f}})
    {
        PatchPlayer player (48000.0, 32, Edition::standalone, moduleProcessors());
        auto& quantizer = player.add (moduleId, kinds::quantizer);
        player.set (moduleId, "scale", c.scale);
        // The twelve interval switches start at parameter 6. Choice 8 reads them and moves 60 to
        // the D at 62; choice 1 ignores them and leaves 60 alone.
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            quantizer.parameters[(size_t)(6 + pitchClass)] = pitchClass == 2 ? 1.0f : 0.0f;
        player.start();
        EXPECT_EQ (player.record (moduleId, 0, 64).back(), c.expected) << "scale " << c.scale;
    }
}
} // namespace
} // namespace tessivane::test::clock_and_signal_tools
