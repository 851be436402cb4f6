/*
 * Drives the help panel through its own members and callbacks, without a window or a host. The
 * fixture records what the panel reports: connections picked, previews ended (true for apply,
 * false for cancel) and close requests. A test shows a kind, which fills the connection buttons,
 * then clicks, sends keys or sets a pending connection, and compares both the records and the
 * widget state. Clicks made with triggerClick arrive through the message queue, so those tests run
 * the dispatch loop before looking at the result.
 */
#include "ui/browser/ModuleHelpPanel.h"
#include "catalogue/DefinitionLookup.h"

#include <gtest/gtest.h>

namespace tessivane::ui::module_help_panel_test
{
namespace
{
class HelpPanel : public ::testing::Test
{
protected:
    HelpPanel()
    {
        // The footer test shows 14 pixels of margin at each side, so a width of 338 leaves 310 for
        // the content.
        panel.setSize (338, 600);
        panel.onConnectionSelected = [this] (HelpConnection c) { selected.push_back (c); };
        panel.onPendingConnectionFinished = [this] (bool apply) { finished.push_back (apply); };
        panel.onClose = [this] { ++closes; };
    }

    void show (Kind kind, PatchLabelStyle style = PatchLabelStyle::hardware) { panel.showKind (kind, style, true); }

    // Looked up afresh on each call. The index must be in range, because an OwnedArray yields null
    // past its end and the result is dereferenced here.
    ModuleHelpPanel::ConnectionButton& button (int index) { return *panel.connectionButtons[index]; }

    ModuleHelpPanel panel{Edition::standalone};
    std::vector<HelpConnection> selected;
    std::vector<bool> finished;
    int closes = 0;
};

// Builds the event by hand so that a test can choose the modifiers. For a drag, the mouse-down
// position is put 30 pixels to the right of the current one and the was-dragged flag is set;
// otherwise both positions are equal.
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                             bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return {source, position, mods,    0.0f,    0.0f, 0.0f,
            0.0f,   0.0f,     &target, &target, now,  dragged ? position + juce::Point<float> (30.0f, 0.0f) : position,
            now,    1,        dragged};
}
} // namespace

TEST_F (HelpPanel, AKindWithoutSuggestionsShowsTitleAndSummaryOnly)
{
    show (kinds::text);
    EXPECT_EQ (panel.title.getText(), findModuleDefinition (kinds::text, 0, false).name);
    EXPECT_TRUE (panel.summary.getText().isNotEmpty());
    EXPECT_TRUE (panel.connectionButtons.isEmpty());
    // A message for a kind that has no suggestions must not bring up the status line, and the
    // connection area keeps a height of 0.
    panel.setPendingConnection ("Something happened.", {});
    EXPECT_FALSE (panel.status.isVisible());
    EXPECT_EQ (panel.connectionAreaHeightForWidth (300), 0);
}

TEST_F (HelpPanel, ButtonsCarryTheirIdsTooltipsAndAccessibleTitles)
{
    show (kinds::oscillator);
    // Stops the test here if there are too few buttons: indices 0 and 1 are dereferenced below,
    // and the last button has to differ from the first because their tooltips differ.
    ASSERT_GE (panel.connectionButtons.size(), 2);
    EXPECT_EQ (button (0).getComponentID(), "moduleHelpConnection0");
    EXPECT_EQ (button (1).getComponentID(), "moduleHelpConnection1");
    EXPECT_EQ (button (0).getTooltip(), "Preview this connection");
    auto& voice = *panel.connectionButtons.getLast();
    EXPECT_EQ (voice.getTooltip(), "Preview the complete voice");
    EXPECT_TRUE (voice.getDescription().endsWith (" Select to preview the complete voice."));
    // The separator is not ASCII, so it goes through fromUTF8; the plain char constructor of
    // juce::String expects ASCII only.
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    EXPECT_EQ (button (0).getTitle(), button (0).getName() + ". " + button (0).source.moduleText + dot +
                                          button (0).source.socketText + " to " + button (0).destination.moduleText +
                                          dot + button (0).destination.socketText);
}

