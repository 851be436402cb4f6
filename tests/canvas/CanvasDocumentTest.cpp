// The canvas copy of the document: what follows a change, what is dropped with a module, the cable
// picker across changes and its closing, interaction resets, the help panel's place.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/RubberBand.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_document
{
namespace
{
// Cables name their ends by module id, so these constants, not positions in the module list, tie
// the cables below to the two modules.
constexpr int lfo = 1;
constexpr int snapshots = 2;

// An LFO wired into a Snapshot Switch: trigger 3 (input 2, slot 2), SELECT (input 4) and trigger 5
// (input 5, slot 4), with snapshots in slots 0 to 4.
class SnapshotSwitchCanvas : public CanvasTest
{
protected:
    SnapshotSwitchCanvas()
    {
        Patch patch;
        patch.modules = {moduleAt (lfo, kinds::lfo, 0, 0), moduleAt (snapshots, kinds::snapshotSwitch, 600, 0)};
        patch.cables = {cableBetween (lfo, 0, snapshots, 2), cableBetween (lfo, 0, snapshots, 4),
                        cableBetween (lfo, 0, snapshots, 5)};
        install (patch);
        for (int slot = 0; slot < 5; ++slot)
            document.captureSnapshot (slot, "Slot " + juce::String (slot));
        // The callback is called directly, so the canvas takes over the document's state at once,
        // without a message loop. The five snapshots were captured after install, so without this
        // call the canvas copy could still lack them and hide the cables into inputs 2 and 5.
        canvas->changeListenerCallback (nullptr);
    }

    // Lists the input ports in the order of the canvas copy's own cables. The expectations
    // therefore check the order of the remaining cables as well as which ones are left.
    std::vector<int> shownInputs() const
    {
        std::vector<int> ports;
        for (const auto& cable : canvas->shownPatch().cables)
            ports.push_back (cable.to.port);
        return ports;
    }
};

// A help panel whose parts have fixed heights.
struct FixedHelpPanel : CanvasHelpPanel
{
    int titleHeightForWidth (int) const override { return 40; }
    // The height comes from a field, so a test can make the content overflow or shrink between two
    // layouts.
    int summaryHeightForWidth (int) const override { return summary; }
    std::vector<int> suggestionRowHeightsForWidth (int) const override { return rows; }
    int connectionAreaHeightForWidth (int) const override { return 0; }
    bool footerButtonsFitSideBySide (int) const override { return true; }
    // The component is larger than its visible body by this inset on each side; the layout test
    // takes it off with reduced before it compares sizes.
    int borderInset() const override { return 6; }
    bool isPreviewing() const override { return false; }
    bool refreshConnections (const Patch&) override
    {
        // The count is how a test sees that a document change reached the panel; the result is the
        // same whatever the patch holds.
        ++refreshes;
        return false;
    }

    int summary = 60;
    std::vector<int> rows{30, 30};
    int refreshes = 0;
};

// Oscillator 1 feeds VCA input 0 and oscillator 2 feeds input 2. VCA input 1 stays free, which the
// picker test needs for a cable that can still be connected. The VCA comes last in the list, so
// its panel is drawn above the oscillators.
Patch twoOscillatorsIntoAVca()
{
    Patch patch;
    patch.modules = {moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::oscillator, 0, 500),
                     moduleAt (3, kinds::vca, 700, 0)};
    patch.cables = {cableBetween (1, 0, 3, 0), cableBetween (2, 0, 3, 2)};
    return patch;
}
} // namespace

//==============================================================================
// Hidden inputs and the selected cable

TEST_F (SnapshotSwitchCanvas, ACableIntoAFreedSlotsTriggerLeavesTheCanvasButNotThePatch)
{
    EXPECT_EQ (shownInputs(), (std::vector<int>{2, 4, 5}));

    // Slot 2 is recalled by port 2, so that cable is hidden. Slots and ports part at SELECT: it
    // takes port 4, which puts slot 4 on port 5.
    document.deleteSnapshot (2, document.version.load());
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (shownInputs(), (std::vector<int>{4, 5})); // SELECT stays; input 5 belongs to slot 4
    // Hiding happens in the canvas copy alone. The document still holds all three cables, which is
    // why a cable can come back once its slot is filled again.
    EXPECT_EQ (document.currentState().patch.cables.size(), 3u);

    document.deleteSnapshot (4, document.version.load());
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (shownInputs(), (std::vector<int>{4}));

    document.captureSnapshot (2, "Again");
    canvas->changeListenerCallback (nullptr);
    // The cable into port 2 returns to its old place before SELECT, because the copy is taken
    // again from the document's list. The cable into port 5 stays hidden, as slot 4 is still
    // empty.
    EXPECT_EQ (shownInputs(), (std::vector<int>{2, 4}));
}

