// The effect's popup menus give way to a host's Command-key shortcuts; the standalone's menus keep
// every key. Menus are real windows, so these tests need a display (CTest runs them under xvfb-run);
// keys are delivered through the menu window's own peer, as the windowing system delivers them.

#include "support/VirtualDisplay.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <gtest/gtest.h>

namespace menu_shortcuts_test
{
namespace
{
void pump (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class MenuShortcuts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tessivane::test::prepareDisplayForWindows())
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        // Menus close when the program loses the keyboard: an editor window holds it.
        editor.setWantsKeyboardFocus (true);
        editor.setBounds (100, 100, 400, 300);
        editor.addToDesktop (0);
        editor.setVisible (true);
        editor.grabKeyboardFocus();
        pump();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
        editor.removeFromDesktop();
    }

    // Opens a menu drawn with `lookAndFeel` from the editor and returns its window (the foremost modal
    // component).
    juce::Component* openMenu (juce::LookAndFeel& lookAndFeel)
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&lookAndFeel);
        menu.addItem (1, "Save Preset");
        menu.addItem (2, "Load Preset");
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&editor));
        pump();
        return juce::Component::getCurrentlyModalComponent();
    }

    juce::Component editor;

    static bool menuIsOpen() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

    // Delivers a key to the menu window as the windowing system would; true when something used it.
    static bool press (juce::Component& menuWindow, const juce::KeyPress& key)
    {
        auto* peer = menuWindow.getPeer();
        if (peer == nullptr)
        {
            ADD_FAILURE() << "the menu has no window of its own";
            return false;
        }
        const bool used = peer->handleKeyPress (key);
        pump();
        return used;
    }

    static inline const juce::KeyPress commandS{'s', juce::ModifierKeys::commandModifier, 's'};
    static inline const juce::KeyPress plainS{'s', juce::ModifierKeys::noModifiers, 's'};
};

TEST_F (MenuShortcuts, InTheEffectACommandKeyClosesTheMenuAndTravelsOn)
{
    TessivaneLookAndFeel lookAndFeel (tessivane::Edition::effect);
    auto* menuWindow = openMenu (lookAndFeel);
    ASSERT_NE (menuWindow, nullptr);

    EXPECT_FALSE (press (*menuWindow, plainS));
    EXPECT_TRUE (menuIsOpen()) << "a key without Command leaves the menu open";

    EXPECT_FALSE (press (*menuWindow, commandS)) << "the menu must not consume the host's shortcut";
    EXPECT_FALSE (menuIsOpen());
}

TEST_F (MenuShortcuts, InTheStandaloneMenusKeepCommandKeys)
{
    TessivaneLookAndFeel lookAndFeel (tessivane::Edition::standalone);
    auto* menuWindow = openMenu (lookAndFeel);
    ASSERT_NE (menuWindow, nullptr);

    press (*menuWindow, commandS);
    EXPECT_TRUE (menuIsOpen());
}

TEST_F (MenuShortcuts, TheShortcutListenerActsOnlyForTheForemostModalComponent)
{
    auto& shortcuts = TessivaneLookAndFeel::hostMenuShortcuts();
    TessivaneLookAndFeel lookAndFeel (tessivane::Edition::effect);
    auto* menuWindow = openMenu (lookAndFeel);
    ASSERT_NE (menuWindow, nullptr);

    juce::Component elsewhere;
    EXPECT_FALSE (shortcuts.keyPressed (commandS, &elsewhere));
    EXPECT_FALSE (shortcuts.keyPressed (commandS, nullptr));
    EXPECT_TRUE (menuIsOpen());

    EXPECT_FALSE (shortcuts.keyPressed (commandS, menuWindow));
    pump();
    EXPECT_FALSE (menuIsOpen());
}
} // namespace
} // namespace menu_shortcuts_test
