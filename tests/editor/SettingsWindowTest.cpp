// The settings panels and patch copy and paste in a real window: keyboard focus, keys through the
// window's peer and the system clipboard. CTest runs them under a virtual display; without one they
// skip.
#include "EditorFixture.h"
#include "SettingsMenuHelpers.h"

#include "support/PluginWindowProbe.h"
#include "support/VirtualDisplay.h"
#include "ui/velmor/SettingsSidePanel.h"

#include <gtest/gtest.h>

namespace settings_window_test
{
using namespace tessivane;

namespace
{
// Waits for a fixed time, not for a condition: focus changes and timer callbacks take effect only
// if they come up within the span, so a test that depends on a timer passes a longer one.
void pump (int milliseconds = 80)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// A base listed before the test class, because bases are constructed in order and before members:
// the display is ready before either EditorFixture is built.
struct DisplayFirst
{
    const bool hasDisplay = test::prepareDisplayForWindows();
};

struct EditorWindowSettings : DisplayFirst, ::testing::Test
{
    // Putting the editor on the desktop gives it a peer of its own, which press() needs. The pump
    // lets the window appear before the caller asks for focus.
    TessivanePluginWindow& show (test::EditorFixture& shown)
    {
        auto& editor = shown.openEditor();
        editor.addToDesktop (0);
        editor.setVisible (true);
        pump();
        return shown.window();
    }

    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
    }

    // Runs after a skipped test too, and some tests never open the second editor, hence the null
    // check. The editors leave the desktop while their fixtures are still alive.
    void TearDown() override
    {
        for (auto* shown : {&fixture, &second})
            if (shown->editor != nullptr)
                shown->editor->removeFromDesktop();
    }

    // The key as the window system delivers it: to the focused component, then up its parents.
    void press (const juce::KeyPress& key)
    {
        // Keys go to the first fixture's window only. The assertion below leaves just this helper,
        // so a missing peer marks the test failed but the caller goes on.
        auto* peer = fixture.editor->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        pump();
    }

    test::EditorFixture fixture;
    test::EditorFixture second;
};
} // namespace

TEST_F (EditorWindowSettings, PanelsTakeTheFocusAndGiveItBack)
{
    auto& window = show (fixture);
    probe (window).showSettingsPanel();
    pump();
    auto* panel = probe (window).settingsSidePanel().get();
    ASSERT_NE (panel, nullptr);
    // The argument true also accepts focus on a child of the panel, such as one of its rows. The
    // button check further down passes false and so wants the button itself.
    EXPECT_TRUE (panel->hasKeyboardFocus (true));

    // Escape closes the panel through its owner, and the Settings button takes the focus.
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    // Closing clears the owner's pointer, so the raw panel pointer taken above must not be used
    // from here on.
    EXPECT_EQ (probe (window).settingsSidePanel(), nullptr);
    EXPECT_TRUE (probe (window).settingsButton().hasKeyboardFocus (false));

    probe (window).showMpeResponsePanel();
    pump();
    ASSERT_NE (probe (window).mpeResponsePanel(), nullptr);
    EXPECT_TRUE (probe (window).mpeResponsePanel()->hasKeyboardFocus (true));
    press (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0));
    // Shift+Escape is a different key press and must leave the panel open. This panel is hidden
    // and not destroyed when it closes, so visibility is checked where the settings panel was
    // compared with null.
    EXPECT_TRUE (probe (window).mpeResponsePanel()->isVisible());
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (probe (window).mpeResponsePanel()->isVisible());
}

TEST_F (EditorWindowSettings, ThePatchTravelsThroughTheSystemClipboard)
{
    auto& source = show (fixture);
    // The view is set before copying so that the pasted zoom of 0.7 can show that the view travels
    // with the patch.
    fixture.processor->getDocument().setViewTransform (false, {64.0f, 12.0f}, 0.7f);
    ASSERT_TRUE (test::chooseSetting (source, {"Preset Copy/Paste", "Copy"}));
    const auto text = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_TRUE (text.startsWith ("<?xml"));

    auto& target = show (second);
    ASSERT_TRUE (test::chooseSetting (target, {"Preset Copy/Paste", "Paste"}));
    const auto pasted = second.processor->getDocument().currentState();
    const auto original = fixture.processor->getDocument().currentState();
    EXPECT_EQ (pasted.patch.modules.size(), original.patch.modules.size());
    EXPECT_EQ (pasted.patch.cables, original.patch.cables);
    EXPECT_FLOAT_EQ (pasted.zoom, 0.7f);

    juce::StringArray shown;
    // The recorder replaces the window's message function and refers to a local list, so the
    // failing paste has to happen inside this test body.
    probe (target).showMessage() = [&shown] (const juce::String& title, const juce::String& message)
    { shown.add (title + ": " + message); };
    juce::SystemClipboard::copyTextToClipboard ("Not a patch at all.");
    ASSERT_TRUE (test::chooseSetting (target, {"Preset Copy/Paste", "Paste"}));
    EXPECT_EQ (shown, juce::StringArray ("Tessivane: The clipboard does not contain a Tessivane patch."));
}

TEST_F (EditorWindowSettings, ARebuildOfTheOpenPanelKeepsTheFocusedRow)
{
    auto& window = show (fixture);
    probe (window).showSettingsPanel();
    pump();
    auto* panel = dynamic_cast<velmor::SettingsSidePanel*> (probe (window).settingsSidePanel().get());
    ASSERT_NE (panel, nullptr);
    for (int i = 0; i < 4; ++i)
        press (juce::KeyPress (juce::KeyPress::downKey));
    // The row is remembered by name because the rebuild puts a new row in front, which would shift
    // a remembered index by one.
    const auto focused = panel->focusedRowName();
    ASSERT_TRUE (focused.isNotEmpty());

    // A MIDI learn that starts while the panel is open adds "Clear MIDI Learn" at the next tick.
    fixture.processor->getMidiControl().beginLearn (
        fixture.processor->getDocument().currentState().patch.modules.front().id, 0);
    // Longer than the usual pump, so that the tick that rebuilds the rows falls within it.
    pump (200);
    ASSERT_EQ (panel->getRows().front()->getName(), "Clear MIDI Learn");
    EXPECT_EQ (panel->focusedRowName(), focused);
}
} // namespace settings_window_test
