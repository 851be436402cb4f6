// Stereo effects whose state holds buffers or filters get none while their module is bypassed: the
// module passes L and R through, and taking the bypass off builds a new runtime with a fresh state.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace tessivane::test::bypassed_effects
{
namespace
{
// Each kind runs in a patch of two modules, the host's audio input feeding the effect's two
// inputs, and is judged twice on the same player. While bypassed, it must return the host's
// samples exactly and report no kind state. The flag is then cleared and the patch rebuilt, after
// which the state must exist, so the order of these steps is part of the test.
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t effectId = 2;
constexpr int samples = 96;

struct BypassCase
{
    const char* name;
    Kind kind;
    std::vector<std::pair<const char*, float>> parameters;
};

// GoogleTest finds this by the argument's type and shows the name as the parameter; the suite has
// no name generator, so without it a failing case would be printed as raw bytes.
void PrintTo (const BypassCase& c, std::ostream* os)
{
    *os << c.name;
}

class BypassedEffect : public ::testing::TestWithParam<BypassCase>
{
};

TEST_P (BypassedEffect, HasNoStateAndPassesItsInputsUntilTheBypassIsTakenOff)
{
    const auto& c = GetParam();
    PatchPlayer player (48000.0);
    player.add (sourceId, kinds::audioInput).parameters[0] = 0.0f;
    player.add (effectId, c.kind).bypassed = true;
    for (const auto& [id, value] : c.parameters)
        player.set (effectId, id, value);
    player.connect (sourceId, 0, effectId, 0);
    player.connect (sourceId, 1, effectId, 1);
    for (int i = 0; i < samples; ++i)
    {
        // The sides differ in frequency and level, so swapped or summed channels cannot pass: at
        // sample 0 the left is 0 and the right is -0.4.
        player.hostLeft.push_back (0.6f * (float)std::sin (0.05 * i));
        player.hostRight.push_back (-0.4f * (float)std::cos (0.11 * i));
    }
    player.start();

    for (const int side : {0, 1})
    {
        const auto out = player.record (effectId, side, samples);
        const auto& in = side == 0 ? player.hostLeft : player.hostRight;
        for (int i = 0; i < samples; ++i)
            ASSERT_EQ (out[(size_t)i], in[(size_t)i]) << "side " << side << ", sample " << i;
    }
    // Ends the test on a null node before the next line dereferences it.
    ASSERT_NE (player.node (effectId), nullptr);
    EXPECT_FALSE (player.node (effectId)->runtime->hasKindState());

    // The rebuild carries the cleared flag into the runtime, so the node is looked up again below
    // instead of being kept from above.
    player.module (effectId).bypassed = false;
    player.rebuild();
    player.record (effectId, 0, 32);
    EXPECT_TRUE (player.node (effectId)->runtime->hasKindState());
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, BypassedEffect,
    ::testing::Values (BypassCase{"allPassFilter", kinds::allPassFilter, {{"coefficient", 0.5f}}},
                       BypassCase{"graphicEq", kinds::tenBandEq, {{"gain3", 9.0f}}},
                       BypassCase{"parametricEq", kinds::fourBandParametricEq, {{"gain1", 6.0f}}},
                       BypassCase{"tiltwerk", kinds::tiltwerk, {{"tilt", 6.0f}}},
                       BypassCase{"limiter", kinds::limiter, {{"input", 12.0f}}},
                       BypassCase{"frequencyShifter", kinds::frequencyShifter, {{"shift", 200.0f}}},
                       BypassCase{"pitchShifterQuality", kinds::pitchShifter, {{"mode", 1.0f}, {"transpose", 5.0f}}},
                       BypassCase{"granularFx", kinds::granularFx, {{"mix", 1.0f}}},
                       BypassCase{"resonator", kinds::resonator, {{"mix", 1.0f}}},
                       BypassCase{"diffuser", kinds::diffuser, {{"mix", 1.0f}}},
                       BypassCase{"roomReverb", kinds::roomReverb, {{"mix", 1.0f}}},
                       BypassCase{"hallReverb", kinds::hallReverb, {{"mix", 1.0f}}},
                       BypassCase{"springReverb", kinds::springReverb, {{"mix", 1.0f}}}));
} // namespace
} // namespace tessivane::test::bypassed_effects
