// The pointer's timed families driven the way the framework drives them: touch holds from the press
// through the timer's tick to the menu, a wheel run through wheel events and ticks, and a drop far off.
// In a real window (they need a showing canvas): edge auto-scroll of a cable drag, the animation pass
// at the lowest render quality, and keys typed into a Text module's notes.
#include "ShownCanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/LayoutGestures.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/CvShaperCurve.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "support/VirtualDisplay.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/faces/tone/ToneDisplays.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_pointer_families
{
namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// The menu reaches the hook by reference, so what the tests compare is copied out into plain
// values that can be read after the hook has returned.
struct ShownMenu
{
    // Filled together with `enabled`, one entry each per item, so the same index in both means the
    // same menu item.
    juce::StringArray texts;
    std::vector<bool> enabled;
    // In the canvas's own coordinates, and in whole pixels because it comes from an integer point.
    // Tests round the pressed position before comparing it with this.
    juce::Point<float> at;
};

// The iterator is not asked to search recursively, so it lists top-level items and leaves out the
// contents of any submenu. `next()` has to succeed before `getItem()` may be read, which is why it
// is the loop condition; a menu without items gives empty lists.
ShownMenu readMenu (const juce::PopupMenu& menu, juce::Point<int> at)
{
    ShownMenu shown;
    shown.at = at.toFloat();
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
    {
        shown.texts.add (item.getItem().text);
        shown.enabled.push_back (item.getItem().isEnabled);
    }
    return shown;
}

// The canvas on its own clock, with its status texts and the menus it would show kept for the test.
class PointerFamilies : public CanvasTest
{
protected:
    // Both hooks capture `this`, so what they record lands in the members below. The menu hook
    // leaves its result callback unnamed and uncalled: no item is ever chosen here, and a test
    // sees what was offered, not what choosing it would do.
    PointerFamilies()
    {
        dialogs.onStatusMessage = [this] (juce::String text) { messages.add (text); };
        dialogs.onMenu = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                 std::function<void (int)>) {
            // A popup's target area is in screen coordinates; `getLocalPoint` with a null source
            // converts from the screen to the canvas, so the position can be compared with the
            // point that was pressed.
            menus.push_back (
                readMenu (menu, canvas->getLocalPoint (nullptr, options.getTargetScreenArea().getPosition())));
        };
    }

    // A finger going down, as the component's press hands it on for a touch source.
    void touchDown (juce::Point<float> at) { canvas->handleMouseDown (mouseEventAt (*canvas, at, leftButton), true); }

    // Moves the test clock first and then runs the tick by hand, so that the tick sees the new
    // time. No real waiting is involved, which lets a test stop one millisecond short of a
    // threshold.
    void tickAfter (double milliseconds)
    {
        clockMs += milliseconds;
        canvas->timerCallback();
    }

    // Both lists grow for the whole test. A test that looks at several presses clears them in
    // between, or counts on their adding up.
    juce::StringArray messages;
    std::vector<ShownMenu> menus;
};

// The cable runs from output 0 of module 1 to input 0 of module 2. The 600 units between the
// modules leave the VCA's panel and its input free to be pressed on their own.
Patch oscillatorIntoVca()
{
    return patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                    {cableBetween (1, 0, 2, 0)});
}

//==============================================================================
// Touch holds: the finger goes down, the tick 500 ms later decides