// The selection is an index into the shown cables, so it has to be worked out again whenever an
// earlier cable is hidden. Here the shown ports go from 2, 4, 5 to 4, 5, and the same cable moves
// from index 2 to index 1.
TEST_F (SnapshotSwitchCanvas, TheSelectedCableFollowsItsEndsWhenAnEarlierCableDisappears)
{
    PatchCanvasProbe (*canvas).setSelectedCableIndex (2); // the cable into input 5
    document.deleteSnapshot (2, document.version.load());
    canvas->changeListenerCallback (nullptr);
    ASSERT_EQ (canvas->selectedCableIndex(), 1);
    EXPECT_EQ (canvas->shownPatch().cables[1].to.port, 5);

    document.deleteSnapshot (4, document.version.load()); // the selected cable itself goes
    canvas->changeListenerCallback (nullptr);
    // With the selected cable hidden, no index may be left over, or it would point at another
    // cable; -1 stands for no selection.
    EXPECT_EQ (canvas->selectedCableIndex(), -1);
}

TEST (HiddenInputs, OnlyPatchesWithSnapshotSwitchesOrHostsLoseCables)
{
    DocumentState state;
    state.patch.modules = {moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::host, 400, 0)};
    state.patch.cables = {cableBetween (1, 0, 2, 3), cableBetween (1, 0, 2, 4), cableBetween (1, 0, 2, 6),
                          cableBetween (1, 0, 2, 14)};
    removeCablesToAbsentInputs (state, nullptr); // no plug-in: no sidechain inputs and none above 13
    ASSERT_EQ (state.patch.cables.size(), 2u);
    // Port 4 goes as a sidechain input and port 14 because it lies above 13. The two kept cables
    // hold their order, so ports 3 and 6 end up at indexes 0 and 1.
    EXPECT_EQ (state.patch.cables[0].to.port, 3);
    EXPECT_EQ (state.patch.cables[1].to.port, 6);
}

//==============================================================================
// Lock marks, focus and selection

