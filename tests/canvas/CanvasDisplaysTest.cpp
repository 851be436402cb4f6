// What the canvas repaints after a change, the visible-display table it gives the engine, macro-target
// markers, display areas, the drum outlines and the envelope handles.
#include "CanvasFixture.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/DisplayAreas.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "support/AllocationCounter.h"
#include "support/PatchCanvasProbe.h"
#include "ui/faces/samples/SamplePlayback.h"

namespace tessivane::test::canvas_displays
{
namespace
{
// The area repaintPatchChanges gives a canvas rectangle at the view (x zoom + offset, grown by 2 px).
juce::Rectangle<int> screenArea (juce::Rectangle<float> canvasArea, View view)
{
    // Scaling and shifting come first, so the 2 px growth is in screen pixels whatever the zoom.
    // At zoom 0.5 and offset 30, a canvas span from 0 to 100 becomes 30 to 80 and then 28 to 82.
    // Fractions round outwards.
    return juce::Rectangle<float> (canvasArea.getX() * view.zoom + view.x, canvasArea.getY() * view.zoom + view.y,
                                   canvasArea.getWidth() * view.zoom, canvasArea.getHeight() * view.zoom)
        .expanded (2.0f)
        .getSmallestIntegerContainer();
}

// Whether the region covers the part of `area` on a canvas of 1200 x 800.
bool covers (const juce::RectangleList<int>& region, juce::Rectangle<int> area)
{
    // Clipping to the canvas comes first, so an area wholly outside it counts as covered.
    // Subtracting the region lets several rectangles cover the area together, which a test against
    // each one alone would miss.
    juce::RectangleList<int> rest (area.getIntersection ({0, 0, 1200, 800}));
    rest.subtract (region);
    return rest.isEmpty();
}

// Gives a pointer into the caller's table, valid as long as that table lives, or nullptr when the
// module isn't listed. Empty entries carry id 0, so 0 is no useful id to look for.
const PatchCanvas::VisibleDisplayEntry* entryFor (const PatchCanvas::VisibleDisplayTable& table, int moduleId)
{
    for (const auto& entry : table)
        if (entry.moduleId == moduleId)
            return &entry;
    return nullptr;
}
} // namespace

//==============================================================================
// Repaint of patch changes

TEST_F (CanvasTest, TurningAKnobRepaintsItsPanelAndLockingAParameterTheWholeCanvas)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    // `auto` makes a copy, so the later sync can't alter it. The region is worked out from the
    // difference between this earlier patch and the one shown after the sync, an order the other
    // repaint tests follow too.
    auto previous = canvas->shownPatch();
    document.setParameter (1, 2, 0.75f);
    canvas->syncCanvasState();
    bool valuesOnly = false;
    const auto turned = canvas->patchChangeRegion (previous, &valuesOnly);
    ASSERT_TRUE (turned.has_value());
    EXPECT_TRUE (valuesOnly);
    // The turned panel, and nothing of the other module's or beyond the panel's edges.
    const auto panel = moduleScreenBounds (canvas->shownPatch(), 1, canvas->view());
    EXPECT_TRUE (covers (*turned, panel.getSmallestIntegerContainer()));
    // What is left after taking away the panel must be nothing. The margin of 3 px leaves room for
    // the 2 px growth and the rounding to whole pixels.
    juce::RectangleList<int> outside (*turned);
    outside.subtract (panel.expanded (3.0f).getSmallestIntegerContainer());
    EXPECT_TRUE (outside.isEmpty()) << outside.getBounds().toString();

    previous = canvas->shownPatch();
    document.setParameterLocked (2, 0, true, std::nullopt);
    canvas->syncCanvasState();
    // An empty optional means that the whole canvas is to be repainted, which differs from a
    // region with no rectangles in it.
    EXPECT_FALSE (canvas->patchChangeRegion (previous).has_value());

    previous = canvas->shownPatch();
    // Order decides which panel is drawn above another, so a reorder alters the picture even
    // though no module's values or position changed.
    document.reorderModules ({1}, true); // the same modules in another order
    canvas->syncCanvasState();
    EXPECT_FALSE (canvas->patchChangeRegion (previous).has_value());
}