TEST_F (PointerFamilies, AFingerHeldOnASocketOpensItsDescriptionAndDisconnectEvenWithCablesLocked)
{
    install (oscillatorIntoVca());
    // The menu is headed by the socket's own description, on one line.
    const auto description = canvas->describeSocketText ({2, 0, false});
    // The expected text below replaces the line break with " | ". Without a break in the
    // description that replacement would do nothing and the one-line check would prove nothing.
    ASSERT_TRUE (description.contains ("\n"));
    // An input with one cable: a press there starts tap-to-connect, no cable picker.
    const auto socket = screenOf ({2, 0, false});
    for (const bool locked : {false, true})
    {
        SCOPED_TRACE (locked ? "cables locked" : "cables free");
        canvas->setCablesLocked (locked);
        // The menu of the unlocked pass would otherwise still be there when the locked pass
        // expects none after 499 ms.
        menus.clear();
        touchDown (socket);
        // 499 ms and then 1 ms more pin the limit from both sides: nothing at 499, the menu at
        // exactly 500.
        tickAfter (499.0);
        EXPECT_TRUE (menus.empty());
        tickAfter (1.0);
        ASSERT_EQ (menus.size(), 1u);
        EXPECT_EQ (menus[0].texts, (juce::StringArray{description.replace ("\n", " | "), "Disconnect"}));
        // Disconnect is the last item. Locking the cables greys it out but leaves it listed, so
        // the texts are the same in both passes.
        EXPECT_EQ (menus[0].enabled.back(), !locked);
        EXPECT_EQ (menus[0].at, socket.roundToInt().toFloat());
        // The rest of the touch drags nothing.
        canvas->mouseDrag (mouseEventAt (*canvas, socket + juce::Point<float> (80.0f, 40.0f), leftButton, socket));
        canvas->mouseUp (mouseEventAt (*canvas, socket + juce::Point<float> (80.0f, 40.0f), leftButton, socket));
        // The drag and the lift went 80 px right and 40 px down from the socket. One cable left
        // and no drag source show that they neither pulled the cable off nor started another.
        EXPECT_EQ (document.currentState().patch.cables.size(), 1u);
        EXPECT_FALSE (canvas->cableDragSource().has_value());
    }
}

TEST_F (PointerFamilies, AFingerHeldOnTheBackgroundTakesTheSelectionToolUnlessTheZoomToolIsChosen)
{
    install (oscillatorIntoVca());
    const juce::Point<float> empty{900.0f, 700.0f};
    ASSERT_TRUE (canvas->isEmptyBackgroundAt (empty));

    touchDown (empty);
    // At the press the hand tool is still chosen; the change to the selection tool comes from the
    // tick, not from the touch.
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::handTool);
    tickAfter (500.0);
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::selectionTool);
    EXPECT_EQ (messages[messages.size() - 1], "Selection: drag on the background to select modules, or tap modules "
                                              "to add or remove them. Double-tap the background to search.");
    EXPECT_TRUE (canvas->rubberBandRunning()) << "the press ran again with the selection tool";
    EXPECT_TRUE (menus.empty());
    // Ends the rubber band, so that the second press starts with no gesture running.
    canvas->mouseUp (mouseEventAt (*canvas, empty, leftButton));

    canvas->setPointerTool (PatchCanvas::zoomTool);
    // Cleared after the tool is set, so that the check for no messages covers the hold alone and
    // not anything the choice of tool may report.
    messages.clear();
    touchDown (empty);
    tickAfter (500.0);
    EXPECT_EQ (canvas->settings().pointerTool, PatchCanvas::zoomTool);
    EXPECT_TRUE (canvas->zoomDragRunning()) << "the press ran again with the zoom tool";
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_TRUE (menus.empty());
}

TEST_F (PointerFamilies, AFingerHeldOnAPanelOpensItsMenuAtTheLiftOnlyWhileThePatchIsUnchanged)
{
    install (oscillatorIntoVca());
    // A point 6 units in from the panel's left edge at half its height. The assertion below
    // confirms that it hits module 2.
    const auto body = screenOfFace (2, {6.0f, moduleBoxSize (canvasModule (2)).height * 0.5f});
    ASSERT_EQ (canvas->moduleIdAt (body), 2);

    // `menus` is deliberately not cleared between the passes: the single menu found after the loop
    // shows that the edited pass opened none and the unchanged pass opened one.
    for (const bool edited : {true, false})
    {
        SCOPED_TRACE (edited ? "the patch changed before the lift" : "unchanged");
        touchDown (body);
        tickAfter (500.0);
        EXPECT_TRUE (PatchCanvasProbe (*canvas).touchTracker().moduleHoldPending());
        EXPECT_TRUE (menus.empty()) << "nothing opens before the lift";
        if (edited)
        {
            // Setting a parameter and undoing it restores the value but still counts as a new
            // document version. The hold is therefore dropped because of the version, even though
            // the patch looks the same as at the press.
            document.setParameter (2, 0, 0.3f);
            document.undo();
        }
        tickAfter (100.0);
        canvas->mouseUp (mouseEventAt (*canvas, body, leftButton));
    }
    // One menu, the module's, beside the lift (no touch-hold menu besides).
    ASSERT_EQ (menus.size(), 1u);
    // The expected menu is read through the same helper; its position is left at zero because just
    // the texts are compared.
    EXPECT_EQ (menus[0].texts, readMenu (canvas->moduleContextMenu (2), {}).texts);
    EXPECT_EQ (menus[0].texts[0], "Add Label...");
    EXPECT_EQ (menus[0].at, body.roundToInt().toFloat());
    EXPECT_EQ (canvas->selection(), (std::set<int>{2}));
    EXPECT_EQ (liveModule (2).x, 600.0f) << "the hold moved nothing";
}

