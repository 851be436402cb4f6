// Canvas commands that need windows: the whole-rack confirmation, the label prompt and the group
// title field's keyboard focus. These run under a virtual display (CTest starts them through
// xvfb-run) and skip without one.

#include "CanvasCommandFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/ViewGestures.h"

#include "support/NullCanvasHosts.h"
#include "support/VirtualDisplay.h"
#include "ui/velmor/TextEntryDialog.h"

namespace tessivane::test::canvas_command_window
{
namespace
{
// Delivers what has been posted to the message queue. JUCE reports the result of a closed modal
// component through the queue, so a test that answers a question has to pump before it checks the
// effect.
void pump (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Making the canvas already talks to the desktop, so the display comes first.
struct DisplayReady
{
    const bool hasDisplay = prepareDisplayForWindows();
};

// Bases are constructed from left to right, so DisplayReady has to stay ahead of CanvasCommands,
// whose base makes the canvas.
struct CanvasCommandWindow : DisplayReady, CanvasCommands
{
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once, but GoogleTest still calls TearDown, which is why the
        // display is checked there again.
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        // These two modules are the whole rack, so a request naming ids 1 and 2 is what brings up
        // the question in the tests below.
        install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::noise, 400, 0)}));
        window.setBounds (100, 100, 1200, 800);
        window.addAndMakeVisible (*canvas);
        canvas->setBounds (window.getLocalBounds());
        // Keyboard focus needs a real desktop window, and the focus checks depend on this call.
        window.addToDesktop (0);
        window.setVisible (true);
        pump();
    }

    void TearDown() override
    {
        if (!hasDisplay)
            return;
        // The canvas is null here after the test that destroys it while an answer is pending.
        if (canvas != nullptr)
            window.removeChildComponent (canvas.get());
        window.removeFromDesktop();
    }

    // Reads the captions in child order, skipping children that aren't text buttons. The question
    // must be open, because its pointer is dereferenced unchecked.
    juce::StringArray buttonTexts() const
    {
        juce::StringArray texts;
        for (auto* child : PatchCanvasProbe (*canvas).removeAllQuestion()->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());
        return texts;
    }

    // Counts in the document and not in the canvas's own copy, so no canvas sync is needed before
    // asking.
    size_t liveModuleCount() const { return document.currentState().patch.modules.size(); }

    juce::Component window;
};
} // namespace

TEST_F (CanvasCommandWindow, RemovingTheWholeRackAsksFirstAndIgnoresFurtherRequestsMeanwhile)
{
    canvas->setSelection ({1, 2});
    canvas->removeModules ({1, 2}, false);
    ASSERT_NE (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).removeAllQuestion()->getName(), "Remove All Modules?");
    EXPECT_EQ (buttonTexts(), juce::StringArray ({"Cancel", "Remove All"}));

    // While the question is open, nothing else removes or cuts.
    canvas->removeModules ({1}, false);
    // Each of these requests names one module, and this one also asks for a cut. Both are dropped,
    // so the count stays at 2 and the clipboard stays empty.
    canvas->removeModules ({2}, true);
    EXPECT_EQ (liveModuleCount(), 2u);
    EXPECT_TRUE (clipboard.isEmpty());

    // Result 1 stands for the confirming button. The removal happens once the loop has run, hence
    // the pump before the checks.
    PatchCanvasProbe (*canvas).removeAllQuestion()->exitModalState (1);
    pump();
    EXPECT_EQ (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    EXPECT_EQ (liveModuleCount(), 0u);
    EXPECT_TRUE (canvas->selection().empty());
    EXPECT_TRUE (canvas->hasKeyboardFocus (false));
}

