// Carrying a press on: module moves and their grid, the zoom tool, group, host and bounce-pad resizes,
// the rubber band, the release of cables and menus, hover cursors and repaints, double clicks and the
// wheel.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CanvasAddPicker.h"
#include "ui/canvas/CornerResize.h"
#include "ui/canvas/LayoutGestures.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "model/ModuleGeometry.h"
#include "model/PatchLimits.h"
#include "model/SampleData.h"
#include "model/SocketLookup.h"
#include "support/AllocationCounter.h"
#include "ui/faces/FaceElementAreas.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_gesture
{
namespace
{
// These modifier sets stand in for the button and key state that the framework would put into an
// event. The canvas reads button and keys from the event it is handed, so a test picks the kind of
// click by passing one of them to `press`, `drag` or `release`.
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
// The left button is part of the set, because a key alone would describe a pointer moving with no
// button down. JUCE maps the command modifier to Ctrl outside Apple systems, so the tests that use
// it run the same everywhere.
const auto commandClick =
    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
const auto altClick = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);

// The first control of a module that turns continuously (no switch, no steps).
int firstContinuousKnob (const Module& module)
{
    // Control numbers are used directly as indices into the definition's parameters. The last
    // condition skips a parameter whose range is empty, since setting it to its maximum or its
    // middle would change nothing a test could observe.
    const auto& parameters = definitionOf (module).parameters;
    for (int control = 0; control < (int)parameters.size(); ++control)
        if (!isSwitchControl (module.kind, control) && !parameters[(size_t)control].integer &&
            parameters[(size_t)control].choices.isEmpty() &&
            parameters[(size_t)control].maximum > parameters[(size_t)control].minimum)
            return control;
    // No such control: callers must check for a negative result before they use it as an index, as
    // the tests below do with ASSERT_GE.
    return -1;
}

// Two oscillators on the left and two VCAs on the right, in rows at y 100 and y 700, with one
// cable from module 1 to module 3. Many tests count on this layout: the strip left of x = 100 is
// empty background, a band over the top row misses modules 2 and 4, and modules 2 and 4 have no
// cable.
Patch oscillatorsAndVcas()
{
    return patchOf ({moduleAt (1, kinds::oscillator, 100, 100), moduleAt (2, kinds::oscillator, 100, 700),
                     moduleAt (3, kinds::vca, 800, 100), moduleAt (4, kinds::vca, 800, 700)},
                    {cableBetween (1, 0, 3, 0)});
}

// Drives the canvas by calling its mouse handlers with events built by hand, so no window or
// message loop takes part. Screen points come from the base class's `screenOfFace` and `screenOf`,
// go through `eventAt`, and reach the canvas as a press, drags measured from that press, and a
// release. Status texts and picker positions are collected in the two members at the end.
class GestureCanvas : public CanvasTest
{
protected:
    GestureCanvas()
    {
        // Every status text is kept in order, so a test can compare the last one with
        // `lastMessage`. The base class has already built `dialogs`, and `messages` exists before
        // this body runs.
        dialogs.onStatusMessage = [this] (juce::String text) { messages.add (text); };
    }

    // Gives the canvas an add-module picker that keeps where it was opened (component coordinates).
    std::vector<juce::Point<int>>& recordPicker()
    {
        // The canvas owns the picker, so the picker writes into a vector of the fixture rather
        // than its own, which lets a test read the points without reaching into the canvas.
        struct Recording final : CanvasAddPicker
        {
            explicit Recording (std::vector<juce::Point<int>>& into)
                : points (into)
            {
            }
            // The callback that would add the chosen kind is dropped, so opening the picker never
            // changes the patch. A test sees just that it opened and where.
            void show (juce::Component&, juce::Point<int> point, std::function<void (Kind)>, PatchLabelStyle) override
            {
                points.push_back (point);
            }
            std::vector<juce::Point<int>>& points;
        };
        // Each call hands the canvas a new picker but does not clear the points, so a test that
        // calls this twice keeps adding to the same list.
        canvas->setAddPicker (std::make_unique<Recording> (pickerPoints));
        return pickerPoints;
    }

    // A point on the module's face with nothing to operate: its left edge, halfway down.
    juce::Point<float> bodyOf (int moduleId) const
    {
        // The place is worked out from the module as the canvas shows it now, and changes once the
        // module moves. Tests therefore take it before the press and keep that value as the press
        // point for the whole gesture.
        return screenOfFace (moduleId, {6.0f, moduleBoxSize (canvasModule (moduleId)).height * 0.5f});
    }

    // An event as the framework makes it: `dragged` once the pointer left the press point.
    juce::MouseEvent eventAt (juce::Point<float> at, juce::Point<float> down, juce::ModifierKeys mods = leftButton,
                              bool dragged = true)
    {
        // One time serves as both the event's and the press's, and the click count is 1 even for
        // the double-click tests, which call `mouseDoubleClick` themselves. The canvas is both the
        // event's component and its originator, so `at` and `down` are in canvas pixels and need
        // no conversion.
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, canvas.get(), canvas.get(), now, down, now, 1, dragged);
    }

    // The event's position and its press point are the same and it is not marked as dragged, as at
    // the start of any real gesture.
    void press (juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        canvas->mouseDown (eventAt (at, at, mods, false));
    }

    // `from` stays the press point for every drag of a gesture, so distances are counted from the
    // press and not from the previous drag. Mind the order: `eventAt` takes the current position
    // first and the press point second.
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = leftButton)
    {
        canvas->mouseDrag (eventAt (to, from, mods));
    }

    // Releasing at the very press point gives an event that is not marked as dragged, which is a
    // plain click. Any other release point marks it, however short the way.
    void release (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = leftButton)
    {
        canvas->mouseUp (eventAt (to, from, mods, from != to));
    }

    // Press, one drag and the release.
    void dragAndRelease (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = leftButton)
    {
        // With equal points this still sends one drag event, marked as dragged, before a release
        // that is not. Tests use it that way for plain clicks, so a click has to survive a drag of
        // zero length.
        press (from, mods);
        drag (from, to, mods);
        release (from, to, mods);
    }

    // Sent with no button and no modifier, so it is a hover and cannot start or continue a
    // gesture.
    void moveTo (juce::Point<float> at) { canvas->mouseMove (eventAt (at, at, {}, false)); }

    // Empty when nothing was reported yet, so that a comparison fails with a readable text instead
    // of reading before the start of the list.
    juce::String lastMessage() const { return messages.isEmpty() ? juce::String() : messages[messages.size() - 1]; }

    // Filled by the handler the constructor installs, oldest first.
    juce::StringArray messages;
    // Filled by the picker from `recordPicker`, in whole component pixels, one entry for each time
    // it opened.
    std::vector<juce::Point<int>> pickerPoints;
};

//==============================================================================
// Module moves