TEST_F (PointerFamilies, AFingerHeldOnAnInnerCurvePointTakesItAwayAndOnAnEndPointDoesNot)
{
    install (patchOf ({moduleAt (1, kinds::cvShaper, 0, 0)}));
    cvShaper::Curve curve;
    curve.count = 3;
    curve.points[0] = {0.0f, 0.0f};
    curve.points[1] = {0.5f, 0.5f};
    curve.points[2] = {1.0f, 1.0f};
    document.setCvShaperCurve (1, canvasModule (1).instanceToken, curve);
    // Hands the edit to the canvas, whose copy of the module is what `pointOnScreen` reads.
    canvas->changeListenerCallback (nullptr);
    // Curve coordinates run from 0 to 1 with y pointing up, while the screen's y points down,
    // hence the subtraction from the bottom edge. Point 0 at (0, 0) lands in the plot's bottom
    // left corner, and point 1 at (0.5, 0.5) in its centre.
    const auto pointOnScreen = [this] (int index)
    {
        const auto& shaper = canvasModule (1);
        const auto area = cvShaperPlotBounds (shaper.shaperWidth, shaper.shaperHeight);
        const auto p = cvShaper::curveFromParameters (shaper.parameters).points[(size_t)index];
        return screenOfFace (1, {area.getX() + p.x * area.getWidth(), area.getBottom() - p.y * area.getHeight()});
    };
    const auto liveCount = [this] { return cvShaper::curveFromParameters (liveModule (1).parameters).count; };

    const auto inner = pointOnScreen (1);
    touchDown (inner);
    tickAfter (500.0);
    // Three points become two at the hold itself, before the lift. The hold is used up by this, so
    // no module menu is left waiting for the finger to rise.
    EXPECT_EQ (liveCount(), 2);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).touchTracker().moduleHoldPending());
    EXPECT_TRUE (menus.empty());
    canvas->mouseUp (mouseEventAt (*canvas, inner, leftButton));

    const auto first = pointOnScreen (0);
    touchDown (first);
    tickAfter (500.0);
    EXPECT_EQ (liveCount(), 2) << "the end points stay";
    canvas->mouseUp (mouseEventAt (*canvas, first, leftButton));
}

TEST_F (PointerFamilies, AfterALiftThatFoundThePatchChangedTheNextTouchStillCounts)
{
    install (oscillatorIntoVca());
    const juce::Point<float> empty{900.0f, 700.0f};
    touchDown (empty);
    // No tick has run since the press, so it is still waiting for its hold when the document
    // version changes. The lift then has to let go of a press it can no longer carry out.
    document.setParameter (2, 0, 0.3f);
    document.undo();
    canvas->mouseUp (mouseEventAt (*canvas, empty, leftButton));
    EXPECT_FALSE (PatchCanvasProbe (*canvas).touchTracker().owned());
    touchDown (empty);
    // A tracker still holding on to the first touch would not take this one as a new press to
    // defer.
    EXPECT_NE (PatchCanvasProbe (*canvas).touchTracker().deferredPress(), nullptr)
        << "the next touch waits for its hold like the first";
}