TEST_F (CanvasTest, MovingAModuleRepaintsItsPanelsGrownBy18AndItsCablesOnly)
{
    const View view{30.0f, 40.0f, 0.5f};
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 800, 0),
                       moduleAt (3, kinds::oscillator, 0, 1000), moduleAt (4, kinds::vca, 800, 1000)},
                      {cableBetween (1, 0, 2, 0), cableBetween (3, 0, 4, 0)}),
             view);
    const auto previous = canvas->shownPatch();
    // Taken before the move, because canvasModule (1) gives the new position after the sync. Both
    // boxes have to be repainted: the old one to clear the panel, the new one to draw it.
    const auto before = moduleBox (canvasModule (1));
    document.moveModules ({{1, {0.0f, 0.0f}}}, {96.0f, 32.0f}, false);
    canvas->syncCanvasState();
    const auto after = moduleBox (canvasModule (1));

    const auto region = canvas->patchChangeRegion (previous);
    ASSERT_TRUE (region.has_value());
    EXPECT_TRUE (covers (*region, screenArea (before.expanded (18.0f), view)));
    EXPECT_TRUE (covers (*region, screenArea (after.expanded (18.0f), view)));

    // The cable's box in both states, padded by 18 (thickness 1) and the sag allowance of 64.
    const auto target = socketCanvasPosition (canvas->shownPatch(), {2, 0, false}, nullptr);
    // The two socket positions serve as opposite corners of the cable's box. Sideways it grows by
    // 18, but up and down by 18 + 64 = 82, because a hanging cable leaves the straight line
    // between its ends.
    const auto source = socketCanvasPosition (canvas->shownPatch(), {1, 0, true}, nullptr);
    const auto cableBox = juce::Rectangle<float> (source, target).expanded (18.0f, 18.0f + 64.0f);
    EXPECT_TRUE (covers (*region, screenArea (cableBox, view)));

    // The cable between the two modules that stayed is not repainted.
    const auto other = screenArea (moduleBox (canvasModule (3)).getUnion (moduleBox (canvasModule (4))), view);
    // Modules 3 and 4 start at canvas y 1000, which is 1000 x 0.5 + 40 = 540 on screen, or 538
    // after the growth. Trimming 200 from the top keeps the check to what lies below 738, well
    // away from the repaint around the moved module.
    EXPECT_FALSE (region->intersectsRectangle (other.withTrimmedTop (200)));
}

TEST_F (CanvasTest, ALabelChangeRepaintsOnlyTheHeaderBand)
{
    install (patchOf ({moduleAt (1, kinds::trioGenerator203, 100, 100)}));
    const auto previous = canvas->shownPatch();
    // The version and the instance token are read at the moment of the call, so the edit names the
    // document state and the very module it is meant for.
    document.setModuleLabel (1, "Mine", document.version.load(), liveModule (1).instanceToken);
    canvas->syncCanvasState();
    const auto region = canvas->patchChangeRegion (previous);
    ASSERT_TRUE (region.has_value());
    const auto width = moduleBoxSize (canvasModule (1)).width * 1.08f + 36.0f;
    // The module sits at 100, so the band starts at 100 - 18 = 82. Its height is 37 x 1.08 + 36 =
    // 75.96, ending at 157.96; growth and rounding make that 80 to 160 on screen. Comparing the
    // exact bounds shows that the rest of the panel is left out.
    EXPECT_EQ (region->getBounds(), screenArea ({82.0f, 82.0f, width, 37.0f * 1.08f + 36.0f}, {0, 0, 1}));
}

TEST_F (CanvasTest, MinimisingAndStoringASnapshotCountAsMoves)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::snapshotSwitch, 600, 0)},
                      {cableBetween (1, 0, 2, 4)}));
    auto previous = canvas->shownPatch();
    document.setMinimized (1, true);
    canvas->syncCanvasState();
    auto region = canvas->patchChangeRegion (previous);
    ASSERT_TRUE (region.has_value());
    // The box comes from the earlier patch, since module 1 is already minimised in the shown one
    // and its present box would leave the vacated area unchecked.
    EXPECT_TRUE (covers (*region, screenArea (moduleBox (previous.modules[0]).expanded (18.0f), {0, 0, 1})));

    previous = canvas->shownPatch();
    // The stored snapshot belongs to the document, not to module 2, yet the snapshot switch is the
    // panel that must be repainted, with the same margin of 18 as a moved one.
    document.captureSnapshot (0, "First");
    canvas->syncCanvasState();
    region = canvas->patchChangeRegion (previous);
    ASSERT_TRUE (region.has_value());
    EXPECT_TRUE (covers (*region, screenArea (moduleBox (canvasModule (2)).expanded (18.0f), {0, 0, 1})));
}

TEST (CableRepaintPad, GrowsWithThicknessAndTheAnimationAtLowZoom)
{
    EXPECT_FLOAT_EQ (PatchCanvas::cableRepaintPad (1.0f, 1.0f, false), 18.0f);
    EXPECT_FLOAT_EQ (PatchCanvas::cableRepaintPad (3.0f, 1.0f, false), 27.0f);
    // The same thickness of 3 needs 27 without animation, and still 27 with it at zoom 2. At zoom
    // 0.5 the animation raises the pad to 36.6.
    EXPECT_FLOAT_EQ (PatchCanvas::cableRepaintPad (3.0f, 0.5f, true), 36.6f);
    EXPECT_FLOAT_EQ (PatchCanvas::cableRepaintPad (3.0f, 2.0f, true), 27.0f);
}