TEST_F (GestureCanvas, AModuleMovesOnlyFromFourPixelsAndLandsOnTheGrid)
{
    install (oscillatorsAndVcas());
    // Taken after the install, so the final check counts just the steps that the gesture itself
    // adds.
    const auto depth = document.undoDepth();
    const auto from = bodyOf (1);
    press (from);
    // One pixel below the threshold, so the press has not become a move yet: the module stays at
    // 100 even though that is off the grid, and the router holds no move.
    drag (from, from + juce::Point<float> (3.0f, 0.0f));
    EXPECT_EQ (liveModule (1).x, 100.0f);
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);

    // The move starts at exactly 4 px, so the limit is inclusive. The position is left unchecked
    // here because 104 / 16 is 6.5, a tie between two grid lines; the next drag to 5 px gives a
    // clear case.
    drag (from, from + juce::Point<float> (4.0f, 0.0f));
    EXPECT_NE (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    drag (from, from + juce::Point<float> (5.0f, 0.0f));
    EXPECT_EQ (liveModule (1).x, 112.0f); // 105 / 16 = 6.56, so 7 x 16
    // The pointer did not move vertically, but y started at 100, which is no multiple of 16. A
    // sideways move has to bring both coordinates onto the grid.
    EXPECT_EQ (std::fmod (liveModule (1).y, 16.0f), 0.0f);
    drag (from, from + juce::Point<float> (40.0f, 0.0f));
    release (from, from + juce::Point<float> (40.0f, 0.0f));
    // 100 + 40 = 140 and 140 / 16 = 8.75, so the module lands on 9 x 16.
    EXPECT_EQ (liveModule (1).x, 144.0f);
    EXPECT_EQ (document.undoDepth(), depth + 1); // the whole move is one undo step
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
}

TEST_F (GestureCanvas, ASelectedModuleDragsTheSelectionAndAnUnselectedOneGoesAlone)
{
    install (oscillatorsAndVcas());
    canvas->setSelection ({1, 3});
    const auto from = bodyOf (1);
    // On a grid of 16 module 1 goes from 100, 100 to 160, 128, an offset of 60, 28. Module 3 must
    // take that same offset and end at x 860. Were it snapped by itself it would land on 864, and
    // the selection would lose its shape.
    dragAndRelease (from, from + juce::Point<float> (60.0f, 28.0f));
    const auto moved = juce::Point<float> (liveModule (1).x - 100.0f, liveModule (1).y - 100.0f);
    EXPECT_NE (moved, juce::Point<float>());
    EXPECT_EQ (juce::Point<float> (liveModule (3).x - 800.0f, liveModule (3).y - 100.0f), moved);
    EXPECT_EQ (liveModule (2).x, 100.0f);

    // Module 2 is outside the selection {1, 3}, so pressing and dragging it replaces the selection
    // with itself. Module 4 was never selected and shows that nothing else came along.
    const auto alone = bodyOf (2);
    dragAndRelease (alone, alone + juce::Point<float> (60.0f, 0.0f));
    EXPECT_EQ (canvas->selection(), (std::set<int>{2}));
    EXPECT_NE (liveModule (2).x, 100.0f);
    EXPECT_EQ (liveModule (4).x, 800.0f);
}