// A finger on a panel first waits for its hold: only past 8 px / display scale does the press count,
// and then the move's own threshold (6 px / display scale) is already behind it.
TEST_F (PointerFamilies, AFingerMovesAPanelOncePastTheHoldThreshold)
{
    install (oscillatorIntoVca());
    canvas->setTransform (juce::AffineTransform::scale (2.0f));
    const auto body = screenOfFace (2, {6.0f, moduleBoxSize (canvasModule (2)).height * 0.5f});
    touchDown (body);
    ASSERT_NE (PatchCanvasProbe (*canvas).touchTracker().deferredPress(), nullptr);
    // At display scale 2 the hold's threshold is 8 / 2 = 4 px and the move's is 6 / 2 = 3 px. A
    // drag of 3.5 px is past the second but not the first, so it shows that the hold's threshold
    // decides.
    canvas->mouseDrag (mouseEventAt (*canvas, body + juce::Point<float> (3.5f, 0.0f), leftButton, body));
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    // 4.5 px is past both, so this one event releases the waiting press and starts the move as
    // well.
    canvas->mouseDrag (mouseEventAt (*canvas, body + juce::Point<float> (4.5f, 0.0f), leftButton, body));
    EXPECT_NE (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    canvas->mouseUp (mouseEventAt (*canvas, body + juce::Point<float> (4.5f, 0.0f), leftButton, body));
}

//==============================================================================
// A wheel run is one undo step until a quarter-second pause

TEST_F (PointerFamilies, WheelEventsEvery200MsKeepOneUndoStepAndA250MsPauseClosesIt)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}));
    const auto& vca = canvasModule (1);
    const auto at = screenOfFace (1, controlBounds (vca, 0).getCentre());
    ASSERT_EQ (canvas->controlAt (vca, at), 0);
    // Taken before the first wheel event, so that the run can be seen to add nothing while it is
    // open and exactly one step once it closes.
    const auto depth = document.undoDepth();
    const auto start = liveModule (1).parameters[0];
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.1f;
    // The events come at 0, 200, 400, 600 and 800 ms, each followed by a tick 200 ms later. The
    // run lasts far longer than 250 ms in all, but each event restarts the pause, so none of these
    // ticks closes it.
    for (int step = 0; step < 5; ++step)
    {
        canvas->mouseWheelMove (mouseEventAt (*canvas, at), wheel);
        tickAfter (200.0);
    }
    EXPECT_NE (liveModule (1).parameters[0], start);
    EXPECT_EQ (document.undoDepth(), depth) << "still one open gesture";
    // This tick is at 1050 ms, 250 ms after the last event at 800, which is just enough to close
    // the run.
    tickAfter (50.0);
    EXPECT_EQ (document.undoDepth(), depth + 1);
    document.undo();
    EXPECT_EQ (liveModule (1).parameters[0], start) << "one undo takes back the whole run";
}

//==============================================================================
// A drop far from the patch

TEST_F (PointerFamilies, AModuleDroppedFarAwayLandsAtTheLimitOfTheCanvas)
{
    // At zoom 0.1 a drop at 100000000 px stands for a canvas position ten times as large, far past
    // the limit.
    install (Patch{}, {0.0f, 0.0f, 0.1f});
    const auto id = definitionOf (makeCatalogueModule (1, kinds::vca, 0.0f, 0.0f)).id;
    canvas->itemDropped ({juce::var (id), nullptr, juce::Point<int> (100000000, -100000000)});
    const auto modules = document.currentState().patch.modules;
    ASSERT_EQ (modules.size(), 1u);
    // Each coordinate is limited by itself and keeps its sign.
    EXPECT_EQ (juce::Point<float> (modules[0].x, modules[0].y), (juce::Point<float>{100000.0f, -100000.0f}));
}

//==============================================================================
// In a window

struct CanvasPointerWindow : ShownCanvas<>
{
};

