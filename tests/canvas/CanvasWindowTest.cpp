// The canvas in a real window: what the engine is told while it shows and when it stops showing.
// These tests run under a virtual display (CTest starts them through xvfb-run) and skip without one.

#include "CanvasFixture.h"

#include "model/SocketLookup.h"
#include "support/PatchCanvasProbe.h"
#include "support/VirtualDisplay.h"

namespace tessivane::test::canvas_window
{
namespace
{
// Runs the message loop for the given time so that posted messages, timers and window events are
// delivered. Window changes take effect partly through such messages, so the tests pump after a
// change and before checking its result.
void pump (int milliseconds = 100)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The display is readied before the canvas exists: making the canvas already talks to the desktop.
struct DisplayFirst
{
    const bool hasDisplay = prepareDisplayForWindows();
};

// The order of the bases matters: C++ constructs DisplayFirst, with its member initialiser, before
// CanvasTest. Swapped, the canvas would be made before the display is ready.
struct CanvasWindow : DisplayFirst, CanvasTest
{
    void SetUp() override
    {
        // A skip here leaves out the test body, but GoogleTest still runs TearDown.
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        Patch patch;
        // The window is 1200 wide, so the oscillator at x 5000 is out of sight while its cable
        // still feeds the filter at the origin.
        patch.modules = {moduleAt (1, kinds::multimodeFilter, 0, 0), moduleAt (2, kinds::oscillator, 5000, 0)};
        patch.cables = {cableBetween (2, 0, 1, 0)};
        install (patch);
        window.setBounds (100, 100, 1200, 800);
        window.addAndMakeVisible (*canvas);
        canvas->setBounds (window.getLocalBounds());
    }

    // The window is a member of this struct and is destroyed before the inherited canvas, so the
    // canvas is detached first. Both calls also do no harm after a skipped SetUp, when the canvas
    // was never added and the window has no peer.
    void TearDown() override
    {
        window.removeChildComponent (canvas.get());
        window.removeFromDesktop();
    }

    // Returns the first entry for the module, or null when it is not published. The pointer leads
    // into the live directory, so look it up again after anything that may publish.
    const PreviewDirectoryEntry* published (int moduleId) const
    {
        for (const auto& entry : preview->directory)
            if (entry.moduleId == moduleId)
                return &entry;
        return nullptr;
    }

    juce::Component window;
};
} // namespace

TEST_F (CanvasWindow, AShowingCanvasPublishesItsDisplaysAndAHiddenOneClearsThem)
{
    window.addToDesktop (0);
    window.setVisible (true);
    pump();
    ASSERT_TRUE (canvas->isShowing());
    ASSERT_NE (published (1), nullptr);
    // Mask 3 is binary 11: streams 0 and 1 are both asked for.
    EXPECT_EQ (published (1)->streamMask, 3);
    ASSERT_NE (published (2), nullptr); // off screen, but it feeds a socket on screen
    EXPECT_EQ (published (2)->streamMask, 0);
    // Bit 0 stands for output 0, the end the cable starts from. No stream is wanted of a module
    // out of sight, only that output.
    EXPECT_EQ (published (2)->outputMask, 1u);

    // Read before hiding, so that the difference counts only what hiding causes: from 4, say, the
    // counter must reach exactly 6. One more publication while hidden would break the check.
    const auto generation = preview->directoryGeneration.load();
    window.setVisible (false);
    pump();
    EXPECT_EQ (published (1), nullptr);
    EXPECT_EQ (preview->directoryGeneration.load(), generation + 2);
    EXPECT_EQ (preview->directoryGeneration.load() % 2, 0);
}

TEST_F (CanvasWindow, TheTimerNoticesWhenTheShowingStateChanged)
{
    window.addToDesktop (0);
    window.setVisible (true);
    pump();
    // As if the canvas had missed the change: the timer's check catches it.
    canvas->liveDisplays().setDisplaysShowing (false);
    canvas->liveDisplays().notePublished ({});
    // With the directory emptied by hand and no pump afterwards, an entry found at the end can
    // only come from the timer callback below.
    preview->directory = {};
    clockMs += 100.0;
    canvas->timerCallback();
    EXPECT_TRUE (canvas->liveDisplays().displaysShowing());
    EXPECT_NE (published (1), nullptr);
}

//==============================================================================
// Pointer events as the window system delivers them

namespace
{
struct WindowPointer
{
    // The window must already be on the desktop: getPeer returns null before that, and the result
    // is dereferenced at once.
    explicit WindowPointer (juce::Component& window)
        : peer (*window.getPeer())
    {
    }

