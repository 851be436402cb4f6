// What the Decimator and the Ring Modulator show on their panels: the effective controls as live
// values (10 to 12 the knobs' readouts), the output and input peaks, and an 8 ms scope of the left
// input and output L, also while bypassed.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::clocked_effects_display
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 480;
constexpr std::int32_t inputId = 1, effectId = 2;
constexpr float input = 0.5f;

// A steady 0.5 through the effect, its panel shown.
struct ShownClockedEffect
{
    ShownClockedEffect (Kind kind, const std::vector<std::pair<const char*, float>>& parameters, bool bypassed = false)
    {
        player.add (inputId, kinds::audioInput);
        player.add (effectId, kind).bypassed = bypassed;
        for (const auto& [id, value] : parameters)
            player.set (effectId, id, value);
        player.connect (inputId, 0, effectId, 0);
        player.transport.tempo = 120.0;
        player.showDisplays();
        player.start();
    }

    const ModulePreviewRecord& play (int blocks)
    {
        player.hostLeft.assign ((size_t)(blocks * block), input);
        for (int i = 0; i < blocks; ++i)
        {
            player.feedHostInput (i * block, block);
            player.renderBlock();
        }
        return player.recordOf (effectId);
    }

    PatchPlayer player{rate, block};
};

struct ReadoutCase
{
    const char* name;
    Kind kind;
    std::vector<std::pair<const char*, float>> parameters;
    std::map<int, float> liveValues; // by index
    float outputGain;                // output over input, settled
};

void PrintTo (const ReadoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockedEffectPanel : public ::testing::TestWithParam<ReadoutCase>
{
};

TEST_P (ClockedEffectPanel, ShowsEffectiveControlsPeaksAndScope)
{
    const auto& c = GetParam();
    ShownClockedEffect shown (c.kind, c.parameters);
    const auto& record = shown.play (30); // more than two synced periods: a hold has happened
    for (const auto& [index, value] : c.liveValues)
        EXPECT_NEAR (record.liveValues[(size_t)index], value, 1e-4f * std::max (1.0f, std::abs (value))) << index;

    const float output = input * c.outputGain;
    EXPECT_NEAR (record.heldPeaks[0], output, 1e-4f);
    EXPECT_NEAR (record.heldPeaks[1], output, 1e-4f) << "R reads as L";
    EXPECT_FLOAT_EQ (record.thirdPeak, input);
    // 48 groups of 8 samples: the whole scope is the last 8 ms, input above, output L below.
    for (size_t i = 0; i < 48; ++i)
    {
        ASSERT_FLOAT_EQ (record.scopeHistory[0][i], input) << i;
        ASSERT_NEAR (record.scopeHistory[1][i], output, 1e-4f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, ClockedEffectPanel,
    ::testing::Values (
        ReadoutCase{
            "decimatorFree",
            kinds::decimator,
            {{"rate", 12000.0f}, {"bits", 16.0f}, {"jitter", 0.25f}, {"tone", 1.0f}, {"mix", 1.0f}, {"level", -6.0f}},
            {{0, 12000.0f},
             {1, 16.0f},
             {2, 0.25f},
             {3, 1.0f},
             {4, 1.0f},
             {5, -6.0f},
             {10, 12000.0f},
             {11, 16.0f},
             {12, 0.25f}},
            0.50118723f},
        // Synced at 120 BPM, "1/16" is 8 Hz and the rate knob reads as its division index.
        ReadoutCase{"decimatorSynced",
                    kinds::decimator,
                    {{"sync", 1.0f}, {"division", 14.0f}, {"bits", 16.0f}, {"tone", 1.0f}, {"level", 0.0f}},
                    {{0, 8.0f}, {10, 14.0f}, {11, 16.0f}, {12, 0.0f}},
                    1.0f},
        ReadoutCase{
            "ringModulatorAm",
            kinds::ringModulator,
            {{"rate", 300.0f}, {"bias", 1.0f}, {"shape", 1.0f}, {"stereo", 0.5f}, {"mix", 0.6f}, {"level", -6.0f}},
            {{0, 300.0f}, {1, 1.0f}, {2, 1.0f}, {3, 0.5f}, {4, 0.6f}, {5, -6.0f}, {6, 0.0f}, {10, 300.0f}, {11, 1.0f}},
            0.50118723f},
        ReadoutCase{"ringModulatorSynced",
                    kinds::ringModulator,
                    {{"sync", 1.0f}, {"division", 8.0f}, {"bias", 1.0f}},
                    {{10, 8.0f}, {11, 1.0f}},
                    1.0f}));

// Bypassed, the outputs are the inputs and the panel still shows the input's peak and scope.
TEST (ClockedEffectPanelBypassed, ShowsThePassedSignal)
{
    for (const Kind kind : {kinds::decimator, kinds::ringModulator})
    {
        ShownClockedEffect shown (kind, {{"level", -12.0f}}, true);
        const auto& record = shown.play (2);
        EXPECT_FLOAT_EQ (record.heldPeaks[0], input) << kind;
        EXPECT_FLOAT_EQ (record.thirdPeak, input) << kind;
        EXPECT_FLOAT_EQ (record.scopeHistory[0][47], input) << kind;
        EXPECT_FLOAT_EQ (record.scopeHistory[1][47], input) << kind;
    }
}

// The carrier's phase moves by rate / sample rate per sample; the panel shows it at the block's end.
TEST (ClockedEffectPanelPhase, RingModulatorShowsItsCarrierPhase)
{
    ShownClockedEffect shown (kinds::ringModulator, {{"rate", 110.0f}});
    const auto& record = shown.play (1);
    EXPECT_NEAR (std::remainder (record.displayPhase - 110.0 * block / rate, 1.0), 0.0, 1e-4);
}
} // namespace
} // namespace tessivane::test::clocked_effects_display
