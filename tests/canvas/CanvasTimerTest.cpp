// The canvas timer on a clock the test moves: the snapshot morph on the Snapshot Switch rows, the
// Reset button's flash, the gate of the animation pass and what runs only on it (cable motion, signal
// flow, the display animations of what is in view). The last tests need a showing canvas and run
// under a virtual display.
#include "ShownCanvasFixture.h"

#include "canvasgeometry/ControlLayout.h"
#include "support/MorphWord.h"
#include "support/PatchCanvasProbe.h"

#include <cmath>

namespace tessivane::test::canvas_timer
{
namespace
{
using Rect = juce::Rectangle<float>;

const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

class CanvasTimer : public CanvasTest
{
protected:
    // The clock moves before the callback runs, so the tick sees the new time. A step of 0.0 is
    // useful too: it runs a tick with no time passed, which shows work that was only waiting for a
    // tick.
    void tickAfter (double milliseconds)
    {
        clockMs += milliseconds;
        canvas->timerCallback();
    }

    // The whole pixels of an area in patch coordinates at the canvas's view, clipped to the canvas.
    juce::Rectangle<int> pixelsOf (Rect patchArea, float margin = 0.0f) const
    {
        // The margin is added after the zoom and so counts screen pixels, while the patch area
        // itself shrinks and grows with the view. Rounding goes outwards, so a partly covered
        // pixel belongs to the result, and an area wholly off the canvas comes back empty.
        const auto v = canvas->view();
        return (patchArea * v.zoom + v.offset)
            .expanded (margin)
            .getSmallestIntegerContainer()
            .getIntersection (canvas->getLocalBounds());
    }

    static bool anyPixelDiffers (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        // The right and bottom edges are exclusive, as in juce::Rectangle, and an empty area
        // therefore counts as equal. A caller that expects a difference must pass an area with
        // pixels in it.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    }
};

// A Snapshot Switch with a 400 ms morph over a VCA whose gain differs between snapshots A (slot 0) and
// B (slot 1); B is selected.
class SnapshotMorph : public CanvasTimer
{
protected:
    void SetUp() override
    {
        // The order of these steps carries the fixture. Each gain is set just before its capture,
        // so the two slots differ, and B is captured last because a capture also selects its slot;
        // no recall is made here.
        install (patchOf ({moduleAt (1, kinds::snapshotSwitch, 0, 0), moduleAt (2, kinds::vca, 600, 0)}));
        document.setParameter (1, 0, morphMs);
        document.setParameter (2, 0, 0.2f);
        document.captureSnapshot (0, "A");
        document.setParameter (2, 0, 0.7f);
        document.captureSnapshot (1, "B");
        // Calling the listener directly brings the canvas's copy of the document up to date
        // without a message loop. The tests below do the same after a recall, or hold it back on
        // purpose.
        canvas->changeListenerCallback (nullptr);
        ASSERT_EQ (PatchCanvasProbe (*canvas).documentCopy().selectedSnapshot, 1);
    }

    float weight (int slot) const { return PatchCanvasProbe (*canvas).snapshotMorph().weight (slot); }

