// What the filter kinds, the Comb Resonator, the Diffuser and the Envelope Follower show on their panels
// while the editor shows them: output and input peaks, the readouts (live values), the response values
// of the kinds that draw their response, the single display stream and the follower's scope; and which
// of them keep no state while bypassed.

#include "PatchPlayer.h"

#include "engine/DisplayStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::filter_display
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512; // longer than a period of the test tone, so a block's peak is the tone's
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t moduleId = 2;

// Audio Input playing a 440 Hz sine of amplitude 0.5 (or a constant) into input L of the module.
struct ShownModule
{
    ShownModule (Kind kind, const std::vector<std::pair<const char*, float>>& parameters, bool bypassed = false,
                 bool constantInput = false)
        : player (rate, block)
    {
        player.add (sourceId, kinds::audioInput).parameters[0] = 0.0f;
        player.add (moduleId, kind).bypassed = bypassed;
        for (const auto& [id, value] : parameters)
            player.set (moduleId, id, value);
        player.connect (sourceId, 0, moduleId, 0);
        for (int i = 0; i < (int)rate; ++i)
            player.hostLeft.push_back (
                constantInput ? 0.5f : 0.5f * (float)std::sin (2.0 * std::numbers::pi * 440.0 * i / rate));
        player.showDisplays();
        player.start();
    }

    void play (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            player.feedHostInput (played, block);
            player.renderBlock();
            played += block;
        }
    }

    const ModulePreviewRecord& record() const { return player.recordOf (moduleId); }
    DisplayStream& stream() { return player.preview->streams[(size_t)player.slotOf (moduleId)]; }

    PatchPlayer player;
    int played = 0;
};

struct ShownCase
{
    const char* name;
    Kind kind;
    std::vector<std::pair<const char*, float>> parameters;
    std::vector<float> liveValues;     // the readouts, from live value 0
    std::vector<float> responseValues; // the six values a response display draws (empty: none)
    bool firstPeak;                    // held display peak 1 follows an output
    bool secondPeak;                   // ... and peak 2 another
    bool inputPeak;                    // the third peak is the input's
    bool stream;                       // the module draws the slot's single stream
};