//==============================================================================
// Snapshot rows

TEST_F (CanvasTest, SnapshotSlotRowsAreFoundOnEverySnapshotSwitch)
{
    install (patchOf ({moduleAt (1, kinds::snapshotSwitch, 100, 200)}), {30.0f, 40.0f, 0.5f});
    for (int slot = 0; slot < 4; ++slot)
        document.captureSnapshot (slot, "S");
    canvas->changeListenerCallback (nullptr);
    auto rows = canvas->snapshotSlotRowAreas (3);
    ASSERT_EQ (rows.getNumRectangles(), 1);
    // The panel's corner lands at 100 x 0.5 + 30 = 80 and 200 x 0.5 + 40 = 140. A row of 284 x 34,
    // lying 16 in and 153 down, becomes 142 x 17 at 88, 216.5. Growing it by 2 px and rounding
    // outwards gives 86, 214, 146, 22.
    EXPECT_EQ (rows.getRectangle (0), juce::Rectangle<int> (86, 214, 146, 22));

    // Freeing slots 1 and 2 makes the rows below close up. Slot 3 moves from the fourth row to the
    // second, although its slot number stays 3.
    document.deleteSnapshot (1, document.version.load());
    document.deleteSnapshot (2, document.version.load());
    document.setViewTransform (false, {0.0f, 0.0f}, 1.0f);
    canvas->changeListenerCallback (nullptr);
    rows = canvas->snapshotSlotRowAreas (3);
    ASSERT_EQ (rows.getNumRectangles(), 1);
    // At zoom 1 without an offset the row lies 85 down instead of 153, two rows of 34 higher. So
    // 200 + 85 - 2 = 283, and 34 + 4 = 38 for the height.
    EXPECT_EQ (rows.getRectangle (0), juce::Rectangle<int> (114, 283, 288, 38));
    EXPECT_TRUE (canvas->snapshotSlotRowAreas (2).isEmpty()); // a free slot has no row
    // A slot number beyond the stored ones gives an empty list, just as a free slot does.
    EXPECT_TRUE (canvas->snapshotSlotRowAreas (64).isEmpty());
}

//==============================================================================
// Visible displays

TEST_F (CanvasTest, AHiddenCanvasPublishesOneAllZeroTable)
{
    install (patchOf ({moduleAt (1, kinds::multimodeFilter, 0, 0)}));
    LiveDisplays::VisibleDisplayTable shown{}; // as if it had been showing
    // One entry that isn't empty makes the last published table differ from the all-zero one.
    // Without it the update would find nothing changed and publish nothing.
    shown[127] = {1, 3, 0};
    canvas->liveDisplays().notePublished (shown);
    const auto generation = preview->directoryGeneration.load();
    canvas->updateVisibleDisplays();
    // One publication advances the generation by two, so a second would show up as + 4. The check
    // after the next update relies on that.
    EXPECT_EQ (preview->directoryGeneration.load(), generation + 2);
    for (const auto& entry : preview->directory)
        EXPECT_EQ (entry.moduleId, 0);

    canvas->updateVisibleDisplays(); // unchanged: nothing more is published
    EXPECT_EQ (preview->directoryGeneration.load(), generation + 2);
    // Updating an unchanged table must not touch the heap, since this is meant to be repeated
    // cheaply.
    EXPECT_EQ (allocationsDuring ([this] { canvas->updateVisibleDisplays(); }), 0u);
}

TEST_F (CanvasTest, AFilterGetsFlags3WithItsDisplayInViewAnd1WithoutIt)
{
    install (patchOf ({moduleAt (1, kinds::multimodeFilter, 0, 0)}));
    auto table = canvas->visibleDisplayTable();
    ASSERT_NE (entryFor (table, 1), nullptr);
    // Mask 3 is bit 0 for the module being in view plus bit 1 for its display. Once the display
    // has scrolled off, bit 0 alone remains, which gives the 1 further down.
    EXPECT_EQ (entryFor (table, 1)->streamMask, 3);

    // Scrolled so that only the panel's bottom shows, below its display.
    const auto display = displayBoundsForKind (kinds::multimodeFilter, 2, 4);
    // The module lies at y 0 and the zoom is 1, so this offset puts the display's lower edge at
    // screen y -10, while the part of the panel beneath it stays in view.
    document.setViewTransform (false, {0.0f, -(display.getBottom() + 10.0f)}, 1.0f);
    canvas->changeListenerCallback (nullptr);
    table = canvas->visibleDisplayTable();
    ASSERT_NE (entryFor (table, 1), nullptr);
    EXPECT_EQ (entryFor (table, 1)->streamMask, 1);

    // Sorted by id with the empty entries first.
    EXPECT_EQ (table.back().moduleId, 1);
    EXPECT_EQ (table.front().moduleId, 0);
}

