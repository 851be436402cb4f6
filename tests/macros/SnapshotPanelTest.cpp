/*
 * Exercises the snapshot list over a real document: saving, naming, renaming, overwriting,
 * deleting, recalling, and the row levels during a morph. Questions to the user are caught by the
 * fixture, which records the text and holds the OK action until a test runs it, while name prompts
 * open inside a plain component. Tests that capture snapshots directly in the document call
 * refresh() before using the rows. Recalls go through the test host, which notes the slot and
 * generation and passes them on to the document.
 */
#include "MacroFixture.h"

#include "catalogue/KindPositions.h"
#include "support/MorphWord.h"
#include "ui/macros/SnapshotPanel.h"

#include <gtest/gtest.h>

namespace tessivane::test::snapshot_panel
{
namespace
{
struct SnapshotPanelTest : MacroFixture, ::testing::Test
{
    SnapshotPanelTest()
    {
        dialogOwner.setBounds (0, 0, 800, 600);
        panel = std::make_unique<SnapshotPanel> (host);
        panel->dialogHost = &dialogOwner;
        // Replaces the confirmation dialog, so no test waits for a user. Only the latest OK action
        // is kept; a new question overwrites the one before.
        panel->askToConfirm = [this] (const juce::String& title, const juce::String& message, std::function<void()> ok)
        {
            questions.add (title + ": " + message);
            confirm = std::move (ok);
        };
        panel->setBounds (0, 0, 250, 500);
        panel->setVisible (true);
    }
    // This reset matters: questions and confirm are declared after the panel and would otherwise
    // be destroyed before it, although its callback refers to them.
    ~SnapshotPanelTest() override { panel.reset(); }

    // Answers the open name prompt with `text` and Save.
    void answerPrompt (const juce::String& text)
    {
        // A fatal failure leaves only this helper, not the calling test, which carries on with its
        // own checks.
        ASSERT_NE (panel->namePrompt, nullptr);
        panel->namePrompt->editor.setText (text, true);
        panel->namePrompt->saveButton.triggerClick();
        pumpMessages();
    }

    // Returns the state as it is at the call, so call it again after each edit.
    DocumentState state() { return document().currentState(); }

