// The pending press on its own: what keeps the pointer for good, what waits for the pointer to travel
// and what it turns into past its threshold, and the router that asks it before any gesture; then the
// canvas's own pending press, driven by pointer events through the component.
#include "ui/canvas/PendingPress.h"
#include "CanvasFixture.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "support/PatchCanvasProbe.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessivane::test
{
namespace
{
// The canvas as the pending press sees it: each answer set by the test, each call written to a log.
struct ScriptedPressHost final : PendingPressHost
{
    // Each answer comes straight from a flag, so a test can switch on one reason for holding the
    // pointer and leave the rest out of play.
    bool pinchTakes (const GesturePointer&) override { return pinch; }
    bool fingerTaken (int) const override { return fingerHeld; }
    bool endIfStale() override
    {
        if (stale)
            log.push_back ("stale press ended");
        return stale;
    }
    bool touchHoldTaken() const override { return holdTaken; }
    void feedArmedNote() override { log.push_back ("note fed"); }
    bool socketHoldKeeps (juce::Point<float>) override { return socketHold; }
    bool deferredPressKeeps (juce::Point<float>) override { return deferred; }
    bool pickerPlugKeeps (const GesturePointer&) override { return plugHeld; }
    bool cornerResizeRuns() const override { return cornerResize; }
    // Drags of 3 pixels fall short of this and drags of 4 reach it; the tests sit on both sides of
    // that edge.
    float moveThreshold() const override { return 4.0f; }
    bool faceIgnores (int) const override { return faceOtherFinger; }
    // Stays empty until the press passes a position on, which lets a test tell a drag that was
    // stopped early from one the gestures may follow.
    void pointerAt (juce::Point<float> position) override { followed = position; }
    // Logs the attempt even when it fails; the false result tells the press that the module is
    // gone and there is nothing to drag.
    bool startModuleMove() override
    {
        log.push_back ("module move");
        return moduleStillThere;
    }

    // By default nothing claims the pointer and the module still exists, so an untouched host
    // describes a plain drag.
    bool pinch = false, fingerHeld = false, stale = false, holdTaken = false, socketHold = false, deferred = false,
         plugHeld = false, cornerResize = false, faceOtherFinger = false, moduleStillThere = true;
    std::optional<juce::Point<float>> followed;
    std::vector<std::string> log;
};

// A drag to the right from a press at 10, 10: movedBy (3) is at 13, 10 with 3 pixels travelled.
// The travel is set by hand because the pointer is built without a real mouse event, and it has to
// agree with the two positions.
GesturePointer movedBy (float pixels)
{
    GesturePointer pointer;
    pointer.pressPosition = {10.0f, 10.0f};
    pointer.position = {10.0f + pixels, 10.0f};
    pointer.travelled = juce::roundToInt (pixels);
    return pointer;
}

// Stands for two sorts of gesture: one that follows the pointer, and one that waits only for its
// release. Its release returns false, which keeps it in the router instead of finishing it.
struct CountedDrag final : CanvasGesture
{
    explicit CountedDrag (int& dragCount, bool follows = true)
        : drags (dragCount)
        , followsDrag (follows)
    {
    }
    void drag (const GesturePointer&) override { ++drags; }
    bool release (const GesturePointer&) override { return false; }
    void cancel() override {}
    bool movesOnLift() const noexcept override { return false; }
    bool followsPointer() const noexcept override { return followsDrag; }
    // A reference to the test's own counter, because the router owns the gesture and may delete it
    // before the count is read.
    int& drags;
    bool followsDrag;
};
} // namespace

TEST (PendingPress, AnIdlePressLetsEveryDragThroughAndTheGesturesFollowThePointer)
{
    ScriptedPressHost host;
    PendingPress press (host);
    EXPECT_FALSE (press.holds (movedBy (1.0f)));
    ASSERT_TRUE (host.followed.has_value());
    EXPECT_EQ (*host.followed, juce::Point<float> (11.0f, 10.0f));
    EXPECT_EQ (host.log, std::vector<std::string>{"note fed"}) << "a note armed on a held control is fed by every drag";
}

TEST (PendingPress, WhatKeepsThePointerForGoodHoldsEveryDrag)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get both objects passed in:
        // some reasons are answers of the host, others are marks set on the press itself.
        void (*set) (ScriptedPressHost&, PendingPress&);
    };
    const Case cases[] = {
        {"a pinch's finger", [] (ScriptedPressHost& h, PendingPress&) { h.pinch = true; }},
        {"a lock mark toggled", [] (ScriptedPressHost&, PendingPress& p) { p.toggledLock(); }},
        {"a finger on a pad", [] (ScriptedPressHost& h, PendingPress&) { h.fingerHeld = true; }},
        {"a stale press", [] (ScriptedPressHost& h, PendingPress&) { h.stale = true; }},
        {"a touch hold taken", [] (ScriptedPressHost& h, PendingPress&) { h.holdTaken = true; }},
        {"the selection tool's touch", [] (ScriptedPressHost&, PendingPress& p) { p.holdSelectionTouch (3); }},
        {"a face gesture of another finger", [] (ScriptedPressHost& h, PendingPress&) { h.faceOtherFinger = true; }},
    };
    for (const auto& c : cases)
    {
        ScriptedPressHost host;
        PendingPress press (host);
        // An armed move and a drag of 50 pixels, far past the threshold of 4, would start the
        // module move if nothing held the pointer. The move still being armed afterwards shows
        // that the hold came first and did not use it up.
        press.armMove (true);
        c.set (host, press);
        EXPECT_TRUE (press.holds (movedBy (50.0f))) << c.what;
        EXPECT_TRUE (press.movesModule()) << c.what << ": the module never moves";
        EXPECT_FALSE (host.followed.has_value()) << c.what;
    }
}

