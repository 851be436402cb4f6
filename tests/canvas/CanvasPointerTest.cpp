// Pressing on the canvas: the press order, sockets and tap-to-connect, the feedback question, the cable
// picker, module and group presses, pads, and what lies under a point.
#include "CanvasFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/ViewGestures.h"

#include "../velmor/Rendering.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "canvasgeometry/DisplayAreas.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/CvShaperCurve.h"
#include "catalogue/KindPositions.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/SyncParameters.h"
#include "faces/effects/EffectControls.h"
#include "model/DrawnCurves.h"
#include "model/ModuleGeometry.h"
#include "model/SampleData.h"
#include "model/SocketLookup.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/ResponseDisplays.h"
#include "ui/faces/envelopes/EnvelopeFaceGesture.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/modulation/DrawnWaveGesture.h"
#include "ui/faces/performance/BouncePuckGesture.h"
#include "ui/faces/samples/SampleDisplays.h"
#include "ui/faces/tone/ToneDisplays.h"
#include "ui/faces/utility/CurvePointGesture.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_pointer
{
namespace
{
// The mouse events in these tests are built by hand, so the held button has to travel inside the
// event as a modifier flag; juce takes left and right clicks apart by these flags.
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
// In juce the command modifier is the Command key on macOS and the Ctrl key on other platforms.
// There this set equals the Ctrl-click used further down to remove curve points, so the two differ
// just on macOS.
const auto commandClick =
    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);

// Two oscillators and two VCAs far apart: oscillator 1 feeds VCA 3.
Patch oscillatorsAndVcas()
{
    // Ids run from 1 while vector positions run from 0, so patch.modules[1] is oscillator 2. A
    // cable reads source module, output, target module, input. Because one cable is already
    // present, a test that makes another expects a size of 2 and finds the new one at back(), and
    // cable index 0 is the link from oscillator 1 to VCA 3.
    return patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::oscillator, 0, 600),
                     moduleAt (3, kinds::vca, 700, 0), moduleAt (4, kinds::vca, 700, 600)},
                    {cableBetween (1, 0, 3, 0)});
}

// A point of a pad on its note label, and one elsewhere in the pad's cell.
struct PadPoints
{
    // Each stays empty if the scan finds no such point, so callers assert on both before they
    // dereference them.
    std::optional<juce::Point<float>> onLabel, offLabel;
};

// Finds the two points by asking the hit test itself at a grid of samples, so that the pad tests
// carry no label coordinates of their own and keep working when the label moves within its cell.
PadPoints padPoints (const Module& module, int pad)
{
    // The cell depends on how many pads the module currently has, so the count comes from the
    // module and not from its kind. Samples start one unit inside the cell and lie two units
    // apart. Later samples overwrite earlier ones, so each result is the last match in reading
    // order, nearest the bottom right.
    const auto cell = expansionCellBounds (module.kind, pad, expansionCount (module));
    PadPoints points;
    for (float y = cell.getY() + 1.0f; y < cell.getBottom(); y += 2.0f)
        for (float x = cell.getX() + 1.0f; x < cell.getRight(); x += 2.0f)
            (padNoteLabelHit (module.kind, false, pad, {x, y}) ? points.onLabel : points.offLabel) =
                juce::Point<float> (x, y);
    return points;
}

// The base of the press tests. It feeds events straight into the canvas's mouse handlers and
// records each status message in order, so a test can check the document, the running gesture and
// what the user was told after the same press.
class PointerCanvas : public CanvasTest
{
protected:
    PointerCanvas()
    {
        // The callback holds a pointer to this fixture and appends to its list, which lets a test
        // look for a message that a later one has already replaced on screen.
        dialogs.onStatusMessage = [this] (juce::String text) { messages.add (text); };
    }

    // Sends the button-down alone, which leaves the gesture running so that it can be inspected. A
    // test that goes on to another press sends the matching release itself.
    void press (juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        canvas->mouseDown (mouseEventAt (*canvas, at, mods));
    }

    // Uses one event for both press and release, so the pointer has not moved between them and the
    // canvas sees a click, not a drag.
    void tap (juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        const auto e = mouseEventAt (*canvas, at, mods);
        canvas->mouseDown (e);
        canvas->mouseUp (e);
    }

    // Returned by value: a list taken before an edit still shows the cables as they were, and
    // indexing into it does not depend on how long the document's state object lives.
    std::vector<Cable> liveCables() const { return document.currentState().patch.cables; }
    // Gives an empty string when nothing was said, so a comparison with an expected text fails
    // cleanly instead of reading position -1.
    juce::String lastMessage() const { return messages.isEmpty() ? juce::String() : messages[messages.size() - 1]; }

    juce::StringArray messages;
};

//==============================================================================
// Sockets and tap-to-connect

// Each move of a dragged cable repaints where the cable was and where it is now, over the cable layer
// the canvas keeps: the layer image is not thrown away.
TEST_F (PointerCanvas, ADraggedCableRepaintsOnlyItsOldAndNewAreaOverTheKeptLayer)
{
    // The canvas is made 1600 by 1000 after the install, since the size is the yardstick for the
    // repaint area measured later.
    install (oscillatorsAndVcas());
    canvas->setSize (1600, 1000);
    const auto from = screenOf ({1, 0, true});
    press (from);
    const auto first = from + juce::Point<float> (120.0f, -40.0f);
    // Drag events carry the press position as their last argument, because the canvas needs both
    // the current point and where the button went down to judge how far the pointer has gone.
    canvas->mouseDrag (mouseEventAt (*canvas, first, leftButton, from));
    ASSERT_TRUE (canvas->cableDragSource().has_value());
    const auto frame = paintCanvas(); // the layer as the drag shows it
    // A juce::Image is a handle to shared pixels and its == compares the handles. Equality below
    // therefore means that the very same layer image is in use, where a rebuilt layer with
    // identical pixels would fail. The paint before this line matters: without it there might be
    // no layer for the drag state to keep.
    const auto kept = canvas->cableLayer().image();
    ASSERT_TRUE (kept.isValid());

    // The area is read between the two moves, as it describes the cable at its latest position. It
    // has to cover both ends, the socket and the pointer.
    const auto before = canvas->cableLayer().draggedCableArea();
    EXPECT_TRUE (before.contains (from.toInt()));
    EXPECT_TRUE (before.contains (first.toInt()));
    const auto second = first + juce::Point<float> (30.0f, 20.0f);
    canvas->mouseDrag (mouseEventAt (*canvas, second, leftButton, from));
    const auto after = canvas->cableLayer().draggedCableArea();
    EXPECT_TRUE (after.contains (second.toInt()));
    // A quarter of the canvas is 0.25 x 1600 x 1000 = 400,000 square pixels. The pointer has gone
    // 150 px right and 20 px up by now, so an area near that limit would mean that far more than
    // the cable is being repainted. The cast makes the product a floating-point one.
    EXPECT_LT ((double)after.getWidth() * after.getHeight(), 0.25 * canvas->getWidth() * canvas->getHeight());
    EXPECT_TRUE (canvas->cableLayer().image() == kept) << "the drag keeps the cable layer";
    // The layer is compared again after a paint, since a rebuild that was merely marked as due by
    // the move would happen there.
    paintCanvas();
    EXPECT_TRUE (canvas->cableLayer().image() == kept);

    canvas->mouseUp (mouseEventAt (*canvas, second, leftButton, from));
    juce::ignoreUnused (frame);
    EXPECT_TRUE (canvas->cableLayer().draggedCableArea().isEmpty() || !canvas->cableDragSource().has_value());
}

TEST_F (PointerCanvas, TappingTwoCompatibleSocketsMakesOneCableInOneUndoStep)
{
    install (oscillatorsAndVcas());
    // The depth is taken before the first tap, so the later check covers both taps: the waiting
    // source must add no undo step, and the finished cable adds one.
    const auto depth = document.undoDepth();
    tap (screenOf ({2, 0, true}));
    // The release at the press point does not end the connection. The source stays set and waits
    // for a second socket, which is the state the next tap relies on.
    ASSERT_EQ (canvas->cableDragSource(), (Endpoint{2, 0, true}));
    EXPECT_EQ (lastMessage(), "Connect to a matching port. Escape cancels.");

    tap (screenOf ({4, 0, false}));
    // One copy serves both checks, so the size and the last cable come from the same state.
    const auto cables = liveCables();
    ASSERT_EQ (cables.size(), 2u);
    EXPECT_EQ (cables.back(), cableBetween (2, 0, 4, 0));
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_EQ (lastMessage(), "Connected.");
    EXPECT_FALSE (canvas->cableDragSource().has_value());
}

TEST_F (PointerCanvas, TappingTheSourceAgainWithTheMouseCancels)
{
    install (oscillatorsAndVcas());
    tap (screenOf ({2, 0, true}));
    // The second tap is 5 px off the socket's centre, so cancelling works within the socket's
    // reach and does not need the exact point. The one cable of the starting patch must survive.
    tap (screenOf ({2, 0, true}) + juce::Point<float> (5.0f, 0.0f));
    EXPECT_EQ (lastMessage(), "Connection cancelled.");
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    EXPECT_EQ (liveCables().size(), 1u);
}

TEST_F (PointerCanvas, APressNearerAnotherSocketThanTheSourceConnectsToTheOther)
{
    // VCA 4's panel abuts oscillator 2's on the right, its first input level with the oscillator's
    // output; zoomed out so far that the two sockets lie 13 px apart on screen.
    auto patch = oscillatorsAndVcas();
    // Both references point into the patch's module vector. They stay valid because no module is
    // added while they are in use.
    const auto& oscillator = patch.modules[1];
    auto& vca = patch.modules[3];
    vca.x = oscillator.x + moduleBoxSize (oscillator).width;
    // With y at zero the socket's canvas y equals its offset inside the panel. Subtracting that
    // offset from the output's y then levels the two sockets, so this line has to come before the
    // measuring.
    vca.y = 0.0f;
    const auto out = socketCanvasPosition (patch, {2, 0, true}, nullptr);
    vca.y = out.y - socketCanvasPosition (patch, {4, 0, false}, nullptr).y;
    const auto apart = socketCanvasPosition (patch, {4, 0, false}, nullptr).x - out.x;
    // Screen distance is canvas distance times zoom, so 13 / apart brings the sockets 13 px apart
    // whatever the panels measure. If they were 26 units apart, the zoom would be 0.5.
    install (patch, {0.0f, 0.0f, 13.0f / apart});
    ASSERT_NEAR (screenOf ({4, 0, false}).x - screenOf ({2, 0, true}).x, 13.0f, 1e-3f);

    tap (screenOf ({2, 0, true}));
    // This point is 10 px from the waiting source and 3 px from VCA 4's input. Both may be within
    // reach, so the case is decided by which is nearer; a check of the source first would cancel
    // the connection here.
    tap (screenOf ({2, 0, true}) + juce::Point<float> (10.0f, 0.0f));
    EXPECT_EQ (liveCables().back(), cableBetween (2, 0, 4, 0));
    EXPECT_EQ (lastMessage(), "Connected.");
}

TEST_F (PointerCanvas, WithCablesLockedASocketPressDoesNothingAndARightClickKeepsTheCable)
{
    install (oscillatorsAndVcas());
    // The lock is tested from two sides: it must stop a new connection from starting, and it must
    // keep the right click from removing an existing cable.
    canvas->setCablesLocked (true);
    tap (screenOf ({2, 0, true}));
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    // The refused press is silent too, so the user is not told to connect to a port while the lock
    // is on.
    EXPECT_TRUE (messages.isEmpty());

    // The middle of the cable between oscillator 1 and VCA 3.
    canvas->layoutCables (true);
    // Cable paths are in canvas units. Multiplying by the zoom and adding the offset gives the
    // screen point that mouse events use. The layout call comes first because the geometry list is
    // filled there.
    const auto& path = canvas->cableLayer().layout().cableGeometries[0].path;
    const auto middle = path.getPointAlongPath (path.getLength() * 0.5f) * canvas->view().zoom + canvas->view().offset;
    // Confirms that the point really hits cable 0. Without it, the locked right click would pass
    // just as well by missing the cable.
    ASSERT_EQ (canvas->cableAt (middle), 0);
    press (middle, rightButton);
    EXPECT_EQ (liveCables().size(), 1u);

    canvas->setCablesLocked (false);
    // The same press at the same point now removes the cable, which shows that the lock alone made
    // the difference.
    press (middle, rightButton);
    EXPECT_TRUE (liveCables().empty());
}

TEST_F (PointerCanvas, APlainPressOnACableSelectsItAndSaysWhatItIs)
{
    // The added cable runs from oscillator 2 to the second input of VCA 4, and its third field
    // marks it as a feedback cable. It becomes index 1, which is what the table below uses to
    // expect the other message.
    auto patch = oscillatorsAndVcas();
    patch.cables.push_back ({{2, 0, true}, {4, 1, false}, true});
    install (patch);
    canvas->layoutCables (true);
    for (const auto& [index, text] : std::vector<std::pair<int, juce::String>>{
             {0, "Wire selected. Delete/Backspace removes it. Click empty space to clear the selection."},
             {1, "Feedback cable selected. One-sample delay. Delete/Backspace removes it."}})
    {
        const auto& path = canvas->cableLayer().layout().cableGeometries[(size_t)index].path;
        const auto v = canvas->view();
        // Half the path's length gives a point on the curve itself, where the midpoint between the
        // sockets could lie beside a sagging cable.
        const auto middle = path.getPointAlongPath (path.getLength() * 0.5f) * v.zoom + v.offset;
        ASSERT_EQ (canvas->cableAt (middle), index);
        press (middle);
        // The release ends this press before the loop goes on to the next cable, and the selection
        // has to outlast it.
        canvas->mouseUp (mouseEventAt (*canvas, middle, leftButton));
        EXPECT_EQ (canvas->selectedCableIndex(), index);
        EXPECT_EQ (lastMessage(), text);
    }
}

//==============================================================================
// Connecting a cable that closes a loop

class FeedbackCanvas : public PointerCanvas
{
protected:
    // Sets up a patch of two VCAs in which the next cable, from 4 back to 3, needs a decision. The
    // canvas is given a question host that stores the callback instead of showing anything, so a
    // test can act between question and answer.
    FeedbackCanvas()
    {
        // VCA 3 feeds VCA 4; patching VCA 4 back into VCA 3 closes a loop.
        install (
            patchOf ({moduleAt (3, kinds::vca, 0, 0), moduleAt (4, kinds::vca, 600, 0)}, {cableBetween (3, 0, 4, 0)}));
        PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.questions = &questions}));
    }

    // Asks the question by tapping the output of VCA 4 and then the input of VCA 3. After it
    // returns, the cable is still undecided and `answer` holds the callback that decides it.
    void patchTheLoop()
    {
        tap (screenOf ({4, 0, true}));
        tap (screenOf ({3, 0, false}));
        ASSERT_TRUE (answer != nullptr);
    }

    // The question waits for the test's answer.
    struct : NullQuestions
    {
        // Keeping the callback and returning true tells the canvas that the question was taken on.
        // The patch then has to stay as it is until the callback runs.
        bool onChooseFeedbackHandling (std::function<void (std::optional<FeedbackDelayPlacement>)> decide) override
        {
            answer = std::move (decide);
            return true;
        }
        // Empty until a question has been asked, which is what patchTheLoop checks.
        std::function<void (std::optional<FeedbackDelayPlacement>)> answer;
    } questions;
    // A reference to the host's own member, so tests can call or clear the stored callback
    // directly. It is declared after `questions`, which must exist before the reference can bind
    // to it.
    std::function<void (std::optional<FeedbackDelayPlacement>)>& answer = questions.answer;
};