    juce::Component dialogOwner;
    std::unique_ptr<SnapshotPanel> panel;
    juce::StringArray questions;
    std::function<void()> confirm;
};

TEST_F (SnapshotPanelTest, AnEmptyListShowsItsLabelInOneRow)
{
    EXPECT_TRUE (panel->emptyLabel.isVisible());
    EXPECT_EQ (panel->emptyLabel.getText(), "No snapshots yet");
    EXPECT_EQ (panel->rowsContainer.getHeight(), 36);
    // Save overwrites the selected snapshot, and nothing is selected yet; Save New needs no
    // selection.
    EXPECT_FALSE (panel->saveButton.isEnabled());
    EXPECT_EQ (panel->saveButton.getTooltip(), "Select a snapshot to overwrite");
    EXPECT_TRUE (panel->saveNewButton.isEnabled());
}

TEST_F (SnapshotPanelTest, SaveNewSuggestsTheFirstFreeSlot)
{
    document().captureSnapshot (0, "");
    document().captureSnapshot (2, "");
    panel->refresh (false);
    panel->saveNewButton.triggerClick();
    pumpMessages();
    ASSERT_NE (panel->namePrompt, nullptr);
    // Slots 0 and 2 are taken, so the first free one is slot 1, which is called "Snapshot 2"
    // because names count from 1.
    EXPECT_EQ (panel->namePrompt->getText(), "Snapshot 2");
    EXPECT_EQ (panel->namePrompt->getComponentID(), "snapshotNamePrompt");
    answerPrompt ("  Verse  ");
    EXPECT_EQ (host.flushes, 1) << "the engine's state is brought into the document before the capture";
    EXPECT_EQ (panel->namePrompt, nullptr);
    EXPECT_NE (state().snapshots[1], nullptr);
    // The spaces around the typed name are trimmed off.
    EXPECT_EQ (state().snapshotNames[1], "Verse");
    EXPECT_EQ (state().selectedSnapshot, 1);
    EXPECT_TRUE (panel->rows[1].isVisible());
    EXPECT_EQ (panel->rows[1].getButtonText(), "Verse");
    // A snapshot captured with an empty name is listed by its number.
    EXPECT_EQ (panel->rows[0].getButtonText(), "Snapshot 1");
    EXPECT_EQ (panel->saveButton.getTooltip(), "Save current module parameters over Verse");
}

TEST_F (SnapshotPanelTest, AllSlotsUsedDisablesSaveNew)
{
    for (int k = 0; k < 64; ++k)
        document().captureSnapshot (k, "");
    panel->refresh (false);
    EXPECT_FALSE (panel->saveNewButton.isEnabled());
    EXPECT_EQ (panel->saveNewButton.getTooltip(), "Delete a snapshot to free a slot");
    // Goes past the disabled button: create() itself must notice that no slot is free and open no
    // prompt.
    panel->create();
    EXPECT_EQ (panel->namePrompt, nullptr);
}

TEST_F (SnapshotPanelTest, RenameKeepsSixtyFourCharacters)
{
    document().captureSnapshot (0, "A");
    panel->refresh (false);
    panel->rows[0].renameButton.triggerClick();
    pumpMessages();
    ASSERT_NE (panel->namePrompt, nullptr);
    EXPECT_EQ (panel->namePrompt->getTitle(), "Rename Snapshot");
    // The field itself refuses a 65th character; what arrives is cut to 64 all the same.
    panel->namePrompt->editor.selectAll();
    panel->namePrompt->editor.insertTextAtCaret (juce::String::repeatedString ("x", 70));
    EXPECT_EQ (panel->namePrompt->getText().length(), 64);
    // setText() replaces the whole text with 70 characters, and the stored name must still end up
    // with 64.
    answerPrompt (juce::String::repeatedString ("y", 70));
    EXPECT_EQ (state().snapshotNames[0], juce::String::repeatedString ("y", 64));
}

TEST_F (SnapshotPanelTest, DeleteAndOverwriteAskFirst)
{
    document().captureSnapshot (0, "Intro");
    panel->refresh (false);
    panel->rows[0].deleteButton.triggerClick();
    pumpMessages();
    ASSERT_EQ (questions.size(), 1);
    EXPECT_EQ (questions[0], "Delete Snapshot: Delete \"Intro\"?");
    // A load in between makes OK do nothing.
    document().undo();
    document().redo();
    // Undo and redo bring back the same content under a newer generation. The question was asked
    // under the old one, so its answer no longer counts.
    confirm();
    EXPECT_NE (state().snapshots[0], nullptr);

    // Brings the rows to the present generation, so that the next questions can be confirmed.
    panel->refresh (false);
    panel->saveButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (questions[1], "Overwrite Snapshot: Overwrite \"Intro\" with the current module parameters?");
    // Asks to delete instead, which replaces the overwrite action above before it was ever
    // confirmed.
    panel->confirmChange (0, SnapshotPanel::Change::remove);
    confirm();
    EXPECT_EQ (state().snapshots[0], nullptr);
    // Deleting the selected snapshot also clears the selection, and with it the Save button has
    // nothing to overwrite.
    EXPECT_EQ (state().selectedSnapshot, -1);
    EXPECT_FALSE (panel->saveButton.isEnabled());
}

TEST_F (SnapshotPanelTest, RowButtonsSitAtTheRowsRightEnd)
{
    document().captureSnapshot (0, "A");
    document().captureSnapshot (1, "B");
    panel->refresh (false);
    const auto& row = panel->rows[1];
    const int right = row.getRight();
    EXPECT_EQ (row.getY(), 36);
    // The button starts 29 pixels before the row's right end and is 24 wide, which leaves a margin
    // of 5. Rename starts 26 pixels further left.
    EXPECT_EQ (row.deleteButton.getX(), right - 29);
    EXPECT_EQ (row.renameButton.getX(), right - 55);
    EXPECT_EQ (row.deleteButton.getWidth(), 24);
    EXPECT_EQ (row.getComponentID(), "recallSnapshot2");
    EXPECT_EQ (row.getTitle(), "Recall B");
}

TEST_F (SnapshotPanelTest, ARowClickRecallsItsSlot)
{
    const int vca = addModule (kinds::vca);
    document().captureSnapshot (0, "Low");
    document().setParameter (vca, 0, 0.9f);
    document().captureSnapshot (1, "High");
    panel->refresh (false);
    auto& row = panel->rows[0];
    // Read before the click, since the recall itself may move the version on. The host must
    // receive the generation the user was looking at.
    const auto offered = document().version.load();
    row.triggerClick();
    pumpMessages();
    // The host recalls, under the generation the row was shown in.
    EXPECT_EQ (host.recalls, (std::vector<std::pair<int, std::uint64_t>>{{0, offered}}));
    EXPECT_EQ (state().selectedSnapshot, 0);
    EXPECT_TRUE (row.getToggleState());
    EXPECT_GT (row.morphLevel, 0.99f); // no Snapshot Switch: no morph time
}

TEST_F (SnapshotPanelTest, DuringAMorphTheRowsFollowTheHostsMorphWord)
{
    const int vca = addModule (kinds::vca);
    const int snapshotSwitch = addModule (kinds::snapshotSwitch, 400.0f, 100.0f);
    document().captureSnapshot (0, "Low");
    document().setParameter (vca, 0, 0.9f);
    document().captureSnapshot (1, "High");
    // Starts the list from a settled state, with "Low" fully up, before the morph time is set.
    document().recallSnapshot (0, std::nullopt, std::nullopt); // no morph time yet: at once
    panel->refresh (false);
    ASSERT_GT (panel->rows[0].morphLevel, 0.99f);
    // A minute's morph: the panel's own clock barely moves while the test runs.
    document().setParameter (snapshotSwitch, positions::snapshot_switch::parameter::morphTime, 60000.0f);

    // The Snapshot Switch recalls "High" over its morph time.
    const SnapshotSwitchSource source{snapshotSwitch, *document().moduleInstanceToken (snapshotSwitch), false};
    // Passing the switch as the source is what makes this recall use its morph time; the earlier
    // one had no source.
    document().recallSnapshot (1, document().version.load(), source);
    panel->refresh (false);
    struct Step
    {
        float engineProgress, low, high;
    };
    // The levels are square roots of the two shares, so their squares add up to 1. At a progress
    // of 0.25, "Low" has 0.75 and shows about 0.866, while "High" has 0.25 and shows 0.5.
    for (const auto& step : {Step{0.25f, 0.75f, 0.25f}, Step{0.5f, 0.5f, 0.5f}, Step{1.0f, 0.0f, 1.0f}})
    {
        host.morphWord = morphWord (step.engineProgress, 0, 1);
        // Called by hand so that each word is picked up at once, without waiting for the timer.
        // With a 60000 ms morph the panel's clock alone could not reach these levels, so they must
        // come from the host's word.
        panel->timerCallback();
        EXPECT_NEAR (panel->rows[0].morphLevel, std::sqrt (step.low), 1.0e-3f) << step.engineProgress;
        EXPECT_NEAR (panel->rows[1].morphLevel, std::sqrt (step.high), 1.0e-3f) << step.engineProgress;
    }
}
} // namespace
} // namespace tessivane::test::snapshot_panel