TEST (PendingPress, AReadoutAndAnArmedMoveWaitForTheThresholdThenTheModuleMoves)
{
    ScriptedPressHost host;
    PendingPress press (host);
    // Both wait at once. At 3 pixels the drag is held and readout 2 kept; at 4 the readout is
    // dropped, the host starts the move, and the drag is let through to it.
    press.holdReadout (2);
    press.armMove (true);
    EXPECT_TRUE (press.holds (movedBy (3.0f))) << "below the threshold the readout still waits for its click";
    EXPECT_EQ (press.heldReadout(), 2);
    EXPECT_FALSE (press.holds (movedBy (4.0f))) << "past it the move takes over";
    EXPECT_EQ (press.heldReadout(), -1) << "a drag types no value";
    EXPECT_FALSE (press.movesModule());
    // The note is fed on both drags, the held one included, and before the module move begins.
    EXPECT_EQ (host.log, (std::vector<std::string>{"note fed", "note fed", "module move"}));

    // A module gone before the move started leaves nothing to drag.
    ScriptedPressHost gone;
    gone.moduleStillThere = false;
    PendingPress goneMove (gone);
    goneMove.armMove (true);
    // The failed start still ends the arming, so later drags do not try again, but the drag itself
    // counts as held because no move exists to receive it.
    EXPECT_TRUE (goneMove.holds (movedBy (9.0f)));
    EXPECT_FALSE (goneMove.movesModule());
}

TEST (PendingPress, ACornerResizeTakesTheDragBeforeTheReadoutAndTheMarksAreTakenOnce)
{
    ScriptedPressHost host;
    host.cornerResize = true;
    PendingPress press (host);
    press.holdReadout (1);
    // One pixel is below the threshold, so the readout alone would have held this drag. The
    // running resize lets it through and leaves the readout in place for the takes below.
    EXPECT_FALSE (press.holds (movedBy (1.0f)));
    EXPECT_FALSE (host.followed.has_value()) << "the corner follows its own pointer";
    // Each take returns the mark and clears it, so a second release cannot act on the same press.
    // The cleared values are -1 for a readout, false for the lock and 0 for a selection touch.
    EXPECT_EQ (press.takeReadout(), 1);
    EXPECT_EQ (press.takeReadout(), -1);
    press.toggledLock();
    EXPECT_TRUE (press.takeLockToggled());
    EXPECT_FALSE (press.takeLockToggled());
    press.holdSelectionTouch (7);
    EXPECT_EQ (press.takeSelectionTouch(), 7);
    EXPECT_EQ (press.takeSelectionTouch(), 0);
}