TEST_F (CanvasTest, UnlockingAParameterMarksItsControlFor3000Ms)
{
    install (twoOscillatorsIntoAVca());
    // Locking alone leaves no mark. The mark comes from comparing the old copy with the new one
    // and finding a locked parameter unlocked, so the callback between the two changes is needed
    // for the canvas to see the locked state at all.
    document.setParameterLocked (1, 2, true, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (canvas->canvasModel().unlockMarks().empty());

    document.setParameterLocked (1, 2, false, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    ASSERT_EQ (canvas->canvasModel().unlockMarks().count ({1, 2}), 1u);
    // The mark is kept under module id and parameter index and stores the time at which it ends,
    // not a remaining duration.
    EXPECT_DOUBLE_EQ (canvas->canvasModel().unlockMarks().at ({1, 2}), clockMs + 3000.0);

    // At 2999 ms the tick keeps the mark; one more millisecond brings the clock exactly to the
    // stored end, and the tick removes it. The end time itself is thus already outside the mark's
    // life.
    clockMs += 2999.0;
    canvas->timerCallback();
    EXPECT_EQ (canvas->canvasModel().unlockMarks().size(), 1u);
    clockMs += 1.0;
    canvas->timerCallback();
    EXPECT_TRUE (canvas->canvasModel().unlockMarks().empty());

    // Locking again within the time removes the mark at once.
    document.setParameterLocked (1, 2, true, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    document.setParameterLocked (1, 2, false, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    document.setParameterLocked (1, 2, true, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (canvas->canvasModel().unlockMarks().empty());
}

TEST_F (CanvasTest, TheTickThatEndsAnUnlockMarkTakesItsPadlockOffThePanel)
{
    install (twoOscillatorsIntoAVca());
    const auto badge = highlightBoundsToCanvas (canvasModule (1), controlHitBounds (canvasModule (1), 2))
                           .getSmallestIntegerContainer();
    // This is the reference picture, taken before any lock exists. The later pictures are compared
    // with it pixel by pixel, so nothing else in the badge area may change in between.
    const auto plain = paintCanvas();
    document.setParameterLocked (1, 2, true, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    // The picture is not kept. The paint makes the canvas draw the locked state once, so the
    // following paints start from a panel that has already shown a closed padlock.
    paintCanvas();
    document.setParameterLocked (1, 2, false, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    const auto marked = paintCanvas();
    clockMs += 3000.0;
    canvas->timerCallback();
    ASSERT_TRUE (canvas->canvasModel().unlockMarks().empty());
    const auto after = paintCanvas();

    // Counts the pixels that differ from the reference inside the badge area only. The area was
    // widened to whole pixels beforehand, so marks on a partly covered pixel count too; getRight
    // and getBottom lie one past the last pixel.
    const auto differingPixels = [&] (const juce::Image& image)
    {
        int count = 0;
        for (int y = badge.getY(); y < badge.getBottom(); ++y)
            for (int x = badge.getX(); x < badge.getRight(); ++x)
                count += image.getPixelAt (x, y) != plain.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    EXPECT_GT (differingPixels (marked), 0) << "the open padlock shows while the mark lasts";
    // Not one pixel may differ: it is not enough that the mark leaves the model, the tick must
    // also lead to the panel being drawn again without the padlock.
    EXPECT_EQ (differingPixels (after), 0);
}

TEST_F (CanvasTest, RemovedModulesLeaveTheSelectionAndTheFocusMovesToTheLowestSelected)
{
    install (twoOscillatorsIntoAVca());
    // A band drawn with Shift from the selection {1, 3} keeps that selection to extend and to put back.
    canvas->setSelection ({1, 3});
    const juce::Point<float> empty{1150.0f, 780.0f};
    // The press only starts a band if it lands on no module, so the chosen point is checked first.
    // A changed module size then fails here and not in some later, less clear place.
    ASSERT_TRUE (canvas->isEmptyBackgroundAt (empty));
    canvas->mouseDown (
        mouseEventAt (*canvas, empty,
                      juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier |
                                          juce::ModifierKeys::leftButtonModifier)));
    ASSERT_NE (canvas->runningRubberBand(), nullptr);
    // The selection is changed while the band runs, so the live selection {2, 3} and the band's
    // stored {1, 3} differ. Removing module 3 must take it out of both: they become {2} and {1}.
    canvas->setSelection ({2, 3});
    canvas->setFocusedModule (3);
    document.removeModules ({3}, false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (canvas->selection(), (std::set<int>{2}));
    ASSERT_NE (canvas->runningRubberBand(), nullptr);
    // If the band kept the removed id here, putting the old selection back would select a module
    // that no longer exists. The same goes for the base set that the band extends.
    EXPECT_EQ (canvas->runningRubberBand()->selectionBefore(), (std::set<int>{1}));
    EXPECT_EQ (canvas->runningRubberBand()->base(), (std::set<int>{1}));
    canvas->endRubberBand();
    // The focus was on module 3, which went; the lowest id left in the selection is 2.
    EXPECT_EQ (canvas->focusedModuleId(), 2);

    canvas->setSelection ({});
    document.removeModules ({2}, false);
    canvas->changeListenerCallback (nullptr);
    // With an empty selection there is no module to take the focus over, and 0 stands for none.
    EXPECT_EQ (canvas->focusedModuleId(), 0);

    canvas->setSelection ({1});
    canvas->changeListenerCallback (nullptr); // any change focuses the lowest selected id
    EXPECT_EQ (canvas->focusedModuleId(), 1);
}

//==============================================================================
// Replaced modules

TEST_F (CanvasTest, AModuleReplacedUnderItsIdEndsItsGesturesPadsAndCaches)
{
    Patch patch;
    patch.modules = {moduleAt (1, kinds::pads4, 0, 0), moduleAt (2, kinds::multimodeFilter, 600, 0)};
    install (patch);
    // Read before the restore, since the token belongs to this instance of module 1 and not to its
    // id. The held pad below is stored with it, which lets the canvas notice that the module was
    // replaced.
    const auto padToken = liveModule (1).instanceToken;
    std::vector<std::pair<int, bool>> padCalls;
    PadGestures pads (
        [&padCalls] (int module, int, bool down, std::uint64_t)
        {
            padCalls.emplace_back (module, down);
            return true;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &pads}));
    canvas->heldPads().hold (3, {1, 1, padToken});
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), Endpoint{2, 0, true}));
    // Assigning through spectrumFor creates the entry for module 2, so the later check for an
    // empty list has something to lose.
    canvas->liveDisplays().spectrumFor (2) = {};
    paintCanvas();
    ASSERT_EQ (panelImages().entries().count (2), 1u);

    // Restoring the same patch gives every module a new instance token.
    DocumentState again = document.currentState();
    document.restore (again, false, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas->changeListenerCallback (nullptr);

    EXPECT_NE (liveModule (1).instanceToken, padToken);
    // Exactly one call is expected: the release for module 1. A missing call would leave the pad
    // sounding for good, and a call with down set would start it again.
    EXPECT_EQ (padCalls, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_TRUE (canvas->heldPads().empty());
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    EXPECT_TRUE (canvas->liveDisplays().spectra().empty());
    // The cached panel stays while it still shows the same sound; only removal or a new sound drops it.
    EXPECT_EQ (panelImages().entries().count (2), 1u);
}

TEST_F (CanvasTest, CachedPanelsOfModulesThatSoundDifferentOrWentAreDropped)
{
    // Five modules cover the cases in one update: 1 gets a new sound, 2 is only moved, 3 is
    // untouched, 4 changes a parameter but has a second image, and 5 is removed.
    auto patch = twoOscillatorsIntoAVca();
    patch.modules.push_back (moduleAt (4, kinds::noiseGenerator1405, 40, 420)); // keeps a second image
    patch.modules.push_back (moduleAt (5, kinds::oscillator, 700, 420));
    install (patch);
    paintCanvas();
    for (const int id : {1, 2, 3, 4, 5})
        ASSERT_EQ (panelImages().entries().count (id), 1u) << id;
    ASSERT_TRUE (panelImages().entries().at (4).bodyImage.isValid());
    const auto bytesOf = [this] (int id) { return panelImages().entries().at (id).bytes(); };
    // The sizes must be taken before the update, because at would throw for an entry that has been
    // dropped.
    const auto dropped = bytesOf (1) + bytesOf (5);
    const auto before = panelImages().cachedBytes();

    document.setParameter (1, 2, 0.75f);                                // a new sound
    document.setParameter (4, 0, 0.2f);                                 // an entry with a second image keeps it
    // The map gives the starting positions and the next argument the offset, so module 2 goes from
    // (0, 500) to (32, 500).
    document.moveModules ({{2, {0.0f, 500.0f}}}, {32.0f, 0.0f}, false); // a move keeps the sound
    document.removeModules ({5}, false);
    canvas->changeListenerCallback (nullptr);

    EXPECT_EQ (panelImages().entries().count (1), 0u);
    EXPECT_EQ (panelImages().entries().count (2), 1u);
    EXPECT_EQ (panelImages().entries().count (3), 1u);
    EXPECT_EQ (panelImages().entries().count (4), 1u);
    EXPECT_EQ (panelImages().entries().count (5), 0u);
    // The total shrinks by the entries of modules 1 and 5 and by nothing else. Entry 4 therefore
    // has to keep the bytes of both its images although its parameter changed.
    EXPECT_EQ (panelImages().cachedBytes(), before - dropped);
}

TEST_F (CanvasTest, AGateButtonHeldWhileItsValueChangesIsReleased)
{
    Patch patch;
    patch.modules = {moduleAt (1, kinds::gateButtons, 0, 0)};
    install (patch);
    int releases = 0;
    PadGestures pads (
        [&releases] (int, int, bool down, std::uint64_t)
        {
            // Only releases are counted; a press adds nothing.
            releases += down ? 0 : 1;
            return true;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &pads}));
    canvas->heldPads().hold (0, {1, 0, liveModule (1).instanceToken});
    canvas->heldPads().hold (1, {1, 9, liveModule (1).instanceToken}); // beyond the buttons
    canvas->changeListenerCallback (nullptr);
    // The one release is for pad 9, which has no button on this module. It comes with a callback
    // after which no value has changed, so button 0 stays held.
    EXPECT_EQ (releases, 1);
    ASSERT_EQ (canvas->heldPads().fingers(), 1u);

    document.setParameter (1, 0, 1.0f);
    canvas->changeListenerCallback (nullptr);
    // Parameter 0 now differs from the value that button 0 was held on, so its hold ends too and
    // brings the total to two.
    EXPECT_EQ (releases, 2);
}

//==============================================================================
// The cable picker

class PickerCanvas : public CanvasTest
{
protected:
    // The first oscillator's output also feeds a second VCA; the picker opens on it, and `settle` lets
    // its opening run to the end.
    PickerCanvas()
    {
        auto patch = twoOscillatorsIntoAVca();
        patch.modules.push_back (moduleAt (4, kinds::vca, 700, 500));
        patch.cables.push_back (cableBetween (1, 0, 4, 0));
        install (patch);
        // An ASSERT cannot be used here, because it returns from the function and a constructor
        // does not allow that. The last argument tells whether a cable drag opened the picker.
        EXPECT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().open ({1, 0, true}, false));
    }

    void settle()
    {
        // Well past the end of the opening: after 90 ms the fan is already half open.
        clockMs += 400.0;
        PatchCanvasProbe (*canvas).cablePickerOverlay().advanceAnimation();
    }

    // Where the first entry's preview cable ends: at the VCA.
    juce::Point<float> previewEnd() const
    {
        // Needs at least one shown entry, since the index is not checked. Entry 0 belongs to the
        // cable into module 3, so that module's input is where the path is expected to end.
        const auto& path = PatchCanvasProbe (*canvas).cablePickerOverlay().shownEntries()[0].preview.path;
        return path.getPointAlongPath (path.getLength());
    }
};

TEST_F (PickerCanvas, TheWheelAndAPinchOverThePickerZoomTheCanvasBeneath)
{
    auto& picker = PatchCanvasProbe (*canvas).cablePickerOverlay();
    ASSERT_EQ (picker.getParentComponent(), canvas.get());
    // A mouse event carries a position relative to its component, so the canvas point is converted
    // before it goes to the picker.
    const auto at = picker.getLocalPoint (canvas.get(), juce::Point<float> (600.0f, 400.0f));
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.1f;
    const auto zoom = canvas->view().zoom;
    picker.mouseWheelMove (mouseEventAt (picker, at, juce::ModifierKeys (juce::ModifierKeys::commandModifier)), wheel);
    // A wheel step of 0.1 multiplies the zoom by exp(0.18), about 1.197. The factor is
    // exponential, so equal steps the other way cancel it exactly.
    EXPECT_NEAR (canvas->view().zoom, zoom * std::exp (0.18f), 1.0e-5f);

    const auto wheeled = canvas->view().zoom;
    picker.mouseMagnify (mouseEventAt (picker, at), 1.25f);
    EXPECT_NEAR (canvas->view().zoom, wheeled * 1.25f, 1.0e-5f);
    // A pinch factor that is not a number must be ignored. Once multiplied in, it would make the
    // zoom and each later product of it not a number as well.
    picker.mouseMagnify (mouseEventAt (picker, at), std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR (canvas->view().zoom, wheeled * 1.25f, 1.0e-5f);
}

TEST_F (PickerCanvas, MovingAModuleKeepsThePickerAndLaysItOutAgain)
{
    document.moveModules ({{3, {700.0f, 0.0f}}}, {0.0f, 64.0f}, false);
    canvas->changeListenerCallback (nullptr);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    // Taken from the shown patch after the callback, so it is the socket's new place, 64 units
    // lower. A preview that had kept its old layout would miss it by that distance.
    const auto input = socketCanvasPosition (canvas->shownPatch(), {3, 0, false}, nullptr);
    EXPECT_NEAR (previewEnd().getDistanceFrom (input), 0.0f, 0.01f);
}

TEST_F (PickerCanvas, ACanvasWithNoRoomBelowTheTopBandDismissesThePicker)
{
    canvas->setToolboxBand (100, 0);
    // The band's 100 pixels and 8 more are not available to the entries: 109 leaves one row and
    // keeps the picker, 108 leaves none and closes it.
    canvas->setSize (1200, 109); // one row of pixels left for the entries
    EXPECT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    canvas->setSize (1200, 108);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
}

TEST_F (PickerCanvas, AParameterChangeKeepsThePickerWithoutANewLayout)
{
    const auto end = previewEnd();
    const auto anchor = PatchCanvasProbe (*canvas).cablePickerOverlay().laidOutSocketCentre();
    document.setParameter (3, 0, 0.5f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    // Compared exactly, without a tolerance, because the layout must not have been computed again
    // at all.
    EXPECT_EQ (previewEnd(), end);
    EXPECT_EQ (PatchCanvasProbe (*canvas).cablePickerOverlay().laidOutSocketCentre(), anchor);
}

TEST_F (PickerCanvas, ConnectingACableOrUndoingClosesThePicker)
{
    // An empty result means that the cable was made. It starts at oscillator 2, not at the
    // picker's own socket, and still closes the picker.
    ASSERT_TRUE (document.connect ({2, 0, true}, {3, 1, false}, std::nullopt).isEmpty());
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().isVisible());
}

TEST_F (PickerCanvas, APanelMovedOverThePickersSocketClosesIt)
{
    // The VCA moves on top of the oscillator's output socket (it is drawn above the oscillator).
    const auto socket = socketCanvasPosition (canvas->shownPatch(), {1, 0, true}, nullptr);
    // The offset puts the VCA's top left corner 40 units left of and above the socket. With the
    // socket at (300, 200) the offset is (-440, 160), and the VCA goes from (700, 0) to (260,
    // 160), covering the socket.
    document.moveModules ({{3, {700.0f, 0.0f}}}, socket - juce::Point<float> (700.0f + 40.0f, 40.0f), false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
}

TEST_F (PickerCanvas, TheLaidOutPlugSitsAtTheAnchorAndTheCableEndsAtTheOtherSocket)
{
    // Without this the plug would still be on its way out from the socket and not yet at its
    // anchor.
    settle();
    const auto& picker = PatchCanvasProbe (*canvas).cablePickerOverlay();
    const auto& path = picker.shownEntries()[0].preview.path;
    // An output socket's picker: the plug takes the cable's start, the VCA input stays its end.
    const auto v = canvas->view();
    // The entry point is in screen pixels and the path in canvas units, so the view is undone
    // first: with an offset of 10 and a zoom of 2, pixel 110 is unit 50.
    EXPECT_NEAR (path.getPointAlongPath (0.0f).getDistanceFrom ((picker.entryPoint (0) - v.offset) / v.zoom), 0.0f,
                 0.01f);
    const auto end = socketCanvasPosition (canvas->shownPatch(), {3, 0, false}, nullptr);
    EXPECT_NEAR (path.getPointAlongPath (path.getLength()).getDistanceFrom (end), 0.0f, 0.01f);
}

TEST_F (PickerCanvas, CancellingADragCloseAHalfOpenRadialPickerIn90Ms)
{
    auto& picker = PatchCanvasProbe (*canvas).cablePickerOverlay();
    clockMs += 90.0;
    picker.advanceAnimation();
    ASSERT_NEAR (picker.fanAmount(), 0.5f, 1e-4f);
    // Closing starts from the fan's present amount, not from fully open. Half a fan took 90 ms to
    // open and takes 90 ms to close.
    canvas->cancelCableDrag (false);
    ASSERT_TRUE (picker.isClosing());
    EXPECT_EQ (picker.animationInterval(), 16);

    clockMs += 89.0;
    picker.advanceAnimation();
    // The entries stay until the closing has run its full time, so there is still something to
    // draw at 89 ms.
    EXPECT_TRUE (picker.hasEntries());
    EXPECT_LT (picker.fanAmount(), 0.01f);
    clockMs += 1.0;
    picker.advanceAnimation();
    EXPECT_FALSE (picker.hasEntries());
    EXPECT_FALSE (picker.isClosing());
}

TEST_F (PickerCanvas, KeepingThePickerLeavesARadialPickerOpenButAPickerOfADragAlwaysCloses)
{
    canvas->cancelCableDrag (true);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().isClosing());

    // The second argument marks this picker as opened by a drag. Such a picker belongs to the drag
    // that is being cancelled, so the request to keep it does not apply, and it is gone at once
    // without a closing animation.
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().open ({1, 0, true}, true));
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().openedByDrag());
    canvas->cancelCableDrag (true);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).cablePickerOverlay().hasEntries());
}

//==============================================================================
// Interaction reset

TEST_F (CanvasTest, ResettingTheInteractionEndsTheGestureAndReleasesHeldPadsUnlessKept)
{
    install (twoOscillatorsIntoAVca());
    std::vector<std::pair<int, bool>> padGestures;
    PadGestures pads (
        [&padGestures] (int, int pad, bool down, std::uint64_t)
        {
            padGestures.emplace_back (pad, down);
            return true;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &pads}));
    // The move is started directly, without mouse events: module 1 is the pressed one, and the map
    // holds the starting position of each module that moves along.
    PatchCanvasProbe (*canvas).gestureRouter().start (
        std::make_unique<ModuleMove> (canvas->layoutGestureHost(), 1, std::map<int, juce::Point<float>>{{1, {}}}));
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), Endpoint{1, 0, true}));
    canvas->heldPads().hold (0, {1, 2, liveModule (1).instanceToken});

    // The option names what is to be kept. The move and the cable drag end, while the held pad
    // survives and sends no release.
    canvas->resetInteractionState ({.controlGestures = true});
    EXPECT_EQ (canvas->movingModule(), 0);
    EXPECT_FALSE (canvas->layoutMoveRunning());
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    EXPECT_TRUE (padGestures.empty());
    EXPECT_EQ (canvas->heldPads().fingers(), 1u);

    canvas->resetInteractionState();
    // The default call keeps nothing, so pad 2 now gets its single release.
    EXPECT_EQ (padGestures, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_TRUE (canvas->heldPads().empty());
}