TEST_F (GestureCanvas, ATouchNeedsSixPixelsDividedByTheDisplayScale)
{
    install (oscillatorsAndVcas());
    // At a display scale of 2 the 6 px of a touch become 3 px in the canvas's own coordinates,
    // which is why 2.9 must not start the move and 3.0 must. At scale 1 a mouse would still be
    // waiting at 3 px, so the second half cannot pass by the mouse's rule.
    canvas->setTransform (juce::AffineTransform::scale (2.0f));
    const auto from = bodyOf (1);
    press (from);
    // This changes the press that is already running, so it has to stand after `press` and before
    // the first drag that is compared with the threshold.
    PatchCanvasProbe (*canvas).takePressAsTouch (true); // headless, the framework has no touch sources
    drag (from, from + juce::Point<float> (2.9f, 0.0f));
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    drag (from, from + juce::Point<float> (3.0f, 0.0f));
    EXPECT_NE (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
    release (from, from + juce::Point<float> (3.0f, 0.0f));
}

//==============================================================================
// The zoom tool and the view

TEST_F (GestureCanvas, TheZoomToolZoomsByEPerHundredPixelsUpAndStepsOnAClick)
{
    // The zoom starts at 0.5 so that the result, 0.5 x e = 1.36 for 100 px up, is well away from
    // the start. The point is checked to be off every module first, because a press on a panel
    // would test something else.
    install (oscillatorsAndVcas(), {0.0f, 0.0f, 0.5f});
    canvas->setPointerTool (PatchCanvas::zoomTool);
    const juce::Point<float> empty{20.0f, 700.0f};
    ASSERT_EQ (canvas->moduleIdAt (empty), 0);
    dragAndRelease (empty, empty - juce::Point<float> (0.0f, 100.0f));
    EXPECT_NEAR (canvas->view().zoom, 0.5f * std::exp (1.0f), 1.0e-4f);

    struct Case
    {
        juce::ModifierKeys mods;
        float factor;
    };
    // The left button alone steps in, from 0.5 to 0.6. A command or alt key or the right button
    // steps out, from 0.5 to about 0.417.
    for (const auto& c : {Case{leftButton, 1.2f}, Case{commandClick, 1.0f / 1.2f}, Case{altClick, 1.0f / 1.2f},
                          Case{rightButton, 1.0f / 1.2f}})
    {
        // Every case changes the view, so the patch is installed again to go back to zoom 0.5 and
        // no offset.
        install (oscillatorsAndVcas(), {0.0f, 0.0f, 0.5f});
        // Two pixels are too short to count as a drag, so this is a click with a slightly unsteady
        // hand and takes one step instead of the continuous zoom.
        dragAndRelease (empty, empty + juce::Point<float> (2.0f, 0.0f), c.mods);
        // Keeping the clicked point fixed means the offset changes with the zoom. The point at
        // screen x 20 is canvas x 40 at zoom 0.5; at zoom 0.6 the offset must become 20 - 40 x 0.6
        // = -4 for it to stay there.
        EXPECT_NEAR (canvas->view().zoom, 0.5f * c.factor, 1.0e-5f);
        // The click's point stays where it was.
        EXPECT_NEAR (((empty - canvas->view().offset) / canvas->view().zoom).x, empty.x / 0.5f, 1.0e-2f);
    }
}

TEST_F (GestureCanvas, ABackgroundClickClearsTheSelectionAndAPanKeepsIt)
{
    install (oscillatorsAndVcas());
    const juce::Point<float> empty{20.0f, 650.0f};
    ASSERT_EQ (canvas->moduleIdAt (empty), 0);
    canvas->setSelection ({1});
    // Once the drag counts as a pan, the offset takes its whole length, without losing the few
    // pixels that went into passing the threshold.
    dragAndRelease (empty, empty + juce::Point<float> (-10.0f, 30.0f));
    EXPECT_EQ (canvas->view().offset, juce::Point<float> (-10.0f, 30.0f));
    EXPECT_EQ (canvas->selection(), (std::set<int>{1}));
    // The same background press, but 2 px long, stays a click and clears the selection. The two
    // halves together show that the decision falls by distance and not at the press.
    dragAndRelease (empty, empty + juce::Point<float> (2.0f, 0.0f));
    EXPECT_TRUE (canvas->selection().empty());
}

//==============================================================================
// Resizing

TEST (GestureGeometry, AGroupDraggedPastItsOppositeEdgeKeepsZeroSize)
{
    const juce::Rectangle<float> start{100.0f, 50.0f, 200.0f, 80.0f};
    // The left edge would go to 100 + 500 = 600, past the fixed right edge at 300. It stops there,
    // so the width is 0 and never negative, and the right edge does not get pushed along.
    const auto left = resizedGroupBounds (GroupResize::leftEdge, start, {500.0f, 0.0f});
    EXPECT_EQ (left, (juce::Rectangle<float>{300.0f, 50.0f, 0.0f, 80.0f}));
    // Edges are bits that can be combined into a corner. The top moves from 50 to 66, which takes
    // 16 from the height of 80, and the right edge moves 32 to the left, which makes the width
    // 168. The left and bottom edges keep their places.
    const auto top = resizedGroupBounds (GroupResize::topEdge | GroupResize::rightEdge, start, {-32.0f, 16.0f});
    EXPECT_EQ (top, (juce::Rectangle<float>{100.0f, 66.0f, 168.0f, 64.0f}));
    // With no edge bit set the drag moves the whole frame and leaves its size alone.
    EXPECT_EQ (resizedGroupBounds (0, start, {16.0f, -16.0f}), start + juce::Point<float> (16.0f, -16.0f));
}

TEST (GestureGeometry, AHostPanelKeepsItsEditorsAspectWithinTheScaleLimits)
{
    // A 400 x 300 editor: the smallest scale is max(672 / 400, 53 / 300) = 1.68, the largest
    // min(1568 / 400, 1003 / 300) = 3.343.
    const auto smallest = hostPanelSizeForDrag ({400, 300}, {800.0f, 600.0f}, {-5000.0f, -5000.0f});
    // The panel is the scaled editor plus a fixed surround of 32 across and 197 down, so the
    // smallest panel here is 704 x 701. The width sets this limit: 672 / 400 is far above 53 /
    // 300.
    EXPECT_NEAR (smallest.x, 1.68f * 400.0f + 32.0f, 1.0e-3f);
    EXPECT_NEAR (smallest.y, 1.68f * 300.0f + 197.0f, 1.0e-3f);
    // Here the height sets the limit, since 1003 / 300 is below 1568 / 400. Taking the surround
    // off the width again gives the scale itself, which must match the one from the height, so the
    // aspect is kept.
    const auto largest = hostPanelSizeForDrag ({400, 300}, {800.0f, 600.0f}, {9000.0f, 9000.0f});
    EXPECT_NEAR ((largest.x - 32.0f) / 400.0f, 1003.0f / 300.0f, 1.0e-3f);
    // Without an editor size the panel follows the grid.
    EXPECT_EQ (hostPanelSizeForDrag ({0, 0}, {400.0f, 300.0f}, {21.0f, 7.0f}), (juce::Point<float>{416.0f, 304.0f}));
}

TEST_F (GestureCanvas, ABouncePadsCornerStopsAtItsSmallestAndLargestSize)
{
    install (patchOf ({moduleAt (1, kinds::bouncePad, 100, 100)}));
    // Both drags are far longer than the size range, so the result is the limit and not the
    // distance. The second starts from the panel the first one shrank.
    for (const auto& [direction, expected] : {std::pair{-4000.0f, 196.0f}, std::pair{4000.0f, 772.0f}})
    {
        // The corner is looked up again on every round because the panel's size has changed. Ten
        // units in from its origin puts the press well inside the square, and the check below
        // makes sure a resize is what gets tested.
        const auto corner = resizeHandlePosition (canvasModule (1), nullptr) + juce::Point<float> (10.0f, 10.0f);
        const auto from = screenOfFace (1, corner);
        ASSERT_TRUE (isOnResizeSquare (canvasModule (1), corner, nullptr));
        dragAndRelease (from, from + juce::Point<float> (direction, direction));
        EXPECT_EQ (liveModule (1).padSize, expected);
    }
}

//==============================================================================
// The rubber band

TEST_F (GestureCanvas, TheSelectionToolsBandSelectsTheModulesItOverlaps)
{
    install (oscillatorsAndVcas());
    canvas->setPointerTool (PatchCanvas::selectionTool);
    const juce::Point<float> from{20.0f, 20.0f};
    press (from);
    // The band spans y 20 to 400, so it meets modules 1 and 3 in the top row and stays clear of
    // the row at 700. The selection is checked before the release, because it has to follow the
    // band while it is being drawn.
    drag (from, {1000.0f, 400.0f});
    EXPECT_EQ (canvas->selection(), (std::set<int>{1, 3}));
    EXPECT_EQ (canvas->focusedModuleId(), 1);
    release (from, {1000.0f, 400.0f});
    EXPECT_FALSE (canvas->rubberBandRunning());
    EXPECT_EQ (lastMessage(), "2 selected. Delete/Backspace removes the selection. Escape clears it.");
}

// The band is the accent colour: a faint fill (alpha 0x1a) inside a stronger outline (alpha 0xcc), one
// screen pixel wide at any zoom.
TEST_F (GestureCanvas, TheBandIsAFaintAccentFillInsideAnAccentOutline)
{
    // The only module lies off the canvas at both zooms: at 0.5 it starts at pixel 1000, 1000,
    // below the 800 rows. The sampled pixels therefore show nothing but background and band.
    install (patchOf ({moduleAt (1, kinds::vca, 2000, 2000)}));
    for (const float zoom : {1.0f, 0.5f})
    {
        SCOPED_TRACE (zoom);
        canvas->setZoom (zoom, {0.0f, 0.0f});
        canvas->changeListenerCallback (nullptr);
        canvas->setPointerTool (PatchCanvas::selectionTool);
        // The expected colours are worked out from this picture pixel by pixel, so the test does
        // not need to know what the background looks like at that place.
        const auto before = paintCanvas();
        const juce::Point<float> from{101.0f, 101.0f}, to{301.0f, 251.0f};
        press (from);
        drag (from, to);
        ASSERT_TRUE (canvas->rubberBandRunning());
        const auto during = paintCanvas();
        const juce::Colour accent (0xfff2ce7c);
        // The outline lies over the fill.
        const auto expect = [&] (int x, int y, bool outline)
        {
            // The order of the two blends matters: the fill covers the outline's pixels too, and
            // the outline goes on top. Alpha 0x1a is about a tenth and 0xcc is 0.8. A difference
            // of 3 in a channel allows for rounding in the two blends.
            auto wanted = before.getPixelAt (x, y).overlaidWith (accent.withAlpha ((juce::uint8)0x1a));
            if (outline)
                wanted = wanted.overlaidWith (accent.withAlpha ((juce::uint8)0xcc));
            const auto got = during.getPixelAt (x, y);
            EXPECT_NEAR (got.getRed(), wanted.getRed(), 3) << x << ", " << y;
            EXPECT_NEAR (got.getGreen(), wanted.getGreen(), 3) << x << ", " << y;
            EXPECT_NEAR (got.getBlue(), wanted.getBlue(), 3) << x << ", " << y;
        };
        // One pixel well inside the band, then one on its left edge and one on its top edge. The
        // band starts at 101, 101, so those edges fall on column 101 and row 101 at either zoom.
        expect (200, 180, false);
        expect (101, 180, true);
        expect (200, 101, true);
        // The band has to end here, or the next round's `before` picture would already contain it.
        release (from, to);
    }
}

//==============================================================================
// Releasing cables and menus

TEST_F (GestureCanvas, ALiftedCableDroppedOnNothingIsRemovedAndANewOneIsCancelled)
{
    install (oscillatorsAndVcas());
    const juce::Point<float> empty{20.0f, 650.0f};
    ASSERT_EQ (canvas->moduleIdAt (empty), 0);
    // The endpoint is an input that the patch's one cable reaches, so the press picks up that
    // cable's end. Dropping it on the background is how a cable gets removed.
    dragAndRelease (screenOf ({3, 0, false}), empty);
    EXPECT_EQ (lastMessage(), "Wire disconnected.");
    EXPECT_TRUE (document.currentState().patch.cables.empty());

    // Module 2's output has no cable, so this press starts a new one. The document has nothing to
    // remove, and the message says so by naming a cancelled connection instead of a disconnected
    // wire.
    dragAndRelease (screenOf ({2, 0, true}), empty);
    EXPECT_EQ (lastMessage(), "Connection cancelled.");
    EXPECT_TRUE (document.currentState().patch.cables.empty());
    // A source left behind would make the canvas carry on as if a cable were still hanging from
    // the pointer.
    EXPECT_FALSE (canvas->cableDragSource().has_value());
}

TEST_F (GestureCanvas, AnUndoDuringADragLeavesTheReleaseNothingToDo)
{
    install (oscillatorsAndVcas());
    // Installing a patch leaves no history, so without this edit the undo below would have no
    // earlier step to return to.
    document.setParameter (3, 0, 0.25f); // an edit to undo
    canvas->changeListenerCallback (nullptr);
    const auto from = bodyOf (1);
    press (from);
    drag (from, from + juce::Point<float> (64.0f, 0.0f));
    // The undo arrives while the move is running, as a host or a shortcut could cause. Depth and
    // position are read after it, so the test asks just that the rest of the gesture changes
    // neither of them.
    document.undo();
    const auto depth = document.undoDepth();
    const auto x = liveModule (1).x;
    // The pointer is still down from the user's point of view, so more drags and a release do
    // arrive. They must not bring the move back, or the undone state would be overwritten and a
    // new step added.
    drag (from, from + juce::Point<float> (128.0f, 0.0f));
    release (from, from + juce::Point<float> (128.0f, 0.0f));
    EXPECT_EQ (liveModule (1).x, x);
    EXPECT_EQ (document.undoDepth(), depth);
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<ModuleMove>(), nullptr);
}

