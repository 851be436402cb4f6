// Live data on the canvas: which equalisers and shifters keep their analysers, and the Audio Output's
// meter following a chord played through the processor.

#include "CanvasFixture.h"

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