    static constexpr float morphMs = 400.0f;
};
} // namespace

//==============================================================================
// Snapshot morph

TEST_F (SnapshotMorph, ARecallFadesTheRowsOverTheMorphTimeAndRepaintsOnlyTheRowsThatChanged)
{
    EXPECT_EQ (weight (1), 1.0f);
    EXPECT_EQ (weight (0), 0.0f);
    const auto before = paintCanvas();

    document.recallSnapshot (0, std::nullopt, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (weight (1), 1.0f) << "the morph starts from what was shown";

    // A quarter of the 400 ms has passed, so A stands at 100 / 400 = 0.25 and B at the remaining
    // 0.75. Both rows moved, hence the 2; asking again at the same time finds no change and gives
    // 0.
    clockMs += 100.0;
    EXPECT_EQ (canvas->refreshSnapshotWeights(), 2);
    EXPECT_NEAR (weight (0), 0.25f, 1.0e-5f);
    EXPECT_NEAR (weight (1), 0.75f, 1.0e-5f);
    EXPECT_EQ (canvas->refreshSnapshotWeights(), 0) << "no time passed: nothing to repaint";

    tickAfter (100.0);
    EXPECT_NEAR (weight (0), 0.5f, 1.0e-5f);
    // This tick comes 450 ms after the recall, past the end of the morph. The weights must land on
    // exactly 1 and 0 without overshooting, which is why the comparison is exact here and a
    // tolerance is used on the way.
    tickAfter (250.0);
    EXPECT_EQ (weight (0), 1.0f);
    EXPECT_EQ (weight (1), 0.0f);
    for (int slot = 2; slot < SnapshotMorphView::slotCount; ++slot)
        EXPECT_EQ (weight (slot), 0.0f);
    clockMs += 100.0;
    EXPECT_EQ (canvas->refreshSnapshotWeights(), 0) << "the morph is over";

    // The panel shows the weights: both rows changed, the lit row moved from B to A.
    const auto after = paintCanvas();
    for (const int slot : {0, 1})
    {
        // One Snapshot Switch is installed, so each slot has a single row rectangle. The count is
        // asserted first because the next line reads rectangle 0.
        const auto rows = canvas->snapshotSlotRowAreas (slot);
        ASSERT_EQ (rows.getNumRectangles(), 1);
        EXPECT_TRUE (anyPixelDiffers (before, after, rows.getRectangle (0))) << "slot " << slot;
    }
}

TEST_F (SnapshotMorph, TheEnginesReportedProgressLeadsTheMorph)
{
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    // The second argument ties the report to a recall: 1 matches the one just made, while the 2
    // stored further down does not. Going by the clock alone the weight would be 40 / 400 = 0.1,
    // so 0.5 can only come from the report.
    preview->morphProgress.store (morphWord (0.5f, 1, 0));
    tickAfter (40.0); // a tenth of the time, half of the engine's way
    EXPECT_NEAR (weight (0), 0.5f, 1.0e-4f);
    EXPECT_NEAR (weight (1), 0.5f, 1.0e-4f);

    // A report of another recall does not count; once the engine's report ends the morph is done.
    preview->morphProgress.store (morphWord (0.9f, 2, 0));
    // The clock stands at 80 of 400 ms and the ignored report says 0.9, yet the weight is 1. Once
    // a matching report has been followed, its disappearance ends the morph and the canvas does
    // not fall back to the clock.
    tickAfter (40.0);
    EXPECT_EQ (weight (0), 1.0f);
}

TEST_F (SnapshotMorph, ARecallTheCanvasCopyHasNotCaughtUpWithWaitsForTheCopy)
{
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    tickAfter (200.0); // the change message has not arrived
    EXPECT_EQ (weight (1), 1.0f);
    EXPECT_EQ (weight (0), 0.0f);
    // Only now does the copy learn of the new selection. The zero-length tick then shows 200 / 400
    // = 0.5: the time spent waiting is counted, and the morph does not start over when the copy
    // arrives.
    canvas->changeListenerCallback (nullptr);
    tickAfter (0.0);
    EXPECT_NEAR (weight (0), 0.5f, 1.0e-5f) << "the morph runs on the recall's own clock";
}

TEST_F (SnapshotMorph, ASelectionWithoutARecallJumpsAtOnce)
{
    // Capturing selects slot 2 without a recall, so there is nothing to fade from. The weights are
    // right straight after the listener call, with no tick in between.
    document.captureSnapshot (2, "C");
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (weight (2), 1.0f);
    EXPECT_EQ (weight (1), 0.0f);
}

//==============================================================================
// The Reset button's flash

TEST_F (CanvasTimer, TheResetButtonsAreaIsItsFaceRectangleWithATwoUnitMargin)
{
    struct Case
    {
        const char* what;
        Kind kind;
        float faceScale;
        std::optional<juce::Point<float>> origin; // of the transport strip; none: no Reset button
    };
    const Case cases[] = {
        {"step sequencer", kinds::stepSequencer, 1.0f, juce::Point<float> (12.0f, 46.0f)},
        {"euclidean sequencer, drawn smaller", kinds::euclideanSequencer, 0.92f, juce::Point<float> (12.0f, 46.0f)},
        {"arpeggiator, centred", kinds::arpeggiator, 1.0f, std::nullopt},
        {"Vuraradiz, drawn larger", kinds::vuraradiz, 1.08f, juce::Point<float> (64.0f, 416.0f)},
        {"a VCA has none", kinds::vca, 1.0f, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::Point<float> position (100.0f, 40.0f);
        const auto module = moduleAt (3, c.kind, position.x, position.y);
        install (patchOf ({module}), {10.0f, 20.0f, 0.5f});
        auto origin = c.origin;
        // The arpeggiator's strip is 248 units wide and centred in the module, so its origin
        // depends on the box width and can't stand in the table. Without this line the case would
        // be taken for a module with no Reset button.
        if (c.kind == kinds::arpeggiator)
            origin = juce::Point<float> ((moduleBoxSize (module).width - 248.0f) / 2.0f, 46.0f);
        if (!origin.has_value())
        {
            EXPECT_TRUE (canvas->resetButtonArea (3).isEmpty());
            continue;
        }
        // The two-unit margin is in face units and scales with the face and the zoom. For the step
        // sequencer the face is (102, 44, 48, 44); moved by the position it is (202, 84, 48, 44),
        // and at zoom 0.5 with pan (10, 20) it covers pixels (111, 62, 24, 22).
        const auto face = Rect (origin->x + 92.0f, origin->y, 44.0f, 40.0f).expanded (2.0f);
        EXPECT_EQ (canvas->resetButtonArea (3), pixelsOf (face * c.faceScale + position));
    }
    EXPECT_TRUE (canvas->resetButtonArea (42).isEmpty()) << "no such module";
}

TEST_F (CanvasTimer, APressOnResetLightsTheButtonFor180Ms)
{
    install (patchOf ({moduleAt (1, kinds::stepSequencer, 0, 0)}));
    struct : NullModuleGestures
    {
        void onModuleReset (int, std::uint64_t) override { ++resets; }
        int resets = 0;
    } engine;
    const auto& resets = engine.resets;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &engine}));
    // This is the centre of the 44 by 40 button, which starts 92 units into the transport strip. A
    // full press and release there must reach the engine exactly once before the flash is looked
    // at.
    const auto button = screenOfFace (1, {12.0f + 92.0f + 22.0f, 46.0f + 20.0f});
    const auto unlit = paintCanvas();
    canvas->mouseDown (mouseEventAt (*canvas, button, leftButton));
    canvas->mouseUp (mouseEventAt (*canvas, button, leftButton));
    ASSERT_EQ (resets, 1);
    EXPECT_EQ (PatchCanvasProbe (*canvas).resetFlashedModule(), 1);