TEST_F (GestureCanvas, AContextClickOnTheBackgroundOffersRearrangingOnlyForASelection)
{
    install (oscillatorsAndVcas());
    juce::StringArray shown;
    auto& picker = recordPicker();
    // The handler writes down the item texts and never calls the result callback, so the menu
    // closes with nothing chosen and the patch stays as it is.
    dialogs.onMenu = [&shown] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)>)
    {
        for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
            shown.add (item.getItem().text);
    };
    const juce::Point<float> empty{20.0f, 650.0f};
    ASSERT_EQ (canvas->moduleIdAt (empty), 0);

    // Two selected modules are worth rearranging, so the click opens a menu, and the picker waits
    // for its second item.
    canvas->setSelection ({1, 3});
    dragAndRelease (empty, empty, commandClick);
    EXPECT_EQ (shown, (juce::StringArray{"Rearrange Selection", "Add Module..."}));
    EXPECT_TRUE (picker.empty());

    shown.clear();
    // With one module selected, adding is the sole thing left to offer. The menu is skipped and
    // the picker opens at once.
    canvas->setSelection ({1});
    dragAndRelease (empty, empty, rightButton);
    EXPECT_TRUE (shown.isEmpty());
    ASSERT_EQ (picker.size(), 1u);
    EXPECT_EQ (picker.front(), empty.roundToInt()); // at zoom 1 and no offset, where the click was
}

//==============================================================================
// Hover