TEST_F (CanvasPointerWindow, ACableDraggedToAnEdgeScrollsTheViewFasterNearerTheEdge)
{
    ASSERT_TRUE (canvas->isShowing());
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (canvas.get());
    // The speed is 600 display pixels a second; dividing by the scale turns it into the canvas's
    // own pixels, in which the view's offset is measured.
    const auto speed = 600.0f / scale; // pixels a second
    struct Case
    {
        const char* what;
        juce::Point<float> pointer;
        int height = 800, insetWidth = 0, insetHeight = 0;
        double afterMs = 10.0;
        juce::Point<float> expected; // the view's move, in parts of (speed x time)
    };
    // The strength falls evenly from 1 at the edge to 0 at the zone's inner side. With a zone of
    // 36 px, y = 799 on an 800 px canvas is 1 px from the bottom: 1 - 1 / 36. With a zone of 25
    // px, 12.5 px from the top gives 0.5. Expected moves are in units of 10 ms at full speed, so a
    // 400 ms gap counted as 50 ms gives 5.
    const Case cases[] = {
        {"on the left edge: full speed", {0.0f, 400.0f}, 800, 0, 0, 10.0, {1.0f, 0.0f}},
        {"on the bottom edge, the view moves up", {600.0f, 799.0f}, 800, 0, 0, 10.0, {0.0f, -(1.0f - 1.0f / 36.0f)}},
        {"the first tick counts 50 ms at most", {0.0f, 400.0f}, 800, 0, 0, 400.0, {5.0f, 0.0f}},
        {"within the 12 px margin outside", {-11.0f / scale, 400.0f}, 800, 0, 0, 10.0, {1.0f, 0.0f}},
        {"beyond the margin", {-13.0f / scale, 400.0f}, 800, 0, 0, 10.0, {}},
        {"deep inside", {600.0f, 400.0f}, 800, 0, 0, 10.0, {}},
        {"a 100 px canvas has a 25 px zone", {600.0f, 12.5f}, 100, 0, 0, 10.0, {0.0f, 0.5f}},
        // Left of the toolbox (300 x 200) the top edge is the toolbox's bottom: 9 px below it, 1 - 9 / 36.
        {"under the toolbox", {100.0f, 209.0f}, 800, 300, 200, 10.0, {0.0f, 0.75f}},
        {"beside the toolbox", {400.0f, 209.0f}, 800, 300, 200, 10.0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        canvas->setBounds (0, 0, 1200, c.height);
        // Set for every case, zeros included, so that one case's toolbox does not carry over to
        // the next. The height comes before the width here.
        canvas->setToolboxBand (c.insetHeight, c.insetWidth);
        // The oscillator's output in the middle of the canvas.
        const auto patch = patchOf ({moduleAt (1, kinds::oscillator, 400, 0)});
        // Solves offset + position x zoom = centre for the offset, so the socket sits in the
        // middle whatever the canvas height: at (600, 400) for 800 px and at (600, 50) for 100 px.
        const auto offset = juce::Point<float> (600.0f, (float)c.height * 0.5f) -
                            socketCanvasPosition (patch, {1, 0, true}, nullptr) * 0.25f;
        install (patch, {offset.x, offset.y, 0.25f});
        const auto socket = screenOf ({1, 0, true});
        ASSERT_TRUE (canvas->getLocalBounds().toFloat().contains (socket));

        canvas->mouseDown (mouseEventAt (*canvas, socket, leftButton));
        // A short drag makes the cable live while the pointer is still near the socket; the next
        // one takes it to the place under test.
        canvas->mouseDrag (mouseEventAt (*canvas, socket + juce::Point<float> (10.0f, 0.0f), leftButton, socket));
        ASSERT_TRUE (canvas->cableDragLive());
        canvas->mouseDrag (mouseEventAt (*canvas, c.pointer, leftButton, socket));
        // Read after the last drag event, so that the difference measures what the tick alone did.
        const auto before = canvas->view().offset;
        clockMs += c.afterMs;
        canvas->timerCallback();
        const auto moved = canvas->view().offset - before;
        // The distance covered in 10 ms at full speed: 6 px at scale 1. The capped first tick then
        // moves 30 px, and the case under the toolbox 4.5 px.
        const auto step = speed * 0.01f;
        EXPECT_NEAR (moved.x, c.expected.x * step, 1.0e-3f);
        EXPECT_NEAR (moved.y, c.expected.y * step, 1.0e-3f);
        EXPECT_EQ (canvas->view().zoom, 0.25f);
        canvas->mouseUp (mouseEventAt (*canvas, c.pointer, leftButton, socket));
        EXPECT_FALSE (canvas->cableDragLive());
    }
}

TEST_F (CanvasPointerWindow, AnEditDuringAnEdgeScrollEndsTheCableDrag)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 400, 0), moduleAt (2, kinds::vca, 1000, 0)}),
             {0.0f, 0.0f, 0.25f});
    const auto socket = screenOf ({1, 0, true});
    canvas->mouseDown (mouseEventAt (*canvas, socket, leftButton));
    canvas->mouseDrag (mouseEventAt (*canvas, {0.0f, 400.0f}, leftButton, socket));
    ASSERT_TRUE (canvas->cableDragLive());
    // Leaves the values as they were but makes a new document version in the middle of the drag.
    document.setParameter (2, 0, 0.3f);
    document.undo();
    const auto before = canvas->view().offset;
    clockMs += 10.0;
    canvas->timerCallback();
    // The pointer rests on the left edge, where 10 ms would otherwise scroll at full speed. An
    // unmoved view shows that the tick ended the drag before doing any scrolling.
    EXPECT_EQ (canvas->view().offset, before);
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    EXPECT_FALSE (canvas->cableDragLive());
}

