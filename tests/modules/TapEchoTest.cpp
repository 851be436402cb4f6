// The Tap Echo played by the engine: sixteen taps at (1 + k/4) T, the pattern repeating every
// tapCount x T / 4 (twice that on a pendulum), a history held to +-32, and a time change that
// crossfades over 25 ms.

#include "PatchPlayer.h"

#include "modules/effects/TapEchoProcessor.h"
#include "modules/effects/TapEchoState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tessivane::tap_echo_test
{
namespace
{
using test::PatchPlayer;

constexpr double rate = 48000.0;
constexpr std::int32_t inputId = 1, echoId = 2;

// An Audio Input into a Tap Echo with every tap at full level, stereo routing, the tone open, all wet
// and at unity level.
struct EchoPatch
{
    EchoPatch (float time, float length, float tail, bool pendulum)
    {
        player.add (inputId, kinds::audioInput);
        player.add (echoId, kinds::tapEcho);
        player.connect (inputId, 0, echoId, 0);
        player.set (echoId, "time", time);
        player.set (echoId, "length", length);
        player.set (echoId, "tail", tail);
        player.set (echoId, "repeat", pendulum ? 1.0f : 0.0f);
        player.set (echoId, "routing", 0.0f);
        player.set (echoId, "tone", 1.0f);
        player.set (echoId, "mix", 1.0f);
        player.set (echoId, "level", 0.0f);
        for (int tap = 1; tap <= 16; ++tap)
            player.set (echoId, ("tap" + std::to_string (tap)).c_str(), 1.0f);
        player.start();
    }

    const TapEchoState& state() { return *player.node (echoId)->runtime->kindStateAs<TapEchoState>(); }

    PatchPlayer player{rate};
};

// The output at `seconds` (an impulse's tap lands on that very sample).
float at (const std::vector<float>& out, double seconds)
{
    return out[(size_t)std::lround (seconds * rate)];
}

TEST (TapEcho, SixteenTapsSoundAQuarterTimeApartAndTheLoopRepeatsThem)
{
    {
        const float length = 16.0f;
        EchoPatch patch (1.0f, length, 0.5f, false);
        patch.player.hostLeft = {1.0f};
        const auto out = patch.player.record (echoId, 0, (int)(5.2 * rate));
        const float first = at (out, 1.0);
        EXPECT_GT (first, 0.2f);
        for (int k = 0; k < 16; ++k)
        {
            const double place = 1.0 + k / 4.0;
            EXPECT_NEAR (at (out, place), first, 1e-4f) << k;
            EXPECT_LT (std::abs (at (out, place - 0.1)), 1e-4f) << k; // nothing between the taps
        }
        EXPECT_LT (std::abs (at (out, 0.999)), 1e-6f);
        // 16 taps of 1 s: the pattern comes back after 4 s at the tail's gain.
        EXPECT_NEAR (at (out, 5.0), 0.5f * first, 1e-3f) << length;
    }
}

// Ping Pong: the active taps 1, 4 and 7 alternate left, right, left; a flipped tap changes side.
TEST (TapEcho, PingPongAlternatesTheActiveTapsAndAFlipSwapsASide)
{
    for (const bool flipFour : {false, true})
    {
        SCOPED_TRACE (flipFour ? "tap 4 flipped" : "no flip");
        EchoPatch patch (0.1f, 8.0f, 0.0f, false);
        auto& player = patch.player;
        player.set (echoId, "routing", 1.0f);
        for (int tap = 1; tap <= 16; ++tap)
            player.set (echoId, ("tap" + std::to_string (tap)).c_str(), tap == 1 || tap == 4 || tap == 7 ? 1.0f : 0.0f);
        player.set (echoId, "panFlip4", flipFour ? 1.0f : 0.0f);
        player.watch (echoId, 0);
        player.watch (echoId, 1);
        player.rebuild();
        player.record (echoId, 0, 4800); // the levels and pans settle
        player.hostLeft = {1.0f};
        const auto left = player.record (echoId, 0, (int)(0.4 * rate));
        const auto right = player.heard (echoId, 1, 0);
        for (const auto& [tap, onLeft] : {std::pair{1, true}, std::pair{4, flipFour}, std::pair{7, true}})
        {
            const double place = 0.1 * (1.0 + (tap - 1) / 4.0);
            const float l = at (left, place), r = at (right, place);
            EXPECT_GT (onLeft ? l : r, 0.1f) << "tap " << tap;
            EXPECT_NEAR (onLeft ? r : l, 0.0f, 1e-4f) << "tap " << tap;
        }
    }
}

TEST (TapEcho, OfflineALongerTimeGetsItsHistoryWithinTheSameSample)
{
    // Synced at 1/8, then TIME +1.1 moves eleven divisions longer, to 32 beats: 16 s at 120 BPM, whose
    // sixteen taps and loop need far more than the pages made at the build.
    for (const bool offline : {true, false})
    {
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (echoId, kinds::tapEcho);
        player.connect (inputId, 0, echoId, 0);
        player.connect (inputId, 1, echoId, 2);
        player.set (echoId, "sync", 1.0f);
        player.set (echoId, "division", 11.0f);
        player.transport.tempo = 120.0;
        player.transport.nonRealtime = offline;
        player.start();
        const auto& state = *player.node (echoId)->runtime->kindStateAs<TapEchoState>();
        const auto built = state.history.getPagesMade();
        player.hostRight = std::vector<float> (64, 1.1f);
        player.record (echoId, 0, 32);
        const auto needed = TapEchoState::neededFrames (16.0, 16, rate) / kelvane::DelayHistory::framesPerPage;
        EXPECT_NEAR (state.modulatedTime, 16.0, 1e-9);
        if (offline)
            EXPECT_GE (state.history.getPagesMade(), (int)needed) << "served at once";
        else
            EXPECT_GE (state.history.getTargetPages(), (int)needed) << "asked of the pool thread";
        EXPECT_GE (state.history.getPagesMade(), built);
    }
}

TEST (TapEcho, TheTapCountIsHeldToTheSixteenTaps)
{
    for (const auto& [decoded, held] : {std::pair{40, 16}, {16, 16}, {3, 3}, {0, 1}, {-5, 1}})
    {
        TapEchoControls controls;
        controls.tapCount = decoded;
        EXPECT_EQ (tapEchoTapCount (controls), held) << decoded;
    }
}

TEST (TapEcho, APendulumSwingsBackAndRepeatsEveryEightSteps)
{
    // One tap of four at 0.25 s: the loop is one step of 0.25 s, a pendulum's two; the return swing
    // passes the tap again at ((4 - 0 - 1)/4 + 1) T + P.
    EchoPatch forward (0.25f, 4.0f, 0.5f, false), pendulum (0.25f, 4.0f, 0.5f, true);
    for (auto* patch : {&forward, &pendulum})
        for (int tap = 2; tap <= 16; ++tap)
            patch->player.set (echoId, ("tap" + std::to_string (tap)).c_str(), 0.0f);
    forward.player.rebuild();
    pendulum.player.rebuild();
    forward.player.hostLeft = pendulum.player.hostLeft = {1.0f};
    const auto straight = forward.player.record (echoId, 0, (int)(1.0 * rate));
    const auto swinging = pendulum.player.record (echoId, 0, (int)(1.0 * rate));
    const float first = at (straight, 0.25);
    ASSERT_GT (first, 0.2f);
    EXPECT_NEAR (at (swinging, 0.25), first, 1e-4f);
    EXPECT_NEAR (at (straight, 0.5), 0.5f * first, 1e-3f);    // forward: every loop of 0.25 s
    EXPECT_NEAR (at (swinging, 0.6875), 0.5f * first, 1e-3f); // the return swing: 1.75 T + P
    EXPECT_NEAR (at (swinging, 0.75), 0.25f * first, 1e-3f);  // the loop of 2P at tail squared
    EXPECT_LT (std::abs (at (swinging, 0.5)), 1e-4f);
}

TEST (TapEcho, FullTailHoldsTheHistoryWithinThirtyTwo)
{
    // One tap, a loop of 5 ms and a constant input: every pass adds one until the hold.
    EchoPatch patch (0.02f, 1.0f, 1.0f, false);
    patch.player.hostLeft = std::vector<float> ((size_t)rate, 1.0f);
    const auto out = patch.player.record (echoId, 0, (int)rate);
    for (const float value : out)
        ASSERT_TRUE (std::isfinite (value));
    const auto& state = patch.state();
    float largest = 0.0f;
    for (std::int32_t position = 0; position < state.writePosition; ++position)
        largest = std::max (largest, std::abs (state.history.frameAt (position).left));
    EXPECT_EQ (largest, 32.0f);
}

TEST (TapEcho, ATimeChangeCrossfadesOverTwentyFiveMilliseconds)
{
    EchoPatch patch (0.1f, 1.0f, 0.0f, false);
    patch.player.record (echoId, 0, 4800);
    patch.player.set (echoId, "time", 0.2f);
    patch.player.rebuild();
    patch.player.record (echoId, 0, 32);
    const auto& state = patch.state();
    EXPECT_TRUE (state.fade.isSmoothing());
    EXPECT_NEAR (state.currentTime, 0.1, 1e-6);
    patch.player.record (echoId, 0, 1200 - 32 + 1);
    EXPECT_FALSE (state.fade.isSmoothing());
    EXPECT_NEAR (state.currentTime, 0.2, 1e-6);
}
} // namespace
} // namespace tessivane::tap_echo_test