TEST (PendingPress, TheRouterAsksItFirstAndAGestureThatDoesNotFollowThePointerLeavesTheDragToTheWaitingOne)
{
    ScriptedPressHost host;
    PendingPress press (host);
    GestureRouter router;
    // The router gets a plain pointer, so the press has to outlive it; declaring the press first
    // ensures that, as locals are destroyed in reverse order.
    router.setPending (&press);

    int waitingDrags = 0, clickDrags = 0;
    router.start (std::make_unique<CountedDrag> (waitingDrags));
    router.release (movedBy (0.0f)); // it waits for a further press
    // Started while the first gesture still waits, so the router now holds both. This one does not
    // follow the pointer, which is what sends the drags below to the older one.
    router.start (std::make_unique<CountedDrag> (clickDrags, false));

    // With the hold taken, the router reports the drag as handled although neither counter moves,
    // so the caller does not treat the pointer as free.
    host.holdTaken = true;
    EXPECT_TRUE (router.drag (movedBy (10.0f))) << "the held pointer counts as taken";
    EXPECT_EQ (waitingDrags + clickDrags, 0);
    host.holdTaken = false;
    EXPECT_TRUE (router.drag (movedBy (10.0f)));
    EXPECT_EQ (waitingDrags, 1);
    EXPECT_EQ (clickDrags, 0) << "a click waits only for its release";

    // The lookup finds the click, the later of the two: after it is cancelled the waiting gesture
    // goes on counting, from 1 to 2.
    router.cancel (*router.find<CountedDrag>());
    EXPECT_TRUE (router.drag (movedBy (10.0f))) << "the waiting one again";
    EXPECT_EQ (waitingDrags, 2);
}
//==============================================================================
// The canvas's pending press, through the component's own handlers

namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// Sends presses, drags and lifts into a real canvas and counts the menus it asks for. Time moves
// only through tickAfter, so a hold runs out when the test says so.
class PendingPressCanvas : public CanvasTest
{
protected:
    PendingPressCanvas()
    {
        // The menu is counted but not shown, and its result callback is never called, so no item
        // is chosen.
        dialogs.onMenu = [this] (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)
        { ++menusShown; };
    }

    // The handlers are reached through the juce::Component base, where they are public, so events
    // enter by the way the framework uses.
    juce::Component& component() { return *canvas; }
    void down (juce::Point<float> at) { component().mouseDown (mouseEventAt (*canvas, at, leftButton)); }
    // The first point is where the press went down, not the last drag position; every drag of one
    // gesture passes the same one, so travel is measured from the press.
    void dragTo (juce::Point<float> from, juce::Point<float> to)
    {
        component().mouseDrag (mouseEventAt (*canvas, to, leftButton, from));
    }
    void up (juce::Point<float> from, juce::Point<float> to)
    {
        component().mouseUp (mouseEventAt (*canvas, to, leftButton, from));
    }
    // A finger going down, as the component's press hands it on for a touch source (headless, the
    // framework has no touch sources).
    void touchDown (juce::Point<float> at) { canvas->handleMouseDown (mouseEventAt (*canvas, at, leftButton), true); }
    // The clock moves before the callback runs, so that tick already sees the full wait as over.
    void tickAfter (double milliseconds)
    {
        clockMs += milliseconds;
        canvas->timerCallback();
    }

    int menusShown = 0;
};
} // namespace

TEST_F (PendingPressCanvas, APressThatTogglesALockMarkTurnsAndMovesNothingHoweverFarItDrags)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 96, 96)}));
    document.setParameterLocked (1, 0, true, std::nullopt);
    // The canvas is told of the lock by hand, since a change broadcaster's message would otherwise
    // arrive only with the message loop.
    canvas->changeListenerCallback (nullptr);
    const auto knob = screenOfFace (1, controlHitBounds (canvasModule (1), 0).getCentre());
    // Taken after locking and before the press, so the comparisons below cover the knob's value
    // and the module's position across the whole gesture.
    const auto before = liveModule (1);

    down (knob);
    ASSERT_FALSE (liveModule (1).locks[0]) << "the press unlocks the control";
    paintCanvas(); // the press's own repaint
    // The steps run from a nudge to a long diagonal drag, which would otherwise turn a knob or
    // move a module.
    for (const auto step : {3.0f, 30.0f, 90.0f})
        dragTo (knob, knob + juce::Point<float> (step, -step));
    EXPECT_TRUE (PatchCanvasProbe (*canvas).requestedRepaintAreas().isEmpty())
        << "the drag after the press does nothing at all";
    up (knob, knob + juce::Point<float> (90.0f, -90.0f));
    EXPECT_EQ (liveModule (1).parameters[0], before.parameters[0]);
    EXPECT_EQ (juce::Point<float> (liveModule (1).x, liveModule (1).y), juce::Point<float> (before.x, before.y));

    // The lift took the mark's press: once the unlock mark is gone, the same knob turns.
    tickAfter (PatchCanvas::unlockMarkMs);
    down (knob);
    const auto far = knob - juce::Point<float> (0.0f, 60.0f);
    dragTo (knob, far);
    up (knob, far);
    // The second press lands on the same point and must neither lock the control again nor be
    // swallowed; its 60 pixels upwards have to change the value.
    EXPECT_FALSE (liveModule (1).locks[0]);
    EXPECT_NE (liveModule (1).parameters[0], before.parameters[0]);
}