    // The fill beside the glyph, inside the button.
    const auto fill = screenOfFace (1, {12.0f + 92.0f + 5.0f, 46.0f + 20.0f}).roundToInt();
    const auto lit = paintCanvas();
    EXPECT_NE (lit.getPixelAt (fill.x, fill.y), unlit.getPixelAt (fill.x, fill.y));

    // The two ticks bracket the end: at 179 ms module 1 is still lit, and at exactly 180 ms the
    // flash is over. Module 0 stands for no flash.
    tickAfter (179.0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).resetFlashedModule(), 1);
    tickAfter (1.0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).resetFlashedModule(), 0);
    const auto over = paintCanvas();
    EXPECT_NE (over.getPixelAt (fill.x, fill.y), lit.getPixelAt (fill.x, fill.y));
}

TEST_F (CanvasTimer, AFlashOfAModuleThatWentEndsWithoutARepaint)
{
    install (patchOf ({moduleAt (1, kinds::stepSequencer, 0, 0)}));
    canvas->flashResetButton (1);
    // The module goes while its flash is still running, so when the time is up there is no button
    // area left to repaint. The state must be cleared all the same, or the flash would stay set
    // for an id that no longer exists.
    emptyRack();
    tickAfter (180.0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).resetFlashedModule(), 0);
}

