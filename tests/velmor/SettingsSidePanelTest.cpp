/*
 * Drives a SettingsSidePanel through a small menu and checks its layout, rows, navigation, closing
 * and painting. The panel gets its menu from a callback, asks a second one how a row behaves, and
 * reports results and dismissals to two more, which write to a shared log. Tests change the
 * fixture's fields, click or rebuild, and then compare the rows and the log. Clicks and back steps
 * take effect through posted messages, so these must be pumped before the outcome is read.
 */
#include "ui/velmor/SettingsSidePanel.h"
#include "ui/velmor/Palette.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::settings_side_panel
{
namespace
{
using Panel = velmor::SettingsSidePanel;

// A panel over a parent, driven by a menu the test changes, with a log of what the panel asked for.
struct SettingsSidePanelTest : ::testing::Test
{
    SettingsSidePanelTest()
    {
        // Sized before the panel is attached, so that its first layout has real bounds.
        parent.setSize (1000, 700);
        makePanel();
    }

    void makePanel()
    {
        panel = std::make_unique<Panel> ([this] { return menu(); },
                                         [this] (const juce::StringArray&, const juce::PopupMenu::Item& item)
                                         {
                                             // Looks at the item text alone and ignores the page
                                             // path, so a name behaves alike on every page. Names
                                             // not in the map keep the panel open.
                                             auto found = behaviours.find (item.text);
                                             return found != behaviours.end() ? found->second : Panel::keepOpen;
                                         },
                                         [this] (int id) { log.add ("result " + juce::String (id)); },
                                         [this]
                                         {
                                             // The reset comes last because it destroys the panel
                                             // that is making this call; nothing may be touched
                                             // after it.
                                             log.add ("dismiss");
                                             if (destroyOnDismiss)
                                                 panel.reset();
                                         });
        panel->attachTo (parent);
    }

    // Three levels: root > "Cables" > "Thickness" > sizes; "Tuning" holds a ticked entry.
    juce::PopupMenu menu()
    {
        // Built from the innermost menu outwards, as addSubMenu takes the sub-menu by value and
        // would miss entries added later.
        juce::PopupMenu sizes, cables, tuning, root;
        // Gives ids 101 to 103, with the tick on the entry that equals thickness.
        for (int i = 1; i <= 3; ++i)
            sizes.addItem (100 + i, "Size " + juce::String (i), true, i == thickness);
        cables.addSubMenu ("Thickness", sizes);
        cables.addItem (20, "Lock", true, cablesLocked);
        tuning.addItem (30, "Equal");
        tuning.addItem (31, "Scala", true, true);
        root.addSubMenu ("Cables", cables);
        root.addSubMenu ("Tuning", tuning);
        root.addSeparator();
        juce::PopupMenu::Item about ("About");
        about.itemID = 40;
        // Tests for null when it runs, not when the menu is built, so the log shows whether the
        // panel was already gone.
        about.action = [this] { log.add (panel == nullptr ? "about after close" : "about while open"); };
        root.addItem (std::move (about));
        root.addItem (41, "Help");
        for (int i = 0; i < extraRows; ++i)
            root.addItem (1000 + i, "Extra " + juce::String (i));
        return root;
    }

    // Searches the page now open and returns null if it has no such row. Look the row up again
    // after a click, since the page may have been rebuilt.
    Panel::Row* row (const juce::String& name)
    {
        for (const auto& r : panel->getRows())
            if (r->getName() == name)
                return r.get();
        return nullptr;
    }

    // triggerClick only posts the click, hence the pump. The panel may be null on return if the
    // row closes it. A failed ASSERT leaves this function but not the test that called it.
    void click (const juce::String& name)
    {
        auto* r = row (name);
        ASSERT_NE (r, nullptr) << name;
        r->triggerClick();
        pumpMessages();
    }

    // Declared before the panel, so the panel is destroyed while its parent still exists.
    juce::Component parent;
    std::unique_ptr<Panel> panel;
    std::map<juce::String, Panel::Behaviour> behaviours{{"About", Panel::closePanel}};
    juce::StringArray log;
    int thickness = 2, extraRows = 0;
    // Set to false when a test needs the panel to outlive a dismissal.
    bool cablesLocked = false, destroyOnDismiss = true;
};

TEST_F (SettingsSidePanelTest, TheBodyHangsAtTheRightAndIsAtMost325Wide)
{
    // The margin is 10 on each side: 1000 - 10 - 325 = 665.
    EXPECT_EQ (panel->getBounds(), parent.getLocalBounds());
    EXPECT_EQ (panel->getPanelBounds().getX(), 665);
    EXPECT_EQ (panel->getPanelBounds().getWidth(), 325);
    EXPECT_EQ (panel->getPanelBounds().getY(), 10);
    // The panel follows its parent's size without a further call. At 300 wide the margins leave
    // 280, below the 325 limit.
    parent.setSize (300, 700);
    EXPECT_EQ (panel->getPanelBounds().getX(), 10);
    EXPECT_EQ (panel->getPanelBounds().getWidth(), 280);
    // Only as tall as the four rows, one gap and the header need.
    EXPECT_EQ (panel->getPanelBounds().getHeight(), 4 * 38 + 8 + 32 + 36);
}

TEST_F (SettingsSidePanelTest, TheOutlineCoversTheBodysOuterPixels)
{
    const auto image = renderComponent (*panel);
    const auto body = panel->getPanelBounds();
    const int y = body.getY() + 100; // clear of the rows and the rounded corners
    const auto background = velmor::sidePanelColours::background;
    EXPECT_EQ (image.getPixelAt (body.getX() + 1, y), background);
    EXPECT_TRUE (
        closeColours (image.getPixelAt (body.getX(), y), background.overlaidWith (velmor::sidePanelColours::outline)));
    // getRight() is one past the last column, so - 1 is the outline and - 2 the first pixel inside
    // it.
    EXPECT_EQ (image.getPixelAt (body.getRight() - 2, y), background);
    EXPECT_TRUE (closeColours (image.getPixelAt (body.getRight() - 1, y),
                               background.overlaidWith (velmor::sidePanelColours::outline)));
}

TEST_F (SettingsSidePanelTest, SeparatorsSplitRowsIntoGroupsWithAGap)
{
    const auto& rows = panel->getRows();
    // The root menu has five entries, but the separator becomes a gap and not a row.
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_TRUE (rows[0]->firstInGroup && !rows[0]->lastInGroup);
    EXPECT_TRUE (rows[1]->lastInGroup);
    EXPECT_TRUE (rows[2]->firstInGroup);
    EXPECT_EQ (rows[2]->gapAbove, 8);
    // Two rows of 38 and the gap of 8 put the third row at 84.
    EXPECT_EQ (rows[2]->getY(), 2 * 38 + 8);
    EXPECT_EQ (rows[0]->gapAbove, 0);
}

TEST_F (SettingsSidePanelTest, ASubMenuRowShowsItsTickedEntry)
{
    // The subtitle comes from the ticked entry one level down; a row without a sub-menu has none.
    EXPECT_EQ (row ("Tuning")->subtitle, "Scala");
    EXPECT_TRUE (row ("Tuning")->hasSubMenu);
    EXPECT_EQ (row ("Help")->subtitle, "");
}

TEST_F (SettingsSidePanelTest, DrivesAThreeLevelMenu)
{
    click ("Cables");
    EXPECT_EQ (panel->getPagePath(), juce::StringArray ("Cables"));
    EXPECT_TRUE (panel->getBackButton().isVisible());
    EXPECT_EQ (row ("Thickness")->subtitle, "Size 2");
    click ("Thickness");
    EXPECT_EQ (panel->getPageTitle(), "Thickness");
    click ("Size 3");
    // The panel only reports the id. The tick moves once the menu itself says so, which is why
    // thickness is set by hand next.
    EXPECT_EQ (log, juce::StringArray ("result 103"));
    // Kept open on the same page, rebuilt from a fresh menu.
    thickness = 3;
    panel->rebuild ({});
    EXPECT_EQ (panel->getPageTitle(), "Thickness");
    EXPECT_TRUE (row ("Size 3")->ticked);
    // One step per pump: the path goes from Cables and Thickness to Cables, then to empty.
    panel->goBackAsync();
    pumpMessages();
    panel->goBackAsync();
    pumpMessages();
    EXPECT_TRUE (panel->getPagePath().isEmpty());
    EXPECT_FALSE (panel->getBackButton().isVisible());
}

TEST_F (SettingsSidePanelTest, ASwitchRowShowsItsTickAsToggleState)
{
    // Set before the Cables page is opened, so that its rows are built with this behaviour.
    behaviours["Lock"] = Panel::keepOpenSwitch;
    click ("Cables");
    EXPECT_FALSE (row ("Lock")->getToggleState());
    // Changed before the click, as the owner of the setting would do on receiving result 20. The
    // panel reads the menu again after the click, so the new row carries the tick.
    cablesLocked = true;
    click ("Lock");
    EXPECT_EQ (log, juce::StringArray ("result 20"));
    EXPECT_TRUE (row ("Lock")->getToggleState());
    EXPECT_TRUE (row ("Lock")->isToggleable());
}

TEST_F (SettingsSidePanelTest, AClosePanelRowClosesThePanelBeforeItsActionRuns)
{
    click ("About");
    // The action has to outlive the panel that held its row. The log has no "result 40": an item
    // with its own action runs that instead of reporting its id.
    EXPECT_EQ (log, juce::StringArray ({"dismiss", "about after close"}));
    EXPECT_EQ (panel, nullptr);
}

TEST_F (SettingsSidePanelTest, BackRestoresTheScrollPosition)
{
    // 34 rows of 38 need 1292 pixels, more than the 700 of the parent, so the page can scroll.
    extraRows = 30;
    panel->rebuild ({});
    ASSERT_TRUE (panel->getViewport().canScrollVertically());
    panel->getViewport().setViewPosition (0, 150);
    // The sub-menu row's item, as a click on it would pass it.
    juce::PopupMenu::Item cables ("Cables");
    cables.subMenu = std::make_unique<juce::PopupMenu> (juce::PopupMenu());
    cables.subMenu->addItem (20, "Lock");
    panel->activateAsync (cables, Panel::keepOpen);
    pumpMessages();
    EXPECT_EQ (panel->getPagePath(), juce::StringArray ("Cables"));
    // A page that is newly entered starts at the top; only going back restores the 150.
    EXPECT_EQ (panel->getViewport().getViewPositionY(), 0);
    panel->goBackAsync();
    pumpMessages();
    EXPECT_EQ (panel->getViewport().getViewPositionY(), 150);
}

TEST_F (SettingsSidePanelTest, APageThatNoLongerExistsFallsBackToTheRoot)
{
    click ("Tuning");
    EXPECT_EQ (panel->getPageTitle(), "Tuning");
    panel = std::make_unique<Panel> (
        [] { return juce::PopupMenu(); },
        [] (const juce::StringArray&, const juce::PopupMenu::Item&) { return Panel::keepOpen; }, nullptr, [] {});
    panel->rebuild ({});
    EXPECT_TRUE (panel->getPagePath().isEmpty());
    EXPECT_TRUE (panel->getRows().empty());
}

TEST_F (SettingsSidePanelTest, DisabledRowsAndClicksDuringAnActivationAreIgnored)
{
    // Uses the id of the enabled Help row, so an ignored isEnabled would show up as "result 41".
    juce::PopupMenu::Item disabled ("Help");
    disabled.itemID = 41;
    disabled.isEnabled = false;
    panel->activateAsync (disabled, Panel::keepOpen);
    pumpMessages();
    EXPECT_TRUE (log.isEmpty());

    // Both clicks are posted before any message runs, so the second arrives while the first is
    // still being handled. One result must come out.
    row ("Help")->triggerClick();
    row ("Help")->triggerClick();
    pumpMessages();
    EXPECT_EQ (log, juce::StringArray ("result 41"));
}

TEST_F (SettingsSidePanelTest, EscapeAndAPressBesideTheBodyCloseThePanel)
{
    // The panel has to survive the first dismissal to receive the second.
    destroyOnDismiss = false;
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    pumpMessages();
    // The body starts at x 665, so this press is beside it. The next one hits its centre and must
    // log nothing, which leaves one dismissal for the key and one for the press.
    panel->mouseDown (mouseEventAt (*panel, {100.0f, 100.0f}));
    panel->mouseDown (mouseEventAt (*panel, panel->getPanelBounds().getCentre().toFloat()));
    pumpMessages();
    EXPECT_EQ (log, juce::StringArray ({"dismiss", "dismiss"}));
    // A KeyPress also compares its modifiers, so Shift with Escape is another key and stays
    // unhandled.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST_F (SettingsSidePanelTest, LeftGoesBackOnlyFromASubPage)
{
    // Returning false at the root leaves the key to other components.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    click ("Cables");
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    pumpMessages();
    EXPECT_TRUE (panel->getPagePath().isEmpty());
}

TEST_F (SettingsSidePanelTest, RowsDrawTheirMarks)
{
    behaviours["Lock"] = Panel::keepOpenSwitch;
    // Set before the page is opened, so the switch is drawn in its on state from the start.
    cablesLocked = true;
    click ("Cables");
    auto* lock = row ("Lock");
    // Renders the row alone, so positions count from its own corner, and y 19 is the middle of its
    // 38 pixels.
    const auto image = renderComponent (*lock);
    // The switch track is on: accent at its left part, the thumb white at its right.
    const int w = lock->getWidth();
    namespace colours = velmor::sidePanelColours;
    // The colour is laid over the row fill because the expected pixel is the blend of both, with a
    // tolerance of 3 for rounding.
    EXPECT_TRUE (closeColours (image.getPixelAt (w - 56, 19), colours::rowFill.overlaidWith (colours::accent), 3));
    EXPECT_TRUE (closeColours (image.getPixelAt (w - 30, 19), juce::Colours::white));
}
} // namespace
} // namespace tessivane::test::settings_side_panel