TEST_F (CanvasTest, AGestureOnARemovedModuleIsReset)
{
    install (twoOscillatorsIntoAVca());
    // Module 1 is pressed and moves with module 2, which is removed under the move.
    PatchCanvasProbe (*canvas).gestureRouter().start (std::make_unique<ModuleMove> (
        canvas->layoutGestureHost(), 1, std::map<int, juce::Point<float>>{{1, {}}, {2, {0.0f, 500.0f}}}));
    document.removeModules ({2}, false);
    canvas->changeListenerCallback (nullptr);
    // The pressed module 1 still exists, but the move also held a starting position for module 2,
    // so the whole move is ended and not just cut down.
    EXPECT_FALSE (canvas->layoutMoveRunning());

    // The pressed module of a move removed under it.
    PatchCanvasProbe (*canvas).gestureRouter().start (std::make_unique<ModuleMove> (
        canvas->layoutGestureHost(), 3, std::map<int, juce::Point<float>>{{3, {700.0f, 0.0f}}}));
    ASSERT_EQ (canvas->movingModule(), 3);
    document.removeModules ({3}, false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (canvas->movingModule(), 0);
}

struct LostCase
{
    // Also becomes part of the test's name, so it may contain only letters, digits and
    // underscores.
    const char* name;
    // Gets the modules after the change and the cables, and may alter either; the modules before
    // the change stay as they are for the comparison.
    std::function<void (std::vector<Module>&, std::vector<Cable>&)> change;
    bool lost;
};

class RememberedConnection : public ::testing::TestWithParam<LostCase>
{
};

TEST_P (RememberedConnection, IsLostWhenAnEndOrTheCableGoes)
{
    std::vector<Module> before{moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 500, 0)};
    before[0].instanceToken = 10;
    before[1].instanceToken = 20;
    // Copied only after the tokens are set, so that an untouched module has equal tokens on both
    // sides; otherwise even the "kept" case would look like a replacement.
    auto after = before;
    std::vector<Cable> cables{cableBetween (1, 0, 2, 0)};
    GetParam().change (after, cables);
    const PatchCanvas::RememberedConnection remembered{{1, 0, true}, {2, 0, false}, false, true};
    EXPECT_EQ (PatchCanvas::connectionWasLost (before, after, cables, remembered), GetParam().lost);
}

