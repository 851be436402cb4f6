// Live data on the canvas: which equalisers and shifters keep their analysers, and the Audio Output's
// meter following a chord played through the processor.

#include "CanvasFixture.h"

#include "PlayingCanvas.h"
#include "model/DrawnCurves.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "ui/displays/LiveModuleData.h"
#include "velmor/Mouse.h"

namespace tessivane::test::live_data_audit
{
namespace
{
class LiveAnalyserOwners : public CanvasTest
{
protected:
    // The analysers belong to displays that follow a running engine, so the flag is set before any
    // test makes a pass.
    LiveAnalyserOwners() { preview->audioRunning.store (true); }

    // One animation pass 33 ms after the last.
    void pass()
    {
        // The clock is advanced by hand, so the passes are evenly spaced however slowly the test
        // itself runs.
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
    // Every case installs a whole new patch on the same canvas, so a case without an analyser also
    // shows that the one from the case before was dropped.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<Cable> cables;
        for (const auto input : c.patchedInputs)
            cables.push_back (cableBetween (1, 0, 2, input));
        install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::tiltwerk, 400, 0)}, cables));
        // The live displays see cables through the canvas's cable layout, so the new ones must be
        // laid out before the pass.
        canvas->layoutCables (false);
        pass();
        EXPECT_EQ (canvas->liveDisplays().quadSpectra().count (2), c.owns ? 1u : 0u);
    }
}

TEST_F (LiveAnalyserOwners, ABypassedOrMinimisedEqualiserLosesItsAnalysersWhereAFilterKeepsThem)
{
    install (patchOf ({moduleAt (1, kinds::fourBandParametricEq, 0, 0), moduleAt (2, kinds::multimodeFilter, 0, 500)}));
    pass();
    // Both analysers must exist first; otherwise the zero expected after the bypass would prove
    // nothing.
    ASSERT_EQ (canvas->liveDisplays().quadSpectra().count (1), 1u);
    ASSERT_EQ (canvas->liveDisplays().spectra().count (2), 1u);

    // The first round bypasses both modules and the second minimises them, with the same
    // expectations for each.
    for (const auto minimise : {false, true})
    {
        SCOPED_TRACE (minimise);
        for (const auto id : {1, 2})
            minimise ? document.setMinimized (id, true) : document.setBypassed (id, true);
        // The edits go to the document, and the canvas has to take them over before the pass can
        // act on them.
        canvas->syncCanvasState();
        pass();
        EXPECT_EQ (canvas->liveDisplays().quadSpectra().count (1), 0u);
        EXPECT_EQ (canvas->liveDisplays().spectra().count (2), 1u);
        for (const auto id : {1, 2})
        {
            // Both flags are cleared whichever one was set, so the next round starts from two
            // plain modules.
            document.setMinimized (id, false);
            document.setBypassed (id, false);
        }
        canvas->syncCanvasState();
        pass();
        EXPECT_EQ (canvas->liveDisplays().quadSpectra().count (1), 1u) << "back with a new record";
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
    // The limits below scale with this level, so silence has to be ruled out first. With a level
    // of 0.2, the meter would have to show more than 0.05 and at most 0.3.
    ASSERT_GT (played, 0.05f);

    const Module* output = nullptr;
    // Keeps the last Audio Output in the patch, or null if there is none, which the check after
    // the loop catches before the pointer is used.
    for (const auto& module : scene.canvas.shownPatch().modules)
        output = module.kind == kinds::audioOutput ? &module : output;
    ASSERT_NE (output, nullptr);
    const auto& shown = scene.canvas.liveRecordOf (*output);
    // An empty record carries module id 0, so this tells a real record from the fallback.
    EXPECT_EQ (shown.moduleId, output->id);
    EXPECT_GT (live::outputPeak (shown, 0), 0.25f * played);
    EXPECT_LE (live::outputPeak (shown, 0), 1.5f * played);
}

// An Advanced LFO on RANDOM shows the wave the engine draws afresh; a stroke drawn on it starts from
// that wave, so only the drawn point changes.
TEST (CanvasLiveLfo, DrawingOnARandomWaveKeepsTheWaveItShowsAroundTheStroke)
{
    PlayingCanvas scene ("canvas-live-lfo");
    auto& document = scene.processor.getDocument();
    DocumentState state;
    state.patch.modules = {makeCatalogueModule (1, kinds::advancedLfo, 0.0f, 0.0f)};
    document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
    // The preset must follow the restore, which replaces the whole patch and would discard an
    // earlier change.
    document.setLfoPreset (1, lfoRandomPreset);
    // JUCE delivers change messages later, through the message loop. Calling the listener directly
    // lets the canvas take the document's patch at once.
    scene.canvas.changeListenerCallback (nullptr);
    scene.canvas.syncCanvasState();
    scene.showDisplays();
    scene.play (30, {});

    const auto* lfo = findModule (scene.canvas.shownPatch(), 1);
    ASSERT_NE (lfo, nullptr);
    const auto& record = scene.canvas.liveRecordOf (*lfo);
    ASSERT_TRUE (live::isModules (record));
    const auto shown = live::lfoTable (record);
    // If the live wave equalled the stored points, the test could not tell which of the two the
    // stroke started from.
    ASSERT_NE (shown, findModule (document.currentState().patch, 1)->lfoPoints) << "the live wave is its own";

    const auto v = scene.canvas.view();
    // The 128 points spread over 516 face units from x = 22, so point 64 lies at 22 + 516 * 64 /
    // 127, about 282. The height of 111 is where the wave has the value 0.
    const auto face = juce::Point<float> (22.0f + 516.0f * 64.0f / 127.0f, 111.0f);
    // The order matters: the face point is scaled to canvas units, moved to the module's position,
    // then zoomed and shifted by the view into component pixels.
    const auto at = (juce::Point<float> (lfo->x, lfo->y) + face * faceScale (lfo->kind)) * v.zoom + v.offset;
    const auto press = mouseEventAt (scene.canvas, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    // Press and release at the same place make a stroke of a single point.
    scene.canvas.mouseDown (press);
    scene.canvas.mouseUp (press);

    const auto drawn = findModule (document.currentState().patch, 1)->lfoPoints;
    EXPECT_NEAR (drawn[64], 0.0f, 1.0e-6f);
    for (int i = 0; i < lfoPointCount; ++i)
    {
        if (i == 64)
            continue;
        // Compared exactly, since the points beside the stroke are taken over from the shown wave
        // and not computed again.
        ASSERT_EQ (drawn[(size_t)i], shown[(size_t)i]) << i;
    }
}
} // namespace tessivane::test::live_data_audit