TEST_F (HelpPanel, ChipsNameTheModulesAndTheirSocketsOnce)
{
    // The echo's left output feeds both speaker inputs: its chip names it once.
    show (kinds::tapeEcho);
    const auto& speakers = *panel.connectionButtons.getLast();
    EXPECT_EQ (speakers.source.socketText, "L");
    EXPECT_EQ (speakers.destination.socketText, "L + R");

    // In the descriptive style the VCA's chips and title read "Amplifier"; the selection survives.
    show (kinds::vca);
    // triggerClick only posts a message. The click runs inside the dispatch loop on the next line,
    // and without that loop nothing would be selected yet.
    button (1).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (selected.size(), 1u);
    show (kinds::vca, PatchLabelStyle::descriptive);
    EXPECT_EQ (panel.title.getText(), "Amplifier");
    EXPECT_EQ (button (0).destination.moduleText, "Amplifier");
    // The button is fetched again by index, so the check does not depend on whether the second
    // showKind kept the old button objects.
    EXPECT_TRUE (button (1).getToggleState());
}

TEST_F (HelpPanel, ConfirmAndCancelStackOnlyWhenTheyDoNotFitSideBySide)
{
    show (kinds::oscillator);
    panel.setPendingConnection ({}, "Apply");
    // The narrowest content that holds both buttons at a height of 29 with a 6 pixel gap. The loop
    // tries one pixel less, which must stack, and exactly this width, which must not.
    const int wanted =
        panel.confirmButton.getBestWidthForHeight (29) + panel.cancelButton.getBestWidthForHeight (29) + 6;
    for (const int contentWidth : {wanted - 1, wanted})
    {
        SCOPED_TRACE (contentWidth);
        // Adds the two 14 pixel side margins back, so that the content comes out at exactly
        // contentWidth.
        panel.setSize (contentWidth + 28, 600);
        const bool stacked = contentWidth < wanted;
        EXPECT_EQ (panel.footerButtonsFitSideBySide (contentWidth), !stacked);
        const auto confirm = panel.confirmButton.getBounds();
        const auto cancel = panel.cancelButton.getBounds();
        if (stacked)
        {
            // Cancel is the upper button. One row takes 35 pixels, the 29 of the button and the
            // gap of 6.
            EXPECT_EQ (confirm.getY() - cancel.getY(), 35);
            EXPECT_EQ (confirm.getWidth(), contentWidth);
            // Two rows of 35 and a bottom margin of 8 leave 522 of the 600 pixels. A visible
            // status line takes its height from the viewport, so the two are added together.
            EXPECT_EQ (panel.viewport.getBottom() + (panel.status.isVisible() ? panel.status.getHeight() : 0),
                       600 - 8 - 70);
        }
        else
        {
            EXPECT_EQ (confirm.getY(), cancel.getY());
            EXPECT_EQ (confirm.getRight(), 14 + contentWidth);
            EXPECT_EQ (cancel.getRight(), confirm.getX() - 6);
            // With one row the viewport reaches down to 600 - 8 - 35 = 557.
            EXPECT_EQ (panel.viewport.getBottom(), 600 - 8 - 35);
        }
    }
}