TEST_F (GestureCanvas, TheCursorTellsWhatAPressWouldDo)
{
    auto patch =
        patchOf ({moduleAt (1, kinds::multimodeFilter, 100, 100), moduleAt (2, kinds::multimodeFilter, 700, 100)});
    // Both panels are of the same kind, so the same face point lies on the display of each. The
    // bypass is then the one difference that can change the cursor.
    patch.modules[1].bypassed = true;
    install (patch);
    const auto display = displayBounds (canvasModule (1)).getCentre();
    moveTo (screenOfFace (1, display));
    EXPECT_EQ (canvas->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    // On the bypassed panel the display no longer announces a control to work on, and the cursor
    // is the pointing hand instead of the crosshair.
    moveTo (screenOfFace (2, display));
    EXPECT_EQ (canvas->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    moveTo ({20.0f, 650.0f});
    EXPECT_EQ (canvas->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    // Holding the selection tool turns the same background from a place to pan into a place to
    // draw a band, and the cursor follows at the next move.
    canvas->holdSelectionTool (true);
    moveTo ({20.0f, 660.0f});
    EXPECT_EQ (canvas->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
}

TEST_F (GestureCanvas, AResizeCornerOverASocketWinsTheCursorAndTheHover)
{
    // A point of a resizable panel's corner square within reach of one of its sockets.
    // Zoomed out, the pointer's 12 px reach a socket beside the corner.
    std::optional<juce::Point<float>> overSocket;
    // At zoom 0.2 the 12 px reach covers 60 canvas units, enough to get from a corner to a nearby
    // socket. The loop stops at the first kind that has such a point and leaves that patch
    // installed, because the move below needs it.
    for (const auto kind : {kinds::cvShaper, kinds::bouncePad})
    {
        install (patchOf ({moduleAt (1, kind, 100, 100)}), {0.0f, 0.0f, 0.2f});
        if ((overSocket = resizeCornerPointOverSocket (1)))
            break;
    }
    // If neither kind has the overlap, the test fails here instead of passing without having tried
    // it.
    ASSERT_TRUE (overSocket.has_value());
    // A press here would resize, so the hover must not light up the socket either: cursor and
    // highlight have to agree with what the press does.
    moveTo (screenOfFace (1, *overSocket));
    EXPECT_FALSE (canvas->hoveredSocketEndpoint().has_value());
    EXPECT_EQ (canvas->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor));
}

TEST_F (GestureCanvas, HoverRepaintsTheModulesItLeavesAndEntersAndNothingOnTheBackground)
{
    install (oscillatorsAndVcas());
    ASSERT_EQ (canvas->moduleIdAt ({20.0f, 650.0f}), 0);
    // The list describes the latest move. The first move only brings the pointer onto the
    // background, and the second, from background to background, must ask for nothing.
    moveTo ({20.0f, 650.0f});
    moveTo ({30.0f, 660.0f});
    EXPECT_TRUE (PatchCanvasProbe (*canvas).lastHoverRepaints().empty());
    moveTo (bodyOf (1));
    ASSERT_FALSE (PatchCanvasProbe (*canvas).lastHoverRepaints().empty());
    EXPECT_TRUE (PatchCanvasProbe (*canvas).lastHoverRepaints().front().contains (bodyOf (1).roundToInt()));
    // Going straight from one module to the other has to repaint both: the one left behind would
    // otherwise keep its hover look. The count is a lower bound, as a module may ask for more than
    // one area.
    moveTo (bodyOf (3));
    EXPECT_GE (PatchCanvasProbe (*canvas).lastHoverRepaints().size(), 2u);
    const auto covers = [this] (juce::Point<float> p)
    {
        return std::any_of (PatchCanvasProbe (*canvas).lastHoverRepaints().begin(),
                            PatchCanvasProbe (*canvas).lastHoverRepaints().end(),
                            [p] (auto area) { return area.contains (p.roundToInt()); });
    };
    EXPECT_TRUE (covers (bodyOf (1)));
    EXPECT_TRUE (covers (bodyOf (3)));
}

TEST_F (GestureCanvas, LeavingTheCanvasClosesAnOpenWheelEditOnce)
{
    install (oscillatorsAndVcas());
    const auto depth = document.undoDepth();
    // Two steps on the same control belong to one open edit. It becomes a single undo step when
    // the pointer leaves, so the depth grows by 1 and not by 2.
    canvas->applyWheelParameterStep (1, 0, 0.3f);
    canvas->applyWheelParameterStep (1, 0, 0.4f);
    canvas->mouseExit (eventAt ({1300.0f, 10.0f}, {1300.0f, 10.0f}, {}, false));
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_FALSE (canvas->wheelEditRunning());
    // With no edit open any more, a second exit must not add an empty step to the history.
    canvas->mouseExit (eventAt ({1300.0f, 10.0f}, {1300.0f, 10.0f}, {}, false));
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

// One gesture at a time: a wheel step on a control while the selection tool draws a band edits nothing
// and leaves the band running.
TEST_F (GestureCanvas, AWheelStepWhileABandIsDrawnLeavesTheControlAndTheBandAlone)
{
    install (oscillatorsAndVcas());
    canvas->setPointerTool (PatchCanvas::selectionTool);
    const juce::Point<float> from{20.0f, 20.0f};
    press (from);
    drag (from, {1000.0f, 400.0f});
    ASSERT_TRUE (canvas->rubberBandRunning());
    const auto before = liveModule (1).parameters[0];
    const auto depth = document.undoDepth();
    // The third argument is the new value, not a change, so the current value plus 0.25 is certain
    // to differ. An unchanged parameter then means that the step was refused.
    canvas->applyWheelParameterStep (1, 0, before + 0.25f);
    EXPECT_EQ (liveModule (1).parameters[0], before);
    EXPECT_FALSE (canvas->wheelEditRunning());
    EXPECT_TRUE (canvas->rubberBandRunning());
    release (from, {1000.0f, 400.0f});
    // Neither the refused step nor the band touches the document, since a selection is not part of
    // the history.
    EXPECT_EQ (document.undoDepth(), depth);
}

TEST_F (GestureCanvas, AHoverMoveAllocatesNothing)
{
    // A full patch: 128 panels, 16 to a row, each wired to the next.
    Patch patch;
    // At zoom 0.25 a column is 150 px wide and a row 130 px high, so 8 columns and a little over 6
    // rows are on the canvas, and the pointer passes over panels, sockets and cables alike.
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (moduleAt (id, id % 2 == 0 ? kinds::vca : kinds::multimodeFilter,
                                           (float)((id - 1) % 16) * 600.0f, (float)((id - 1) / 16) * 520.0f));
    for (int id = 1; id < maxModulesPerPatch; ++id)
        patch.cables.push_back (cableBetween (id, 0, id + 1, 0));
    install (patch, {0.0f, 0.0f, 0.25f});
    // The events are built beforehand, so that what their construction costs does not show up in
    // the count.
    std::vector<juce::MouseEvent> moves;
    for (int i = 0; i < 600; ++i)
    {
        // The steps of 37 and 53 wrap around at the canvas's size and scatter the points: 0, 0,
        // then 37, 53, then 74, 106. Neighbouring moves thus often change the module under the
        // pointer.
        const juce::Point<float> p{(float)((i * 37) % 1200), (float)((i * 53) % 800)};
        moves.push_back (eventAt (p, p, {}, false));
    }
    // This first round over the same points is not counted. It lets anything that is built on
    // first use, or grows to its working size, do so.
    for (const auto& e : moves)
        canvas->mouseMove (e);
    // Without the reserve, the list of repaint areas, which exists for the tests to look at, could
    // itself grow and be counted as an allocation.
    PatchCanvasProbe (*canvas).reserveHoverRepaints (256);
    const auto allocations = allocationsDuring (
        [&]
        {
            for (const auto& e : moves)
                canvas->mouseMove (e);
        });
    EXPECT_EQ (allocations, 0u);
}

//==============================================================================
// Face controls with laws of their own: the press starts the face's gesture, the drag follows its law,
// the pressed control stays held (drawn pressed) until the release, and the whole is one undo step.

TEST_F (GestureCanvas, FaceControlsWithLawsOfTheirOwnFollowThem)
{
    // The press point and the expected value are functions of the module, because both depend on
    // the panel once it is installed: where its control lies and which value it started from.
    struct Case
    {
        Kind kind;
        int control;
        std::function<juce::Point<float> (const Module&)> pressAt; // face units
        juce::Point<float> drag;                                   // face units
        std::function<float (const Module&)> expected;
        const char* what;
    };
    // Drags are given in the face's units, in which the laws are stated. This turns them into
    // pixels, so the cases hold whatever the scale of the kind's face or the zoom.
    const auto zoomed = [this] (juce::Point<float> faceDrag, Kind kind)
    { return faceDrag * faceScale (kind) * canvas->view().zoom; };
    // In order: 100 of 400 face units add a quarter; 132.5 of 265 add half of the range, counted
    // as a proportion and capped at 1; and a press three quarters up a bar sets 0.75 with a drag
    // of no length, so the press alone must do it.
    const Case cases[] = {
        {kinds::wavetableOscillator,
         positions::wavetables::position,
         [] (const Module&) { return faceAreas::wavetableDisplay().getCentre(); },
         {100.0f, 0.0f},
         [] (const Module& before) { return before.parameters[positions::wavetables::position] + 0.25f; },
         "the wavetable display scrubs Position: 400 face units for the whole range"},
        {kinds::tenBandEq,
         0,
         [] (const Module& m) { return controlBounds (m, 0).getCentre(); },
         {0.0f, -132.5f},
         [] (const Module& before)
         {
             const auto& gain = definitionOf (before).parameters[0];
             return gain.toPlainValue (juce::jlimit (0.0f, 1.0f, gain.valueToProportion (before.parameters[0]) + 0.5f));
         },
         "a band slider travels 265 face units"},
        {kinds::tapEcho,
         8,
         [] (const Module& m)
         {
             const auto bar = controlBounds (m, 8);
             return juce::Point<float> (bar.getCentreX(), bar.getBottom() - 0.75f * bar.getHeight());
         },
         {0.0f, 0.0f},
         [] (const Module&) { return 0.75f; },
         "a press on a tap's bar sets its level where it lands"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        install (patchOf ({moduleAt (1, c.kind, 100, 100)}));
        // A copy, not a reference: the expected value is computed after the gesture from the value
        // before it.
        const auto before = canvasModule (1);
        const auto from = screenOfFace (1, c.pressAt (before));
        // The scrub starts on the display and not on the Position control's own area, so there is
        // no control to look up at that point.
        if (c.kind != kinds::wavetableOscillator)
        {
            ASSERT_EQ (canvas->controlAt (before, from), c.control);
        }
        const auto depth = document.undoDepth();
        press (from);
        const auto to = from + zoomed (c.drag, c.kind);
        drag (from, to);
        EXPECT_EQ (canvas->displayCanvasFacts (canvasModule (1)).pressedControl, c.control) << "held while it runs";
        release (from, to);
        EXPECT_NEAR (liveModule (1).parameters[(size_t)c.control], c.expected (before), 1.0e-3f);
        EXPECT_EQ (document.undoDepth(), depth + 1);
        // No control is held after the release. A leftover number would keep the control drawn as
        // pressed.
        EXPECT_EQ (canvas->displayCanvasFacts (canvasModule (1)).pressedControl, -1);
    }
}

//==============================================================================
// Drag laws of knobs

TEST_F (GestureCanvas, KnobsFollowTheirDragLaws)
{
    auto trio = moduleAt (2, kinds::trioGenerator203, 800, 100);
    trio.parameters[1] = 0.0f; // the lowest range: the dial shows the frequency as it is
    auto delay = moduleAt (3, kinds::feedbackDelay, 100, 700);
    delay.parameters[3] = 1.0f; // the time in samples
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100), trio, delay}));
    // The delay's range in samples depends on this rate: two seconds at 48000 per second are
    // 96000.
    preview->sampleRate.store (48000.0);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    const auto& gain = definitionOf (canvasModule (1)).parameters[0];

    struct Case
    {
        int module, control;
        float start;
        juce::Point<float> drag;
        juce::ModifierKeys mods;
        float expected;
        const char* what;
    };
    // The Trio's dial counts in octaves: 55 px from 110 Hz give 220. With Shift 100 px are 100
    // cents, one semitone, about 116.5. The long drag on the delay runs into the upper end of its
    // range, and the drag of zero length must leave the value as it was.
    const Case cases[] = {
        {1, 0, gain.minimum, {0.0f, -220.0f}, leftButton, gain.maximum, "220 px up: the whole range"},
        {1, 0, gain.minimum, {0.0f, -110.0f}, leftButton, gain.proportionToValue (0.5f), "half of it"},
        {1, 0, gain.minimum, {0.0f, -1500.0f}, shift, gain.maximum, "1500 px up with Shift"},
        {2, 0, 110.0f, {55.0f, 0.0f}, leftButton, 220.0f, "the Trio's dial: 55 px an octave"},
        {2, 0, 110.0f, {100.0f, 0.0f}, shift, 110.0f * std::pow (2.0f, 1.0f / 12.0f), "a cent per pixel with Shift"},
        {3, 2, 1.0f, {0.0f, -5000.0f}, leftButton, 96000.0f, "two seconds of samples at 48 kHz"},
        {3, 2, 48000.0f, {0.0f, 0.0f}, leftButton, 48000.0f, "a time in samples does not jump as a drag starts"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case sets its own start value and lets the canvas pick it up before the press,
        // since the drag begins from what the canvas holds. The cases therefore do not depend on
        // their order.
        document.setParameter (c.module, c.control, c.start);
        canvas->changeListenerCallback (nullptr);
        const auto& module = canvasModule (c.module);
        const auto from = screenOfFace (c.module, controlBounds (module, c.control).getCentre());
        ASSERT_EQ (canvas->controlAt (module, from), c.control);
        dragAndRelease (from, from + c.drag, c.mods);
        // The tolerance grows with the value: about 0.02 at 220 Hz and about 10 samples at 96000.
        EXPECT_NEAR (liveModule (c.module).parameters[(size_t)c.control], c.expected, std::abs (c.expected) * 1.0e-4f);
    }
}

//==============================================================================
// Face clicks

TEST_F (GestureCanvas, TheEnableMpeButtonSwitchesMpeOnOnlyByAClickThatEndsOnIt)
{
    // Plays the host's part: it counts the requests and reports MPE as on from the first one, as
    // an editor that carried out the command would.
    struct Editor final : NullEditorCommands
    {
        bool isMpeEnabled() override { return on; }
        void onEnableMpe() override
        {
            ++enabled;
            on = true;
        }
        bool on = false;
        int enabled = 0;
    };
    struct Case
    {
        juce::Point<float> releaseOffset; // face units from the button's centre
        bool bypassed, mpeOn;
        int expected;
        const char* what;
    };
    // One case for each condition. The release must hit the button and must not have moved, even
    // by 2 units inside it; the panel must be active; and MPE must still be off, as the button is
    // not there otherwise.
    const Case cases[] = {
        {{}, false, false, 1, "a click on the button"},
        {{0.0f, 60.0f}, false, false, 0, "a release off the button"},
        {{2.0f, 0.0f}, false, false, 0, "a release that moved, even on the button"},
        {{}, true, false, 0, "a bypassed panel"},
        {{}, false, true, 0, "MPE already on: the button is gone"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto mpe = moduleAt (1, kinds::mpeControls, 100, 100);
        mpe.bypassed = c.bypassed;
        install (patchOf ({mpe}));
        Editor editor;
        editor.on = c.mpeOn;
        // The editor is a local of this round, so the hosts are set anew for each case and put
        // back at its end.
        PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &editor}));
        const auto centre = faceAreas::enableMpeButton().getCentre();
        const auto from = screenOfFace (1, centre);
        const auto to = screenOfFace (1, centre + c.releaseOffset);
        press (from);
        // An unmoved click gets no drag event at all here, which is the cleanest form of a click.
        if (from != to)
            drag (from, to);
        release (from, to);
        EXPECT_EQ (editor.enabled, c.expected);
        PatchCanvasProbe (*canvas).setHosts (canvasHosts()); // the canvas outlives `editor`
    }
}