//==============================================================================
// The animation pass

TEST_F (CanvasTimer, AtTheLowestQualityTheAnimationPassWaitsAFullTwoThirdsOfAFrame)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    struct Case
    {
        int quality;
        std::vector<double> ticks;
        std::vector<double> passes;
    };
    // At quality 0 the wait is measured from the last pass, not the last tick: 62.6 is too early,
    // 62.7 runs, 95.0 is only 32.3 ms later and is skipped, and 125.4 is again 62.7 ms on. At
    // qualities 1 and 2 the listed ticks all run a pass, even 5 ms after the one before.
    const Case cases[] = {
        {0, {0.0, 33.0, 62.6, 62.7, 95.0, 125.4}, {0.0, 62.7, 125.4}},
        {1, {0.0, 20.0, 25.0}, {0.0, 20.0, 25.0}},
        {2, {0.0, 22.0, 44.0}, {0.0, 22.0, 44.0}},
    };
    // Each case starts about ten seconds after the one before it, so its first tick is always due
    // and no waiting time carries over between qualities.
    double start = 10000.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.quality);
        canvas->setRenderQuality (c.quality);
        std::vector<double> passes;
        for (const auto t : c.ticks)
        {
            clockMs = start + t;
            const auto before = canvas->liveDisplays().lastPassTime();
            canvas->timerCallback();
            if (canvas->liveDisplays().lastPassTime() != before)
                passes.push_back (t);
        }
        EXPECT_EQ (passes, c.passes);
        start += 10000.0;
    }
}

TEST_F (CanvasTimer, AHiddenCanvasStillEndsItsTimedStatesButMovesNoCable)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    ASSERT_FALSE (canvas->isShowing());
    canvas->setSignalFlow (true);
    canvas->flashCables (clockMs + PatchCanvas::cableFlashMs);
    canvas->showValueHint (2, 0);
    // Forty ticks of 33 ms make 1320 ms, long enough for the value hint to run out. Hidden, the
    // canvas still clears that hint, while the flow phase stays at zero and the cable flash keeps
    // its end time.
    for (int tick = 0; tick < 40; ++tick)
        tickAfter (33.0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).flashedParameterNow().module, 0);
    EXPECT_EQ (canvas->cableLayer().flowPhase(), 0.0f);
    EXPECT_GT (canvas->cableLayer().cableFlashEnd(), 0.0) << "the flash ends on the first pass after the canvas shows";
    EXPECT_EQ (canvas->liveDisplays().intake().lastLiveStepTime, 0.0) << "no live-data copy";
}

// Toggling the cable lock with its animation flashes the cables: a green halo while they are locked,
// gone once the flash has run its 750 ms.
TEST_F (CanvasTimer, LockingTheCablesFlashesAGreenHaloThatEndsAfter750Ms)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    canvas->layoutCables (false);
    const auto plain = paintCanvas();
    canvas->setCablesLocked (true);
    canvas->flashCableLock (clockMs + 750.0);
    const auto flashing = paintCanvas();

    // Where the halo shows beside the cable, the flash moves the pixel towards the halo's green.
    const auto& path = canvas->cableLayer().layout().cableGeometries.at (0).path;
    const auto v = canvas->view();
    bool greener = false;
    // The halo's exact place depends on the cable's sag, so the path is sampled every 8 units and
    // 8 pixels above and below each point. One pixel that is clearly greener than before, and more
    // green than red, is enough; points off the canvas are skipped.
    for (float along = 0.0f; along < path.getLength() && !greener; along += 8.0f)
    {
        const auto p = (path.getPointAlongPath (along) * v.zoom + v.offset).toInt();
        for (int dy = -8; dy <= 8 && !greener; ++dy)
        {
            const auto at = p.translated (0, dy);
            if (!canvas->getLocalBounds().contains (at))
                continue;
            const auto before = plain.getPixelAt (at.x, at.y), after = flashing.getPixelAt (at.x, at.y);
            greener = after.getGreen() > before.getGreen() + 8 && after.getGreen() > after.getRed();
        }
    }
    EXPECT_TRUE (greener) << "no green halo beside the cable";

    // The clock now equals the flash's end time, which already counts as over. No tick is run, so
    // the paint itself must go by the clock, and the whole canvas must match the unlocked picture
    // again.
    clockMs += 750.0;
    EXPECT_FALSE (anyPixelDiffers (plain, paintCanvas(), canvas->getLocalBounds())) << "the halo has faded";
}