TEST_F (CanvasPointerWindow, AtTheLowestQualityTicksAt0And33And66MsRunTheAnimationPassAt0And66)
{
    install (patchOf ({moduleAt (1, kinds::vca, 0, 0)}));
    canvas->setRenderQuality (0);
    // The window is real, so the canvas's own timer could add ticks between those made by hand.
    canvas->stopTimer();
    std::vector<double> passes;
    // A second past the current clock, so that a pass is due at the first tick whatever ran before
    // it.
    const auto start = clockMs + 1000.0;
    for (const double t : {0.0, 33.0, 66.0, 99.0, 132.0})
    {
        clockMs = start + t;
        // A pass is recognised by the change in its recorded time; the clock differs at each tick,
        // so two passes cannot look like one.
        const auto before = canvas->liveDisplays().lastPassTime();
        canvas->timerCallback();
        if (canvas->liveDisplays().lastPassTime() != before)
            passes.push_back (t);
    }
    // A tick 33 ms after the last pass is skipped and one 66 ms after it runs. The tick at 99 is
    // therefore skipped, being 33 ms after the pass at 66, and the one at 132 runs.
    EXPECT_EQ (passes, (std::vector<double>{0.0, 66.0, 132.0}));
}

TEST_F (CanvasPointerWindow, BackspaceInATextModulesNotesTypesThereAndRemovesNoModule)
{
    install (patchOf ({moduleAt (1, kinds::text, 100, 100), moduleAt (2, kinds::vca, 700, 100)}));
    // With the VCA selected, a Backspace that reached the canvas as a command would remove it, so
    // the module count below can tell the two outcomes apart.
    canvas->setSelection ({2});
    ASSERT_NE (PatchCanvasProbe (*canvas).textModuleEditor (1), nullptr);
    auto& notes = *PatchCanvasProbe (*canvas).textModuleEditor (1);
    notes.setText ("notes", false);
    notes.grabKeyboardFocus();
    pumpMessages (50);
    if (!notes.hasKeyboardFocus (true))
        GTEST_SKIP() << "the virtual display gave no keyboard focus";
    // Backspace deletes the character before the caret, so the caret has to be at the end for
    // "notes" to become "note".
    notes.moveCaretToEnd();

    const juce::KeyPress backspace (juce::KeyPress::backspaceKey);
    // Asked directly, the canvas declines the key while the notes have the focus. The same key
    // then goes through the window's peer, the way a typed key arrives, and is taken by the
    // focused editor.
    EXPECT_FALSE (canvas->keyPressed (backspace));
    ASSERT_NE (window.getPeer(), nullptr);
    EXPECT_TRUE (window.getPeer()->handleKeyPress (backspace));
    EXPECT_EQ (notes.getText(), "note");
    EXPECT_EQ (document.currentState().patch.modules.size(), 2u) << "no module was removed";

    // With the canvas focused the same key removes the selection.
    canvas->grabKeyboardFocus();
    // Lets the focus change be delivered before the key is sent again.
    pumpMessages (50);
    EXPECT_TRUE (window.getPeer()->handleKeyPress (backspace));
    ASSERT_EQ (document.currentState().patch.modules.size(), 1u);
    EXPECT_EQ (document.currentState().patch.modules[0].id, 1) << "the selected module went";
}
} // namespace
} // namespace tessivane::test::canvas_pointer_families
