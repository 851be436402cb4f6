// The live displays on their own, over a small stand-in for the canvas: the pace of the passes, the
// record merge and what it says of the next repaint, the analysers following their area on screen,
// and what stays of each module after a patch change.
#include "ui/canvas/LiveDisplays.h"
#include "canvasgeometry/CableLayout.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessivane::test::live_displays
{
namespace
{
// The canvas as the passes see it: its modules, their laid-out cables, the engine's records and which
// module faces are on screen.
class StandInCanvas final : public LiveDisplayCanvas
{
public:
    // The cables are laid out once, here. A test that changed the patch's modules or cables later
    // would leave the layout behind.
    explicit StandInCanvas (std::vector<Module> modules)
    {
        patch.modules = std::move (modules);
        CablePathOptions options;
        layout.run (layout.choosePass (patch, true, nullptr), patch, options);
        engine->audioRunning.store (true);
    }

    // Publishes a record as the engine does: the counter odd while writing, even after.
    void publish (size_t slot, std::int32_t moduleId, std::uint64_t token, float peak)
    {
        // The counter goes from 0 to 1 and on to 2, so it is even again before a pass reads it.
        // Without the second step, a reader would take the record for half written.
        engine->sequence.fetch_add (1);
        auto& record = engine->records[slot];
        // Cleared first, so that nothing from the slot's last record remains beside the fields set
        // below.
        record = {};
        record.moduleId = moduleId;
        record.instanceToken = (std::int64_t)token;
        record.heldPeaks = {peak, peak};
        engine->sequence.fetch_add (1);
    }

    const std::vector<Module>& shownModules() const override { return patch.modules; }
    const CableLayoutCache& cableLayout() const override { return layout; }
    const PreviewState& preview() const override { return *engine; }
    // The area is ignored: a module's face is either wholly on screen or, once its id is in the
    // hidden set, wholly off it.
    bool isFaceAreaVisible (const Module& module, juce::Rectangle<float>) const override
    {
        return hidden.count (module.id) == 0;
    }
    void repaintFaceArea (const Module& module, juce::Rectangle<float>) override { repainted.push_back (module.id); }

    Patch patch;
    CableLayoutCache layout;
    std::unique_ptr<PreviewState> engine = std::make_unique<PreviewState>();
    std::set<int> hidden;
    std::vector<int> repainted;
};

// The token is set explicitly because a record belongs to a module only if id and token both
// match.
Module moduleOf (std::int32_t id, Kind kind, std::uint64_t token)
{
    auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
    module.instanceToken = token;
    return module;
}

// One animation pass as the canvas runs it, without the socket lights and the repaint of the faces.
bool runPass (LiveDisplays& displays, StandInCanvas& canvas, double now)
{
    // The steps keep the order a pass depends on: it is opened, takes the engine's data, advances
    // the analysers and visualizers with it, and merges last. The merge's result says whether
    // anything may need a repaint.
    displays.beginPass();
    displays.takeLiveData (canvas, now);
    displays.advanceSpectra (canvas);
    displays.advanceVisualizers (canvas);
    return displays.mergeRecords (canvas);
}

TEST (LiveDisplays, AtTheLowestQualityAPassRunsAtMostEvery62MsAndAResetPaceLetsTheNextOneRun)
{
    struct Case
    {
        std::string name;
        bool lowest;
        std::vector<double> times;
        std::vector<bool> due;
    };
    // At the lowest quality, the tick at 133 comes 33 ms after the pass at 100 and is refused,
    // while 166 comes 66 ms after it and runs. A refused tick must not restart the wait, or 166
    // would count as only 33 ms after 133 and be refused as well.
    const std::vector<Case> cases{
        {"every tick at the other qualities", false, {100.0, 133.0, 166.0}, {true, true, true}},
        {"every second tick at the lowest", true, {100.0, 133.0, 166.0, 199.0}, {true, false, true, false}},
        {"a long gap runs at once", true, {100.0, 300.0}, {true, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The pace is measured from the last pass, so each case needs an object that has not run
        // one yet.
        LiveDisplays displays;
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ (displays.passDue (c.times[i], c.lowest), c.due[i]) << i;
    }

    LiveDisplays displays;
    ASSERT_TRUE (displays.passDue (100.0, true));
    // Without the reset, a pass at 110 would come only 10 ms after the last one and be refused.
    displays.resetPassPace();
    EXPECT_TRUE (displays.passDue (110.0, true));
    EXPECT_DOUBLE_EQ (displays.lastPassTime(), 110.0);
}

TEST (LiveDisplays, TheMergeKeepsOnlyTheShownInstancesRecordsAndSaysWhenNothingCanHaveMoved)
{
    StandInCanvas canvas ({moduleOf (1, kinds::vca, 11), moduleOf (2, kinds::vca, 22)});
    LiveDisplays displays;
    EXPECT_FALSE (runPass (displays, canvas, 1000.0)) << "no engine data yet: nothing to repaint";
    EXPECT_FALSE (displays.animating());

    // The id and token match module 1, so this record is kept. The next one has the right id but
    // token 99 where the shown module 2 has 22, and must be dropped.
    canvas.publish (0, 1, 11, 0.5f);
    canvas.publish (1, 2, 99, 0.5f); // an older instance of module 2
    EXPECT_TRUE (runPass (displays, canvas, 1033.0));
    EXPECT_TRUE (displays.liveDataCurrent());
    EXPECT_TRUE (displays.animating());
    EXPECT_EQ (displays.recordOf (canvas.patch.modules[0]).moduleId, 1);
    EXPECT_FLOAT_EQ (displays.recordOf (canvas.patch.modules[0]).heldPeaks[0], 0.5f);
    // With no record of its own, the module gets an empty one with id 0 here, whereas the paint
    // source below answers with null. Callers of the two have to test for different things.
    EXPECT_EQ (displays.recordOf (canvas.patch.modules[1]).moduleId, 0);
    EXPECT_EQ (displays.paintSource().record (canvas.patch.modules[1]), nullptr);

    // The engine stops: the peaks fall, and the displays keep moving until they have decayed.
    canvas.engine->audioRunning.store (false);
    double now = 1066.0;
    EXPECT_TRUE (runPass (displays, canvas, now));
    int passes = 0;
    // The limit of 1000 passes ends the loop if the displays never come to rest, and the checks
    // after it then fail instead of the test hanging.
    while (displays.animating() && passes < 1000)
    {
        now += 33.0;
        runPass (displays, canvas, now);
        ++passes;
    }
    // More than three passes of 33 ms shows that the peaks fall gradually and do not drop to zero
    // when the engine stops.
    EXPECT_GT (passes, 3);
    EXPECT_LT (passes, 1000);
    // Once all has decayed, a further pass reports nothing to repaint, so a stopped engine costs
    // no painting.
    EXPECT_FALSE (runPass (displays, canvas, now + 33.0));
}

TEST (LiveDisplays, AFiltersAnalyserAndItsTraceLiveOnlyWhileItsDisplayIsOnScreen)
{
    StandInCanvas canvas ({moduleOf (1, kinds::multimodeFilter, 11), moduleOf (2, kinds::vca, 22)});
    LiveDisplays displays;
    // No record has been published, so the analyser depends on the module's kind, its visibility
    // and the running engine, not on live data.
    runPass (displays, canvas, 1000.0);
    ASSERT_NE (displays.spectrumOf (1), nullptr);
    EXPECT_NE (displays.spectrumTraceOf (1), nullptr);
    EXPECT_EQ (displays.spectrumOf (2), nullptr) << "a VCA draws no spectrum";
    DisplayCanvasFacts facts;
    // The painter must be handed the very trace the displays hold, which is why the pointers are
    // compared and not the contents.
    displays.paintSource().addAnalysisFacts (canvas.patch.modules[0], 1, facts);
    EXPECT_EQ (facts.spectrum, displays.spectrumTraceOf (1));

    canvas.hidden.insert (1);
    // One pass off screen is enough to drop both the analyser and its trace. Pointers taken before
    // it, such as the one in facts, are not read again.
    runPass (displays, canvas, 1033.0);
    EXPECT_EQ (displays.spectrumOf (1), nullptr);
    EXPECT_EQ (displays.spectrumTraceOf (1), nullptr);
}

TEST (LiveDisplays, APatchChangeKeepsTheStatesOfModulesStillThereAndTheAnalysersTheyStillShow)
{
    // Modules 1 and 2 stay; module 2 no longer shows its analysers; module 3 left.
    class Survivors final : public LiveDisplays::Survivors
    {
    public:
        // Being there and keeping an analyser are separate questions: module 2 answers yes to the
        // first and no to the others, which tells the two rules apart in the checks below.
        bool stillThere (int id) const override { return id == 1 || id == 2; }
        bool keepsMarker (int id) const override { return id == 1; }
        bool keepsSpectrum (int id) const override { return id == 1; }
        bool keepsQuadSpectrum (int id) const override { return id == 1; }
    };

    LiveDisplays displays;
    for (const int id : {1, 2, 3})
    {
        // These calls are made for their side effect: each creates the module's entry if there is
        // none, so all three modules start with a full set.
        displays.spectrumFor (id);
        displays.visualizerFor (id);
        displays.drumWaveformFor (id);
        displays.animationFor (id);
        // The result says whether the text differs from the one last drawn, so the same text is
        // true the first time and false the second.
        EXPECT_TRUE (displays.changeStatusText (id, "status " + juce::String (id)));
        EXPECT_FALSE (displays.changeStatusText (id, "status " + juce::String (id))) << "drawn already";
    }
    displays.keepOnly (Survivors{}, {3});

    // Collects the keys of a map whatever its value type, so one helper serves all the maps, and
    // the sets compare the same in any order.
    const auto ids = [] (const auto& map)
    {
        std::set<int> found;
        for (const auto& entry : map)
            found.insert (entry.first);
        return found;
    };
    // Module 2 is still there but no longer keeps its spectrum, so only module 1 remains. The maps
    // checked next go by presence alone and keep both.
    EXPECT_EQ (ids (displays.spectra()), (std::set<int>{1}));
    EXPECT_EQ (ids (displays.visualizers()), (std::set<int>{1, 2}));
    EXPECT_EQ (ids (displays.drumWaveforms()), (std::set<int>{1, 2}));
    EXPECT_EQ (ids (displays.animations()), (std::set<int>{1, 2}));
    ASSERT_NE (displays.statusTextOf (2), nullptr);
    EXPECT_EQ (*displays.statusTextOf (2), "status 2");
    EXPECT_EQ (displays.statusTextOf (3), nullptr);
    // The text is the one module 3 had before. It counts as a change again because the old line
    // was forgotten with the module.
    EXPECT_TRUE (displays.changeStatusText (3, "status 3")) << "a new module draws its line afresh";
}
} // namespace
} // namespace tessivane::test::live_displays