// Each case but "kept" makes a single change. "replaced" keeps the id and changes only the token
// from 10 to 11, and "delayed" keeps both ends and only turns the cable into a feedback cable;
// either is enough to lose the connection.
INSTANTIATE_TEST_SUITE_P (Cases, RememberedConnection,
                          ::testing::Values (LostCase{"kept", [] (auto&, auto&) {}, false},
                                             LostCase{"replaced", [] (auto& m, auto&) { m[0].instanceToken = 11; },
                                                      true},
                                             LostCase{"removed", [] (auto& m, auto&) { m.pop_back(); }, true},
                                             LostCase{"disconnected", [] (auto&, auto& c) { c.clear(); }, true},
                                             LostCase{"delayed", [] (auto&, auto& c) { c[0].feedback = true; }, true}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (RememberedConnection, NothingRememberedIsNeverLost)
{
    EXPECT_FALSE (PatchCanvas::connectionWasLost ({}, {}, {}, {}));
}

//==============================================================================
// The help panel

TEST_F (CanvasTest, TheHelpPanelLeavesRoomBelowTheToolboxAndStartsAtTheRightEdge)
{
    canvas->setSize (900, 600);
    canvas->setToolboxBand (46, 0);
    auto owned = std::make_unique<FixedHelpPanel>();
    // The canvas takes ownership below, so this pointer is valid only as long as the canvas holds
    // the panel.
    auto* panel = owned.get();
    panel->summary = 2000; // far more than fits
    canvas->setHelpPanel (std::move (owned));

    // Free height 576 - 46 = 530; the panel is at most 530 - 148 = 382 high.
    const auto body = panel->getBounds().reduced (panel->borderInset());
    EXPECT_EQ (body.getHeight(), 382);
    EXPECT_EQ (body.getWidth(), 338);
    // The right edge is at 888, and with a width of 338 the body starts at 550. The same 12 pixels
    // separate it from the toolbox band above.
    EXPECT_EQ (body.getRight(), 900 - 12);
    EXPECT_EQ (body.getY(), 46 + 12);

    // A short panel takes its content's height and keeps its place when laid out again.
    panel->summary = 20;
    // Stands in for a user dragging the panel away from its first place; the next layout may
    // change the height but not this position.
    panel->setTopLeftPosition (panel->getX() - 100, panel->getY() + 30);
    canvas->layoutModuleHelpPanel();
    const auto again = panel->getBounds().reduced (panel->borderInset());
    // The sum is 196: title 40, summary 20, the two suggestion rows of 30 with 6 between them, and
    // the fixed gaps and footer space around them.
    EXPECT_EQ (again.getHeight(), 40 + 20 + 3 + 10 + 30 + 6 + 30 + 35 + 22);
    EXPECT_EQ (again.getX(), body.getX() - 100);
    EXPECT_EQ (again.getY(), body.getY() + 30);
}

TEST_F (CanvasTest, AHelpPanelForAReplacedModuleCloses)
{
    install (twoOscillatorsIntoAVca());
    auto owned = std::make_unique<FixedHelpPanel>();
    auto* panel = owned.get();
    canvas->setHelpPanel (std::move (owned));
    // The panel is filled in by hand as if it had been opened for module 1. The token is what lets
    // the canvas tell this instance from a later one with the same id.
    panel->moduleId = 1;
    panel->instanceToken = liveModule (1).instanceToken;
    panel->documentVersion = document.version.load();
    panel->setVisible (true);

    document.setParameter (1, 0, 0.5f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->refreshes, 1);

    document.undo();
    canvas->changeListenerCallback (nullptr);
    // After an undo the module counts as replaced although its id is unchanged, so the panel
    // closes and forgets it; 0 again means no module.
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (panel->moduleId, 0);
}
} // namespace tessivane::test::canvas_document