TEST_F (HelpPanel, EscapeCancelsAPendingPreviewThenCloses)
{
    show (kinds::oscillator);
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    // The confirm label alone makes a connection pending here; the message is empty.
    panel.setPendingConnection ({}, "Apply");
    EXPECT_TRUE (panel.keyPressed (escape));
    // The first Escape is used up by the preview. It reports false for cancel and must not close
    // the panel as well.
    EXPECT_EQ (finished, std::vector<bool> ({false}));
    EXPECT_EQ (closes, 0);

    // With both texts empty nothing is pending any more, so the next Escape reaches the close
    // callback.
    panel.setPendingConnection ({}, {});
    EXPECT_TRUE (panel.keyPressed (escape));
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST_F (HelpPanel, OnlyAPlainClickSelectsAndASecondClickCancels)
{
    show (kinds::oscillator);
    auto& target = button (1);
    const auto centre = target.getLocalBounds().getCentre().toFloat();
    auto press = [&] (juce::ModifierKeys mods, bool dragged)
    {
        // The handlers are public in juce::Component but protected in juce::Button. Calling
        // through the base reference still reaches the button's own overrides, as they are
        // virtual.
        auto& component = static_cast<juce::Component&> (target);
        component.mouseDown (mouseEvent (target, centre, mods, false));
        component.mouseUp (mouseEvent (target, centre, mods, dragged));
    };

    // None of these three may select: a right click, a left click with Ctrl held, and a left press
    // that was dragged before its release.
    press (juce::ModifierKeys::rightButtonModifier, false);
    press (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), false);
    press (juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_TRUE (selected.empty());

    press (juce::ModifierKeys::leftButtonModifier, false);
    ASSERT_EQ (selected.size(), 1u);
    EXPECT_EQ (selected[0], target.connection);
    EXPECT_TRUE (target.getToggleState());

    // Clicking the selected button again ends the preview with false and clears its toggle, so one
    // button both starts and cancels.
    press (juce::ModifierKeys::leftButtonModifier, false);
    EXPECT_EQ (finished, std::vector<bool> ({false}));
    EXPECT_FALSE (target.getToggleState());
}

TEST_F (HelpPanel, MadeSuggestionsHideAndASelectedOneEndsItsPreview)
{
    show (kinds::oscillator);
    const auto first = button (0).connection;
    button (1).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (panel.selectedConnection().has_value());

    // The predicate tells which connections are already made. The result is true only when the
    // selected one is among them; here just the first is made while the second is selected, so the
    // preview goes on.
    EXPECT_FALSE (panel.refreshConnections ([&first] (HelpConnection c) { return c == first; }));
    EXPECT_FALSE (button (0).isVisible());
    const auto second = button (1).connection;
    // Now the selected connection is made too, so the call returns true and drops the selection.
    // That is why the later call returns false although its predicate accepts every connection.
    EXPECT_TRUE (panel.refreshConnections ([&] (HelpConnection c) { return c == first || c == second; }));
    EXPECT_FALSE (panel.selectedConnection().has_value());

    // Everything made: no button shows and the content holds the summary alone.
    EXPECT_FALSE (panel.refreshConnections ([] (HelpConnection) { return true; }));
    EXPECT_TRUE (panel.suggestionRowHeightsForWidth (300).empty());
    EXPECT_FALSE (panel.hasVisibleSuggestions);
}

TEST_F (HelpPanel, ASelectedButtonIsFilledTowardTheAccentAndOutlinedInIt)
{
    show (kinds::oscillator);
    auto& target = button (0);
    // Sets the selected look alone; without a notification no click handler runs.
    target.setToggleState (true, juce::dontSendNotification);
    juce::Image image (juce::Image::ARGB, target.getWidth(), target.getHeight(), true);
    {
        juce::Graphics g (image);
        target.paintEntireComponent (g, false);
    }
    // Nine percent of the way from the base to the accent. Red, for example, goes from 29 toward
    // 242 and ends near 48; the tolerance of 2 allows for rounding and blending.
    const auto fill = juce::Colour (0xff1d232b).interpolatedWith (juce::Colour (0xfff2ce7c), 0.09f);
    const auto inside = image.getPixelAt (target.getWidth() - 6, target.getHeight() / 2);
    EXPECT_NEAR (inside.getRed(), fill.getRed(), 2);
    EXPECT_NEAR (inside.getGreen(), fill.getGreen(), 2);
    const auto edge = image.getPixelAt (target.getWidth() / 2, 0);
    // The outline must be far brighter than the fill, above 144 in red against about 48, and have
    // more red than blue as the accent does.
    EXPECT_GT (edge.getRed(), 0x90);
    EXPECT_GT (edge.getRed(), edge.getBlue());
}
} // namespace tessivane::ui::module_help_panel_test