TEST_F (CanvasTest, AnOffScreenModuleFeedingAVisibleSocketIsListedWithThatOutputOnly)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::oscillator, 5000, 0)},
                      {cableBetween (2, 0, 1, 0)}));
    const auto table = canvas->visibleDisplayTable();
    const auto* source = entryFor (table, 2);
    ASSERT_NE (source, nullptr);
    // Module 2 lies at x 5000, so it gets no display flags. It is listed purely because output 0
    // feeds a socket that can be seen, which sets bit 0 of the output mask.
    EXPECT_EQ (source->streamMask, 0);
    EXPECT_EQ (source->outputMask, 1u);
    EXPECT_EQ (entryFor (table, 1)->streamMask, 1);
    // The first index is the module's place in the patch, not its id, and the second is the link's
    // place among that module's links.
    EXPECT_TRUE (canvas->cableLayer().layout().moduleSocketLinks[0][0].lit);
}

TEST_F (CanvasTest, MinimisedBypassedAndHiddenModulesGetNoDisplayFlags)
{
    auto minimised = moduleAt (1, kinds::multimodeFilter, 0, 0);
    minimised.minimized = true;
    auto bypassed = moduleAt (2, kinds::multimodeFilter, 600, 0);
    bypassed.bypassed = true;
    // Module 4 lies wholly under module 5, which is drawn above it.
    install (patchOf ({minimised, bypassed, moduleAt (3, kinds::lfo, 0, 500), moduleAt (4, kinds::vca, 200, 600),
                       moduleAt (5, kinds::springReverb, 150, 550)}));
    // Modules 1, 2 and 4 are absent from the table for three different reasons: minimised,
    // bypassed and covered. Modules 3 and 5 show that the others still get through.
    const auto table = canvas->visibleDisplayTable();
    EXPECT_EQ (entryFor (table, 1), nullptr);
    EXPECT_EQ (entryFor (table, 2), nullptr);
    EXPECT_EQ (entryFor (table, 3)->streamMask, 1);
    EXPECT_EQ (entryFor (table, 4), nullptr);
    EXPECT_NE (entryFor (table, 5), nullptr);
}

TEST_F (CanvasTest, AVisualizerAsksForTheInputsItDrawsOnlyInItsGraphModes)
{
    auto visualizer = moduleAt (2, kinds::visualizer, 400, 0);
    // Parameter 1 selects the visualizer's mode. Mode 4 asks for its connected inputs, whereas
    // mode 3, set further down, does not.
    visualizer.parameters[1] = 4.0f;
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), visualizer},
                      {cableBetween (1, 0, 2, 0), cableBetween (1, 0, 2, 2)}));
    auto table = canvas->visibleDisplayTable();
    // Input n takes bit n + 2. Cables on inputs 0 and 2 give 0b101, shifted to 20, and with bit 0
    // for the module the mask is 21. Input 1 has no cable and its bit stays clear.
    EXPECT_EQ (entryFor (table, 2)->streamMask, 1 | (0b101 << 2));

    document.setParameter (2, 1, 3.0f);
    canvas->changeListenerCallback (nullptr);
    table = canvas->visibleDisplayTable();
    EXPECT_EQ (entryFor (table, 2)->streamMask, 1);
}

TEST_F (CanvasTest, ASnapshotSwitchTriggerOfAFreeSlotIsNeverLitButSelectIs)
{
    // Input 0 is the trigger of a slot that holds no snapshot, and input 4 is Select. Both cables
    // come from the same LFO output, so the output mask alone couldn't tell which of them
    // survived.
    Patch patch = patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::snapshotSwitch, 600, 0)},
                           {cableBetween (1, 0, 2, 0), cableBetween (1, 0, 2, 4)});
    install (patch, {0.0f, 0.0f, 0.5f});
    canvas->changeListenerCallback (nullptr);
    // The canvas copy has lost the trigger cable, so its socket is never laid out, let alone lit; the
    // hidden socket itself is not shown, so no layout of the document's patch could light it either.
    EXPECT_EQ (canvas->shownPatch().cables.size(), 1u);
    const auto table = canvas->visibleDisplayTable();
    // Index 1 is module 2's place in the patch. Its one remaining link must be the one on port 4.
    const auto& links = canvas->cableLayer().layout().moduleSocketLinks[1];
    ASSERT_EQ (links.size(), 1u);
    EXPECT_EQ (links[0].port, 4);
    EXPECT_TRUE (links[0].lit);
    EXPECT_EQ (entryFor (table, 1)->outputMask, 1u); // the LFO's output, for the Select input alone
    const auto& snapshotSwitch = canvasModule (2);
    // Visibility of the socket is also asked directly, so the result doesn't rest on the missing
    // cable alone.
    EXPECT_FALSE (isSocketShown (snapshotSwitch, 0, false, &canvas->plugins()));
    EXPECT_TRUE (isSocketShown (snapshotSwitch, 4, false, &canvas->plugins()));
}