//==============================================================================
// Double clicks

TEST_F (GestureCanvas, ADoubleClickPutsAKnobBackToItsDefaultInOneUndoStep)
{
    install (oscillatorsAndVcas());
    const auto knob = firstContinuousKnob (canvasModule (3));
    ASSERT_GE (knob, 0);
    const auto parameter = definitionOf (canvasModule (3)).parameters[(size_t)knob];
    // The value is moved away from its default first, or the reset would have nothing to show and
    // might add no undo step.
    document.setParameter (3, knob, parameter.maximum);
    canvas->changeListenerCallback (nullptr);
    const auto at = screenOfFace (3, controlBounds (canvasModule (3), knob).getCentre());
    ASSERT_EQ (canvas->controlAt (canvasModule (3), at), knob);
    clockMs += 2000.0; // far enough from the edit above not to merge with it
    const auto depth = document.undoDepth();
    canvas->mouseDoubleClick (eventAt (at, at, leftButton, false));
    EXPECT_EQ (liveModule (3).parameters[(size_t)knob], parameter.defaultValue);
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

TEST_F (GestureCanvas, ADoubleClickOnAValueReadoutOrAScaleLabelKeepsTheValue)
{
    // A double click on a readout or a label must not count as one on the knob beside it, although
    // all of them belong to the same control.
    install (patchOf ({moduleAt (1, kinds::lfo, 100, 100), moduleAt (2, kinds::analyzer2107, 700, 100)}));
    const auto& rate = definitionOf (canvasModule (1)).parameters[0];
    document.setParameter (1, 0, rate.maximum);
    // A scale label of the analyser's selector at a position other than its default.
    constexpr int selector = 1;
    const auto& analyser = canvasModule (2);
    // At the default position a reset and no change look the same, so the search below passes over
    // the label of that step.
    const auto standard = juce::roundToInt (definitionOf (analyser).parameters[selector].defaultValue);
    std::optional<std::pair<int, juce::Point<float>>> label;
    for (float y = 0.0f; y < 600.0f && !label; y += 2.0f)
        for (float x = 0.0f; x < 700.0f && !label; x += 2.0f)
            if (const auto step = dialPositionAt (analyser.kind, selector, {x, y}); step >= 0 && step != standard)
                label = std::pair{step, juce::Point<float> (x, y)};
    ASSERT_TRUE (label.has_value());
    // The selector is set to the very step whose label gets clicked. Choosing that label therefore
    // changes nothing either, and just a reset to the default could make the check fail.
    document.setParameter (2, selector, (float)label->first);
    canvas->changeListenerCallback (nullptr);

    const auto doubleClick = [this] (juce::Point<float> at)
    { canvas->mouseDoubleClick (eventAt (at, at, leftButton, false)); };
    doubleClick (screenOfFace (
        1, canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), canvasModule (1), 0)
               .getCentre()));
    EXPECT_EQ (liveModule (1).parameters[0], rate.maximum);
    doubleClick (screenOfFace (2, label->second));
    EXPECT_EQ (liveModule (2).parameters[selector], (float)label->first);

    // The knob above the readout still goes back to its default.
    doubleClick (screenOfFace (1, knobFaceBounds (controlBounds (canvasModule (1), 0)).getCentre()));
    EXPECT_FLOAT_EQ (liveModule (1).parameters[0], rate.defaultValue);
}

