// What the voice kinds show on their panels: the values their display hooks leave in the module's
// preview record at the end of a block.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

namespace tessivane::test::panel_values
{
namespace
{
constexpr std::int32_t inputId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;
// Every sample count recorded in this file is a multiple of 32. record() renders whole blocks, so
// any other count would run past the asked-for sample and the panel, read after the last block,
// would show a later moment.
constexpr int blockSize = 32;

TEST (PanelValues, AdsrShowsItsSegmentShapedLevelAndAmount)
{
    PatchPlayer player (rate, blockSize);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::adsrEnvelope);
    player.connect (inputId, 0, moduleId, 0);
    player.set (moduleId, "attack", 0.001f);
    player.set (moduleId, "decay", 0.01f);
    player.set (moduleId, "sustain", 0.5f);
    player.set (moduleId, "release", 0.1f);
    player.set (moduleId, "level", 0.8f);
    player.start();
    // The preview pointer is null until this call, and panelOf() reads through it, so it has to
    // come before the recording whose panel is checked.
    player.showPanels();

    // Attack and decay take about 48 + 480 = 528 samples at 48 kHz, so 4800 samples end well
    // inside the sustain.
    player.hostLeft.assign (4800, 1.0f); // the gate stays high: attack, decay, then sustain
    player.record (moduleId, 0, 4800);
    // This is a reference into the live preview, not a copy: the next record() overwrites it, so
    // the sustain checks must come before the release is played.
    const auto& held = player.panelOf (moduleId);
    EXPECT_EQ (held.status, 3); // sustain
    EXPECT_FLOAT_EQ (held.envelopeValue, 0.5f);
    // The level is shown apart from the envelope: 0.8 here beside 0.5 above, not a product of 0.4.
    EXPECT_FLOAT_EQ (held.displayValue, 0.8f);

    player.hostLeft.assign (960, 0.0f); // released: 20 ms into a 100 ms release
    player.record (moduleId, 0, 960);
    const auto& releasing = player.panelOf (moduleId);
    EXPECT_EQ (releasing.status, 4);
    EXPECT_GT (releasing.envelopeValue, 0.0f);
    EXPECT_LT (releasing.envelopeValue, 0.5f);
}

TEST (PanelValues, DahdShowsItsStageAndHowFarThroughItIs)
{
    PatchPlayer player (rate, blockSize);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::dahdEnvelope);
    player.connect (inputId, 0, moduleId, 0);
    player.set (moduleId, "attack", 0.001f); // 48 samples
    player.set (moduleId, "hold", 0.01f);    // 480 samples
    player.set (moduleId, "decay", 0.01f);
    player.start();
    player.showPanels();

    // 288 samples are exactly 9 blocks, so the last panel update falls on the middle of the hold:
    // 240 / 480 = 0.5. The tolerance below is one sample of the hold.
    player.hostLeft.assign (48 + 240, 1.0f); // the attack and half of the hold
    player.record (moduleId, 0, 48 + 240);
    const auto& holding = player.panelOf (moduleId);
    EXPECT_EQ (holding.status, 2);
    EXPECT_NEAR (holding.envelopeValue, 0.5f, 1.0f / 480.0f);

    // An empty host signal reads as silence, so the gate falls. At most 240 samples of hold and
    // 480 of decay are left, and 1920 samples outlast both.
    player.hostLeft.clear();
    player.record (moduleId, 0, 1920);
    EXPECT_EQ (player.panelOf (moduleId).status, 0);
    EXPECT_EQ (player.panelOf (moduleId).envelopeValue, 0.0f);
}