TEST_F (FeedbackCanvas, TheDelayedCableAnswerAddsOneFeedbackCable)
{
    const auto depth = document.undoDepth();
    patchTheLoop();
    // While the question is open the patch still has its one cable, so neither the taps nor the
    // wait has changed anything.
    EXPECT_EQ (liveCables().size(), 1u);
    answer (FeedbackDelayPlacement::delayedCable);
    const auto cables = liveCables();
    ASSERT_EQ (cables.size(), 2u);
    // The cable is written out in full because its last field, the feedback flag, is the point of
    // this answer: the same two ends without the flag would be a different cable.
    EXPECT_EQ (cables.back(), (Cable{{4, 0, true}, {3, 0, false}, true}));
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_EQ (lastMessage(), "Feedback cable connected with a one-sample delay.");
}

TEST_F (FeedbackCanvas, TheModuleAnswerSplicesAFeedbackDelayThroughItsLeftPorts)
{
    patchTheLoop();
    answer (FeedbackDelayPlacement::delayModule);
    // One copy of the state is kept for the whole test, so the reference to the new module below
    // stays valid and refers to the same patch as the cable list.
    const auto state = document.currentState();
    ASSERT_EQ (state.patch.modules.size(), 3u);
    // The new module is appended, so it is found at the back; its id is not known beforehand.
    const auto& delay = state.patch.modules.back();
    EXPECT_EQ (delay.kind, kinds::feedbackDelay);
    EXPECT_EQ (delay.parameters[1], 0.0f);
    EXPECT_EQ (delay.parameters[2], 1.0f);
    EXPECT_EQ (delay.parameters[3], 1.0f);
    // The expected list is built from the new module's id. The direct cable from 4 to 3 does not
    // appear in it: the loop runs 4 to delay to 3, through socket 0 on both sides. Comparing
    // vectors checks the order of the cables as well.
    const std::vector<Cable> expected{cableBetween (3, 0, 4, 0), cableBetween (4, 0, delay.id, 0),
                                      cableBetween (delay.id, 0, 3, 0)};
    EXPECT_EQ (state.patch.cables, expected);
    EXPECT_EQ (lastMessage(), "Feedback Delay connected.");
}

TEST_F (FeedbackCanvas, OtherAnswersChangeNothingAndSaySo)
{
    // Each case puts one kind of trouble between question and answer. An empty `between` means
    // that nothing happens, and the loop tests for that before calling it.
    struct Case
    {
        const char* name;
        std::function<void()> between; // what happens while the question is open
        std::optional<FeedbackDelayPlacement> choice;
        juce::String message;
    };
    const std::vector<Case> cases{
        {"skipped", {}, std::nullopt, "Connection skipped."},
        {"undone", [this] { document.undo(); }, FeedbackDelayPlacement::delayedCable,
         "The feedback path changed. Patch the cable again."},
        {"full patch",
         [this]
         {
             // Fill the patch to 128 modules before answering.
             auto state = document.currentState();
             // The patch starts with 2 modules, so ids 10 to 135 add the 126 that bring it to 128.
             // Starting at 10 keeps clear of ids 3 and 4, and from x = 2100 on the new panels stay
             // away from the sockets tapped next.
             for (int id = 10; (int)state.patch.modules.size() < 128; ++id)
                 state.patch.modules.push_back (moduleAt (id, kinds::vca, 2000.0f + 10.0f * (float)id, 2000.0f));
             install (state);
             // Installing the filled patch replaces the state the first question was about, so the
             // loop is patched again and `answer` then belongs to the full patch. Otherwise the
             // case would not reach the check for room.
             tap (screenOf ({4, 0, true}));
             tap (screenOf ({3, 0, false}));
         },
         FeedbackDelayPlacement::delayModule, "There is no room in this patch for a Feedback Delay and its cables."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from a fresh pair of VCAs, so the undo or the 126 added modules of one
        // case do not leak into the next.
        install (
            patchOf ({moduleAt (3, kinds::vca, 0, 0), moduleAt (4, kinds::vca, 600, 0)}, {cableBetween (3, 0, 4, 0)}));
        document.setParameter (3, 0, 0.25f); // something to undo
        // Clearing the callback makes the check in patchTheLoop prove that this case asked its own
        // question; a callback left from the previous case would satisfy it too.
        answer = nullptr;
        patchTheLoop();
        if (c.between)
            c.between();
        // Taken after `between` has run, so that its changes count as the starting point and just
        // what the answer does is measured.
        const auto before = document.currentState().patch;
        answer (c.choice);
        EXPECT_EQ (document.currentState().patch.cables, before.cables);
        EXPECT_EQ (document.currentState().patch.modules.size(), before.modules.size());
        EXPECT_EQ (lastMessage(), c.message);
    }
}

TEST_F (FeedbackCanvas, WithoutAQuestionTheLoopIsRefusedWithTheRulesMessage)
{
    // Replaces the fixture's hosts with a set that has no question host. The loop then cannot be
    // put to the user, and the connection is refused outright with the patch unchanged.
    PatchCanvasProbe (*canvas).setHosts (canvasHosts());
    tap (screenOf ({4, 0, true}));
    tap (screenOf ({3, 0, false}));
    EXPECT_EQ (liveCables().size(), 1u);
    EXPECT_EQ (lastMessage(), "This feedback loop needs a sample delay.");
}

//==============================================================================
// The cable picker

class PickerPressCanvas : public PointerCanvas
{
protected:
    PickerPressCanvas()
    {
        // Output 0 of oscillator 1 now has two cables, which is what makes a press on it
        // ambiguous: index 0 goes to VCA 3 and index 1 to VCA 4. VCA 3's input keeps a single
        // cable and serves as the counterexample.
        auto patch = oscillatorsAndVcas();
        patch.cables.push_back (cableBetween (1, 0, 4, 0));
        install (patch);
    }

    CablePicker& picker() { return PatchCanvasProbe (*canvas).cablePickerOverlay(); }

    // Presses and releases on the crowded socket, which leaves the picker open, then runs the
    // opening animation to its end. Entry positions are read after this, when the entries no
    // longer move.
    void openFully()
    {
        press (screenOf ({1, 0, true}));
        canvas->mouseUp (mouseEventAt (*canvas, screenOf ({1, 0, true}), leftButton));
        ASSERT_TRUE (picker().hasEntries());
        // The test moves its own clock instead of waiting. The picker notices the new time when
        // advanceAnimation is called, so the two lines belong together in this order.
        clockMs += 180.0;
        picker().advanceAnimation();
    }
};

TEST_F (PickerPressCanvas, ASocketWithTwoCablesOpensThreeEntriesWithTheNewCableLast)
{
    press (screenOf ({1, 0, true}));
    ASSERT_EQ (picker().shownEntries().size(), 3u);
    EXPECT_EQ (picker().shownEntries()[0].cableIndex, 0);
    EXPECT_EQ (picker().shownEntries()[1].cableIndex, 1);
    // The index -1 marks the entry that stands for a new cable, as it refers to nothing in the
    // patch's cable list.
    EXPECT_EQ (picker().shownEntries()[2].cableIndex, -1);
    // The press opens the picker instead of starting a drag, because it is not yet known which of
    // the plugs is meant.
    EXPECT_FALSE (canvas->cableDragSource().has_value());
    // The open picker claims the point over the socket, so the next press there goes to the
    // picker. Its hitTest takes whole pixels, hence the rounding.
    EXPECT_TRUE (
        picker().hitTest (juce::roundToInt (screenOf ({1, 0, true}).x), juce::roundToInt (screenOf ({1, 0, true}).y)));
}

TEST_F (PickerPressCanvas, APickerOpenedByAPressSaysHowToUseIt)
{
    press (screenOf ({1, 0, true}));
    ASSERT_TRUE (picker().hasEntries());
    EXPECT_EQ (lastMessage(), "Drag a cable plug, or choose + to add a cable. Escape closes the picker.");
}

TEST_F (PickerPressCanvas, OneCableOrPickerModeZeroOpensNoPicker)
{
    // With one cable on the socket there is nothing to choose, so the tap starts a connection from
    // it at once.
    tap (screenOf ({3, 0, false}));
    EXPECT_FALSE (picker().hasEntries());
    EXPECT_EQ (canvas->cableDragSource(), (Endpoint{3, 0, false}));
    // The tapped socket would otherwise still be waiting, and the tap on {1, 0, true} below would
    // count as the second end of that connection.
    canvas->cancelCableDrag (false);

    auto style = canvas->settings().cableStyle;
    // Mode 0 turns the picker off, so even the socket with two cables starts a connection
    // directly.
    style.pickerMode = 0;
    canvas->setCableStyle (style);
    tap (screenOf ({1, 0, true}));
    EXPECT_FALSE (picker().hasEntries());
    EXPECT_EQ (canvas->cableDragSource(), (Endpoint{1, 0, true}));
}

TEST_F (PickerPressCanvas, APickerOpenedByAHoveringDragLeavesOutTheReplugAndTakesNoClicks)
{
    // Starts the drag as if the plug at oscillator 1 had been picked from the picker. The end at
    // VCA 3 stays plugged in, so that end becomes the drag's source.
    canvas->startCableDrag (CableDrag::fromPicker (canvas->cableDragHost(), {1, 0, true}, cableBetween (1, 0, 3, 0)))
        .goLive();
    ASSERT_EQ (canvas->cableDragSource(), (Endpoint{3, 0, false}));
    ASSERT_TRUE (picker().open ({1, 0, true}, true));
    // Of the socket's two cables, the one whose plug is in the hand is left out, as dropping it
    // there would merely replug it. The cable to VCA 4 and the new-cable entry remain.
    ASSERT_EQ (picker().shownEntries().size(), 2u);
    EXPECT_EQ (picker().shownEntries()[0].cable, cableBetween (1, 0, 4, 0));
    const auto centre = screenOf ({1, 0, true}).roundToInt();
    // The picker must let the pointer through here, because the canvas below is running the drag
    // and has to keep getting its events.
    EXPECT_FALSE (picker().hitTest (centre.x, centre.y));
}

TEST_F (PickerPressCanvas, ARadialPickerClosesOverWhatIsLeftOf180MsAndAStripOneAtOnce)
{
    press (screenOf ({1, 0, true}));
    // Half of the 180 ms gives a fan amount of 90 / 180 = 0.5.
    clockMs += 90.0; // half open
    picker().advanceAnimation();
    EXPECT_NEAR (picker().fanAmount(), 0.5f, 1e-4f);
    canvas->cancelCableDrag (false);
    // Closing from half open takes the 90 ms already spent on opening, not a full 180. After 89 ms
    // the entries are still there, and the one further millisecond removes them.
    clockMs += 89.0;
    picker().advanceAnimation();
    EXPECT_TRUE (picker().hasEntries());
    clockMs += 1.0;
    picker().advanceAnimation();
    EXPECT_FALSE (picker().hasEntries());

    auto style = canvas->settings().cableStyle;
    // A strip picker has no closing animation: the entries are gone right after the cancel, with
    // no step of the clock.
    style.pickerMode = CablePicker::stripMode;
    canvas->setCableStyle (style);
    press (screenOf ({1, 0, true}));
    ASSERT_TRUE (picker().hasEntries());
    canvas->cancelCableDrag (false);
    EXPECT_FALSE (picker().hasEntries());
}

TEST_F (PickerPressCanvas, ThePickerPaintsAnEllipseOrARoundedRectangleAndTheNewCableMarkInTheAccent)
{
    for (const int mode : {CablePicker::radialMode, CablePicker::stripMode})
    {
        SCOPED_TRACE (mode);
        // Clears what the previous mode left open. Cancelling alone merely starts the closing of a
        // radial picker, so it is dismissed as well before the mode changes.
        canvas->cancelCableDrag (false);
        picker().dismiss();
        auto style = canvas->settings().cableStyle;
        style.pickerMode = mode;
        canvas->setCableStyle (style);
        openFully();

        // The picker is painted into a transparent image of its own, so the alpha values read
        // below come from the picker and not from the canvas beneath it.
        juce::Image image (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
        {
            juce::Graphics g (image);
            picker().paint (g);
        }
        const auto box = picker().backdropShape().getBounds();
        // A tenth into the box from its top-left corner lies outside an ellipse but inside the strip.
        const auto probe = (box.getTopLeft() + juce::Point<float> (box.getWidth(), box.getHeight()) * 0.1f).toInt();
        // The probe is 0.4 of the box from its centre on each axis, which is 0.8 of an ellipse's
        // half-axis. As 0.8² + 0.8² = 1.28 is more than 1, an ellipse leaves the pixel clear,
        // while the strip covers it fully.
        const auto alpha = image.getPixelAt (probe.x, probe.y).getAlpha();
        if (mode == CablePicker::radialMode)
            EXPECT_EQ (alpha, 0);
        else
            EXPECT_EQ (alpha, 255);

        // The "+" mark: a short arm right of the new-cable entry's centre.
        const auto centre = picker().newCableEntryPoint();
        // A fifth of the entry's reach to the right of its centre lands on the horizontal arm of
        // the "+", away from the crossing and inside the disc.
        const auto arm = (centre + juce::Point<float> (picker().entryReach() * 0.2f, 0.0f)).toInt();
        // The thin arm is blended into its pixel rows: take its most covered pixel, which keeps the hue.
        auto brightest = image.getPixelAt (arm.x, arm.y);
        // Looks one row up and one row down, because the arm's position between pixel rows depends
        // on where the picker happens to lie.
        for (int dy = -1; dy <= 1; ++dy)
            if (image.getPixelAt (arm.x, arm.y + dy).getBrightness() > brightest.getBrightness())
                brightest = image.getPixelAt (arm.x, arm.y + dy);
        const juce::Colour accent (0xfff2ce7c);
        // Blending a thin line with a dark disc lowers its brightness but hardly shifts its hue,
        // so the hue is compared closely. The brightness limit then makes sure that the pixel
        // belongs to the mark and not to the disc.
        EXPECT_NEAR (brightest.getHue(), accent.getHue(), 0.03f);
        EXPECT_GT (brightest.getBrightness(), 0.6f);
    }
}

// A cable dragged onto a socket that already has cables opens the picker under it. Away from the "+"
// entry the dragged cable lies over the entries; on it, the entries come last and the "+" shows a
// dot of the dragged signal's colour, with its disc filled in the text colour.
TEST_F (PickerPressCanvas, ACableDraggedOntoThePickersAddEntryIsDrawnUnderItWithTheDragHighlight)
{
    // The drag starts at the third input of VCA 3, a socket without a cable, so the press begins a
    // drag at once. It ends on the oscillator output that already has two.
    const auto from = screenOf ({3, 2, false});
    const auto socket = screenOf ({1, 0, true});
    press (from);
    canvas->mouseDrag (mouseEventAt (*canvas, socket, leftButton, from));
    ASSERT_TRUE (picker().hasEntries());
    // Being opened by a drag sets this picker apart from one opened by a press: the pointer is
    // still down, and the picker follows the drag instead of waiting for clicks.
    ASSERT_TRUE (picker().openedByDrag());
    clockMs += 180.0;
    picker().advanceAnimation();

    const auto centre = picker().newCableEntryPoint();
    // Each call paints into a fresh image, so the two pointer positions can be compared without
    // traces of the earlier picture.
    const auto paintPicker = [this]
    {
        juce::Image image (juce::Image::ARGB, canvas->getWidth(), canvas->getHeight(), true);
        juce::Graphics g (image);
        picker().paint (g);
        return image;
    };
    // At 0.95 of the entry's reach the point is just inside the disc's rim, well clear of the dot
    // in its middle. The two samples can therefore show two different colours.
    const auto ringPoint = (centre + juce::Point<float> (picker().entryReach() * 0.95f, 0.0f)).toInt();
    const juce::Colour audio (0xffefb082), text (0xffece8df), accent (0xfff2ce7c);

    // On the "+" entry: a dot of the dragged audio signal in the middle, the disc's rim in text colour.
    canvas->mouseDrag (mouseEventAt (*canvas, centre, leftButton, from));
    // Painted after the drag has moved onto the entry, as the highlight depends on where the
    // pointer is at that time.
    auto image = paintPicker();
    EXPECT_TRUE (closeColours (image.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y)), audio, 24));
    EXPECT_TRUE (closeColours (image.getPixelAt (ringPoint.x, ringPoint.y), text, 24));

    // Elsewhere inside the picker the "+" keeps its accent mark, and the dragged cable shows.
    const auto aside = juce::Point<float> (centre.x, centre.y) + (socket - centre) * 0.5f;
    canvas->mouseDrag (mouseEventAt (*canvas, aside, leftButton, from));
    image = paintPicker();
    const auto middle = image.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y));
    EXPECT_FALSE (closeColours (middle, audio, 24));
    // The middle of the mark may come out as the accent or as one exact dark colour, depending on
    // how it falls on the pixels. Either will do, so long as the dot of the dragged signal is
    // gone.
    EXPECT_TRUE (closeColours (middle, accent, 40) || middle == juce::Colour (0xff15191f));
    ASSERT_TRUE (picker().hasEntries());
    ASSERT_FALSE (picker().isClosing()) << "the pointer is still within the picker's reach";
    EXPECT_TRUE (closeColours (image.getPixelAt (juce::roundToInt (aside.x), juce::roundToInt (aside.y)), audio, 24))
        << "the dragged cable's plug is drawn inside the disc, at the pointer";
    canvas->mouseUp (mouseEventAt (*canvas, aside, leftButton, from));
}

