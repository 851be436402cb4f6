// Scope 2: triggered frames with sub-sample alignment, free-running refresh, X-Y capture and hold, and
// the frame as the preview record carries it.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "engine/interface/ModulePreviewRecord.h"
#include "modules/instruments/Scope2.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tessivane::test::scope2
{
namespace
{
constexpr double rate = 48000.0;

struct Scope
{
    // sweep, gain, brilliance, mode, coupling, triggerLevel, hold
    std::array<float, 7> parameters{0.0001f, 1.0f, 0.75f, 0.0f, 1.0f, 0.0f, 0.0f};
    Scope2State state{rate};

    // Feeds `samples` of y(i) (x = cos) and returns how many frames completed.
    template <typename Signal>
    int feed (int samples, Signal&& y, int first = 0)
    {
        int frames = 0;
        for (int i = first; i < first + samples; ++i)
        {
            const bool wasCapturing = state.capturing;
            Scope2Inputs in;
            in.parameters = parameters.data();
            in.y = y (i);
            in.x = y (i + 12);
            state.capture (in);
            frames += wasCapturing && !state.capturing && state.frameReady ? 1 : 0;
        }
        return frames;
    }
};

TEST (Scope2, AOneKilohertzSineShowsOneCyclePerFrameFromTheTriggerLevel)
{
    Scope scope; // 0.1 ms per division: ten divisions hold one 1 ms cycle
    // A phase that puts the crossing between samples: the frame still starts exactly at the level.
    const auto sine = [] (int i) { return (float)std::sin (2.0 * std::numbers::pi * (1000.0 * i / rate - 0.3)); };
    EXPECT_GT (scope.feed (4800, sine), 10);
    ModulePreviewRecord record;
    publishScope2Frame (scope.state, record);
    ASSERT_EQ (record.waveformReady, 1);
    for (int i = 0; i < Scope2State::points; ++i)
        ASSERT_NEAR (record.waveform[(size_t)(Scope2State::points + i)], std::sin (2.0 * std::numbers::pi * i / 255.0),
                     3e-3)
            << i;
}

TEST (Scope2, TheEngineHandsTheFrameToTheEditorThroughThePreviewRecord)
{
    constexpr std::int32_t sourceId = 1, scopeId = 2;
    PatchPlayer player (rate, 32);
    player.add (sourceId, kinds::audioInput);
    player.add (scopeId, kinds::scope2);
    player.connect (sourceId, 0, scopeId, 0);
    player.set (scopeId, "sweep", 0.0001f); // 0.1 ms per division: one 1 kHz cycle per frame
    player.set (scopeId, "coupling", 1.0f); // DC
    player.showDisplays();
    player.start();
    for (int i = 0; i < 4800; ++i)
        player.hostLeft.push_back ((float)std::sin (2.0 * std::numbers::pi * (1000.0 * i / rate - 0.3)));
    const auto through = player.record (scopeId, 0, 4800);
    EXPECT_EQ (through, player.hostLeft); // THRU passes Y untouched

    const auto record = player.editorCopyOf (scopeId);
    ASSERT_EQ (record.waveformReady, 1);
    EXPECT_EQ (record.liveValues[0], 0.0f); // X unpatched
    for (int i = 0; i < Scope2State::points; ++i)
        ASSERT_NEAR (record.waveform[(size_t)(Scope2State::points + i)], std::sin (2.0 * std::numbers::pi * i / 255.0),
                     3e-3)
            << i;
}

TEST (Scope2, WithoutTriggerCrossingsTheFrameStillRefreshesEveryTwoFrameLengths)
{
    Scope scope;
    scope.parameters[5] = 0.5f; // a level the DC input never crosses
    // 48-sample frames: a capture starts after 96 samples without a trigger and fills 48 more.
    EXPECT_EQ (scope.feed (96 + 47, [] (int) { return 0.25f; }), 0);
    EXPECT_EQ (scope.feed (1, [] (int) { return 0.25f; }), 1);
    EXPECT_EQ (scope.state.frameY[200], 0.25f);
}

TEST (Scope2, XyModeCapturesContinuouslyAndHoldKeepsTheFrame)
{
    Scope scope;
    scope.parameters[3] = 1.0f; // X-Y
    scope.parameters[5] = 0.5f; // never crossed: X-Y does not wait for it
    const auto slow = [] (int i) { return (float)std::sin (i * 0.01); };
    // A frame of 48 samples spans 49 (its last point lands on the 49th); the next starts at once.
    EXPECT_EQ (scope.feed (49 * 10, slow), 10);
    scope.parameters[6] = 1.0f; // Hold
    const auto held = scope.state.frameY;
    EXPECT_EQ (scope.feed (490, slow, 490), 0);
    EXPECT_EQ (scope.state.frameY, held);
}
} // namespace
} // namespace tessivane::test::scope2