// A hidden canvas leaves nothing of its own open or half-pressed.
TEST_F (CanvasCommandWindow, HidingTheCanvasClosesItsPromptsAndForgetsItsTouches)
{
    dialogs.prompts = &window;
    canvas->editModuleLabel (1);
    ASSERT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    // This prompt is dismissed with result 0, so the rack question that follows opens with no
    // other prompt around.
    PatchCanvasProbe (*canvas).labelPrompt()->exitModalState (0);
    pump();
    ASSERT_EQ (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    canvas->removeModules ({1, 2}, false);
    ASSERT_NE (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    // The finger ids 7 and 8 match those given to the Pinch below, so tracker and gesture describe
    // the same two touches.
    PatchCanvasProbe (*canvas).touchTracker().fingerDown (7, {});
    PatchCanvasProbe (*canvas).touchTracker().fingerDown (8, {20.0f, 0.0f});
    PatchCanvasProbe (*canvas).gestureRouter().start (std::make_unique<Pinch> (
        canvas->viewGestureHost(), 7, juce::Point<float>(), 8, juce::Point<float> (20.0f, 0.0f)));

    // The checks straight after this come before any pump, so hiding must close the question and
    // drop the touches synchronously. The later pump gives a delayed callback its chance to remove
    // something.
    canvas->setVisible (false);
    EXPECT_EQ (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).touchTracker().fingersDown(), 0u);
    EXPECT_EQ (PatchCanvasProbe (*canvas).gestureRouter().find<Pinch>(), nullptr) << "no finger pinches any more";
    EXPECT_FALSE (canvas->pinchRunning());
    pump();
    EXPECT_EQ (liveModuleCount(), 2u) << "the unanswered question removed nothing";

    canvas->setVisible (true);
    canvas->editModuleLabel (1);
    ASSERT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    canvas->setVisible (false);
    EXPECT_EQ (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
}

TEST_F (CanvasCommandWindow, EscapeCancelsTheWholeRackQuestion)
{
    // The ids come in reverse order, and the request still counts as the whole rack.
    canvas->removeModules ({2, 1}, false);
    ASSERT_NE (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    // keyPressed is called through the Component base, and virtual dispatch still reaches the
    // question's own handler.
    auto& alert = static_cast<juce::Component&> (*PatchCanvasProbe (*canvas).removeAllQuestion());
    alert.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pump();
    EXPECT_EQ (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    EXPECT_EQ (liveModuleCount(), 2u);
    EXPECT_TRUE (canvas->hasKeyboardFocus (false));
}

TEST_F (CanvasCommandWindow, CuttingTheWholeRackCopiesOnlyAfterCutAll)
{
    canvas->removeModules ({1, 2}, true);
    ASSERT_NE (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).removeAllQuestion()->getName(), "Cut All Modules?");
    EXPECT_EQ (buttonTexts(), juce::StringArray ({"Cancel", "Cut All"}));
    EXPECT_TRUE (clipboard.isEmpty());

    // Both the copy and the removal wait for this answer; the clipboard was still empty while the
    // question stood open.
    PatchCanvasProbe (*canvas).removeAllQuestion()->exitModalState (1);
    pump();
    EXPECT_TRUE (clipboard.contains ("moduleClipboard"));
    EXPECT_EQ (liveModuleCount(), 0u);
    EXPECT_EQ (messages, juce::StringArray ({"2 modules copied."}));
}

TEST_F (CanvasCommandWindow, AnAnswerAfterTheCanvasWentDoesNothing)
{
    canvas->removeModules ({1, 2}, false);
    ASSERT_NE (PatchCanvasProbe (*canvas).removeAllQuestion(), nullptr);
    auto* alert = PatchCanvasProbe (*canvas).removeAllQuestion();
    // The order matters: the answer is queued first, the canvas is destroyed next, and the pump
    // then delivers the answer to a canvas that no longer exists. The modules must survive that.
    alert->exitModalState (1);
    window.removeChildComponent (canvas.get());
    canvas.reset();
    pump();
    EXPECT_EQ (liveModuleCount(), 2u);
}
} // namespace tessivane::test::canvas_command_window