//==============================================================================
// Display areas

TEST_F (CanvasTest, AnAreaUnderAPanelDrawnAboveIsHiddenExceptNearItsEdge)
{
    // Later modules are drawn above earlier ones, so module 2 covers module 1 at the same
    // position. Module 3 is there for the off-screen case.
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::springReverb, 0, 0),
                       moduleAt (3, kinds::vca, 2000, 2000)}));
    canvas->layoutCables (false);
    const auto& lower = canvasModule (1);
    // The area is given relative to the module's own corner. Here it spans 50 to 90 both ways,
    // well inside the covering panel.
    EXPECT_FALSE (canvas->isModuleAreaVisible (lower, {50.0f, 50.0f}, {40.0f, 40.0f}));
    EXPECT_TRUE (canvas->isModuleAreaVisible (lower, {0.0f, 50.0f}, {40.0f, 40.0f})); // within 2 px of its edge
    EXPECT_FALSE (canvas->isModuleAreaVisible (canvasModule (3), {0.0f, 0.0f}, {40.0f, 40.0f})); // off screen

    auto unknown = moduleAt (9, kinds::vca, 50, 50);
    // Id 9 isn't in the patch, so it has no place in the drawing order to compare with. Such a
    // module is reported as visible although other panels lie at the same spot.
    EXPECT_TRUE (canvas->isModuleAreaVisible (unknown, {0.0f, 0.0f}, {40.0f, 40.0f}));
}

TEST_F (CanvasTest, AnAreaHalfUnderEachOfTwoPanelsIsVisible)
{
    // The width is needed to place module 2 so that its right edge falls exactly on x 100, where
    // module 3 begins.
    const auto width = moduleBoxSize (moduleAt (0, kinds::vca, 0, 0)).width;
    install (patchOf ({moduleAt (1, kinds::springReverb, 0, 0), moduleAt (2, kinds::vca, -width + 100.0f, -50.0f),
                       moduleAt (3, kinds::vca, 100.0f, -50.0f)}));
    canvas->layoutCables (false);
    // The area runs from x 80 to 120. Module 2 covers the left 20 and module 3 the right 20, so
    // neither hides it alone. Covering is judged panel by panel and not for their union, and the
    // answer stays visible.
    EXPECT_TRUE (canvas->isModuleAreaVisible (canvasModule (1), {80.0f, 20.0f}, {40.0f, 40.0f}));
}

TEST (DisplayAreas, HistoryAreasSitInsideTheDisplayAboveItsLabelStrip)
{
    EXPECT_EQ (liveHistoryDisplayArea (kinds::tiltwerk), juce::Rectangle<float> (24, 56, 336, 80));
    const auto display = displayBoundsForKind (kinds::pitchShifter, 2, 4);
    const auto area = liveHistoryDisplayArea (kinds::pitchShifter);
    EXPECT_FLOAT_EQ (area.getX(), display.getX() + 12.0f);
    // The terms add up to 30 above the display's own lower edge: 8 - 12 - 22 - 4 = -30. This is
    // the room kept for the label strip and the margins.
    EXPECT_FLOAT_EQ (area.getBottom(), display.getY() + 8.0f + display.getHeight() - 12.0f - 22.0f - 4.0f);
    EXPECT_EQ (initSampleDisplayRects()[0], juce::Rectangle<float> (20, 54, 440, 270));
}

//==============================================================================
// Macro-target markers

