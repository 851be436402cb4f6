// The curves that the equalisers, the Tiltwerk and the two shifters draw: while the editor shows their
// module, every sample of the input pair goes into streams 0 and 1 of the slot's group and (but for
// the Tiltwerk, which draws only the incoming spectrum) the output pair into streams 2 and 3.

#include "PatchPlayer.h"

#include "engine/DisplayStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::analyser_streams
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t moduleId = 2;

struct StreamCase
{
    const char* name;
    Kind kind;
    std::vector<std::pair<const char*, float>> parameters;
    bool drawsOutputs; // streams 2 and 3 carry the output pair
};

void PrintTo (const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnalyserStreams : public ::testing::TestWithParam<StreamCase>
{
protected:
    // Two different tones into L and R, the module's panel shown, `blocks` blocks played.
    void play (int blocks)
    {
        const auto& c = GetParam();
        player.add (sourceId, kinds::audioInput).parameters[0] = 0.0f;
        player.add (moduleId, c.kind);
        for (const auto& [id, value] : c.parameters)
            player.set (moduleId, id, value);
        player.connect (sourceId, 0, moduleId, 0);
        player.connect (sourceId, 1, moduleId, 1);
        for (int i = 0; i < blocks * block; ++i)
        {
            player.hostLeft.push_back (0.5f * (float)std::sin (2.0 * std::numbers::pi * 440.0 * i / rate));
            player.hostRight.push_back (0.3f * (float)std::cos (2.0 * std::numbers::pi * 1250.0 * i / rate));
        }
        player.showDisplays();
        player.start();
        for (int i = 0; i < blocks; ++i)
        {
            player.feedHostInput (i * block, block);
            player.renderBlock();
        }
    }

    DisplayStream& stream (int index)
    {
        return player.preview->groupStreams[(size_t)player.slotOf (moduleId)][(size_t)index];
    }

    // The value `back` samples before the newest of a copied stream.
    static float newest (const DisplayStreamCopy& copy, int back = 0)
    {
        return copy.ring[(size_t)((copy.writePosition - 1 - back + 2 * displayStreamLength) % displayStreamLength)];
    }

    PatchPlayer player{rate, block};
};

TEST_P (AnalyserStreams, CarryTheInputPairAndTheOutputPair)
{
    const auto& c = GetParam();
    constexpr int blocks = 3;
    play (blocks);
    const int played = blocks * block;

    for (const int side : {0, 1})
    {
        DisplayStreamCopy copy;
        ASSERT_TRUE (readDisplayStream (stream (side), copy)) << side;
        EXPECT_EQ (copy.ownerId, moduleId);
        ASSERT_EQ (copy.count, played) << "one value a sample";
        const auto& input = side == 0 ? player.hostLeft : player.hostRight;
        for (int back = 0; back < played; back += 97)
            ASSERT_FLOAT_EQ (newest (copy, back), input[(size_t)(played - 1 - back)]) << side << " " << back;
    }

    const auto* node = player.node (moduleId);
    ASSERT_NE (node, nullptr);
    const int last = (block - 1) % maxRunLength; // the block's last sample in the last run's lanes
    for (const int side : {0, 1})
    {
        DisplayStreamCopy copy;
        ASSERT_TRUE (readDisplayStream (stream (2 + side), copy));
        if (!c.drawsOutputs)
        {
            EXPECT_EQ (copy.ownerId, 0) << "an unclaimed stream";
            EXPECT_EQ (copy.count, 0);
            continue;
        }
        EXPECT_EQ (copy.count, played);
        EXPECT_FLOAT_EQ (newest (copy), node->output (side)[last]);
        // The module changes its input: the output curve is its own.
        EXPECT_NE (newest (copy, 7), (side == 0 ? player.hostLeft : player.hostRight)[(size_t)(played - 8)]);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, AnalyserStreams,
    ::testing::Values (StreamCase{"graphicEq", kinds::tenBandEq, {{"gain6", 12.0f}}, true},
                       StreamCase{"parametricEq", kinds::fourBandParametricEq, {{"gain2", -9.0f}}, true},
                       StreamCase{"tiltwerk", kinds::tiltwerk, {{"tilt", 6.0f}}, false},
                       StreamCase{"frequencyShifter", kinds::frequencyShifter, {{"shift", 100.0f}}, true},
                       StreamCase{"pitchShifter", kinds::pitchShifter, {{"transpose", 7.0f}}, true}));

// A polyphonic analyser whose followed voice is free is not processed, yet its curves go on: every
// sample of the idle voice draws silence into the streams claimed for the kind.
TEST (AnalyserStreamsIdleVoice, AFreeFollowedVoiceDrawsSilence)
{
    for (const auto& [kind, streams] : {std::pair{kinds::fourBandParametricEq, 4}, std::pair{kinds::tiltwerk, 2}})
    {
        PatchPlayer player (rate, block);
        player.patch.voices = 2;
        player.add (sourceId, kinds::audioInput);
        player.add (moduleId, kind).voiceMode = VoiceMode::polyphonic;
        player.connect (sourceId, 0, moduleId, 0);
        player.hostLeft.assign (2 * block, 0.5f);
        player.showDisplays();
        player.start();
        for (const int start : {0, block})
        {
            player.feedHostInput (start, block);
            player.renderBlock();
        }
        for (int index = 0; index < streamGroupSize; ++index)
        {
            DisplayStreamCopy copy;
            ASSERT_TRUE (readDisplayStream (
                player.preview->groupStreams[(size_t)player.slotOf (moduleId)][(size_t)index], copy));
            EXPECT_EQ (copy.count, index < streams ? 2 * block : 0) << kind << " stream " << index;
            for (int i = 0; i < copy.count; ++i)
                ASSERT_EQ (copy.ring[(size_t)i], 0.0f) << kind << " stream " << index;
        }
    }
}

// A module whose panel is hidden writes nothing; bypassed, the group is not claimed at all.
TEST (AnalyserStreamsUnclaimed, BypassedModulesDrawNoCurves)
{
    PatchPlayer player (rate, block);
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::tenBandEq).bypassed = true;
    player.connect (sourceId, 0, moduleId, 0);
    player.hostLeft.assign (block, 0.25f);
    player.showDisplays();
    player.start();
    player.feedHostInput (0, block);
    player.renderBlock();
    for (auto& stream : player.preview->groupStreams[(size_t)player.slotOf (moduleId)])
    {
        DisplayStreamCopy copy;
        ASSERT_TRUE (readDisplayStream (stream, copy));
        EXPECT_EQ (copy.count, 0);
    }
}
} // namespace
} // namespace tessivane::test::analyser_streams