    void send (juce::MouseInputSource::InputSourceType type, juce::Point<float> at, juce::ModifierKeys mods)
    {
        // Each event is stamped 20 ms after the one before, so the times always rise, and the
        // short pump lets its effects settle before the next event.
        time += 20;
        peer.handleMouseEvent (type, at, mods, 1.0f, 0.0f, time);
        pump (5);
    }

    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();
};

const auto pressedLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
} // namespace

TEST_F (CanvasWindow, AMouseDraggedFromSocketToSocketMakesOneCableInOneUndoStep)
{
    // Replaces the patch from SetUp with two modules and no cable, so any cable found later was
    // made by the drag.
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::vca, 600, 100)}));
    window.addToDesktop (0);
    window.setVisible (true);
    pump();
    // Taken after the install, so the final depth + 1 counts the drag alone.
    const auto depth = document.undoDepth();
    const auto v = canvas->view();
    // Patch coordinates become canvas pixels through zoom and offset: at zoom 0.5 and offset (10,
    // 0), a point at (600, 100) lands at (310, 50). The canvas fills the window from its top left
    // corner, so the same point serves the window's peer.
    const auto from = socketCanvasPosition (canvas->shownPatch(), {1, 0, true}, nullptr) * v.zoom + v.offset;
    const auto to = socketCanvasPosition (canvas->shownPatch(), {2, 0, false}, nullptr) * v.zoom + v.offset;

    WindowPointer pointer (window);
    using Type = juce::MouseInputSource::InputSourceType;
    // JUCE tells the phases apart by the buttons held: none is a hover, left at the same spot is
    // the press, left while moving is the drag, and none again is the release.
    pointer.send (Type::mouse, from, {});
    pointer.send (Type::mouse, from, pressedLeft);
    // The last step, 1.0, brings the drag onto the target socket before the button goes up.
    for (const auto t : {0.3f, 0.6f, 1.0f})
        pointer.send (Type::mouse, from + (to - from) * t, pressedLeft);
    pointer.send (Type::mouse, to, {});

    const auto cables = document.currentState().patch.cables;
    ASSERT_EQ (cables.size(), 1u);
    EXPECT_EQ (cables[0], cableBetween (1, 0, 2, 0));
    EXPECT_EQ (document.undoDepth(), depth + 1);
}

TEST_F (CanvasWindow, KeysTypedIntoATextFieldAreNotTheCanvas)
{
    window.addToDesktop (0);
    window.setVisible (true);
    juce::TextEditor notes;
    canvas->addAndMakeVisible (notes);
    notes.setBounds (10, 10, 200, 40);
    const auto present = [this] { return findModule (document.currentState().patch, 1) != nullptr; };
    // Something must be selected, or Backspace would have nothing to remove and the first check
    // would prove nothing.
    canvas->setSelection ({1});
    pump();
    notes.grabKeyboardFocus();
    pump();
    // Passing true also counts focus held by a child of the editor.
    if (!notes.hasKeyboardFocus (true))
        GTEST_SKIP() << "the virtual display gave no keyboard focus";
    // The key goes straight to the canvas in both halves of the test; only the focus differs.
    // False means the canvas did not use the key.
    EXPECT_FALSE (canvas->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_TRUE (present());

    canvas->grabKeyboardFocus();
    pump();
    EXPECT_TRUE (canvas->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_FALSE (present()) << "the canvas removed the selection";
    // The editor is a local that dies before the canvas, so it is taken out of its parent first.
    canvas->removeChildComponent (&notes);
}

// An emptied rack in a real window shows the starter-patch card at its bottom left; the screenshot is
// kept in the build folder.
TEST_F (CanvasWindow, AnEmptiedRackShowsTheStarterPatchCard)
{
    // The rack is emptied by an edit, adding a module and removing it, rather than merely starting
    // empty.
    install (Patch{});
    const int id = document.add (kinds::noise, {0.0f, 0.0f}, std::nullopt, false, 0, false);
    document.removeModules ({id}, false);
    // Called directly so the canvas takes in the document's changes now.
    canvas->changeListenerCallback (nullptr);
    window.addToDesktop (0);
    window.setVisible (true);
    pump();
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().wiringCard().isShowing());
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().title, "Starter patch");

    const auto shot = window.createComponentSnapshot (window.getLocalBounds());
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    juce::FileOutputStream out (folder.getChildFile ("canvas-starter-patch.png"));
    if (out.openedOk())
    {
        // FileOutputStream opens an existing file at its end. Without the rewind and truncate, a
        // second run would append its picture after the old one.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }
    // The card's body and its outline in the accent colour.
    const auto card = PatchCanvasProbe (*canvas).guidance().wiringCard().getBounds();
    // getBounds is relative to the card's parent, so using it on a window snapshot relies on that
    // parent starting at the window's (0, 0).
    EXPECT_EQ (shot.getPixelAt (card.getX() + 6, card.getCentreY()), juce::Colour (0xff1d232b));
    const auto edge = shot.getPixelAt (card.getCentreX(), card.getY());
    // The body's red is only 0x1d, so a value above 0x60 tells the outline from the body.
    EXPECT_GT (edge.getRed(), 0x60);
}
} // namespace tessivane::test::canvas_window
