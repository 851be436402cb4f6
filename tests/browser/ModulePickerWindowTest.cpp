// The add-module call-out in a real window, driven by key and pointer events as the window system
// delivers them. These tests run under a virtual display (CTest starts them through xvfb-run) and skip
// without one.

#include "catalogue/ModuleCatalogue.h"
#include "support/VirtualDisplay.h"
#include "ui/browser/ModuleBrowser.h"

#include <gtest/gtest.h>

namespace tessivane::module_picker_window_test
{
namespace
{
// Runs the message loop for real time, so that posted messages, focus changes and asynchronous
// dismissals take effect before the next check.
void pump (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Owns a real desktop window with a canvas inside it, and feeds key and pointer events to the
// window's peer. Chosen kinds are collected in order.
class ModulePickerWindow : public test::DisplayFirst, public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here leaves out the test body, but TearDown still runs, which is why it checks
        // whether the window ever reached the desktop.
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        window.setBounds (40, 40, 1100, 900);
        window.addAndMakeVisible (canvas);
        canvas.setBounds (50, 50, 1000, 800);
        window.addToDesktop (0);
        window.setVisible (true);
        pump();
        // A peer exists only once the window is on the desktop, so it cannot be fetched earlier.
        peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
    }

    void TearDown() override
    {
        // dismiss only posts a message. The pump after it lets the call-out go while its parent
        // window is still there.
        if (auto* popup = openPopup())
            popup->dismiss();
        pump();
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    juce::CallOutBox* openPopup()
    {
        // The call-out is a direct child of the window, not of the canvas. Its bounds and
        // canvas.getBounds() therefore share one coordinate space and can be compared directly.
        for (auto* child : window.getChildren())
            if (child->getName() == "modulePickerPopup")
                return dynamic_cast<juce::CallOutBox*> (child);
        return nullptr;
    }

    ModuleBrowser* pickerBrowser()
    {
        auto* popup = openPopup();
        if (popup == nullptr)
            return nullptr;
        for (auto* child : popup->getChildren())
            if (auto* browser = dynamic_cast<ModuleBrowser*> (child))
                return browser;
        return nullptr;
    }

    void open (juce::Point<int> at)
    {
        ModuleBrowser::showPicker (
            canvas, at, [this] (Kind kind) { chosen.push_back (kind); }, PatchLabelStyle::hardware);
        pump();
    }

    void type (const juce::String& text)
    {
        // Each character goes to the peer as a key press, so the text reaches whichever component
        // holds the keyboard focus. Typing works only if the picker took the focus when it opened.
        for (auto character : text)
            peer->handleKeyPress (juce::KeyPress (character, {}, character));
        pump (20);
    }

    void pointer (juce::Point<float> position, juce::ModifierKeys mods)
    {
        // Each event is stamped 30 ms after the one before, so a move, press and release arrive in
        // a clear order however fast the test runs.
        time += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
    }

    juce::Component window, canvas;
    juce::ComponentPeer* peer = nullptr;
    std::vector<Kind> chosen;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (ModulePickerWindow, OpensCollapsedInsideTheCanvasAndGrowsAsTheUserTypes)
{
    open ({500, 400});
    auto* popup = openPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getWidth(), 624);
    // Before any text is typed the call-out has its collapsed height; the test then expects it to
    // be taller than 68 once there are results.
    EXPECT_EQ (popup->getHeight(), 68);
    EXPECT_TRUE (canvas.getBounds().contains (popup->getBounds()));

    type ("osc");
    EXPECT_GT (popup->getHeight(), 68);
    EXPECT_TRUE (canvas.getBounds().contains (popup->getBounds()));
    EXPECT_FALSE (pickerBrowser()->visibleTileIds().isEmpty());

    // Return chooses the selected (first) result and closes the call-out.
    const auto first = pickerBrowser()->visibleTileIds()[0];
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    ASSERT_EQ (chosen.size(), 1u);
    EXPECT_EQ (chosen[0], findModuleDefinitionById (first)->kind);
    EXPECT_EQ (openPopup(), nullptr);
}

TEST_F (ModulePickerWindow, NearTheCornerItStaysInsideAndAClickOnATileChoosesIt)
{
    // This point is within 10 of the canvas size of 1000 by 800 in both directions, so a call-out
    // that simply extended right and down from it would not fit.
    open ({990, 790});
    auto* popup = openPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (canvas.getBounds().contains (popup->getBounds()));
    type ("kick");
    // Checked a second time because typing makes the call-out grow, and it could leave the canvas
    // only then.
    ASSERT_TRUE (canvas.getBounds().contains (popup->getBounds()));

    auto* tile = pickerBrowser()->findTile ("kick");
    ASSERT_NE (tile, nullptr);
    ASSERT_TRUE (tile->isShowing());
    // The peer expects positions relative to its window, so the tile's centre is converted from
    // the tile's own coordinates.
    const auto centre = window.getLocalPoint (tile, tile->getLocalBounds().getCentre()).toFloat();
    // A move without buttons first brings the pointer over the tile; the press and the release
    // then form one click.
    pointer (centre, {});
    pointer (centre, juce::ModifierKeys::leftButtonModifier);
    pointer (centre, {});
    pump();
    EXPECT_EQ (chosen, std::vector<Kind> ({findModuleDefinitionById ("kick")->kind}));
    EXPECT_EQ (openPopup(), nullptr);
}

TEST_F (ModulePickerWindow, EscapeAndHidingTheCanvasClose)
{
    open ({300, 300});
    ASSERT_NE (openPopup(), nullptr);
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pump();
    EXPECT_EQ (openPopup(), nullptr);

    open ({300, 300});
    ASSERT_NE (openPopup(), nullptr);
    // Since the call-out is a child of the window, hiding the canvas does not hide it by itself.
    // It has to notice the change and close, and it must not report a choice.
    canvas.setVisible (false);
    pump();
    EXPECT_EQ (openPopup(), nullptr);
    EXPECT_TRUE (chosen.empty());
}
} // namespace tessivane::module_picker_window_test