TEST_F (CanvasTimer, ACableFlashRepaintsEachCablesBoxGrownForItsHalo)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0),
                       moduleAt (3, kinds::vca, 600, 500)},
                      {cableBetween (1, 0, 2, 0), cableBetween (1, 0, 3, 1)}),
             {10.0f, 20.0f, 0.5f});
    // The halo is 9 units at thickness 1 and 18 at thickness 2, but 6 and not 4.5 at 0.5, so it
    // does not shrink in proportion for thin cables. At this view's zoom of 0.5 the 9 units become
    // 4.5 pixels, and the 4-pixel margin is added after that.
    for (const auto& [thickness, halo] : {std::pair{1.0f, 9.0f}, std::pair{0.5f, 6.0f}, std::pair{2.0f, 18.0f}})
    {
        SCOPED_TRACE (thickness);
        auto style = canvas->settings().cableStyle;
        style.thickness = thickness;
        canvas->setCableStyle (style);
        canvas->layoutCables (false);
        const auto& records = canvas->cableLayer().layout().cableGeometries;
        ASSERT_EQ (records.size(), 2u);
        std::vector<juce::Rectangle<int>> expected;
        for (const auto& record : records)
            expected.push_back (pixelsOf (record.path.getBounds().expanded (halo), 4.0f));
        EXPECT_EQ (canvas->cableFlashAreas(), expected);
        // The two boxes must differ and each stay under a quarter of the canvas. A single box
        // around both cables, or a repaint of everything, would fail here.
        EXPECT_NE (expected[0], expected[1]);
        for (const auto& area : expected)
            EXPECT_LT (area.getWidth() * area.getHeight(), canvas->getWidth() * canvas->getHeight() / 4);
    }
}

TEST_F (CanvasTimer, DisplayAnimationsOfModulesOutOfViewOrGoneAreDropped)
{
    // A Bounce Pad's display is its pad: one whose panel still shows below the top edge but whose pad
    // ends 5 units above it loses its record, one fully in view keeps it.
    auto pad = moduleAt (1, kinds::bouncePad, 800, 0);
    pad.padSize = 200.0f;
    // With a pad side of 200 this gives y = -259. The pad begins 54 units down the face, so it
    // ends at -259 + 254 = -5, just above the view, while the rest of the panel reaches below the
    // top edge.
    pad.y = -(54.0f + pad.padSize) - 5.0f;
    ASSERT_GT (pad.y + moduleBoxSize (pad).height, 0.0f) << "the panel shows";
    auto shown = moduleAt (2, kinds::bouncePad, 500, 100);
    shown.padSize = 200.0f;
    // A filter left of the view but for its right edge, which holds no display.
    const auto filter = moduleAt (3, kinds::multimodeFilter, 0, 400);
    const auto filterWidth = moduleBoxSize (filter).width;
    const auto display = displayBoundsForKind (kinds::multimodeFilter, 2, 0);
    ASSERT_LT (display.getRight(), filterWidth - 4.0f);
    // The pan puts the display's right edge at -2 pixels. The check above keeps that edge more
    // than 4 units short of the panel's, so over 2 pixels of the filter still show: being partly
    // in view is not enough to keep a record.
    install (patchOf ({pad, shown, filter}), {-(display.getRight() + 2.0f), 0.0f, 1.0f});

    // Records are planted for the three modules and for id 99, which has no module. One pass must
    // drop those whose display is out of view as well as the orphan, leaving module 2.
    for (const int id : {1, 2, 3, 99})
        canvas->liveDisplays().animationFor (id) = {};
    canvas->runAnimationPass();
    std::vector<int> kept;
    for (const auto& [id, record] : canvas->liveDisplays().animations())
        kept.push_back (id);
    EXPECT_EQ (kept, (std::vector<int>{2}));
}