void PrintTo (const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShownFilter : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P (ShownFilter, ShowsItsPeaksReadoutsAndStream)
{
    const auto& c = GetParam();
    ShownModule shown (c.kind, c.parameters);
    shown.play (2);
    const auto& record = shown.record();

    for (size_t i = 0; i < c.liveValues.size(); ++i)
        EXPECT_NEAR (record.liveValues[i], c.liveValues[i], 1.0e-4f * std::max (1.0f, std::abs (c.liveValues[i])))
            << "live value " << i;
    for (size_t i = 0; i < c.responseValues.size(); ++i)
        EXPECT_NEAR (record.kindValues[i], c.responseValues[i],
                     1.0e-3f * std::max (1.0f, std::abs (c.responseValues[i])))
            << "response value " << i;

    EXPECT_EQ (record.heldPeaks[0] > 0.01f, c.firstPeak);
    EXPECT_EQ (record.heldPeaks[1] > 0.01f, c.secondPeak);
    if (c.inputPeak)
        EXPECT_NEAR (record.thirdPeak, 0.5f, 0.005f);
    else
        EXPECT_EQ (record.thirdPeak, 0.0f);

    if (c.stream)
    {
        DisplayStreamCopy copy;
        ASSERT_TRUE (readDisplayStream (shown.stream(), copy));
        EXPECT_EQ (copy.ownerId, moduleId);
        EXPECT_EQ (copy.count, 2 * block) << "one value a sample";
    }
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, ShownFilter,
    ::testing::Values (
        ShownCase{"multimode",
                  kinds::multimodeFilter,
                  {{"cutoff", 1000.0f}, {"resonance", 0.3f}},
                  {1000.0f, 0.3f},
                  {},
                  true,
                  false,
                  false,
                  true},
        ShownCase{"quadPeak",
                  kinds::quadPeakFilter,
                  {{"cutoff", 900.0f},
                   {"resonance", 0.5f},
                   {"spreadL", 0.2f},
                   {"spreadR", 0.4f},
                   {"mode", 2.0f},
                   {"drive", 0.3f}},
                  {900.0f, 0.2f, 0.4f},
                  {900.0f, 0.5f, 0.2f, 0.4f, 2.0f, 0.3f},
                  true,
                  true,
                  false,
                  true},
        ShownCase{"comb",
                  kinds::combResonator,
                  {{"frequency", 330.0f}, {"feedback", 0.6f}, {"damping", 3000.0f}, {"mix", 0.5f}, {"drive", 0.2f}},
                  {},
                  {330.0f, 0.6f, 3000.0f, 0.0f, 0.5f, 0.2f},
                  false,
                  false,
                  false,
                  true},
        ShownCase{"ladder",
                  kinds::ladderFilter,
                  {{"cutoff", 1500.0f}, {"resonance", 0.4f}, {"drive", 0.2f}},
                  {1500.0f, 0.4f, 0.2f},
                  {1500.0f, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f},
                  true,
                  true,
                  false,
                  true},
        ShownCase{"wavetable",
                  kinds::wavetableFilter,
                  {{"position", 0.3f}, {"frequency", 800.0f}, {"mix", 0.7f}},
                  {0.3f, 800.0f, 0.7f},
                  {},
                  true,
                  true,
                  false,
                  true},
        ShownCase{"iron",
                  kinds::ironVcf,
                  {{"cutoff", 1000.0f}, {"resonance", 0.3f}, {"drive", 0.2f}},
                  {1000.0f, 0.3f, 0.2f},
                  {},
                  true,
                  true,
                  true,
                  false},
        ShownCase{"drops",
                  kinds::dropsVcf,
                  {{"cutoff", 1000.0f},
                   {"resonance", 0.3f},
                   {"drive", 2.0f},
                   {"fmAmount", 0.5f},
                   {"level", 0.8f},
                   {"slope", 0.0f}},
                  {1000.0f, 1000.0f, 0.3f},
                  {1000.0f, 0.3f, 2.0f, 0.5f, 0.8f, 0.0f},
                  false,
                  false,
                  false,
                  true},
        ShownCase{"diffuser",
                  kinds::diffuser,
                  {{"size", 0.5f}, {"decay", 2.0f}, {"mix", 0.4f}},
                  {0.5f, 2.0f, 0.45f, 1.0f, 0.4f, 0.0f},
                  {},
                  true,
                  true,
                  true,
                  false},
        ShownCase{"filter3550",
                  kinds::filter3550,
                  {{"highpass", 100.0f}, {"lowpass", 3000.0f}},
                  {100.0f, 3000.0f},
                  {},
                  true,
                  false,
                  false,
                  false},
        ShownCase{"envelopeFollower",
                  kinds::envelopeFollower,
                  {{"attack", 0.02f},
                   {"release", 0.2f},
                   {"gain", 3.0f},
                   {"threshold", -20.0f},
                   {"amount", 0.9f},
                   {"mode", 1.0f}},
                  {0.02f, 0.2f, 3.0f, -20.0f, 0.9f, 1.0f},
                  {},
                  true,
                  true,
                  true,
                  false}));

// The stream carries the mean of the two outputs, one value per sample.
TEST (ShownFilter, TheStreamIsTheMeanOfTheOutputs)
{
    ShownModule shown (kinds::multimodeFilter, {{"cutoff", 1000.0f}});
    shown.play (1);
    DisplayStreamCopy copy;
    ASSERT_TRUE (readDisplayStream (shown.stream(), copy));
    const auto* node = shown.player.node (moduleId);
    ASSERT_NE (node, nullptr);
    const int last = (block - 1) % maxRunLength; // the block's last sample in the last run's lanes
    const float newest = copy.ring[(size_t)((copy.writePosition + displayStreamLength - 1) % displayStreamLength)];
    EXPECT_FLOAT_EQ (newest, 0.5f * (node->output (0)[last] + node->output (1)[last]));
}

// The follower's scope: the input level and ENV averaged over 1/24 s, newest last.
TEST (ShownFilter, TheFollowersScopeAveragesInputAndEnvelope)
{
    ShownModule shown (kinds::envelopeFollower, {{"gain", 0.0f}, {"amount", 1.0f}, {"mode", 0.0f}}, false, true);
    shown.play (48000 / block);
    const auto& history = shown.record().scopeHistory;
    EXPECT_NEAR (history[0][47], 0.5f, 1.0e-4f);
    EXPECT_NEAR (history[1][47], 0.5f, 1.0e-3f);
    EXPECT_GT (history[1][47], history[1][0]) << "the envelope rose from silence";
    EXPECT_EQ (shown.record().status, 1) << "the gate is open";
}

// Bypassed, these kinds have no state at all: they pass their input on (the follower writes 0 on ENV),
// and the follower still shows its input's peak.
struct BypassCase
{
    const char* name;
    Kind kind;
    float firstOutput;
};

void PrintTo (const BypassCase& c, std::ostream* os)
{
    *os << c.name;
}

class BypassedWithoutState : public ::testing::TestWithParam<BypassCase>
{
};

TEST_P (BypassedWithoutState, PassesWithoutAState)
{
    const auto& c = GetParam();
    ShownModule shown (c.kind, {}, true, true);
    shown.play (1);
    const auto* node = shown.player.node (moduleId);
    ASSERT_NE (node, nullptr);
    ASSERT_NE (node->runtime, nullptr);
    EXPECT_FALSE (node->runtime->hasKindState());
    EXPECT_EQ (node->output (0)[(block - 1) % maxRunLength], c.firstOutput);
    if (c.kind == kinds::envelopeFollower || c.kind == kinds::diffuser)
    {
        EXPECT_FLOAT_EQ (shown.record().thirdPeak, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, BypassedWithoutState,
                          ::testing::Values (BypassCase{"wavetable", kinds::wavetableFilter, 0.5f},
                                             BypassCase{"drops", kinds::dropsVcf, 0.5f},
                                             BypassCase{"envelopeFollower", kinds::envelopeFollower, 0.0f},
                                             BypassCase{"diffuser", kinds::diffuser, 0.5f}));
} // namespace
} // namespace tessivane::test::filter_display