TEST (PanelValues, NoiseShowsASlowPhaseAndItsLevel)
{
    PatchPlayer player (rate, blockSize);
    player.add (moduleId, kinds::noise);
    player.set (moduleId, "level", 0.5f);
    player.start();
    player.showPanels();
    const int blocks = 100;
    player.record (moduleId, 0, blocks * blockSize);
    const auto& panel = player.panelOf (moduleId);
    // One cycle every three seconds, advanced block by block.
    EXPECT_NEAR (panel.displayPhase, (double)(blocks * blockSize) / (3.0 * rate), 1e-6);
    EXPECT_FLOAT_EQ (panel.envelopeValue, 0.5f);

    // This changes only the patch; the engine keeps playing the old graph until rebuild() hands
    // over a new one. The phase, about 0.022 after 3200 samples, must then read 0 rather than stay
    // where it stopped.
    player.module (moduleId).bypassed = true;
    player.rebuild();
    player.record (moduleId, 0, blockSize);
    EXPECT_EQ (player.panelOf (moduleId).displayPhase, 0.0f);
}

TEST (PanelValues, OscillatorsShowTheirPitchAndShape)
{
    struct Case
    {
        Kind kind;
        // Only as many values as are listed get compared. The test sets just the tune and, for the
        // Complex Oscillator, timbreDepth, so the other numbers depend on the settings a new
        // catalogue module starts with.
        std::vector<float> expected; // the first kind values
    };
    for (const auto& c : {Case{kinds::oscillator, {7.0f, 0.5f}}, Case{kinds::simpleOscillator, {7.0f}},
                          Case{kinds::complexOscillator, {7.0f, -5.0f, 0.28f, 0.0f, 0.2f, 0.25f}}})
    {
        SCOPED_TRACE (c.kind);
        PatchPlayer player (rate, blockSize);
        player.add (moduleId, c.kind);
        player.set (moduleId, "tune", 7.0f);
        if (c.kind == kinds::complexOscillator)
            player.set (moduleId, "timbreDepth", 0.0f); // the fold shown is the knob's alone
        player.start();
        player.showPanels();
        player.record (moduleId, 0, 4 * blockSize);
        const auto& panel = player.panelOf (moduleId);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR (panel.kindValues[i], c.expected[i], 1e-6f) << i;
        EXPECT_GT (panel.displayPhase, 0.0f); // it moves
    }
}

TEST (PanelValues, VcaShowsItsLiveGain)
{
    PatchPlayer player (rate, blockSize);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::vca);
    player.connect (inputId, 0, moduleId, 0);
    // The right host channel drives the VCA's second input: 1.5 gain times 0.5 gives the 0.75
    // expected below.
    player.connect (inputId, 1, moduleId, 1);
    player.set (moduleId, "gain", 1.5f);
    player.start();
    player.showPanels();
    player.hostLeft.assign (960, 1.0f);
    player.hostRight.assign (960, 0.5f);
    player.record (moduleId, 0, 960);
    EXPECT_FLOAT_EQ (player.panelOf (moduleId).liveValues[0], 0.75f);
}

TEST (PanelValues, SignalToolsShowTheirInputs)
{
    PatchPlayer player (rate, blockSize);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::signalMath);
    player.add (3, kinds::cvShaper);
    player.connect (inputId, 0, moduleId, 0);
    player.connect (inputId, 1, moduleId, 1);
    player.connect (inputId, 1, 3, 0);
    player.start();
    player.showPanels();
    player.hostLeft.assign (320, 0.25f);
    // Without its own samples the right channel would repeat the left. Different values with
    // opposite signs also show up swapped inputs.
    player.hostRight.assign (320, -0.5f);
    // Rendering runs the whole patch, so this one call also fills the panel of module 3, whose
    // output is not recorded.
    player.record (moduleId, 0, 320);
    EXPECT_FLOAT_EQ (player.panelOf (moduleId).liveValues[0], 0.25f);
    EXPECT_FLOAT_EQ (player.panelOf (moduleId).liveValues[1], -0.5f);
    EXPECT_FLOAT_EQ (player.panelOf (3).displayValue, -0.5f);
}
} // namespace
} // namespace tessivane::test::panel_values