//==============================================================================
// In a window

namespace
{
struct CanvasTimerWindow : ShownCanvas<CanvasTimer>
{
};
} // namespace

TEST_F (CanvasTimerWindow, AtTheLowestQualityCablesMoveOnlyOnAnimationPasses)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    ASSERT_TRUE (canvas->isShowing());
    canvas->setRenderQuality (0);
    // From here only the explicit callbacks tick, so a real timer message can't add a pass between
    // them. The timer is stopped after the quality is set, because a quality change can set the
    // timer's interval.
    canvas->stopTimer();
    canvas->setSignalFlow (true);
    const auto start = clockMs + 1000.0;
    canvas->flashCables (start + 20.0);

    struct Tick
    {
        double at;
        bool phaseMoves;
        bool flashOver;
    };
    // The flash is due to end at 20 ms, but the tick at 33 ms is no animation pass, so the flash
    // lingers and the phase stands still. The tick at 66 ms is past the 62.7 ms wait and does
    // both.
    for (const auto& tick : {Tick{0.0, true, false}, Tick{33.0, false, false}, Tick{66.0, true, true}})
    {
        SCOPED_TRACE (tick.at);
        clockMs = start + tick.at;
        const auto phase = canvas->cableLayer().flowPhase();
        canvas->timerCallback();
        // One flow cycle lasts 1400 / 3, about 466.7 ms, and the phase is the fraction of the
        // current cycle. After 700 ms that is 1.5 cycles, so the phase is 0.5.
        const auto expected = (float)std::fmod ((clockMs - canvas->cableLayer().flowStart()) / (1400.0 / 3.0), 1.0);
        if (tick.phaseMoves)
            EXPECT_NEAR (canvas->cableLayer().flowPhase(), expected, 1.0e-5f);
        else
            EXPECT_EQ (canvas->cableLayer().flowPhase(), phase);
        EXPECT_EQ (canvas->cableLayer().cableFlashEnd() == 0.0, tick.flashOver);
        EXPECT_EQ (canvas->liveDisplays().intake().lastLiveStepTime == clockMs, tick.phaseMoves);
    }
}

TEST_F (CanvasTimerWindow, HidingStopsTheLiveCopyAndTheFirstPassAfterShowingAgainPublishesTheDisplays)
{
    install (patchOf ({moduleAt (1, kinds::multimodeFilter, 0, 0)}));
    const auto published = [this]
    {
        return std::any_of (canvas->liveDisplays().publishedTable().begin(),
                            canvas->liveDisplays().publishedTable().end(),
                            [] (const auto& entry) { return entry.moduleId == 1; });
    };
    tickAfter (40.0);
    ASSERT_TRUE (canvas->liveDisplays().displaysShowing());
    EXPECT_TRUE (published());

    // Hidden: the next tick publishes that nothing shows, and no tick copies live data.
    window.setVisible (false);
    ASSERT_FALSE (canvas->isShowing());
    const auto lastCopy = canvas->liveDisplays().intake().lastLiveStepTime;
    // The first hidden tick has work to do: it withdraws the published entry. The copy time is
    // taken before it, so the comparison after the second tick covers both hidden ticks.
    tickAfter (40.0);
    EXPECT_FALSE (canvas->liveDisplays().displaysShowing());
    EXPECT_FALSE (published());
    tickAfter (40.0);
    EXPECT_EQ (canvas->liveDisplays().intake().lastLiveStepTime, lastCopy);

    window.setVisible (true);
    // A single tick after showing again must both publish the filter's display and copy live data
    // at the current clock time, so nothing stale from before the hiding is left on show.
    tickAfter (40.0);
    EXPECT_TRUE (canvas->liveDisplays().displaysShowing());
    EXPECT_TRUE (published());
    EXPECT_EQ (canvas->liveDisplays().intake().lastLiveStepTime, clockMs);
}
} // namespace tessivane::test::canvas_timer