TEST_F (GestureCanvas, ADoubleClickResetsDisplayElements)
{
    auto xy = moduleAt (1, kinds::xyMixer, 100, 100);
    // Both values are off the centre, so a reset of either axis alone would be noticed.
    xy.parameters[0] = 0.1f;
    xy.parameters[1] = 0.9f;
    auto envelope = moduleAt (2, kinds::adsrEnvelope, 700, 100);
    install (patchOf ({xy, envelope}));

    const auto onPad = screenOfFace (1, {256.0f, 168.0f});
    canvas->mouseDoubleClick (eventAt (onPad, onPad, leftButton, false));
    EXPECT_EQ (liveModule (1).parameters[0], 0.5f);
    EXPECT_EQ (liveModule (1).parameters[1], 0.5f);

    // A point of a segment more than 14 units from every handle.
    const auto points = envelopePoints (canvasModule (2));
    const auto display = displayBoundsForKind (kinds::adsrEnvelope, 2, 4);
    std::optional<juce::Point<float>> found;
    // The scan takes the first point that belongs to a segment and has no handle within 14 units.
    // Near a handle the double click means something else, as the last envelope check shows.
    for (float x = display.getX(); x < display.getRight() && !found; x += 2.0f)
        for (float y = display.getY(); y < display.getBottom() && !found; y += 2.0f)
            if (envelopeStageAt (canvasModule (2), {x, y}) >= 0 &&
                envelopePointAt (canvasModule (2), {x, y}, 14.0f).handle < 0)
                found = juce::Point<float> (x, y);
    ASSERT_TRUE (found.has_value());
    const auto segment = *found;
    const auto stage = envelopeStageAt (canvasModule (2), segment);
    // The stage number is also the number of the parameter that holds the segment's curve. It is
    // set to 0.7 so that going back to 0, a straight segment, can be seen.
    document.setParameter (2, stage, 0.7f);
    canvas->changeListenerCallback (nullptr);
    const auto at = screenOfFace (2, segment);
    canvas->mouseDoubleClick (eventAt (at, at, leftButton, false));
    EXPECT_EQ (liveModule (2).parameters[(size_t)stage], 0.0f);

    // On a handle the curve stays.
    document.setParameter (2, stage, 0.7f);
    canvas->changeListenerCallback (nullptr);
    // The same curve value as before, but the double click lands on the first handle, so it must
    // not reach the segment's reset.
    const auto handle = screenOfFace (2, points[0]);
    canvas->mouseDoubleClick (eventAt (handle, handle, leftButton, false));
    EXPECT_NEAR (liveModule (2).parameters[(size_t)stage], 0.7f, 1.0e-6f);

    // The Sample Player's waveform takes the whole sample again, in one undo step.
    auto player = moduleAt (3, kinds::samplePlayer, 100, 700);
    player.sampleData = std::make_shared<SampleData>();
    // The region from 0.2 to 0.8 has to open to 0 and 1. These are two parameters, and one undo
    // has to bring both of them back.
    player.parameters[3] = 0.2f;
    player.parameters[4] = 0.8f;
    install (patchOf ({player}));
    const auto depth = document.undoDepth();
    const auto waveform = screenOfFace (3, {224.0f, 140.0f});
    canvas->mouseDoubleClick (eventAt (waveform, waveform, leftButton, false));
    EXPECT_EQ (liveModule (3).parameters[3], 0.0f);
    EXPECT_EQ (liveModule (3).parameters[4], 1.0f);
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

TEST_F (GestureCanvas, ADoubleClickOnEmptySpaceOpensThePickerAndOnATitleFocusesTheModule)
{
    install (oscillatorsAndVcas());
    auto& picker = recordPicker();
    const juce::Point<float> empty{20.0f, 650.0f};
    canvas->mouseDoubleClick (eventAt (empty, empty, leftButton, false));
    EXPECT_EQ (picker.size(), 1u);

    const auto title = screenOfFace (1, {40.0f, 18.0f});
    const auto before = canvas->view();
    // The zoom changing is the sign that the module was focused. The picker's count stays at 1, so
    // the title did not also pass for empty space.
    canvas->mouseDoubleClick (eventAt (title, title, leftButton, false));
    EXPECT_NE (canvas->view().zoom, before.zoom);
    EXPECT_EQ (picker.size(), 1u);
}

//==============================================================================
// The wheel

TEST_F (GestureCanvas, TheWheelTurnsAKnobByFifteenPercentAndZoomsWithCommand)
{
    install (oscillatorsAndVcas());
    const auto knob = firstContinuousKnob (canvasModule (3));
    ASSERT_GE (knob, 0);
    const auto parameter = definitionOf (canvasModule (3)).parameters[(size_t)knob];
    document.setParameter (3, knob, parameter.proportionToValue (0.5f));
    canvas->changeListenerCallback (nullptr);
    const auto at = screenOfFace (3, controlBounds (canvasModule (3), knob).getCentre());

    // The braces set every field to zero, so the movement is purely vertical and carries no flags.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    struct Case
    {
        juce::ModifierKeys mods;
        float expected;
    };
    // A full step of deltaY = 1 moves the control by 0.15 of its range, from 0.5 to 0.65. Shift
    // makes it a tenth of that, 0.515.
    for (const auto& c : {Case{{}, 0.65f}, Case{juce::ModifierKeys::shiftModifier, 0.515f}})
    {
        document.setParameter (3, knob, parameter.proportionToValue (0.5f));
        // Closing the gesture keeps the second case from continuing the first one's edit, whose
        // value was just replaced.
        canvas->closeWheelGesture();
        canvas->changeListenerCallback (nullptr);
        canvas->mouseWheelMove (eventAt (at, at, c.mods, false), wheel);
        EXPECT_NEAR (parameter.valueToProportion (liveModule (3).parameters[(size_t)knob]), c.expected, 1.0e-4f);
    }

    const auto zoom = canvas->view().zoom;
    wheel.deltaY = 0.1f;
    canvas->mouseWheelMove (eventAt (at, at, juce::ModifierKeys::commandModifier, false), wheel);
    // The pointer is still over the knob, so this shows that the command key decides for the zoom.
    // The factor is exp (1.8 x deltaY), here exp (0.18), or about 1.2.
    EXPECT_NEAR (canvas->view().zoom, zoom * std::exp (0.18f), 1.0e-5f);
}

// What a face's row says of its controls: the wheel zooms over note keys and tap levels and turns the
// signal generator's attenuator the other way.
TEST_F (GestureCanvas, TheWheelFollowsWhatTheFacesRowSaysOfAControl)
{
    preview->sampleRate.store (48000.0);
    struct Case
    {
        const char* what;
        Kind kind;
        int control;
        float deltaY;
        std::optional<float> start; // none: the middle of the range
        // What has to happen to the control and to the view. An outcome where the view zooms also
        // requires the control to keep its value exactly.
        enum class Then
        {
            zooms,
            lowers,
            raises,
            stays
        } then;
    };
    const std::vector<Case> cases{
        {"a Quantizer note key", kinds::quantizer, 6, 1.0f, std::nullopt, Case::Then::zooms},
        {"a Tap Echo tap level", kinds::tapEcho, 8, 1.0f, std::nullopt, Case::Then::zooms},
        {"the generator's attenuator up", kinds::trioGenerator203, 4, 1.0f, std::nullopt, Case::Then::lowers},
        {"the generator's attenuator down", kinds::trioGenerator203, 4, -1.0f, std::nullopt, Case::Then::raises},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        install (patchOf ({moduleAt (1, c.kind, 100, 100)}));
        const auto& module = canvasModule (1);
        // A point of the control's face where the pointer finds it.
        std::optional<juce::Point<float>> found;
        // The middle of the bounds need not belong to the control, so its area is searched in
        // steps of one unit for a point where `controlAt` returns it, and the wheel is turned
        // there.
        const auto bounds = controlBounds (module, c.control);
        for (float y = bounds.getY(); y <= bounds.getBottom() && !found; y += 1.0f)
            for (float x = bounds.getX(); x <= bounds.getRight() && !found; x += 1.0f)
                if (canvas->controlAt (module, screenOfFace (1, {x, y})) == c.control)
                    found = screenOfFace (1, {x, y});
        ASSERT_TRUE (found.has_value());
        const auto at = *found;
        const auto& parameter = definitionOf (module).parameters[(size_t)c.control];
        const auto start = c.start.value_or (parameter.proportionToValue (0.5f));
        document.setParameter (1, c.control, start);
        canvas->changeListenerCallback (nullptr);
        // The document must have kept the start value exactly, otherwise the equality checks below
        // would compare with a number the control never had.
        ASSERT_EQ (liveModule (1).parameters[(size_t)c.control], start);
        const auto zoom = canvas->view().zoom;
        juce::MouseWheelDetails wheel{};
        wheel.deltaY = c.deltaY;
        canvas->mouseWheelMove (eventAt (at, at, {}, false), wheel);
        canvas->closeWheelGesture();
        const auto after = liveModule (1).parameters[(size_t)c.control];
        switch (c.then)
        {
            case Case::Then::zooms:
                EXPECT_EQ (after, start);
                EXPECT_NE (canvas->view().zoom, zoom);
                break;
            case Case::Then::lowers:
                EXPECT_LT (after, start);
                break;
            case Case::Then::raises:
                EXPECT_GT (after, start);
                break;
            case Case::Then::stays:
                EXPECT_EQ (after, start);
                EXPECT_EQ (canvas->view().zoom, zoom);
                break;
        }
    }
}

TEST_F (GestureCanvas, TheWheelMovesAStepwiseControlByOneWhateverItsDelta)
{
    // The first panel of the catalogue with a stepped dial the wheel turns.
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        if (kind == kinds::external || kind == kinds::pads || kind == kinds::pads4 || kind == kinds::pads8)
            continue;
        install (patchOf ({moduleAt (1, kind, 100, 100)}));
        const auto& module = canvasModule (1);
        const auto& parameters = definitionOf (module).parameters;
        for (int control = 0; control < (int)parameters.size(); ++control)
        {
            const auto& parameter = parameters[(size_t)control];
            const auto at = screenOfFace (1, controlBounds (module, control).getCentre());
            // This keeps dials with whole steps that are not switches, can be reached at their
            // centre and span at least 2, so that there is a step below the middle one.
            if (!(parameter.integer || parameter.choices.size() > 2) || isSwitchControl (kind, control) ||
                parameter.maximum - parameter.minimum < 2.0f || canvas->controlAt (module, at) != control)
                continue;
            // Rounded down to a whole step: a range of 0 to 5 starts at 2, and one of 0 to 2 at 1,
            // which still has 0 beneath it.
            const auto middle = std::floor ((parameter.minimum + parameter.maximum) * 0.5f);
            document.setParameter (1, control, middle);
            canvas->changeListenerCallback (nullptr);
            juce::MouseWheelDetails wheel{};
            // A tiny delta down must move a whole step and a large one up no more than one. The
            // pair ends on the middle value again.
            wheel.deltaY = -0.02f;
            canvas->mouseWheelMove (eventAt (at, at, {}, false), wheel);
            if (liveModule (1).parameters[(size_t)control] == middle)
                continue; // a control the wheel leaves to the zoom
            EXPECT_EQ (liveModule (1).parameters[(size_t)control], middle - 1.0f) << definitionOf (module).name;
            wheel.deltaY = 3.0f;
            canvas->mouseWheelMove (eventAt (at, at, {}, false), wheel);
            EXPECT_EQ (liveModule (1).parameters[(size_t)control], middle) << definitionOf (module).name;
            // One dial is enough, and the rest of the catalogue is not tried. If the loops run out
            // without finding one, the test fails instead of passing without a check.
            return;
        }
    }
    FAIL() << "no stepped dial the wheel turns";
}

