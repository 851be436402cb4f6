// Live data on the canvas: which equalisers and shifters keep their analysers, the envelope marker
// going back at once when a stage restarts during its glide, and the Audio Output's meter following a
// chord played through the processor.

#include "CanvasFixture.h"

#include "canvas/LiveBallistics.h"
#include "displays/LiveModuleData.h"
#include "PlayingCanvas.h"

namespace tessivane::test
{
namespace
{
class LiveAnalyserOwners : public CanvasTest
{
protected:
    LiveAnalyserOwners() { preview->audioRunning.store (true); }

    // One animation pass 33 ms after the last.
    void pass()
    {
        clockMs += 33.0;
        canvas->runAnimationPass();
    }
};
} // namespace

TEST_F (LiveAnalyserOwners, ATiltwerkNeedsACableOnItsFirstOrSecondInput)
{
    struct Case
    {
        const char* name;
        std::vector<int> patchedInputs;
        bool owns;
    };
    const std::vector<Case> cases{{"nothing patched", {}, false},
                                  {"first input", {0}, true},
                                  {"second input", {1}, true},
                                  {"only a control input", {2}, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<Cable> cables;
        for (const auto input : c.patchedInputs)
            cables.push_back (cableBetween (1, 0, 2, input));
        install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::tiltwerk, 400, 0)}, cables));
        canvas->layoutCables (false);
        pass();
        EXPECT_EQ (canvas->quadSpectrumDisplays.count (2), c.owns ? 1u : 0u);
    }
}

TEST_F (LiveAnalyserOwners, ABypassedOrMinimisedEqualiserLosesItsAnalysersWhereAFilterKeepsThem)
{
    install (patchOf ({moduleAt (1, kinds::fourBandParametricEq, 0, 0), moduleAt (2, kinds::multimodeFilter, 0, 500)}));
    pass();
    ASSERT_EQ (canvas->quadSpectrumDisplays.count (1), 1u);
    ASSERT_EQ (canvas->spectrumDisplays.count (2), 1u);

    for (const auto minimise : {false, true})
    {
        SCOPED_TRACE (minimise);
        for (const auto id : {1, 2})
        {
            auto& module = *findModule (canvas->state.patch, id);
            (minimise ? module.minimized : module.bypassed) = true;
        }
        pass();
        EXPECT_EQ (canvas->quadSpectrumDisplays.count (1), 0u);
        EXPECT_EQ (canvas->spectrumDisplays.count (2), 1u);
        for (const auto id : {1, 2})
        {
            auto& module = *findModule (canvas->state.patch, id);
            module.minimized = module.bypassed = false;
        }
        pass();
        EXPECT_EQ (canvas->quadSpectrumDisplays.count (1), 1u) << "back with a new record";
    }
}

TEST (EnvelopeMarkerRetrigger, AStageRestartedDuringAGlideMovesTheMarkerBackAtOnce)
{
    const auto record = [] (int stage, float progress)
    {
        LiveModuleData r;
        r.status = stage;
        r.envelopeValue = progress;
        return r;
    };
    EnvelopeMarker marker;
    advanceEnvelopeMarker (marker, record (1, 0.4f), true, 0.5f, 0.0);   // 0.1
    advanceEnvelopeMarker (marker, record (4, 0.4f), true, 0.5f, 10.0);  // 0.7: glides through 0.5
    advanceEnvelopeMarker (marker, record (4, 0.4f), false, 0.5f, 40.0); // under way
    ASSERT_NE (marker.phase, 0);
    ASSERT_GT (marker.shown, 0.1f);

    advanceEnvelopeMarker (marker, record (1, 0.0f), true, 0.5f, 60.0); // retriggered: 0.0
    EXPECT_FLOAT_EQ (marker.shown, 0.0f);
    EXPECT_FLOAT_EQ (marker.target, 0.0f);
    EXPECT_EQ (marker.phase, 0);
    advanceEnvelopeMarker (marker, record (1, 0.0f), false, 0.5f, 200.0);
    EXPECT_FLOAT_EQ (marker.shown, 0.0f) << "no glide left running";
}

TEST (CanvasLiveOutputMeter, AChordPlayedThroughTheProcessorLightsTheAudioOutputsMeter)
{
    PlayingCanvas scene ("canvas-live-meter");
    scene.showDisplays();
    juce::MidiBuffer chord;
    for (const int note : {48, 55, 64})
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)110), 0);
    const auto played = scene.play (24, chord);
    ASSERT_GT (played, 0.05f);

    const Module* output = nullptr;
    for (const auto& module : scene.canvas.state.patch.modules)
        output = module.kind == kinds::audioOutput ? &module : output;
    ASSERT_NE (output, nullptr);
    const auto& shown = scene.canvas.liveRecordOf (*output);
    EXPECT_EQ (shown.moduleId, output->id);
    EXPECT_GT (live::outputPeak (shown, 0), 0.25f * played);
    EXPECT_LE (live::outputPeak (shown, 0), 1.5f * played);
}
} // namespace tessivane::test