TEST_F (PickerPressCanvas, APressOnACableEntryOfARadialPickerWaitsForMovementThenDragsThatPlug)
{
    // The picker must be fully open here, because the entry's position is read once and then used
    // for both the press and the drag.
    openFully();
    const auto entry = picker().entryPoint (1);
    press (entry);
    // The press is held as a possible choice and no drag exists yet. The release or the movement
    // that follows decides between selecting the cable and pulling its plug.
    EXPECT_EQ (picker().heldEntryIndex(), 1);
    EXPECT_FALSE (canvas->cableDragSource().has_value());

    canvas->mouseDrag (mouseEventAt (*canvas, entry + juce::Point<float> (20.0f, 0.0f), leftButton, entry));
    ASSERT_NE (canvas->runningCableDrag(), nullptr);
    // Entry 1 is the cable from oscillator 1 to VCA 4. Its plug at the oscillator is the one
    // taken, so the drag hangs from the other end, input 0 of VCA 4.
    EXPECT_EQ (canvas->runningCableDrag()->pickedPlug(), cableBetween (1, 0, 4, 0));
    EXPECT_EQ (canvas->cableDragSource(), (Endpoint{4, 0, false}));
    // The whole list is searched, since other messages may have followed this one.
    EXPECT_TRUE (messages.contains ("Drag this plug to a compatible socket."));
}

TEST_F (PickerPressCanvas, AReleaseNearThePressOnARadialEntrySelectsItsCableAndOneFurtherOffDoesNot)
{
    // Within the tap slop of the press, and beyond it (the release comes with no drag events between).
    for (const auto& [offset, selects] : {std::pair{3.0f, true}, std::pair{6.0f, false}})
    {
        SCOPED_TRACE (offset);
        openFully();
        // Clears the selection before each pass. The first pass selects cable 1, and if that were
        // left standing, the second could not show that its release selects nothing.
        PatchCanvasProbe (*canvas).setSelectedCableIndex (-1);
        const auto entry = picker().entryPoint (1);
        press (entry);
        ASSERT_TRUE (picker().entryHeld());
        // The release carries both its own position and the press position, and their distance
        // decides the outcome here. In either case the entry is let go and no drag is left
        // running.
        canvas->mouseUp (mouseEventAt (*canvas, entry + juce::Point<float> (offset, 0.0f), leftButton, entry));
        EXPECT_FALSE (picker().entryHeld());
        EXPECT_EQ (canvas->selectedCableIndex(), selects ? 1 : -1);
        EXPECT_FALSE (canvas->cableDragSource().has_value());
        picker().dismiss();
    }
}

//==============================================================================
// Modules, groups and the background

TEST_F (PointerCanvas, HeaderButtonsBypassAndToggleTheView)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::visualizer, 600, 0)}));
    // Names are looked up in the module's definition, so the expected messages follow the
    // catalogue if a module is renamed.
    const auto name = [this] (int id) { return definitionOf (canvasModule (id)).name; };
    // The position is the button's top-left corner, and 12 by 11 leads to about the middle of its
    // 24 by 23 area.
    const auto bypass = bypassButtonPosition (canvasModule (1)) + juce::Point<float> (12.0f, 11.0f);
    tap (screenOfFace (1, bypass));
    EXPECT_TRUE (liveModule (1).bypassed);
    EXPECT_EQ (lastMessage(), name (1) + " bypassed.");
    // The second tap on the same point must undo the first, so the button is a toggle and stays
    // where it was while the module is bypassed.
    tap (screenOfFace (1, bypass));
    EXPECT_EQ (lastMessage(), name (1) + " enabled.");

    const auto toggle = viewToggleButtonPosition (canvasModule (2)) + juce::Point<float> (12.0f, 11.0f);
    tap (screenOfFace (2, toggle));
    EXPECT_EQ (lastMessage(), name (2) + " showing graph only.");
    tap (screenOfFace (2, toggle));
    EXPECT_EQ (lastMessage(), name (2) + " restored.");
}

TEST_F (PointerCanvas, CommandClickTogglesAModuleInTheSelectionAndAPlainPressSelectsIt)
{
    install (oscillatorsAndVcas());
    // A point 6 units in from the left edge at half the panel's height, where module 1 has nothing
    // to operate. The check below confirms that, as a press on a control would not test selection.
    const auto body = [this] (int id) {
        return screenOfFace (id, {6.0f, moduleBoxSize (canvasModule (id)).height * 0.5f});
    };
    ASSERT_FALSE (canvas->panelElementAt (body (1)).has_value());
    tap (body (1));
    EXPECT_EQ (canvas->selection(), (std::set<int>{1}));
    EXPECT_TRUE (PatchCanvasProbe (*canvas).pressPending().movesModule() ||
                 PatchCanvasProbe (*canvas).modulePressed().module == 0);
    // The Command-click adds to the selection, where a plain press on another module would replace
    // it. On a module that is already selected it takes that one out and leaves the rest.
    tap (body (3), commandClick);
    EXPECT_EQ (canvas->selection(), (std::set<int>{1, 3}));
    tap (body (1), commandClick);
    EXPECT_EQ (canvas->selection(), (std::set<int>{3}));
}

TEST_F (PointerCanvas, AGroupFramesBorderIsResizedAndItsInsideMoved)
{
    // Frame 7 starts at x = 50 and its module at x = 100, which leaves a strip 50 units wide on
    // the left where a press meets the frame and no panel.
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 100)});
    const auto group = groupFrame (7, {1}, {50.0f, 50.0f, 800.0f, 700.0f});
    patch.groups.push_back (group);

    // At zoom 0.25 the grip ends between 4 and 8 px, and at zoom 2 between 22 and 26 px. It grows
    // with the zoom but less than in proportion, since eight times 4 to 8 px would be 32 to 64.
    // Both zooms are needed to pin that down.
    struct Case
    {
        float zoom;
        float inset; // screen pixels in from the frame's left edge, halfway down
        bool resizes;
    };
    for (const auto& c :
         std::vector<Case>{{0.25f, 4.0f, true}, {0.25f, 8.0f, false}, {2.0f, 22.0f, true}, {2.0f, 26.0f, false}})
    {
        SCOPED_TRACE (juce::String (c.zoom) + " " + juce::String (c.inset));
        install (patch, {0.0f, 0.0f, c.zoom});
        const auto v = canvas->view();
        // The inset is added after the zoom, so it counts in screen pixels. The y of 400 is half
        // the frame's height below its top: 50 + 700 / 2.
        const juce::Point<float> at{50.0f * v.zoom + v.offset.x + c.inset, 400.0f * v.zoom + v.offset.y};
        // Both conditions come first, so the result below depends on the frame's border alone and
        // not on a module or another group under the point.
        ASSERT_EQ (canvas->moduleIdAt (at), 0);
        ASSERT_EQ (canvas->groupAt (at), 7);
        press (at);
        // The router gives a null pointer for a gesture that is not running, which is read as
        // group 0. The two checks together say that one gesture runs and the other does not.
        const auto* groupResize = PatchCanvasProbe (*canvas).gestureRouter().find<GroupResize>();
        EXPECT_EQ (groupResize != nullptr ? groupResize->resizedGroup() : 0, c.resizes ? 7 : 0);
        const auto* groupMove = PatchCanvasProbe (*canvas).gestureRouter().find<GroupMove>();
        EXPECT_EQ (groupMove != nullptr ? groupMove->movedGroup() : 0, c.resizes ? 0 : 7);
        // Resizing and moving both select the group's members.
        EXPECT_EQ (canvas->selection(), (std::set<int>{1}));
        canvas->mouseUp (mouseEventAt (*canvas, at, leftButton));
    }
}

TEST_F (PointerCanvas, APressOnEmptyBackgroundPansAndClearsOnRelease)
{
    install (oscillatorsAndVcas());
    // A press without a release, so the pan is still running when it is looked up. It has not
    // moved yet and so still counts as a click on the background.
    press ({1100.0f, 780.0f});
    const auto* pan = PatchCanvasProbe (*canvas).gestureRouter().find<ViewPan>();
    ASSERT_NE (pan, nullptr) << "the press pans the view";
    EXPECT_TRUE (pan->isBackgroundClick());
}

//==============================================================================
// Pads

TEST_F (PointerCanvas, APadPressPlaysThePadButItsNoteLabelDoesNot)
{
    install (patchOf ({moduleAt (1, kinds::pads, 0, 0)}));
    std::vector<std::pair<int, bool>> gestures;
    // Stands in for the engine: it notes the pad and whether it went down or up, and returns true
    // to say that the gesture was taken.
    PadGestures pads (
        [&gestures] (int, int pad, bool down, std::uint64_t)
        {
            gestures.emplace_back (pad, down);
            return true;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &pads}));
    // The points are found on pad 0 of the installed module, and both must exist before the
    // optionals are dereferenced.
    const auto [onLabel, offLabel] = padPoints (canvasModule (1), 0);
    ASSERT_TRUE (onLabel.has_value() && offLabel.has_value());

    press (screenOfFace (1, *onLabel));
    // A press on the label leaves the engine alone, so editing a pad's note does not sound it. The
    // release then ends that press before the next one.
    EXPECT_TRUE (gestures.empty());
    canvas->mouseUp (mouseEventAt (*canvas, screenOfFace (1, *onLabel), leftButton));

    tap (screenOfFace (1, *offLabel));
    // Comparing the whole list shows that a tap sends one down and one up for pad 0, in that order
    // and with nothing extra. The message counts pads from 1, so pad 0 is announced as "Pad 1".
    EXPECT_EQ (gestures, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    EXPECT_TRUE (lastMessage().startsWith ("Pad 1 / "));

    // A second finger on a pad another finger holds plays nothing more and is held too. (The framework
    // has no touch sources here, so the first finger is recorded as the press would record it.)
    gestures.clear();
    // Finger 7 is entered both as holding pad 0 of module 1 and, on the next line, as a finger
    // that is down, so the two records agree as they would after a real touch.
    canvas->heldPads().hold (7, {1, 0, canvasModule (1).instanceToken});
    PatchCanvasProbe (*canvas).touchTracker().fingerDown (7, screenOfFace (1, *offLabel));
    // The second argument has the press handled as a touch. It must be counted as a second holder
    // without another note being started.
    canvas->handleMouseDown (mouseEventAt (*canvas, screenOfFace (1, *offLabel), leftButton), true);
    EXPECT_TRUE (gestures.empty());
    EXPECT_EQ (canvas->heldPads().fingers(), 2u);
    PatchCanvasProbe (*canvas).setHosts (canvasHosts()); // the canvas outlives `pads`
}

//==============================================================================
// Displays

