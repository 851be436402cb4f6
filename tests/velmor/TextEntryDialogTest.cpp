/*
 * Drives a modal text dialog and an anchored card through direct key presses, layout queries and
 * pumped messages, without a real window. The fixture's show() opens the dialog over an 800 by 600
 * parent and stores the modal result, 1 for save and 0 for cancel, in an optional that stays empty
 * until the callback has run. Results and text changes arrive asynchronously, so the tests pump
 * messages before they read them.
 */
#include "ui/velmor/TextEntryDialog.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessivane::test::text_entry_dialog
{
namespace
{
using ui::TextEntryDialog;

struct TextEntryDialogTest : ::testing::Test
{
    TextEntryDialogTest() { parent.setBounds (0, 0, 800, 600); }

    // A dialog still modal is dismissed while the fixture its callback writes to exists.
    ~TextEntryDialogTest() override
    {
        if (shown != nullptr && shown->isCurrentlyModal (false))
            shown->exitModalState (0);
        // Pumped even when the test body has already destroyed its dialog: a callback still queued
        // then writes to result while that member exists.
        pumpMessages();
    }

    std::unique_ptr<TextEntryDialog> show (const juce::String& initial, TextEntryDialog::Validator validator)
    {
        auto dialog = std::make_unique<TextEntryDialog> ("snapshotName", "Save Snapshot", "Snapshot name", initial, 64,
                                                         std::move (validator));
        dialog->showModalOver (parent, [this] (int r) { result = r; });
        // The caller owns the dialog. This pointer turns null when the dialog is deleted, which is
        // what the destructor tests before using it.
        shown = dialog.get();
        return dialog;
    }

    static bool notBlank (const juce::String& text) { return text.trim().isNotEmpty(); }

    juce::Component parent;
    std::optional<int> result;
    juce::Component::SafePointer<TextEntryDialog> shown;
};

TEST_F (TextEntryDialogTest, DesignSizeLayout)
{
    auto dialog = show ("Snapshot 1", notBlank);
    EXPECT_EQ (dialog->getCardBounds().getWidth(), 348);
    EXPECT_EQ (dialog->getCardBounds().getHeight(), 128);
    const auto save = dialog->saveButton.getBounds(), cancel = dialog->cancelButton.getBounds();
    EXPECT_EQ (save.getWidth(), 86);
    EXPECT_EQ (cancel.getWidth(), 86);
    EXPECT_EQ (save.getX() - cancel.getRight(), 8);
    EXPECT_EQ (save.getRight(), dialog->editor.getRight());
    EXPECT_EQ (dialog->editor.getY() - dialog->getCardBounds().getY(), 47);
    EXPECT_EQ (dialog->saveButton.getComponentID(), "snapshotNameSave");

    // A narrow parent narrows the card; the buttons share the content width.
    parent.setSize (300, 600);
    const int contentWidth = dialog->editor.getWidth();
    EXPECT_LT (dialog->getCardBounds().getWidth(), 348);
    // The gap reaches its limit of 8 at a content width of 64. At 150 each button gets (150 - 8) /
    // 2 = 71; from 180 on both stay at 86.
    const int gap = juce::jmin (contentWidth / 8, 8);
    EXPECT_EQ (dialog->saveButton.getWidth(), juce::jmin ((contentWidth - gap) / 2, 86));
}

TEST_F (TextEntryDialogTest, TheValidatorHoldsSaveAndReturn)
{
    auto dialog = show ("   ", notBlank);
    EXPECT_FALSE (dialog->saveButton.isEnabled());
    // Return counts as handled even while the validator refuses the text; only the missing result
    // shows that nothing was saved.
    EXPECT_TRUE (dialog->editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    pumpMessages();
    EXPECT_FALSE (result.has_value());
    EXPECT_TRUE (dialog->isCurrentlyModal());

    dialog->editor.setText ("Chorus", true);
    pumpMessages(); // the field reports its change asynchronously
    EXPECT_TRUE (dialog->saveButton.isEnabled());
    dialog->editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();
    EXPECT_EQ (result, 1);
    EXPECT_EQ (dialog->getText(), "Chorus");
}

TEST_F (TextEntryDialogTest, EscapeCancels)
{
    // An empty validator leaves Save enabled.
    auto dialog = show ("x", {});
    EXPECT_TRUE (dialog->saveButton.isEnabled());
    dialog->editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages();
    EXPECT_EQ (result, 0);
}

// An anchored dark card with nothing in it.
struct Card : ui::DraggableDialog
{
    Card()
        : ui::DraggableDialog ("card", "Card", 286, 170, {.dark = true})
    {
    }
    void layoutContent (juce::Rectangle<int>) override {}
};

TEST (AnchoredDialog, PlacementAndClosing)
{
    juce::Component parent, anchor;
    parent.setBounds (0, 0, 400, 300);
    // No room left or right of the anchor, and less than 92 pixels above and below it.
    anchor.setBounds (50, 90, 300, 120);
    parent.addAndMakeVisible (anchor);
    Card card;
    int closes = 0;
    card.showAsPanel (parent, anchor, [&] { ++closes; });
    // The card is 286 wide and each side of the anchor has 50, so it falls back to the centre of
    // the parent less a 12 pixel margin, (200, 150).
    EXPECT_EQ (card.getCardBounds().getCentre(), juce::Rectangle<int> (12, 12, 376, 276).getCentre());

    // Clicks beside the card fall through; Escape closes once, and a second close does nothing.
    EXPECT_FALSE (card.hitTest (2, 2));
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Called before the pump, so a second notification would still be delivered and counted.
    card.close();
    pumpMessages();
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (card.isVisible());
}
} // namespace
} // namespace tessivane::test::text_entry_dialog