TEST_F (CanvasTest, MacroTargetMarkersFrameVisibleControlsAndPointAtHiddenOnes)
{
    auto minimised = moduleAt (2, kinds::vca, 600, 0);
    minimised.minimized = true;
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), minimised, moduleAt (3, kinds::oscillator, 4000, 0)}));
    canvas->setToolboxBand (60, 200);
    const juce::Rectangle<float> screen (0, 0, 1200, 800);

    MacroTarget target;
    target.module = 2;
    // No parameter has been set on the target yet, so the marker frames the minimised panel as a
    // whole, 4 px outside its edge.
    auto marker = canvas->macroTargetMarker (target, screen);
    ASSERT_TRUE (marker.valid);
    const auto bounds = moduleScreenBounds (canvas->shownPatch(), 2, canvas->view(), nullptr);
    EXPECT_EQ (marker.area, bounds.expanded (4.0f));
    EXPECT_EQ (marker.colour, findModuleDefinition (kinds::vca, 0, false).colour);

    // A control far to the right at the view's centre height: an arrow 20 px inside the right border.
    target.module = 3;
    target.parameter = 0;
    const auto& far = canvasModule (3);
    const auto control = controlFaceBounds (kinds::oscillator, 0, (int)std::lround (far.parameters[1]), far.buttons,
                                            moduleInputCount (far));
    // Module 3 lies at y 0 and the zoom is 1, so this offset brings the control's centre to screen
    // y 430, halfway between 60 and 800. With the height level, the arrow has to point straight
    // right, and 1200 - 20 = 1180 is its x.
    document.setViewTransform (false, {0.0f, 430.0f - control.getCentreY()}, 1.0f);
    canvas->changeListenerCallback (nullptr);
    marker = canvas->macroTargetMarker (target, screen);
    ASSERT_TRUE (marker.valid);
    EXPECT_TRUE (marker.area.isEmpty());
    EXPECT_NEAR (marker.edgePoint.x, 1180.0f, 1.0e-3f);
    EXPECT_NEAR (marker.edgePoint.y, 430.0f, 1.0e-3f);
    EXPECT_NEAR (marker.direction.x, 1.0f, 1.0e-6f);

    // An unknown parameter gives no marker at all, neither a frame nor an arrow, even though the
    // module exists.
    target.parameter = 999;
    EXPECT_FALSE (canvas->macroTargetMarker (target, screen).valid);
}

TEST_F (CanvasTest, AControlUnderTheToolboxIsShownByAnArrow)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}));
    canvas->setToolboxBand (600, 1000);
    MacroTarget target;
    target.module = 1;
    const auto marker = canvas->macroTargetMarker (target, {0, 0, 1200, 800});
    ASSERT_TRUE (marker.valid);
    // A valid marker with an empty area is an arrow. The module itself lies within the screen
    // rectangle here, so it is the toolbox band that rules out a frame.
    EXPECT_TRUE (marker.area.isEmpty());
}

TEST_F (CanvasTest, TheMacroHighlightPulsesThenEndsAfter2100MsOrADocumentChange)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}));
    MacroTarget target;
    target.module = 1;
    canvas->highlightMacroTargets ({target});
    EXPECT_TRUE (PatchCanvasProbe (*canvas).macroHighlightPulsing());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).macroHighlightPixels().isEmpty());

    // Time comes from the fixture's clock, and the timer is called by hand, so the steps are
    // exact. At 650 ms the pulsing is over but the targets stay; another 1450 brings the total to
    // 2100 and clears them.
    clockMs += 650.0;
    canvas->timerCallback();
    EXPECT_FALSE (PatchCanvasProbe (*canvas).macroHighlightPulsing());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).macroTargetsShown().empty());

    clockMs += 1450.0;
    canvas->timerCallback();
    EXPECT_TRUE (PatchCanvasProbe (*canvas).macroTargetsShown().empty());
    EXPECT_TRUE (PatchCanvasProbe (*canvas).macroHighlightPixels().isEmpty());

    canvas->highlightMacroTargets ({target});
    // The state put back is the present one, so no module differs. The document change by itself
    // is what ends the highlight, with no time passing on the clock.
    document.restore (document.currentState(), false, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).macroHighlightPixels().isEmpty()); // the next repaint recorded none
}

//==============================================================================
// Drum outlines

TEST (DrumOutline, RendersOnlyWhenTheSoundChanges)
{
    DrumWaveformCache cache;
    EXPECT_EQ (cache.kind, kinds::kick);
    // A gain of -1 matches none of the gains passed in below, so a fresh cache can't be mistaken
    // for one that is already up to date.
    EXPECT_FLOAT_EQ (cache.gain, -1.0f);

    DrumVoice::Parameters sound{60.0f, 0.3f, 0.5f, 0.5f, 0.2f, 1.0f};
    // The return value doesn't tell whether anything was rendered: this first call renders once
    // and still gives false.
    EXPECT_FALSE (cache.update (kinds::kick, sound, 0.75f));
    EXPECT_EQ (cache.renders, 1);
    const auto peak = cache.outlines[0].getBounds();

    EXPECT_FALSE (cache.update (kinds::kick, sound, 0.75f)); // identical: nothing
    EXPECT_EQ (cache.renders, 1);

    cache.update (kinds::kick, sound, 0.3f); // gain only: rescaled, not rendered
    EXPECT_EQ (cache.renders, 1);
    // The outline is rescaled from the stored render, so going from gain 0.75 to 0.3 lowers its
    // height while the render count stays at 1.
    EXPECT_LT (cache.outlines[0].getBounds().getHeight(), peak.getHeight());

    sound[1] = 0.6f;
    cache.update (kinds::kick, sound, 0.3f);
    // A changed sound parameter can't be had by scaling, so this one costs a second render.
    EXPECT_EQ (cache.renders, 2);
    EXPECT_TRUE (cache.outlines[1].isEmpty());
}