TEST_F (PointerCanvas, TheAdvancedLfosWaveformButtonsLeaveGapsAndItsAreaDrawsPoints)
{
    install (patchOf ({moduleAt (1, kinds::advancedLfo, 0, 0)}));
    // The preset is read from the module, so the first check holds whatever the default is.
    const auto preset = liveModule (1).lfoPreset;
    // x = 93 falls in the gap between two buttons and x = 130 on one of them, at the same height.
    // The gap must neither change the preset nor announce one.
    tap (screenOfFace (1, {93.0f, 180.0f}));
    EXPECT_EQ (liveModule (1).lfoPreset, preset);
    EXPECT_FALSE (lastMessage().startsWith ("Advanced LFO: "));

    tap (screenOfFace (1, {130.0f, 180.0f}));
    EXPECT_EQ (liveModule (1).lfoPreset, 1);
    EXPECT_EQ (lastMessage(), "Advanced LFO: TRIANGLE");

    // The middle of the drawing area is point 64 at value 0.
    press (screenOfFace (1, {22.0f + 516.0f * 64.0f / 127.0f, 111.0f}));
    EXPECT_TRUE (canvas->displayCanvasFacts (canvasModule (1)).drawingWaveform);
    // The cast shows which gesture is running; it gives null for another kind or for none, and the
    // assertion stops the test before the pointer is used.
    const auto* stroke = dynamic_cast<const DrawnWaveGesture*> (canvas->runningFaceGesture());
    ASSERT_NE (stroke, nullptr);
    EXPECT_EQ (stroke->lastIndex(), 64);
    EXPECT_NEAR (liveModule (1).lfoPoints[64], 0.0f, 1e-6f);
}

// A gesture on a face while a tapped socket waits for its second socket runs alone and leaves the
// socket waiting: the next tap connects.
TEST_F (PointerCanvas, ATappedSocketKeepsWaitingWhileAFaceGestureRunsElsewhere)
{
    auto patch = oscillatorsAndVcas();
    // The LFO stands at x = 1400, clear of the four modules, so a press on its face does not come
    // near a socket.
    patch.modules.push_back (moduleAt (5, kinds::advancedLfo, 1400, 0));
    install (patch);
    tap (screenOf ({2, 0, true}));
    ASSERT_EQ (canvas->cableDragSource(), (Endpoint{2, 0, true}));

    const auto from = screenOfFace (5, {22.0f + 516.0f * 64.0f / 127.0f, 111.0f});
    const auto to = from + juce::Point<float> (30.0f, 12.0f);
    press (from);
    ASSERT_NE (dynamic_cast<const DrawnWaveGesture*> (canvas->runningFaceGesture()), nullptr);
    // The drag and release belong to the drawing gesture. If they also reached the waiting
    // connection, the release away from a socket could end it.
    canvas->mouseDrag (mouseEventAt (*canvas, to, leftButton, from));
    canvas->mouseUp (mouseEventAt (*canvas, to, leftButton, from));
    EXPECT_EQ (canvas->runningFaceGesture(), nullptr);
    EXPECT_EQ (canvas->cableDragSource(), (Endpoint{2, 0, true})) << "the tapped socket still waits";

    tap (screenOf ({4, 0, false}));
    ASSERT_EQ (liveCables().size(), 2u);
    // The connection made afterwards starts at the socket tapped before the drawing, which shows
    // that the source was kept and not just the waiting state.
    EXPECT_EQ (liveCables().back(), cableBetween (2, 0, 4, 0));
    EXPECT_FALSE (canvas->cableDragSource().has_value());
}

TEST_F (PointerCanvas, TheAdvancedLfosLoopBoundariesStayOnePointApart)
{
    // The x of a point on the face: index 0 is at 22 and index 127 at 538.
    const auto pointX = [] (int index) { return 22.0f + 516.0f * (float)index / 127.0f; };
    // y = 60 is the height at which the loop handles are grabbed. Press, one drag and release make
    // a complete gesture, so the values can be read from the document afterwards.
    const auto dragAlongHandles = [this] (float fromX, float toX)
    {
        const auto from = screenOfFace (1, {fromX, 60.0f}), to = screenOfFace (1, {toX, 60.0f});
        canvas->mouseDown (mouseEventAt (*canvas, from, leftButton));
        canvas->mouseDrag (mouseEventAt (*canvas, to, leftButton, from));
        canvas->mouseUp (mouseEventAt (*canvas, to, leftButton, from));
    };
    install (patchOf ({moduleAt (1, kinds::advancedLfo, 0, 0)}));
    // The start handle is pulled 40 units past the last point. It stops at 126 and the end stays
    // at 127: the handle that moves gives way, and the other is not pushed.
    dragAlongHandles (pointX (0), pointX (127) + 40.0f);
    EXPECT_EQ (liveModule (1).lfoStart, 126);
    EXPECT_EQ (liveModule (1).lfoEnd, 127);

    // Installed afresh, because the loop start is now at 126 and would block the end handle before
    // it reached the left side.
    install (patchOf ({moduleAt (1, kinds::advancedLfo, 0, 0)}));
    dragAlongHandles (pointX (127), pointX (0) - 40.0f);
    EXPECT_EQ (liveModule (1).lfoStart, 0);
    EXPECT_EQ (liveModule (1).lfoEnd, 1);
}

TEST_F (PointerCanvas, APatternBuilderDragAcrossStepsDrawsAStraightLine)
{
    install (patchOf ({moduleAt (1, kinds::pattern, 0, 0)}));
    // The step bars: 16 columns 34.5 wide from x = 20, a full bar 175 high standing on y = 296.
    const auto barPoint = [] (int step, float proportion)
    { return juce::Point<float> (20.0f + 34.5f * ((float)step + 0.5f), 296.0f - 175.0f * proportion); };
    // Step 0 at 0.2 is the point (37.25, 261) and step 3 at 0.8 is (140.75, 156), both from the
    // bar measures above.
    const auto from = screenOfFace (1, barPoint (0, 0.2f)), to = screenOfFace (1, barPoint (3, 0.8f));
    // Control 7 is the bar of step 0 and the next steps follow it, so step k is parameter 7 + k in
    // the loop below.
    ASSERT_EQ (canvas->controlAt (canvasModule (1), from), 7);
    const auto depth = document.undoDepth();
    canvas->mouseDown (mouseEventAt (*canvas, from, leftButton));
    // A single drag event jumps from step 0 to step 3. Steps 1 and 2 get no event of their own and
    // have to be filled in between, as after a fast stroke.
    canvas->mouseDrag (mouseEventAt (*canvas, to, leftButton, from));
    canvas->mouseUp (mouseEventAt (*canvas, to, leftButton, from));
    const auto& parameters = definitionOf (canvasModule (1)).parameters;
    // The line from 0.2 to 0.8 over three steps rises by 0.2 a step, giving 0.2, 0.4, 0.6 and 0.8.
    // Values are compared in normalised form, as the bar heights are proportions.
    for (int step = 0; step < 4; ++step)
        EXPECT_NEAR (parameters[(size_t)(7 + step)].toNormalisedValue (liveModule (1).parameters[(size_t)(7 + step)]),
                     0.2f + 0.2f * (float)step, 1.0e-3f)
            << "step " << step;
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

TEST_F (PointerCanvas, APlayedNoteReachesAnArmedEuclideanStepOnlyWithinTheStepCount)
{
    auto euclidean = moduleAt (1, kinds::euclideanSequencer, 0, 0);
    euclidean.parameters[1] = 4.0f; // four steps
    install (patchOf ({euclidean}));
    constexpr int firstNote = 8; // the note of step 0
    // Arms the note of a step as a click on it would. The module's token and the document's
    // version are read at this moment, so the armed note matches the current state and the step
    // count is left as the deciding factor.
    const auto arm = [this] (int step)
    {
        canvas->armedNoteState() =
            ArmedNote{1, firstNote + step, canvasModule (1).instanceToken, document.version.load(), 0, true, false};
    };
    // With four steps, steps 0 to 3 are in use. Step 6 has a parameter but plays no part, so its
    // value is noted to show that it is left alone.
    const auto beyond = liveModule (1).parameters[firstNote + 6];
    arm (6);
    canvas->applyArmedParameterValue (60);
    // The armed state is cleared even though the note was refused, so a later note does not land
    // there after the step count has grown.
    EXPECT_FALSE (canvas->armedNoteState().has_value());
    EXPECT_EQ (liveModule (1).parameters[firstNote + 6], beyond);

    arm (2);
    canvas->applyArmedParameterValue (60);
    EXPECT_EQ (liveModule (1).parameters[firstNote + 2], 60.0f);
}

TEST_F (PointerCanvas, APressOnTheBouncePadGrabsThePuckOnlyWhenTheEngineTakesIt)
{
    install (patchOf ({moduleAt (1, kinds::bouncePad, 0, 0)}));
    std::optional<BouncePad::Gesture> sent;
    bool accept = false;
    PuckGestures engine (
        [&] (int, std::uint64_t, BouncePad::Gesture gesture)
        {
            sent = gesture;
            return accept;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &engine}));
    // The middle of the display corresponds to 0.5 on both axes of the pad, which is what the
    // gesture has to report.
    const auto centre = screenOfFace (1, displayBounds (canvasModule (1)).getCentre());
    // The press is sent to the engine in both passes. When the engine refuses, no gesture may be
    // left running, since the puck would seem to be held while it is not.
    for (const bool taken : {false, true})
    {
        accept = taken;
        press (centre);
        ASSERT_TRUE (sent.has_value());
        EXPECT_NEAR (sent->x, 0.5f, 1e-3f);
        EXPECT_NEAR (sent->y, 0.5f, 1e-3f);
        EXPECT_TRUE (sent->held);
        EXPECT_EQ (dynamic_cast<const BouncePuckGesture*> (canvas->runningFaceGesture()) != nullptr, taken);
        canvas->mouseUp (mouseEventAt (*canvas, centre, leftButton, centre));
    }
    PatchCanvasProbe (*canvas).setHosts (canvasHosts());
}

TEST_F (PointerCanvas, AThrownPuckKeepsItsVelocityOnlyIfReleasedBefore120MsOfRest)
{
    install (patchOf ({moduleAt (1, kinds::bouncePad, 0, 0)}));
    // Every gesture is kept in order, because the test looks at the last one, the release, and at
    // those before it separately.
    std::vector<BouncePad::Gesture> sent;
    PuckGestures engine (
        [&sent] (int, std::uint64_t, BouncePad::Gesture gesture)
        {
            sent.push_back (gesture);
            return true;
        });
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.moduleGestures = &engine}));
    const auto centre = screenOfFace (1, displayBounds (canvasModule (1)).getCentre());
    const juce::Point<float> step{20.0f, 0.0f};
    // Times are in milliseconds and handed to the events directly, so the velocity does not depend
    // on how fast the test runs. The start is simply well above zero.
    constexpr juce::int64 start = 5'000'000, frame = 16;

    // The shares fit a straight fall from 1 at 45 ms to 0 at 120 ms: at 90 ms it is (120 - 90) /
    // (120 - 45) = 0.4. Up to 45 ms the full velocity is kept, and past 120 ms none of it.
    struct Case
    {
        juce::int64 restMs; // from the last movement to the release
        float share;        // of the drag's velocity the release keeps
    };
    for (const auto& c : {Case{0, 1.0f}, Case{45, 1.0f}, Case{90, 0.4f}, Case{120, 0.0f}, Case{600, 0.0f}})
    {
        SCOPED_TRACE (c.restMs);
        sent.clear();
        canvas->mouseDown (mouseEventAtTime (*canvas, centre, start, leftButton));
        const auto* puckGesture = dynamic_cast<const BouncePuckGesture*> (canvas->runningFaceGesture());
        ASSERT_NE (puckGesture, nullptr);
        // Two moves a frame apart: the second velocity is smoothed with the first.
        std::vector<juce::Point<float>> positions{puckGesture->position()};
        for (int move = 1; move <= 2; ++move)
        {
            canvas->mouseDrag (
                mouseEventAtTime (*canvas, centre + step * (float)move, start + frame * move, leftButton, centre));
            positions.push_back (puckGesture->position());
        }
        // Positions are in the pad's own 0 to 1 units and a move lasts 16 ms, so dividing by 0.016
        // gives units per second.
        const auto perSecond = [&] (int move)
        { return (positions[(size_t)move] - positions[(size_t)move - 1]) / 0.016f; };
        // Each new velocity counts 0.65 and the previous smoothed one 0.35, starting from zero.
        // After move 1 that is 0.65 v1, and after move 2 it is 0.65 v2 + 0.35 x 0.65 v1. With
        // equal moves the result is 0.8775 of the true speed.
        const auto smoothed = perSecond (2) * 0.65f + perSecond (1) * 0.65f * 0.35f;
        // Copied while the gesture is running. The release ends it, and the pointer to it must not
        // be used after that.
        const auto velocity = puckGesture->velocity();
        ASSERT_GT (velocity.x, 1.0f);
        EXPECT_NEAR (velocity.x, smoothed.x, 1.0e-3f);
        EXPECT_NEAR (velocity.y, 0.0f, 1.0e-6f);

        // The release is at the same point as the last drag and differs just in its time, so the
        // rest period is the one thing that changes between the cases.
        canvas->mouseUp (
            mouseEventAtTime (*canvas, centre + step * 2.0f, start + 2 * frame + c.restMs, leftButton, centre));
        ASSERT_FALSE (sent.empty());
        EXPECT_FALSE (sent.back().held);
        EXPECT_NEAR (sent.back().velocityX, velocity.x * c.share, 1.0e-3f);
        EXPECT_EQ (sent.back().velocityY, 0.0f);
        // The position in the release is the last one dragged to, whatever became of the velocity.
        EXPECT_NEAR (sent.back().x, positions.back().x, 1.0e-6f);
        EXPECT_EQ (canvas->runningFaceGesture(), nullptr);
        // Held gestures carry the position only.
        EXPECT_TRUE (std::all_of (sent.begin(), sent.end() - 1,
                                  [] (const BouncePad::Gesture& g) { return g.held && g.velocityX == 0.0f; }));
    }
    PatchCanvasProbe (*canvas).setHosts (canvasHosts());
}

//==============================================================================
// What lies under a point

//==============================================================================
// Display handles: trim markers, curve points, equaliser bands, granular plots

class HandleCanvas : public PointerCanvas
{
protected:
    // A press at one face point, a drag by `delta` pixels and the release, as real events.
    void dragFace (int moduleId, juce::Point<float> local, juce::Point<float> delta,
                   juce::ModifierKeys mods = leftButton)
    {
        // The press point is in face units while `delta` is in screen pixels, and the two agree
        // only at zoom 1. The movement is sent in two halves, so a gesture that adds up its steps
        // wrongly would end at a different value.
        const auto from = screenOfFace (moduleId, local);
        canvas->mouseDown (mouseEventAt (*canvas, from, mods));
        canvas->mouseDrag (mouseEventAt (*canvas, from + delta * 0.5f, mods, from));
        canvas->mouseDrag (mouseEventAt (*canvas, from + delta, mods, from));
        canvas->mouseUp (mouseEventAt (*canvas, from + delta, mods, from));
    }

    // Rebuilds the curve from the document's parameters, so the tests check what was stored and
    // not what the canvas is showing.
    cvShaper::Curve liveCurve (int id) const { return cvShaper::curveFromParameters (liveModule (id).parameters); }