TEST_F (PendingPressCanvas, AFingerOnASocketKeepsItsHoldMenuWithinFourPixelsAndDragsItsCableBeyond)
{
    // The cable ends at input 0 of module 2, the socket touched below, so there is something to
    // lift.
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 0)},
                      {cableBetween (1, 0, 2, 0)}));
    // An input with one cable: a touch there starts tap-to-connect and waits for its hold.
    const auto socket = screenOf ({2, 0, false});
    struct Case
    {
        float travel;
        bool menu;
        const char* what;
    };
    // At 3 pixels no cable is live and the tick after 500 ms opens the menu; at 24 the cable is
    // being dragged and the same tick opens none. The two outcomes exclude each other.
    for (const auto& c : {Case{3.0f, true, "a finger that stays near"}, Case{24.0f, false, "a finger that leaves"}})
    {
        SCOPED_TRACE (c.what);
        menusShown = 0;
        touchDown (socket);
        const auto to = socket + juce::Point<float> (c.travel, 0.0f);
        dragTo (socket, to);
        EXPECT_EQ (canvas->cableDragLive(), !c.menu);
        tickAfter (500.0);
        EXPECT_EQ (menusShown, c.menu ? 1 : 0);
        // The lifted cable goes back where it was, whatever the finger did.
        canvas->cancelCableDrag (false);
        // The finger lifts only after the cable drag was cancelled, so the release has no cable to
        // drop at this point, and the next case starts from the same single cable.
        up (socket, to);
        EXPECT_EQ (document.currentState().patch.cables.size(), 1u);
    }
}

TEST_F (PendingPressCanvas, ATouchOnTheBackgroundIsHeldBackUntilItTravelsThenRunsAsItsPress)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}));
    const juce::Point<float> empty{900.0f, 600.0f};
    // The point has to be background, otherwise the touch would begin on a module and the test
    // would follow another path.
    ASSERT_TRUE (canvas->isEmptyBackgroundAt (empty));
    const auto start = canvas->view().offset;

    touchDown (empty);
    // Five pixels is within the limit of eight, so the press stays deferred and the view's offset
    // must be exactly as it was.
    dragTo (empty, empty + juce::Point<float> (5.0f, 0.0f));
    EXPECT_NE (PatchCanvasProbe (*canvas).touchTracker().deferredPress(), nullptr)
        << "within eight pixels the press still waits";
    EXPECT_EQ (canvas->view().offset, start);
    const auto far = empty + juce::Point<float> (60.0f, 40.0f);
    // About 72 pixels from the press, well past the limit: the deferred press is used up and
    // becomes a running pan.
    dragTo (empty, far);
    EXPECT_EQ (PatchCanvasProbe (*canvas).touchTracker().deferredPress(), nullptr);
    EXPECT_TRUE (canvas->viewPanRunning()) << "the finger pans the view";
    // A further drag once the pan is running; the offset is compared only after the lift, so it
    // covers the whole movement.
    dragTo (empty, far + juce::Point<float> (10.0f, 0.0f));
    up (empty, far + juce::Point<float> (10.0f, 0.0f));
    EXPECT_NE (canvas->view().offset, start);
    // The same wait that opens the menu for a finger held on a socket, so a hold left over from
    // this touch would show up here.
    tickAfter (500.0);
    EXPECT_EQ (menusShown, 0) << "a press that ran is no hold";
}
} // namespace tessivane::test