TEST (DrumOutline, TheGlintraKeepsTwoOutlinesAndEveryBinGetsASample)
{
    DrumWaveformCache cache;
    EXPECT_TRUE (cache.update (kinds::glintra, {0.1f, 0.8f, 50.0f, 0.5f, 0.5f, 1.0f}, 1.0f));
    // One update of this kind renders twice, once for each outline, whereas the kick above leaves
    // its second outline empty.
    EXPECT_EQ (cache.renders, 2);
    EXPECT_FALSE (cache.outlines[1].isEmpty());
    EXPECT_GT (cache.outlines[1].getBounds().getHeight(), 0.0f);
    EXPECT_EQ (DrumWaveformCache::renderLength (0.0f), 256);
    // At 48000 samples for a length of 1, a length of 0.001 would come to 48 samples. The floor of
    // 256 applies instead, so short and zero lengths still give every bin a sample.
    EXPECT_EQ (DrumWaveformCache::renderLength (0.001f), 256);
    EXPECT_EQ (DrumWaveformCache::renderLength (1.0f), 48000);
}

TEST_F (CanvasTest, DrumsOnScreenGetTheirOutlinesAtFullLevelScaledByTheirLevel)
{
    install (patchOf ({moduleAt (1, kinds::snare, 0, 0), moduleAt (2, kinds::snare, 8000, 0)}));
    // Clearing first means that the entries counted below come from this one callback. Module 2 at
    // x 8000 is off screen and gets none.
    canvas->liveDisplays().clearDrumWaveforms();
    canvas->changeListenerCallback (nullptr);
    ASSERT_EQ (canvas->liveDisplays().drumWaveforms().size(), 1u);
    const auto& cache = canvas->liveDisplays().drumWaveforms().at (1);
    // The level is parameter 5. It is replaced by 1 in the cached sound and kept apart as the
    // gain, which is why the level change below rescales the outline and leaves the count at 1.
    EXPECT_FLOAT_EQ (cache.values[5], 1.0f);
    EXPECT_FLOAT_EQ (cache.gain, canvasModule (1).parameters[5]);

    document.setParameter (1, 5, 0.2f); // the level
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (canvas->liveDisplays().drumWaveforms().at (1).renders, 1);
}

//==============================================================================
// Envelope handles

TEST (EnvelopeHandles, TheAdsrAttackHandleSpansItsStageAndTheReleaseKeepsThePlateau)
{
    auto adsr = moduleAt (1, kinds::adsrEnvelope, 0, 0);
    const auto& parameters = findModuleDefinition (kinds::adsrEnvelope, 0, false).parameters;
    adsr.parameters[0] = parameters[0].minimum;
    EXPECT_FLOAT_EQ (envelopePoints (adsr)[0].x, 24.0f);
    adsr.parameters[0] = parameters[0].maximum;
    // From shortest to longest attack, the handle moves from x 24 to x 161.6, a span of 137.6.
    EXPECT_FLOAT_EQ (envelopePoints (adsr)[0].x, 161.6f);

    // However the times fall, the release handle keeps a plateau of 0.08 of the width and stays 2 in
    // from the right edge.
    for (const float a : {0.0f, 0.3f, 1.0f})
        for (const float d : {0.0f, 0.5f, 1.0f})
            for (const float r : {0.0f, 0.2f, 1.0f})
            {
                adsr.parameters[0] = parameters[0].proportionToValue (a);
                adsr.parameters[1] = parameters[1].proportionToValue (d);
                adsr.parameters[3] = parameters[3].proportionToValue (r);
                // Every combination of the three times is tried, since long stages compete for the
                // same width. The smallest plateau, 37.76, is 0.08 of a width of 472, and 490 is 2
                // in from a right edge at 492.
                const auto points = envelopePoints (adsr);
                EXPECT_LE (points[2].x, 490.0f);
                EXPECT_GE (points[2].x, points[1].x + 37.76f - 1.0e-3f);
                // The ADSR uses three handles, and the unused fourth point stays at the origin.
                EXPECT_EQ (points[3], juce::Point<float>());
            }

    adsr.parameters[2] = 0.0f;
    // Screen y grows downwards, so a sustain of 0 sits at 150, the bottom of the curve, and full
    // sustain at 56, the top.
    EXPECT_FLOAT_EQ (envelopePoints (adsr)[1].y, 150.0f);
    adsr.parameters[2] = 1.0f;
    EXPECT_FLOAT_EQ (envelopePoints (adsr)[1].y, 56.0f);
}