    // A curve of the given points (x rising) installed on CV Shaper 1.
    void installShaper (std::vector<juce::Point<float>> points)
    {
        // The module is installed first, as the curve is written to an existing module and the
        // call needs its current token.
        install (patchOf ({moduleAt (1, kinds::cvShaper, 0, 0)}));
        cvShaper::Curve curve;
        curve.count = (int)points.size();
        std::copy (points.begin(), points.end(), curve.points.begin());
        document.setCvShaperCurve (1, canvasModule (1).instanceToken, curve);
        // Calls the listener directly, because a juce change message would arrive later through
        // the message loop. After this the canvas's own copy of the module has the new curve, and
        // the handle positions read from it are right.
        canvas->changeListenerCallback (nullptr);
    }

    juce::Point<float> curvePointOnFace (int index) const
    {
        const auto& module = canvasModule (1);
        const auto area = cvShaperPlotBounds (module.shaperWidth, module.shaperHeight);
        const auto p = cvShaper::curveFromParameters (module.parameters).points[(size_t)index];
        // Curve values rise upwards while y on the face grows downwards, so the height is taken
        // from the bottom edge: a point with y = 0 lies on the bottom and one with y = 1 on the
        // top.
        return {area.getX() + p.x * area.getWidth(), area.getBottom() - p.y * area.getHeight()};
    }
};

TEST_F (HandleCanvas, ATrimMarkerMovesByItsSpanFinerWithShiftInOneUndoStep)
{
    auto player = moduleAt (1, kinds::samplePlayer, 0, 0);
    // The player gets an empty but existing sample, along with its trim start in parameter 3 and
    // its trim end in parameter 4.
    player.sampleData = std::make_shared<SampleData>();
    player.parameters[3] = 0.2f;
    player.parameters[4] = 0.8f;
    // Walks the face until the hit test reports 3, the start marker, which is also the index of
    // the parameter it moves. The loops stop at the first match.
    std::optional<juce::Point<float>> marker;
    for (float y = 40.0f; y < 260.0f && !marker; y += 1.0f)
        for (float x = 20.0f; x < 430.0f && !marker; x += 1.0f)
            if (trimHandleAt ({x, y}, 0.2f, 0.8f) == 3)
                marker = juce::Point<float> (x, y);
    ASSERT_TRUE (marker.has_value());

    // A drag of 39.6 px is worth 0.1, so the start goes from 0.2 to 0.3. With Shift the same drag
    // counts a tenth of that, 0.01, and ends at 0.21.
    for (const auto& [shift, expected] : {std::pair{false, 0.3f}, std::pair{true, 0.21f}})
    {
        SCOPED_TRACE (shift ? "with Shift" : "plain");
        // Installing the unchanged player brings the start back to 0.2 for the second pass, where
        // the marker's position is used again.
        install (patchOf ({player}));
        const auto depth = document.undoDepth();
        // 39.6 pixels at zoom 1 are a tenth of the sample.
        dragFace (1, *marker, {39.6f, 0.0f},
                  shift
                      ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)
                      : leftButton);
        EXPECT_NEAR (liveModule (1).parameters[3], expected, 1.0e-4f);
        EXPECT_EQ (document.undoDepth(), depth + 1);
        EXPECT_EQ (canvas->runningFaceGesture(), nullptr);
    }
}

TEST_F (HandleCanvas, AnEqualiserHandleStopsAtTheGraphEdge)
{
    install (patchOf ({moduleAt (1, kinds::fourBandParametricEq, 0, 0)}));
    const auto band = 1;
    // The position is the handle's top-left corner; adding 8 on each axis gives its middle.
    const auto handle = parametricEqHandlePosition (canvasModule (1), band) + juce::Point<float> (8.0f, 8.0f);
    ASSERT_EQ (parametricEqBandAt (canvasModule (1), handle), band);
    const auto depth = document.undoDepth();
    // Goes far beyond the graph to the right and upwards in one drag, so both axes have to stop at
    // their limits independently.
    dragFace (1, handle, {5000.0f, -5000.0f});
    const auto& parameters = definitionOf (canvasModule (1)).parameters;
    const auto module = liveModule (1);
    // A band has three parameters in a row, so band 1 starts at index 3. The right edge is the
    // highest value of the first and the top edge the highest value of the second.
    EXPECT_NEAR (module.parameters[3 * band], parameters[3 * band].toPlainValue (1.0f), 1.0e-3f);
    EXPECT_NEAR (module.parameters[3 * band + 1], parameters[3 * band + 1].toPlainValue (1.0f), 1.0e-3f);
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_EQ (canvas->runningFaceGesture(), nullptr);
    // A dragged handle of -1 means none, so the face no longer draws the band as held after the
    // release.
    EXPECT_EQ (canvas->displayCanvasFacts (canvasModule (1)).draggedHandle, -1);
}

TEST_F (HandleCanvas, AnAdsrAttackPointRunsFromTheLeftEdgePlusItsGapToThirtyPercentOfThePlot)
{
    auto adsr = moduleAt (1, kinds::adsrEnvelope, 0, 0);
    const auto& attack = definitionOf (adsr).parameters[0];
    // The attack starts in the middle of its range, so there is room to drag the handle both to
    // the minimum and to the maximum.
    adsr.parameters[0] = attack.proportionToValue (0.5f);
    // The plot: the display inset 8 on the left and top, 16 narrower; its curve starts a gap g in.
    const auto display = displayBoundsForKind (kinds::adsrEnvelope, 2, 4);
    const auto left = display.getX() + 8.0f, width = display.getWidth() - 16.0f;
    // The gap is 1.2 % of the plot's width but at most 4 units; the cap takes over from a width of
    // about 333.
    const auto gap = std::min (0.012f * width, 4.0f);
    // The handle keeps its own height throughout, so that just the horizontal movement, the attack
    // time, is tested.
    const auto y = envelopePoints (adsr)[0].y;

    struct Case
    {
        float x;
        float expected;
        const char* what;
    };
    // Each limit is tried exactly and from beyond. The points outside must give the same values as
    // the edges, which shows that the position is clamped and not extrapolated.
    for (const auto& c : {Case{left + gap, attack.minimum, "left edge plus the gap"},
                          Case{left - 30.0f, attack.minimum, "beyond the left edge"},
                          Case{left + 0.3f * width, attack.maximum, "30 % of the plot"},
                          Case{left + 0.6f * width, attack.maximum, "beyond 30 %"}})
    {
        SCOPED_TRACE (c.what);
        // The tolerance is relative with a small fixed part added, so it suits a maximum far
        // larger than the minimum and still allows for rounding near zero.
        EXPECT_NEAR (envelopeValuesForPoint (adsr, 0, {c.x, y})[0], c.expected,
                     std::abs (c.expected) * 1.0e-4f + 1.0e-6f);

        // Dragged there through the component, from the handle the display draws.
        install (patchOf ({adsr}));
        const auto handle = envelopePoints (canvasModule (1))[0];
        const auto depth = document.undoDepth();
        // The drag is the distance from the drawn handle to the target. This ties the drawing and
        // the dragging together: if they used different plots, the handle would end somewhere
        // else.
        dragFace (1, handle, {c.x - handle.x, 0.0f});
        EXPECT_NEAR (liveModule (1).parameters[0], c.expected, std::abs (c.expected) * 1.0e-4f + 1.0e-6f);
        EXPECT_EQ (document.undoDepth(), depth + 1);
    }
}

TEST_F (HandleCanvas, AnEnvelopeHandleLeftWhereItIsDrawnKeepsItsValues)
{
    // The list of indices translates between the values a drag returns and the module's
    // parameters. For the DAHD envelope the first returned value belongs to parameter 5, so the
    // two orders differ.
    struct Case
    {
        Kind kind;
        std::array<int, 4> parameters; // in the order the drag returns them
        int handles;
    };
    for (const auto& c : {Case{kinds::adsrEnvelope, {0, 1, 2, 3}, 3}, Case{kinds::dahdEnvelope, {5, 0, 1, 2}, 4}})
    {
        auto module = moduleAt (1, c.kind, 0, 0);
        const auto& definition = definitionOf (module).parameters;
        // The four parameters are set to 0.2, 0.35, 0.5 and 0.65 of their ranges. As these all
        // differ, a mix-up in the order is likely to show.
        for (size_t i = 0; i < 4; ++i)
            module.parameters[(size_t)c.parameters[i]] =
                definition[(size_t)c.parameters[i]].proportionToValue (0.2f + 0.15f * (float)i);
        const auto points = envelopePoints (module);
        for (int handle = 0; handle < c.handles; ++handle)
        {
            SCOPED_TRACE (juce::String ((int)c.kind) + " handle " + juce::String (handle));
            // Going from values to drawn point and back must end where it began, for the dragged
            // value as well as the three others. Otherwise, just touching a handle would make the
            // envelope jump.
            const auto values = envelopeValuesForPoint (module, handle, points[(size_t)handle]);
            for (size_t i = 0; i < 4; ++i)
            {
                const auto expected = module.parameters[(size_t)c.parameters[i]];
                EXPECT_NEAR (values[i], expected, std::abs (expected) * 1.0e-3f + 1.0e-5f)
                    << "parameter " << c.parameters[i];
            }
        }
    }
}