//==============================================================================
// Real events through the component

TEST_F (GestureCanvas, RealEventsMoveAModuleInOneUndoStep)
{
    install (oscillatorsAndVcas());
    const auto depth = document.undoDepth();
    // The calls go through the framework's base class, as its own event delivery makes them, and
    // the events come from the shared helper instead of this fixture's `eventAt`.
    auto& component = static_cast<juce::Component&> (*canvas);
    const auto from = bodyOf (2);
    component.mouseDown (mouseEventAt (*canvas, from, leftButton));
    for (const auto step : {10.0f, 20.0f, 33.0f})
        component.mouseDrag (mouseEventAt (*canvas, from + juce::Point<float> (step, step), leftButton, from));
    component.mouseUp (mouseEventAt (*canvas, from + juce::Point<float> (33.0f, 33.0f), leftButton, from));
    // 133 / 16 is 8.3 and 733 / 16 is 45.8, so the module lands on 8 x 16 = 128 and 46 x 16 = 736.
    // The three drags before the release still make one undo step.
    EXPECT_EQ (liveModule (2).x, 128.0f);
    EXPECT_EQ (liveModule (2).y, 736.0f);
    EXPECT_EQ (document.undoDepth(), depth + 1);
}
} // namespace
} // namespace tessivane::test::canvas_gesture