TEST (EnvelopeHandles, HandlesOnOneSpotPartWhenApproachedFromTheRight)
{
    auto dahd = moduleAt (1, kinds::dahdEnvelope, 0, 0);
    dahd.parameters[1] = 0.0f; // no hold: the attack peak and the end of hold coincide
    const auto points = envelopePoints (dahd);
    ASSERT_EQ (points[1], points[2]);
    // Both handles are equally far away, so distance can't decide. Coming from the right picks the
    // later one, coming from the left the earlier, and so either can still be dragged. The huge
    // radius keeps the distance limit out of it.
    EXPECT_EQ (envelopePointAt (dahd, points[1] + juce::Point<float> (3.0f, 0.0f), 1.0e9f).handle, 2);
    EXPECT_EQ (envelopePointAt (dahd, points[1] - juce::Point<float> (3.0f, 0.0f), 1.0e9f).handle, 1);
    EXPECT_EQ (envelopePointAt (dahd, {-100.0f, -100.0f}, 14.0f).handle, -1);
    // At 13 px the handle is still within the radius of 14. The point tried before it lies beyond
    // that radius from all handles and gives -1.
    EXPECT_EQ (envelopePointAt (dahd, points[3] + juce::Point<float> (0.0f, 13.0f), 14.0f).handle, 3);
}

TEST (EnvelopeHandles, TheSustainPlateauHasNoSegmentAndTheAttackSlopeBendsTheAttack)
{
    auto adsr = moduleAt (1, kinds::adsrEnvelope, 0, 0);
    const auto points = envelopePoints (adsr);
    // The point lies midway between the end of decay and the start of release, where the curve is
    // flat and there is no slope to bend.
    EXPECT_EQ (envelopeStageAt (adsr, {(points[1].x + points[2].x) / 2.0f, 100.0f}), -1);
    EXPECT_EQ (envelopeStageAt (adsr, {points[0].x - 2.0f, 100.0f}), 4);
    EXPECT_EQ (envelopeStageAt (adsr, {points[2].x + 2.0f, 100.0f}), 6);
    adsr.minimized = true;
    // This is the same point that gave 4 before, so the minimised state alone makes the
    // difference.
    EXPECT_EQ (envelopeStageAt (adsr, {points[0].x - 2.0f, 100.0f}), -1);
}

TEST (MixerModeButtons, SitBesideEachOtherOnMixersOnly)
{
    const auto mixer = moduleAt (1, kinds::mixer, 0, 0);
    const auto left = mixerModeButtonBounds (mixer, false);
    const auto right = mixerModeButtonBounds (mixer, true);
    EXPECT_EQ (left.getY(), 158.0f);
    // The buttons share an edge without a gap or overlap, so a click between them can't fall
    // through or hit both.
    EXPECT_EQ (left.getRight(), right.getX());
    EXPECT_EQ (right.getWidth(), 56.0f);
    EXPECT_EQ (mixerModeButtonBounds (moduleAt (2, kinds::advancedMixer, 0, 0), false).getY(), 284.0f);
    // Kinds without these buttons get an empty rectangle, which callers can test instead of
    // checking the kind.
    EXPECT_TRUE (mixerModeButtonBounds (moduleAt (3, kinds::vca, 0, 0), false).isEmpty());
}

TEST (SamplePlayback, ARecordBeingWrittenGivesTheFallback)
{
    auto preview = std::make_unique<PreviewState>();
    // The record's place, 5, differs from the module id, 7, so the lookup has to go by the id
    // stored in the record.
    auto& record = preview->records[5];
    record.moduleId = 7;
    record.instanceToken = 70;
    record.kind = kinds::samplePlayer;
    record.status = 1;
    EXPECT_TRUE (isSamplePlayerPlaying (*preview, 7, 70, false));
    // The id matches but the instance token doesn't, so the record belongs to another instance and
    // its playing status isn't used.
    EXPECT_FALSE (isSamplePlayerPlaying (*preview, 7, 71, false));
    // An odd sequence number marks a write in progress. The record's content can't be relied on
    // then, and the last argument is returned as it is: false gives false even though the status
    // still says playing, and true gives true.
    preview->sequence.store (3);
    EXPECT_FALSE (isSamplePlayerPlaying (*preview, 7, 70, false));
    EXPECT_TRUE (isSamplePlayerPlaying (*preview, 7, 70, true));
}
} // namespace tessivane::test::canvas_displays