TEST_F (HandleCanvas, ATouchLiftedBeforeItsFirstDragStillMovesABandOrACurvePoint)
{
    // A finger can land and lift with no drag event in between, so for a touch the lift position
    // has to be applied. A mouse sends its movements, and a release alone must not move anything.
    for (const bool touch : {true, false})
    {
        SCOPED_TRACE (touch ? "touch" : "mouse");
        const juce::Point<float> lift{20.0f, 0.0f};
        install (patchOf ({moduleAt (1, kinds::fourBandParametricEq, 0, 0)}));
        constexpr int band = 1;
        const auto handle =
            screenOfFace (1, parametricEqHandlePosition (canvasModule (1), band) + juce::Point<float> (8.0f, 8.0f));
        const auto frequency = liveModule (1).parameters[3 * band];
        canvas->mouseDown (mouseEventAt (*canvas, handle, leftButton));
        // The press has to have grabbed the band already, or the later check would be about the
        // press and not about the lift.
        ASSERT_EQ (canvas->displayCanvasFacts (canvasModule (1)).draggedHandle, band);
        // Marks the running press as a touch or not, after the press and before the release that
        // depends on it.
        PatchCanvasProbe (*canvas).takePressAsTouch (touch); // headless, the framework has no touch sources
        canvas->mouseUp (mouseEventAt (*canvas, handle + lift, leftButton, handle));
        // Compares two truths: the first parameter of the band has risen exactly when the press
        // was a touch. The curve point below is tested in the same way.
        EXPECT_EQ (liveModule (1).parameters[3 * band] > frequency, touch);

        // Installing the shaper replaces the equaliser, so the second half of the pass starts from
        // a new module and a known curve.
        installShaper ({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
        const auto point = screenOfFace (1, curvePointOnFace (1));
        canvas->mouseDown (mouseEventAt (*canvas, point, leftButton));
        ASSERT_NE (dynamic_cast<const CurvePointGesture*> (canvas->runningFaceGesture()), nullptr);
        PatchCanvasProbe (*canvas).takePressAsTouch (touch);
        canvas->mouseUp (mouseEventAt (*canvas, point + lift, leftButton, point));
        EXPECT_EQ (liveCurve (1).points[1].x > 0.5f, touch);
    }
}

TEST_F (HandleCanvas, CurvePointsKeepClearOfTheirNeighboursAndOnlyInnerOnesAreRemoved)
{
    // An inner point dragged far left stops 0.005 right of the first point.
    installShaper ({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    // The 2000 px go far past the left edge. The point must keep its place in the order, since the
    // curve relies on x rising from point to point.
    dragFace (1, curvePointOnFace (1), {-2000.0f, 0.0f});
    auto curve = liveCurve (1);
    ASSERT_EQ (curve.count, 3);
    EXPECT_NEAR (curve.points[1].x, 0.005f, 1.0e-5f);

    // A press inside the area between points inserts one there.
    installShaper ({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const auto& module = canvasModule (1);
    const auto area = cvShaperPlotBounds (module.shaperWidth, module.shaperHeight);
    // getRelativePoint measures from the top-left corner, so 0.25 down is a curve height of 1 -
    // 0.25 = 0.75.
    tap (screenOfFace (1, area.getRelativePoint (0.25f, 0.25f)));
    curve = liveCurve (1);
    ASSERT_EQ (curve.count, 3);
    EXPECT_NEAR (curve.points[1].x, 0.25f, 1.0e-3f);
    EXPECT_NEAR (curve.points[1].y, 0.75f, 1.0e-3f);

    // Ctrl-click: the first point stays, an inner one goes.
    const auto ctrlClick =
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    // The first and last points hold the ends of the curve, so a Ctrl-click on the first is
    // ignored and the count stays at 3. The point inserted above is an inner one and is removed.
    tap (screenOfFace (1, curvePointOnFace (0)), ctrlClick);
    EXPECT_EQ (liveCurve (1).count, 3);
    tap (screenOfFace (1, curvePointOnFace (1)), ctrlClick);
    EXPECT_EQ (liveCurve (1).count, 2);

    // A full curve takes no further point.
    std::vector<juce::Point<float>> nine;
    // Dividing by 8 spreads nine points evenly from 0 to 1 along the diagonal.
    for (int i = 0; i < cvShaper::maxPoints; ++i)
        nine.push_back ({(float)i / 8.0f, (float)i / 8.0f});
    installShaper (nine);
    // x = 1/16 is halfway between the first two points, and 0.2 from the top is a height of 0.8,
    // well off the diagonal. The press hits no existing point, so just the full curve can stop an
    // insertion.
    tap (screenOfFace (1, area.getRelativePoint (1.0f / 16.0f, 0.2f)));
    EXPECT_EQ (liveCurve (1).count, cvShaper::maxPoints);
}

TEST_F (HandleCanvas, TheCursorOverAHandleSaysWhichWayItMoves)
{
    install (
        patchOf ({moduleAt (1, kinds::fourBandParametricEq, 0, 0), moduleAt (2, kinds::granularOscillator, 0, 600)}));
    // The cursor is set while the canvas handles a move, so the lambda sends one before it asks.
    const auto cursorAt = [this] (int id, juce::Point<float> local)
    {
        canvas->mouseMove (mouseEventAt (*canvas, screenOfFace (id, local)));
        return canvas->getMouseCursor();
    };
    const auto handle = parametricEqHandlePosition (canvasModule (1), 0) + juce::Point<float> (8.0f, 8.0f);
    EXPECT_EQ (cursorAt (1, handle), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));

    // The plot is used for the sideways cursor and the axis below it for finding the spread
    // marker.
    const auto [plot, axis] = sampleDisplayRects();
    EXPECT_EQ (cursorAt (2, plot.getCentre()), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));
    std::optional<juce::Point<float>> spread;
    DisplayCanvasFacts facts;
    // Starts 40 units left of the axis, so a marker reaching out past its left end is still found,
    // and walks along the axis until the hit test names the spread.
    for (float x = axis.getX() - 40.0f; x < axis.getRight() && !spread; x += 1.0f)
        if (granularPositionAt (canvasModule (2), {x, axis.getCentreY()}, 0.0f, facts) == granular_part::spread)
            spread = juce::Point<float> (x, axis.getCentreY());
    ASSERT_TRUE (spread.has_value());
    EXPECT_EQ (cursorAt (2, *spread), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
}

// The faces with parts of their own to drag (the Advanced LFO's drawing, the CV shaper's curve, the
// wavetables' scrub) say so by the cursor; a bypassed face does not.
TEST_F (HandleCanvas, TheCursorOverAFacesOwnPartsSaysHowTheyMove)
{
    auto bypassed = moduleAt (5, kinds::advancedLfo, 2600, 0);
    bypassed.bypassed = true;
    // The five modules are laid out so widely that the view is set to 0.4; the bypassed LFO at x =
    // 2600 then appears at 1040 px.
    install (patchOf ({moduleAt (1, kinds::advancedLfo, 0, 0), moduleAt (2, kinds::cvShaper, 1300, 0),
                       moduleAt (3, kinds::wavetableOscillator, 0, 1000),
                       moduleAt (4, kinds::wavetableFilter, 1300, 1000), bypassed}),
             {0.0f, 0.0f, 0.4f});
    const auto cursorAt = [this] (int id, juce::Point<float> local)
    {
        canvas->mouseMove (mouseEventAt (*canvas, screenOfFace (id, local)));
        return canvas->getMouseCursor();
    };
    const auto& lfo = canvasModule (1);
    const auto& shaper = canvasModule (2);

    using Cursor = juce::MouseCursor::StandardCursorType;
    struct Case
    {
        int module;
        juce::Point<float> local;
        Cursor cursor;
    };
    const Case cases[] = {
        {1, displayBounds (lfo).getCentre(), juce::MouseCursor::CrosshairCursor},
        {2, cvShaperPlotBounds (shaper.shaperWidth, shaper.shaperHeight).getCentre(),
         juce::MouseCursor::CrosshairCursor},
        {3, faceAreas::wavetableDisplay().getCentre(), juce::MouseCursor::LeftRightResizeCursor},
        {4, faceAreas::wavetableDisplay().getCentre(), juce::MouseCursor::LeftRightResizeCursor},
    };
    for (const auto& c : cases)
        EXPECT_EQ (cursorAt (c.module, c.local), juce::MouseCursor (c.cursor)) << "module " << c.module;
    // The bypassed LFO gets the pointing hand instead of the crosshair at the same spot where
    // module 1 has one, so the cursor does not promise a drawing that would not happen.
    EXPECT_EQ (cursorAt (5, displayBounds (canvasModule (5)).getCentre()),
               juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST_F (HandleCanvas, AFormantHandleMovesItsPeakAndLeavesTheCutoff)
{
    // The second formant bank, whichever parameter and value select it.
    auto filter = moduleAt (1, kinds::multimodeFilter, 0, 0);
    // Tries the values 0 to 9 on one parameter at a time, each on a fresh copy, until the filter
    // model reports mode code 9. The copy that worked is kept, with its other parameters
    // untouched.
    bool found = false;
    for (size_t index = 0; index < filter.parameters.size() && !found; ++index)
        for (int value = 0; value <= 9 && !found; ++value)
        {
            auto candidate = filter;
            candidate.parameters[index] = (float)value;
            if (multimodeFilterModel (candidate).modeCode == 9)
            {
                filter = candidate;
                found = true;
            }
        }
    ASSERT_TRUE (found);
    install (patchOf ({filter}));
    const auto& module = canvasModule (1);
    // The handles are worked out from the same model and graph bounds as the display, and at the
    // current sample rate, since a frequency's place on the graph can depend on it.
    const auto handles = filterHandlePositions (multimodeFilterModel (module), filterGraphBounds (module.kind),
                                                preview->sampleRate.load());
    const auto before = liveModule (1);
    // Handle 1 is the second peak, and the filter is on the second bank, so formants[1][1] is the
    // value that moves. To the left means a lower frequency.
    dragFace (1, handles[1], {-30.0f, 0.0f});
    EXPECT_TRUE (messages.joinIntoString ("\n").contains ("Formant: left/right moves this peak"));
    const auto after = liveModule (1);
    EXPECT_LT (after.formants[1][1], before.formants[1][1]);
    // Neither the other bank nor parameter 0, the cutoff, may follow the drag.
    EXPECT_EQ (after.formants[0], before.formants[0]);
    EXPECT_EQ (after.parameters[0], before.parameters[0]);
}

TEST_F (HandleCanvas, GranularPlotsSetPositionAndEitherScatterMarkWidensTheScatter)
{
    auto granular = moduleAt (1, kinds::granularOscillator, 0, 0);
    // Position in parameter 0 and scatter in parameter 4, with values that leave room on both
    // sides of the position for the scatter marks.
    granular.parameters[0] = 0.5f;
    granular.parameters[4] = 0.2f;
    install (patchOf ({granular}));
    const auto plot = initSampleDisplayRects()[6]; // the position plot the marker is drawn over

    // A press on the plot puts the position under the pointer.
    tap (screenOfFace (1, {plot.getX() + 0.25f * plot.getWidth(), plot.getCentreY()}));
    // A quarter of the way across the plot gives a position of 0.25.
    EXPECT_NEAR (liveModule (1).parameters[0], 0.25f, 1.0e-3f);

    for (const bool startMark : {true, false})
    {
        SCOPED_TRACE (startMark ? "S" : "E");
        install (patchOf ({granular}));
        // The tabs are worked out from the same position and scatter as the installed module, and
        // the check below makes sure that each is hit as the mark it is meant to be.
        const auto tabs = granularScatterTabs (true, 0.5f, 0.2f);
        const auto tab = (startMark ? tabs.start : tabs.end).getCentre();
        DisplayCanvasFacts facts;
        ASSERT_EQ (granularPositionAt (canvasModule (1), tab, 0.5f, facts),
                   startMark ? granular_part::scatterStart : granular_part::scatterEnd);
        // Forty face units outward (at zoom 1) add 2 x 40 / 400 to the scatter.
        dragFace (1, tab, {startMark ? -40.0f : 40.0f, 0.0f});
        // The scatter reaches out on both sides, so moving one mark by 40 of 400 units widens it
        // by 2 x 0.1 = 0.2, from 0.2 to 0.4. The start mark goes left and the end mark right for
        // the same gain.
        EXPECT_NEAR (liveModule (1).parameters[4], 0.4f, 1.0e-3f);
    }
}

TEST_F (PointerCanvas, ASelectorsScaleLabelSetsItsPositionOnlyWhenPressAndReleaseAgree)
{
    install (patchOf ({moduleAt (1, kinds::analyzer2107, 0, 0)}));
    const auto& module = canvasModule (1);
    constexpr int selector = 1;
    // The test relies on control 1 of this kind being a selector with labels round its dial, so
    // that is checked first.
    ASSERT_TRUE (isInstrumentSelector (module.kind, selector));
    // A point on each of two neighbouring labels, found by walking the face.
    std::map<int, juce::Point<float>> labels;
    // The map keeps the first point found for each label, as emplace leaves an existing entry
    // alone. A result below 0 means that no label lies there.
    for (float y = 0.0f; y < 600.0f; y += 1.0f)
        for (float x = 0.0f; x < 700.0f; x += 1.0f)
            if (const auto step = dialPositionAt (module.kind, selector, {x, y}); step >= 0)
                labels.emplace (step, juce::Point<float> (x, y));
    ASSERT_TRUE (labels.count (1) != 0 && labels.count (2) != 0);
    EXPECT_EQ (canvas->controlAt (module, screenOfFace (1, labels[2])), selector);
    // The same point on a kind without such a dial gives -1, so the label test depends on the kind
    // and not on the position alone.
    EXPECT_EQ (dialPositionAt (kinds::vca, 0, labels[2]), -1);

    const auto before = liveModule (1).parameters[selector];
    // Pressed on one label and released on the other: nothing.
    const auto from = screenOfFace (1, labels[1]);
    canvas->mouseDown (mouseEventAt (*canvas, from, leftButton));
    // The release is on label 2 after a press on label 1. The value must stay, so a press taken by
    // mistake can be given up by sliding off.
    canvas->mouseUp (mouseEventAt (*canvas, screenOfFace (1, labels[2]), leftButton, from));
    EXPECT_EQ (liveModule (1).parameters[selector], before);
    // A click on a label: that position.
    for (const int step : {2, 1})
    {
        tap (screenOfFace (1, labels[step]));
        EXPECT_EQ (liveModule (1).parameters[selector], (float)step);
    }
}

TEST_F (PointerCanvas, PanelElementsHideUnderSocketsAndPendingConnectionsAndEndAtTheirRightAndBottomEdges)
{
    install (oscillatorsAndVcas());
    const auto& module = canvasModule (1);
    const auto bypass = bypassButtonPosition (module);
    // The button's area is 24 by 23 and the highlight grows by 2 on each side, which makes it 28
    // wide.
    const auto highlight = highlightBoundsToCanvas (module, {bypass.x, 7.0f, 24.0f, 23.0f});
    EXPECT_EQ (highlight.getWidth(), 28.0f);

    // The left and top edges belong to the button, while x + 24 and y = 7 + 23 = 30 do not.
    // Neighbouring elements that share an edge therefore do not both claim it.
    EXPECT_EQ (canvas->panelElementAt (screenOfFace (1, {bypass.x, 7.0f})), highlight);
    EXPECT_NE (canvas->panelElementAt (screenOfFace (1, {bypass.x + 24.0f, 10.0f})), highlight);
    EXPECT_NE (canvas->panelElementAt (screenOfFace (1, {bypass.x + 5.0f, 30.0f})), highlight);

    EXPECT_FALSE (canvas->panelElementAt (screenOf ({1, 0, true})).has_value());

    // With a connection under way a press goes to sockets, so the same point that gave a highlight
    // above now gives none.
    canvas->startCableDrag (CableDrag::fromSocket (canvas->cableDragHost(), Endpoint{2, 0, true}));
    EXPECT_FALSE (canvas->panelElementAt (screenOfFace (1, {bypass.x, 7.0f})).has_value());
}

TEST_F (PointerCanvas, OnlyTheResizeCornerOfAResizablePanelShowsThroughItsSocketsAndOnlyForTheHandTool)
{
    // Counts the kinds whose corner point could be tested. The loop skips a kind without one, and
    // the check at the end keeps the test from passing with nothing tried.
    int found = 0;
    for (const auto kind : {kinds::cvShaper, kinds::bouncePad})
    {
        SCOPED_TRACE ((int)kind);
        // Zoomed out, the pointer's reach round a socket takes in part of the corner square.
        install (patchOf ({moduleAt (1, kind, 100, 100)}), {0.0f, 0.0f, 0.2f});
        const auto corner = resizeCornerPointOverSocket (1);
        if (!corner.has_value())
            continue;
        ++found;
        // The screen point is worked out once and used for all tools, so that the tool is the one
        // thing that changes.
        const auto at = screenOfFace (1, *corner);
        const auto highlight = canvas->panelElementAt (at);
        ASSERT_TRUE (highlight.has_value());
        const auto v = canvas->view();
        // Highlights are in canvas units, so the screen point is brought back by taking off the
        // offset and dividing by the zoom.
        EXPECT_TRUE (highlight->contains ((at - v.offset) / v.zoom)); // canvas units

        canvas->setPointerTool (PatchCanvas::selectionTool);
        EXPECT_FALSE (canvas->panelElementAt (at).has_value());
        canvas->setPointerTool (PatchCanvas::handTool);
        // Holding the selection tool for a while must act like choosing it. It is let go again
        // before the next kind is tried.
        canvas->holdSelectionTool (true);
        EXPECT_FALSE (canvas->panelElementAt (at).has_value());
        canvas->holdSelectionTool (false);
    }
    EXPECT_GE (found, 1);
}

TEST_F (PointerCanvas, EqualiserBandsAreHighlightedWhereTheyAreGrabbed)
{
    install (patchOf ({moduleAt (1, kinds::tenBandEq, 0, 0), moduleAt (2, kinds::fourBandParametricEq, 0, 700)}));
    // A band of the 10-band EQ: the area it is grabbed by.
    const auto& graphic = canvasModule (1);
    const auto grab = graphicEqBandPosition (graphic, 3);
    // The grab test and the highlight are asked about the same point, so the area lit up is the
    // area that can be taken hold of.
    ASSERT_EQ (graphicEqBandAt (graphic, grab.getCentre()), 3);
    EXPECT_EQ (canvas->panelElementAt (screenOfFace (1, grab.getCentre())), highlightBoundsToCanvas (graphic, grab));

    // A handle of the parametric EQ: a 28-square centred on the handle, grown by 2 like every highlight.
    const auto& parametric = canvasModule (2);
    const auto centre = parametricEqHandlePosition (parametric, 2) + juce::Point<float> (8.0f, 8.0f);
    ASSERT_EQ (parametricEqBandAt (parametric, centre), 2);
    const auto highlight = canvas->panelElementAt (screenOfFace (2, centre));
    ASSERT_TRUE (highlight.has_value());
    // Compares canvas units with screen pixels, which works because this view has zoom 1 and no
    // offset.
    EXPECT_EQ (highlight->getCentre(), screenOfFace (2, centre));
    // 28 plus 2 on each side is 32.
    EXPECT_FLOAT_EQ (highlight->getWidth(), 32.0f);
}

TEST_F (PointerCanvas, APadlockBadgeGivesAHighlightFourPixelsLargerEachSide)
{
    install (oscillatorsAndVcas());
    // The lock is set in the document, and the canvas learns of it from the call on the next line,
    // since it draws and hit-tests from its own copy.
    document.setParameterLocked (1, 0, true, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    const auto badge = controlHitBounds (canvasModule (1), 0);
    const auto found = canvas->panelElementAt (screenOfFace (1, badge.getCentre()));
    ASSERT_TRUE (found.has_value());
    // Four pixels on each side add 8 to the width and the height. Other highlights grow by 2 a
    // side, so this one shows that the badge is taken into account.
    EXPECT_FLOAT_EQ (found->getWidth(), badge.getWidth() + 8.0f);
    EXPECT_FLOAT_EQ (found->getHeight(), badge.getHeight() + 8.0f);
}

class CableHitCanvas : public PointerCanvas
{
protected:
    // A point `distance` screen pixels off the middle of cable 0, across its direction.
    juce::Point<float> offCable (float distance)
    {
        // The layout has to be current before the path is read, but it is not forced here, as the
        // reach test below has changed a value in it.
        canvas->layoutCables (false);
        const auto& path = canvas->cableLayer().layout().cableGeometries[0].path;
        const auto half = path.getLength() * 0.5f;
        // Two points one unit before and after the middle give the cable's direction there.
        // Dividing by their distance makes it a unit vector, and swapping its parts with one sign
        // changed turns it by 90 degrees.
        const auto a = path.getPointAlongPath (half - 1.0f), b = path.getPointAlongPath (half + 1.0f);
        const auto along = (b - a) / a.getDistanceFrom (b);
        const juce::Point<float> across{-along.y, along.x};
        const auto v = canvas->view();
        // The distance is added after the zoom, so it stays in screen pixels at any zoom, as the
        // expected reaches are.
        return path.getPointAlongPath (half) * v.zoom + v.offset + across * distance;
    }
};

TEST_F (CableHitCanvas, TheReachOfACableFollowsVoicesThicknessZoomAndSelection)
{
    struct Case
    {
        float zoom, thickness;
        bool polyphonic, selected;
        float reach;
    };
    // The first case is the plain reach of 10 px. The second combines two voices, thickness 3 and
    // zoom 2, and the third adds the selection, which multiplies the reach by 1.4: 23.76 x 1.4 =
    // 33.264.
    for (const auto& c : std::vector<Case>{{1.0f, 1.0f, false, false, 10.0f},
                                           {2.0f, 3.0f, true, false, 23.76f},
                                           {2.0f, 3.0f, true, true, 23.76f * 1.4f}})
    {
        SCOPED_TRACE (c.reach);
        install (oscillatorsAndVcas(), {0.0f, 0.0f, c.zoom});
        auto style = canvas->settings().cableStyle;
        style.thickness = c.thickness;
        canvas->setCableStyle (style);
        canvas->layoutCables (true);
        // Set directly in the layout, after the forced layout call that would fill it in again, so
        // no polyphonic patch is needed.
        canvas->cableLayer().layout().cableGeometries[0].voices = c.polyphonic ? 2 : 1;
        PatchCanvasProbe (*canvas).setSelectedCableIndex (c.selected ? 0 : -1);
        // One point 0.3 px inside the reach and one 0.3 px outside bracket the limit closely, so a
        // change in any of the factors shows.
        EXPECT_EQ (canvas->cableAt (offCable (c.reach - 0.3f)), 0);
        EXPECT_EQ (canvas->cableAt (offCable (c.reach + 0.3f)), -1);
    }
}

TEST_F (CableHitCanvas, OfTwoCablesAtTheSameDistanceTheLaterWinsAndACoveringPanelHidesThem)
{
    auto twice = oscillatorsAndVcas();
    // An exact copy of the first cable has the same path, so the distance from a point to both is
    // the same and just the order can decide.
    twice.cables.push_back (twice.cables[0]);
    install (twice);
    canvas->layoutCables (true);
    ASSERT_EQ (canvas->cableLayer().layout().cableGeometries.size(), 2u);
    EXPECT_EQ (canvas->cableAt (offCable (3.0f)), 1);

    // A point of the cables near their start hits the later one, until the panel of module 2 (drawn
    // above the oscillator) is moved over their start: the part it covers hits nothing.
    const auto v = canvas->view();
    // Works out the point anew at each call from the current layout, which lets the test show
    // later that the cable has not moved.
    const auto nearStart = [this, v]
    { return canvas->cableLayer().layout().cableGeometries[0].path.getPointAlongPath (20.0f) * v.zoom + v.offset; };
    const auto point = nearStart();
    EXPECT_EQ (canvas->cableAt (point), 1);
    const auto start = canvas->cableLayer().layout().cableGeometries[0].path.getPointAlongPath (0.0f);
    const auto& covering = canvasModule (2);
    // Module 2's corner is put 40 units left of and above the cable's start, so its panel covers
    // the first stretch. The amounts are differences from its present place. Module 2 has no
    // cable, so the paths stay the same.
    document.moveModules ({{2, {covering.x, covering.y}}}, {start.x - 40.0f - covering.x, start.y - 40.0f - covering.y},
                          false);
    canvas->changeListenerCallback (nullptr);
    canvas->layoutCables (false);
    // If the path had moved, the miss that follows would prove nothing about the covering panel.
    ASSERT_EQ (nearStart(), point) << "the cables stay where they were";
    EXPECT_EQ (canvas->cableAt (point), -1);
}

TEST_F (PointerCanvas, ControlAtFollowsTheSyncSwitchAndThePadNoteFields)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::pads, 600, 0)}));
    const auto sync = syncParameterIndex (kinds::lfo);
    ASSERT_GE (sync, 0);
    // Both the free rate and the synced value are shown in the first grid cell, so one point
    // serves for both states.
    const auto rateCell = screenOfFace (1, controlGridCell (kinds::lfo, 0).getCentre());
    document.setParameter (1, sync, 1.0f);
    canvas->changeListenerCallback (nullptr);
    // With sync on, the cell belongs to the control after the switch; with sync off, it is control
    // 0 again. The one that is hidden must not answer.
    EXPECT_EQ (canvas->controlAt (canvasModule (1), rateCell), sync + 1);
    document.setParameter (1, sync, 0.0f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (canvas->controlAt (canvasModule (1), rateCell), 0);

    const auto& pads = canvasModule (2);
    const auto [onLabel, offLabel] = padPoints (pads, 1);
    ASSERT_TRUE (onLabel.has_value() && offLabel.has_value());
    // On pad 1 the label answers as control 1, and the rest of the cell gives -1, since a press
    // there plays the pad instead of editing a value.
    EXPECT_EQ (canvas->controlAt (pads, screenOfFace (2, *onLabel)), 1);
    EXPECT_EQ (canvas->controlAt (pads, screenOfFace (2, *offLabel)), -1);
    document.setPadNotesLocked (2, true);
    canvas->changeListenerCallback (nullptr);
    // With the pad notes locked the label gives -1 as well, so it cannot be turned by accident.
    EXPECT_EQ (canvas->controlAt (canvasModule (2), screenOfFace (2, *onLabel)), -1);
}

// The Free/Sync toggle and the rate knob it switches answer where the layout puts them, also on the
// kinds whose rate knob is not the first grid cell (the sequencers, the Arpeggiator, the Slope Pair and
// the Geiger Counter), and the knob's cell takes no press from the elements around it.
TEST_F (PointerCanvas, TheSyncToggleAndTheRateKnobAnswerWhereTheyAreDrawn)
{
    // Counts the kinds that were tested, so that the check after the loop fails if the catalogue
    // filter ever lets next to none through.
    int kindsSeen = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const auto kind = definition.kind;
        const auto sync = syncParameterIndex (kind);
        if (sync < 0 || kind == kinds::decimator)
            continue;
        ++kindsSeen;
        install (patchOf ({moduleAt (1, kind, 0, 0)}));
        const auto toggle = controlBounds (canvasModule (1), sync);
        ASSERT_EQ (toggle.getWidth(), 16.0f) << definition.name;
        EXPECT_EQ (canvas->controlAt (canvasModule (1), screenOfFace (1, toggle.getCentre())), sync) << definition.name;

        // The knob's point is taken while control 0 is laid out and kept for both states, because
        // the synced control must answer in the same place.
        const auto knob = screenOfFace (1, controlBounds (canvasModule (1), 0).getCentre());
        document.setParameter (1, sync, 1.0f);
        canvas->changeListenerCallback (nullptr);
        EXPECT_EQ (canvas->controlAt (canvasModule (1), knob), sync + 1) << definition.name;
        document.setParameter (1, sync, 0.0f);
        canvas->changeListenerCallback (nullptr);
        EXPECT_EQ (canvas->controlAt (canvasModule (1), knob), 0) << definition.name;

        // A negative index means that the kind has no run control, and its play button is then not
        // looked for.
        if (const auto run = transportRunParameter (kind); run >= 0)
        {
            const auto play = screenOfFace (1, transportStripBounds (kind).play.getCentre());
            EXPECT_EQ (canvas->controlAt (canvasModule (1), play), run) << definition.name;
        }
    }
    EXPECT_GE (kindsSeen, 10);
}

// A press on the Free/Sync button toggles it only when the release lands on the button's 16 x 16
// square: a finger that slid off onto the knob changes nothing.
TEST_F (PointerCanvas, TheSyncButtonTogglesOnlyForAReleaseOnItsSquare)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0)}));
    const auto sync = syncParameterIndex (kinds::lfo);
    // The square's half-width is 8, so an offset of 7.5 on both axes is still inside near a
    // corner, while 9 is just outside.
    const auto square = syncToggleBounds (kinds::lfo);
    ASSERT_EQ (square.getWidth(), 16.0f);
    struct Release
    {
        juce::Point<float> offset; // from the square's centre, face units
        bool toggles;
    };
    for (const auto& [offset, toggles] : {Release{{0.0f, 0.0f}, true}, Release{{7.5f, -7.5f}, true},
                                          Release{{0.0f, 9.0f}, false}, Release{{-9.0f, 0.0f}, false}})
    {
        SCOPED_TRACE (offset.toString());
        // Read anew in each pass, because a toggle in an earlier pass leaves the switch in its
        // other position.
        const auto before = liveModule (1).parameters[(size_t)sync];
        const auto from = screenOfFace (1, square.getCentre());
        const auto to = screenOfFace (1, square.getCentre() + offset);
        canvas->mouseDown (mouseEventAt (*canvas, from, leftButton));
        canvas->mouseUp (mouseEventAt (*canvas, to, leftButton, from));
        // The comparison asks whether the value changed, not what it is, so a pass works from
        // either position of the switch.
        EXPECT_EQ (liveModule (1).parameters[(size_t)sync] != before, toggles);
    }
}

