// The preset browser in a real window, driven by pointer and key events as the window system delivers
// them. These run under a virtual display (CTest starts them through xvfb-run) and skip without one.

#include "PresetBrowserFixture.h"

#include "support/VirtualDisplay.h"
#include "ui/presets/PresetSaveWindow.h"

namespace tessivane::test::preset_browser_window
{
namespace
{
// Runs the message loop for the whole of the given time, so that focus changes and posted
// callbacks have arrived before the next check. It waits by the clock and not for a condition.
void pump (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class PresetBrowserWindow : public DisplayFirst, public PresetBrowserTest
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the base fixture is set up. GoogleTest still calls
        // TearDown afterwards, so that must cope with a parent that never reached the desktop.
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        PresetBrowserTest::SetUp();
        file = preset ("Bass/Sub");
        parent.addToDesktop (0);
        parent.setVisible (true);
        showBank ("Bass");
        pump();
        // A peer exists only once the component is on the desktop. The tests use it unchecked, so
        // the assertion below stops a run without one.
        peer = parent.getPeer();
        ASSERT_NE (peer, nullptr);
    }

    void TearDown() override
    {
        if (parent.isOnDesktop())
            parent.removeFromDesktop();
        PresetBrowserTest::TearDown();
    }

    void pointer (juce::Point<int> position, juce::ModifierKeys mods)
    {
        // Each event is stamped 30 ms after the last, whatever the real clock says, so the times
        // rise in order.
        time += 30;
        // There is no separate press or release call: JUCE tells them from the change in button
        // flags between two events. The same position with {}, then the left button, then {} is a
        // move, a press and a release.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
    }

    juce::File file;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F (PresetBrowserWindow, DraggingAcrossTheDotsRatesOnRelease)
{
    const auto row = rowBounds (browser.rowOf ("Sub"));
    const int x0 = row.getX() + cols::ratingDotsLeft (probe (browser).columnWidths());
    const int y = row.getCentreY();
    const auto down = juce::ModifierKeys::leftButtonModifier;

    pointer ({x0 + 1, y}, {});
    pointer ({x0 + 1, y}, down);
    // Steps of 8 from 6 end exactly at 70, where the release follows.
    for (int x = x0 + 6; x <= x0 + 70; x += 8)
        pointer ({x, y}, down);
    EXPECT_EQ (browser.item ("Sub").rating, 5);
    // The row shows the new rating while dragging, but the file keeps 0 until the button goes up.
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 0);
    pointer ({x0 + 70, y}, {});
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 5);
}

TEST_F (PresetBrowserWindow, EscapeAndTheBackdropClose)
{
    browser.grabKeyboardFocus();
    pump();
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (browser.isVisible());
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (browser.isVisible());

    browser.showOver (parent.getLocalBounds());
    browser.setAlpha (1.0f);
    pointer ({3, 3}, {});
    pointer ({3, 3}, juce::ModifierKeys::leftButtonModifier);
    pointer ({3, 3}, {});
    EXPECT_FALSE (browser.isVisible());
}

TEST_F (PresetBrowserWindow, TheSaveFormTakesTheKeysAndClosesOnTheBackdrop)
{
    browser.closeBrowser();
    velmor::PresetSaveWindow form;
    parent.addChildComponent (form);
    form.showWarningBox = nullptr;
    std::vector<velmor::PresetSaveWindow::SaveDetails> saved;
    const auto open = [&]
    {
        form.open (root, {"Saved Groups"}, file,
                   [&] (const velmor::PresetSaveWindow::SaveDetails& details)
                   {
                       saved.push_back (details);
                       return juce::Result::ok();
                   });
        pump();
    };

    // The name field has the focus with all of its text chosen, so typing replaces it.
    open();
    ASSERT_TRUE (form.nameField.hasKeyboardFocus (false));
    EXPECT_EQ (form.nameField.getHighlightedText(), "Sub");
    peer->handleKeyPress (juce::KeyPress ('W', {}, 'W'));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    ASSERT_EQ (saved.size(), 1u);
    // The bank comes from the opened file's folder, so typing only W turns Bass/Sub into
    // Bass/W.ovp.
    EXPECT_EQ (saved[0].file, root.getChildFile ("Bass/W.ovp"));
    EXPECT_FALSE (form.isVisible());

    // Escape in the field closes; so does a press on the darkened editor around the panel.
    open();
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pump();
    EXPECT_FALSE (form.isVisible());
    open();
    pointer ({3, 3}, {});
    pointer ({3, 3}, juce::ModifierKeys::leftButtonModifier);
    pointer ({3, 3}, {});
    EXPECT_FALSE (form.isVisible());
    // Still the one save from Return: neither way of closing runs the saver.
    EXPECT_EQ (saved.size(), 1u);
    parent.removeChildComponent (&form);
}
} // namespace
} // namespace tessivane::test::preset_browser_window