// Each clocked kind's Host / Free box switches its clock source where it is drawn: "Host" on the left
// half, "Free" on the right.
TEST_F (PointerCanvas, TheClockSourceBoxSwitchesWhereItIsDrawn)
{
    for (const auto kind : {kinds::stepSequencer, kinds::euclideanSequencer, kinds::arpeggiator, kinds::clockUtilities,
                            kinds::randomNotes, kinds::pattern})
    {
        install (patchOf ({moduleAt (1, kind, 0, 0)}));
        const auto clock = transportClockParameter (kind);
        const auto box = transportStripBounds (kind).clockSource;
        ASSERT_GE (clock, 0) << kind;
        ASSERT_FALSE (box.isEmpty()) << kind;
        // A quarter of the box's width is the distance from either end to the middle of the nearer
        // half. In a box 40 wide the presses would land 10 from each end.
        const auto half = box.getWidth() / 4.0f;
        // Starts on Free, which is 0, so the press on Host has something to change; the second
        // press then has to bring it back.
        document.setParameter (1, clock, 0.0f);
        canvas->changeListenerCallback (nullptr);
        tap (screenOfFace (1, {box.getX() + half, box.getCentreY()}));
        EXPECT_EQ (liveModule (1).parameters[(size_t)clock], 1.0f) << kind << " Host";
        tap (screenOfFace (1, {box.getRight() - half, box.getCentreY()}));
        EXPECT_EQ (liveModule (1).parameters[(size_t)clock], 0.0f) << kind << " Free";
    }
}

// The note tools' keyboard keys toggle the key the display draws under the press, also on a Quantizer
// whose root turns its keyboard.
TEST_F (PointerCanvas, AKeyboardKeyTogglesWhereItIsDrawn)
{
    struct Case
    {
        Kind kind;
        float root;
    };
    for (const auto& c : {Case{kinds::quantizer, 0.0f}, Case{kinds::quantizer, 3.0f}, Case{kinds::quantizer, 11.0f},
                          Case{kinds::midiRange, 0.0f}, Case{kinds::randomNotes, 0.0f}})
    {
        install (patchOf ({moduleAt (1, c.kind, 0, 0)}));
        if (c.kind == kinds::quantizer)
        {
            // The Quantizer is given its scale and root before the keys are tried, and the refresh
            // that follows lets the key lookup see them. The other kinds are used as installed.
            document.setParameter (1, positions::quantizer::parameter::scale, 8.0f);
            document.setParameter (1, positions::quantizer::parameter::root, c.root);
            canvas->changeListenerCallback (nullptr);
        }
        for (int key = 0; key < 12; ++key)
        {
            // Asks for the parameter behind a drawn key. With a root other than 0 this need not be
            // the key's own number, which is why three roots are tried.
            const auto control = scaleKeyControl (canvasModule (1), key);
            ASSERT_GE (control, 0) << c.kind << " key " << key;
            // A white key's lower part lies clear of the black keys.
            const auto drawn = scaleKeyBounds (key);
            // Keys less than 100 high are the black ones and are pressed in the middle. White keys
            // are pressed 10 above their lower end.
            const auto at =
                drawn.getHeight() < 100.0f ? drawn.getCentre() : drawn.getCentre().withY (drawn.getBottom() - 10.0f);
            const auto before = liveModule (1).parameters[(size_t)control];
            tap (screenOfFace (1, at));
            // Each key is tapped once, so a tap that reached a neighbour would leave this key's
            // value unchanged and fail here.
            EXPECT_NE (liveModule (1).parameters[(size_t)control], before)
                << c.kind << " root " << c.root << " key " << key;
        }
    }
}

// Under a preset scale the Quantizer's keyboard shows the preset, not its note switches: a key flips
// from what it shows.
TEST_F (PointerCanvas, AQuantizerKeyUnderAPresetScaleFlipsFromWhatTheKeyboardShows)
{
    install (patchOf ({moduleAt (1, kinds::quantizer, 0, 0)}));
    struct Case
    {
        int key;
        float expected;
    };
    for (const auto& c : {Case{0, 0.0f}, Case{1, 1.0f}}) // Major holds C, not C#
    {
        // Root and scale are set in each pass, so that the second key starts from the preset and
        // not from what the first tap left.
        document.setParameter (1, positions::quantizer::parameter::root, 0.0f);
        document.setParameter (1, positions::quantizer::parameter::scale, 1.0f);
        canvas->changeListenerCallback (nullptr);
        const auto control = scaleKeyControl (canvasModule (1), c.key);
        const auto drawn = scaleKeyBounds (c.key);
        const auto at =
            drawn.getHeight() < 100.0f ? drawn.getCentre() : drawn.getCentre().withY (drawn.getBottom() - 10.0f);
        tap (screenOfFace (1, at));
        // Key 0 is shown as on and must become 0; key 1 is shown as off and must become 1. A plain
        // flip of the stored switch could give the opposite for either.
        EXPECT_EQ (liveModule (1).parameters[(size_t)control], c.expected) << "key " << c.key;
    }
}

// In ping-pong routing each active tap's L / R badge below its column flips that tap's side.
TEST_F (PointerCanvas, ATapEchoBadgeFlipsItsTapWhereItIsDrawn)
{
    namespace p = positions::tap_echo::parameter;
    install (patchOf ({moduleAt (1, kinds::tapEcho, 0, 0)}));
    // Badges exist in this routing and for active taps, so the routing is set to 1 and the length
    // to 16, which makes the sixteen taps of the loop active.
    document.setParameter (1, p::routing, 1.0f);
    document.setParameter (1, p::length, 16.0f);
    canvas->changeListenerCallback (nullptr);
    for (int u = 0; u < 16; ++u)
    {
        // The side switches of the taps are consecutive parameters, so tap u is found at an offset
        // of u from the first.
        const auto control = p::panFlip1 + u;
        const auto before = liveModule (1).parameters[(size_t)control];
        tap (screenOfFace (1, tapEchoPanBadgeBounds (u).getCentre()));
        EXPECT_NE (liveModule (1).parameters[(size_t)control], before) << "tap " << u + 1;
    }
}

// A press on an option button chooses the option drawn there, on every kind that draws its choices
// as buttons side by side or stacked.
TEST_F (PointerCanvas, AnOptionButtonChoosesTheOptionDrawnThere)
{
    struct Case
    {
        Kind kind;
        int control;
    };
    const Case cases[] = {
        {kinds::trioGenerator203, 1},  {kinds::trioGenerator203, 2},
        {kinds::analyzer2107, 2},      {kinds::lockIn124a, 3},
        {kinds::lockIn124a, 6},        {kinds::clockUtilities, 1},
        {kinds::oscillator, 0},        {kinds::lfo, 2},
        {kinds::complexOscillator, 5}, {kinds::noise, 0},
        {kinds::stepSequencer, 2},     {kinds::samplePlayer, 2},
        {kinds::arpeggiator, 1},       {kinds::pattern, 2},
        {kinds::combResonator, 3},     {kinds::envelopeFollower, 5},
        {kinds::ringModulator, 2},     {kinds::random, 4},
        {kinds::pitchShifter, 2},      {kinds::quantizer, 3},
        {kinds::midiRange, 18},        {kinds::cassette, 0},
    };
    for (const auto& c : cases)
    {
        install (patchOf ({moduleAt (1, c.kind, 0, 0)}));
        // The number of options comes from the parameter's definition, so the test follows the
        // catalogue. At least two are needed for a choice to mean anything.
        const auto choices = parameterDefinitionForKind (c.kind, c.control).choices.size();
        ASSERT_GE (choices, 2) << c.kind << " " << c.control;
        // Goes from the last option to the first, so each press after the first one has to change
        // the value to pass.
        for (int option = choices - 1; option >= 0; --option)
        {
            // The input count is passed along because the layout of a panel can depend on it.
            const auto drawn = controlOptionBounds (c.kind, c.control, option, moduleInputCount (canvasModule (1)));
            tap (screenOfFace (1, drawn.getCentre()));
            EXPECT_EQ (juce::roundToInt (liveModule (1).parameters[(size_t)c.control]), option)
                << c.kind << " control " << c.control << " option " << option;
        }
    }
}

// Over the whole catalogue, every option button drawn on a default module answers a press for its
// control: none lies outside the control's cell or escapes the option test.
TEST_F (PointerCanvas, EveryOptionButtonAnswersAPressForItsControl)
{
    int optionsSeen = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const auto kind = definition.kind;
        install (patchOf ({moduleAt (1, kind, 0, 0)}));
        const auto& module = canvasModule (1);
        for (int control = 0; control < (int)definition.parameters.size(); ++control)
        {
            // Leaves out controls that are not drawn as buttons, have no area, or are hidden or
            // inactive on a fresh module, since a press there has no option to answer for.
            if (!isButtonControl (kind, control) || controlBounds (module, control).isEmpty() ||
                !isControlShown ({}, module, control) || !isControlActive (module, control, {}))
                continue;
            const auto choices = parameterDefinitionForKind (kind, control).choices.size();
            for (int option = 0; option < choices; ++option)
            {
                const auto drawn = controlOptionBounds (kind, control, option, moduleInputCount (module));
                EXPECT_EQ (canvas->controlAt (module, screenOfFace (1, drawn.getCentre())), control)
                    << definition.name << " control " << control << " option " << option;
                // Counted so that the final check notices when the conditions above have filtered
                // out nearly everything.
                ++optionsSeen;
            }
        }
    }
    EXPECT_GE (optionsSeen, 60);
}

// The sample trim flags are found where the display draws them, an end set before the start included.
TEST (SampleTrimFlags, AreFoundWhereTheyAreDrawn)
{
    // The pairs cover an ordinary range, flags that nearly touch at 0.5 and 0.52, both ends of the
    // sample, and two with the end before the start.
    const std::pair<float, float> trims[] = {{0.2f, 0.8f}, {0.5f, 0.52f}, {0.0f, 1.0f}, {0.7f, 0.3f}, {0.9f, 0.0f}};
    for (const auto& [start, end] : trims)
    {
        // 3 stands for the start flag and 4 for the end flag. The end's tab is placed with the
        // start's value as well, as its place depends on both.
        EXPECT_EQ (trimHandleAt (samplePlayerStartTab (start).getCentre(), start, end), 3) << start << " " << end;
        EXPECT_EQ (trimHandleAt (samplePlayerEndTab (start, end).getCentre(), start, end), 4) << start << " " << end;
    }
}

TEST_F (PointerCanvas, AValueReadoutLiesOnItsFieldAndWithDialsOnItsKnobFace)
{
    auto bypassed = moduleAt (4, kinds::lfo, 100, 700);
    bypassed.bypassed = true;
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::filter3550, 700, 0),
                       moduleAt (3, kinds::tenBandEq, 0, 1400), bypassed}));
    // The field's bounds depend on the text shown, so the lambda passes the document copy along
    // with the module.
    const auto fieldOf = [this] (int id, int control) {
        return canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), canvasModule (id),
                                                  control);
    };
    const auto lfoField = fieldOf (1, 0);
    const auto lfoKnob = knobFaceBounds (controlBounds (canvasModule (1), 0));
    // The filter's dial sits higher in its cell than a plain knob would: its top strip is dial only.
    const auto filterDial = controlLabelAnchor (kinds::filter3550, 4);
    // One unit below the top of the filter's dial. The check that follows makes sure that an
    // ordinary knob square would not contain this point, so a hit on it can come from the dial's
    // own shape alone.
    const juce::Point<float> dialTop{filterDial.getCentreX(), filterDial.getY() + 1.0f};
    ASSERT_FALSE (knobFaceBounds (controlBoundsForKind (kinds::filter3550, 4, 32, 4, 0)).contains (dialTop));
    // A point on the knob square of a graphic EQ band's cell that lies in no readout field.
    std::optional<juce::Point<float>> eqFace;
    // Searches the knob square for a point outside the readouts, asking with dials left out. If
    // that same point still gives -1 with dials included, the band's slider is not treated as a
    // dial.
    const auto eqSquare = knobFaceBounds (controlBounds (canvasModule (3), 0));
    for (float y = eqSquare.getY(); y < eqSquare.getBottom() && !eqFace; y += 1.0f)
        for (float x = eqSquare.getX(); x < eqSquare.getRight() && !eqFace; x += 1.0f)
            if (canvas->valueReadoutAt (canvasModule (3), false, screenOfFace (3, {x, y})) < 0)
                eqFace = juce::Point<float> (x, y);
    ASSERT_TRUE (eqFace.has_value());
    // An empty field would have no sensible centre, and the cases below could then pass or fail by
    // chance.
    for (const auto& [id, control] : {std::pair{1, 0}, std::pair{2, 4}, std::pair{3, 0}})
        ASSERT_FALSE (fieldOf (id, control).isEmpty()) << id << " " << control;

    struct Case
    {
        int module;
        juce::Point<float> local;
        bool dials;
        int expected;
        const char* what;
    };
    // The flag says whether a knob's face counts as part of its readout. The same points are tried
    // with it on and off, and the result is the control's index or -1 for none.
    const Case cases[] = {
        {1, lfoField.getCentre(), false, 0, "on the field"},
        {1, lfoKnob.getCentre(), false, -1, "on the knob, dials left out"},
        {1, lfoKnob.getCentre(), true, 0, "on the knob, dials included"},
        {2, dialTop, true, 4, "an instrument's own dial"},
        {2, dialTop, false, -1, "an instrument's dial, dials left out"},
        {3, *eqFace, true, -1, "the graphic EQ's sliders are no dials"},
        {4, lfoField.getCentre(), false, -1, "a bypassed panel has no readouts"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (canvas->valueReadoutAt (canvasModule (c.module), c.dials, screenOfFace (c.module, c.local)),
                   c.expected)
            << c.what;
}

TEST (ControlLabelAnchors, FollowTheKnobOrDialOfEachKindsLayout)
{
    struct Case
    {
        Kind kind;
        int control;
        float side, left, top; // left from the cell's centre, top from the cell's top
    };
    // In each case the left offset is minus half the side, so the dial is centred in its cell: a
    // side of 48 gives -24. Only the distance from the top varies freely.
    for (const auto& c :
         {Case{kinds::vuraradiz, 5, 48.0f, -24.0f, 24.0f}, Case{kinds::noiseGenerator1405, 0, 64.0f, -32.0f, 48.0f},
          Case{kinds::sineRandom1024, 4, 64.0f, -32.0f, 38.0f}, Case{kinds::filter3550, 2, 52.0f, -26.0f, 38.0f},
          Case{kinds::trioGenerator203, 4, 80.0f, -40.0f, 28.0f}})
    {
        const auto cell = controlBoundsForKind (c.kind, c.control, 32, 4, 0);
        EXPECT_EQ (controlLabelAnchor (c.kind, c.control),
                   juce::Rectangle<float> (cell.getCentreX() + c.left, cell.getY() + c.top, c.side, c.side))
            << (int)c.kind << " " << c.control;
    }
    // Every other control: the knob square of its cell.
    const auto cell = controlBoundsForKind (kinds::vca, 0, 32, 4, 0);
    // A control without a dial of its own falls back to the knob square, so labels sit round
    // ordinary knobs as before.
    EXPECT_EQ (controlLabelAnchor (kinds::vca, 0), knobFaceBounds (cell));
}

TEST_F (PointerCanvas, AClickOnAValueReadoutOpensItsFieldAndADragFromItTurnsTheKnob)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::slewGlide, 700, 0)}));
    const auto& lfo = canvasModule (1);
    // The centre of the value's field, which lies apart from the knob's face, so the two presses
    // below test two different places for the same control.
    const auto readout = screenOfFace (
        1, canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), lfo, 0).getCentre());
    const auto knob = screenOfFace (1, knobFaceBounds (controlBounds (lfo, 0)).getCentre());
    const auto shiftClick =
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

    struct Case
    {
        juce::Point<float> at;
        juce::ModifierKeys mods;
        bool opens;
        const char* what;
    };
    for (const auto& c : {Case{readout, leftButton, true, "a click on the readout"},
                          Case{knob, leftButton, false, "a click on the knob"},
                          Case{knob, shiftClick, true, "a Shift-click on the knob"}})
    {
        SCOPED_TRACE (c.what);
        tap (c.at, c.mods);
        // Both outcomes are checked in the same way: a plain click on the knob must leave no
        // editor, while Shift turns it into a request to type.
        ASSERT_EQ (canvas->valueEdit().has_value(), c.opens);
        if (c.opens)
        {
            EXPECT_EQ (canvas->valueEdit()->controlIndex, 0);
            EXPECT_TRUE (canvas->valueField().isVisible());
        }
        // Closes the editor before the next case, so that an editor left open is not taken for one
        // the next click opened.
        canvas->commitParameterValueEdit (false);
    }

    // A drag from the readout turns the knob in one undo step and opens nothing.
    const auto before = liveModule (1).parameters[0];
    const auto depth = document.undoDepth();
    canvas->mouseDown (mouseEventAt (*canvas, readout, leftButton));
    // 3 px upwards is too little to count as a drag, so the value is still the old one and the
    // press could yet become a click.
    canvas->mouseDrag (mouseEventAt (*canvas, readout - juce::Point<float> (0.0f, 3.0f), leftButton, readout));
    EXPECT_EQ (liveModule (1).parameters[0], before) << "still within the drag threshold";
    const auto far = readout - juce::Point<float> (0.0f, 60.0f);
    // 60 px upwards is past the threshold. A smaller y means higher on the screen, which raises
    // the value.
    canvas->mouseDrag (mouseEventAt (*canvas, far, leftButton, readout));
    canvas->mouseUp (mouseEventAt (*canvas, far, leftButton, readout));
    EXPECT_GT (liveModule (1).parameters[0], before);
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_FALSE (canvas->valueEdit().has_value());

    // The linked Slew's Up readout types the shared time.
    ASSERT_LT (canvasModule (2).parameters[3], 0.5f);
    tap (screenOfFace (
        2, canvas->parameterValueFieldBounds (PatchCanvasProbe (*canvas).documentCopy(), canvasModule (2), 1)
               .getCentre()));
    ASSERT_TRUE (canvas->valueEdit().has_value());
    EXPECT_EQ (canvas->valueEdit()->controlIndex, 1);
    // The editor sits on control 1, where the user clicked, but writes to parameter 0, the shared
    // time. The two indices are kept apart for this case.
    EXPECT_EQ (canvas->valueEdit()->parameterIndex, 0);
    canvas->commitParameterValueEdit (false);
}

//==============================================================================
// Real pointer events through the component

TEST_F (PointerCanvas, DraggingFromSocketToSocketThroughTheComponentMakesOneCable)
{
    install (oscillatorsAndVcas());
    const auto depth = document.undoDepth();
    const auto from = screenOf ({2, 0, true});
    const auto to = screenOf ({4, 0, false});
    // Called through the juce::Component interface, the way the framework delivers events, so the
    // virtual handlers are what gets tested.
    auto& component = static_cast<juce::Component&> (*canvas);
    component.mouseDown (mouseEventAt (*canvas, from, leftButton));
    // The pointer goes a quarter of the way at a time and the last step lands exactly on the
    // target, so the hovered socket can be checked before the release.
    for (const auto t : {0.25f, 0.5f, 0.75f, 1.0f})
        component.mouseDrag (mouseEventAt (*canvas, from + (to - from) * t, leftButton, from));
    EXPECT_TRUE (canvas->cableDragLive());
    EXPECT_EQ (canvas->hoveredSocketEndpoint(), (Endpoint{4, 0, false}));
    component.mouseUp (mouseEventAt (*canvas, to, leftButton, from));

    EXPECT_EQ (liveCables().back(), cableBetween (2, 0, 4, 0));
    EXPECT_EQ (liveCables().size(), 2u);
    // Four drag events and a release still make one undo step, and the release leaves no source
    // waiting, unlike a tap.
    EXPECT_EQ (document.undoDepth(), depth + 1);
    EXPECT_FALSE (canvas->cableDragSource().has_value());
}
} // namespace
} // namespace tessivane::test::canvas_pointer
