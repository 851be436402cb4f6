// The patch-choice questions: their cards, keys and scaling, and what the window does with the
// answers (the remembered settings, the canvas's continuations, the patch label wording).
#include "EditorFixture.h"

#include "support/PluginWindowProbe.h"
#include "ui/editor/PatchChoiceDialog.h"

#include <gtest/gtest.h>

namespace patch_choice_test
{
using namespace tessivane;
using tessivane::ui::PatchChoiceDialog;

namespace
{
// Runs the message loop for a while: button clicks are posted, so their effects show only after
// this.
void pump (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
const juce::KeyPress downKey (juce::KeyPress::downKey);
const juce::KeyPress upKey (juce::KeyPress::upKey);

// What a question answered: (choice, remember), or nothing yet.
struct Answer
{
    // Stays empty until the question is answered, which lets a test tell "no answer" from a
    // dismissal, whose choice is 0.
    std::optional<std::pair<int, bool>> value;
    // The callback captures this object's address, so the Answer must outlive the question it is
    // handed to.
    std::function<void (int, bool)> callback()
    {
        return [this] (int choice, bool remember) { value = std::pair{choice, remember}; };
    }
};

struct PatchChoiceWindow : ::testing::Test
{
    test::EditorFixture fixture;
    // The comma expression opens the editor before the window is fetched. It relies on fixture
    // being declared above, since members are initialised in that order.
    TessivanePluginWindow& window = (fixture.openEditor(), fixture.window());

    // Fetches the dialog anew on each call. The window drops it once it is answered or replaced,
    // so a reference kept across a pump could dangle.
    PatchChoiceDialog& open()
    {
        EXPECT_NE (probe (window).patchChoiceDialog(), nullptr);
        return *probe (window).patchChoiceDialog();
    }
};
} // namespace

TEST (PatchChoiceCard, ShapeFollowsTheQuestion)
{
    struct Case
    {
        const ui::PatchChoiceText* text;
        int height, options;
        bool remember;
        const char *dismiss, *confirm;
    };
    // The label question is the one without a "remember" box and question label, and its buttons
    // are worded as putting off or going on, not as cancelling or applying.
    const Case cases[] = {
        {&ui::feedbackConnectionPromptText, 572, 3, true, "Cancel", "Apply"},
        {&ui::autoPatchRemovalPromptText, 472, 2, true, "Cancel", "Apply"},
        {&ui::patchLabelsPromptText, 382, 2, false, "Later", "Continue"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text->componentId);
        PatchChoiceDialog dialog (*c.text);
        EXPECT_EQ (dialog.card.getHeight(), c.height);
        EXPECT_EQ (dialog.optionCount(), c.options);
        // The box exists as a member in every dialog; having no parent means it was left off this
        // card.
        EXPECT_EQ (dialog.remember.getParentComponent() != nullptr, c.remember);
        EXPECT_EQ (dialog.questionLabel.getParentComponent() != nullptr, c.remember);
        EXPECT_EQ (dialog.dismissButton.getButtonText(), c.dismiss);
        EXPECT_EQ (dialog.confirmButton.getButtonText(), c.confirm);
        // The footer sits 59 px above the card's foot.
        EXPECT_EQ (dialog.confirmButton.getY(), c.height - 59);
        // Options are numbered from 1, and the first is selected when the card opens.
        EXPECT_EQ (dialog.selectedOption(), 1);
        EXPECT_EQ (dialog.getComponentID(), c.text->componentId);
    }
}

TEST (PatchChoiceCard, ArrowsMoveTheSelectionWithoutWrapping)
{
    PatchChoiceDialog dialog (ui::feedbackConnectionPromptText);
    // At the top the key is still taken, though the selection does not move.
    EXPECT_TRUE (dialog.keyPressed (upKey));
    EXPECT_EQ (dialog.selectedOption(), 1);
    // The third press finds the last option already selected and stays there instead of wrapping
    // to the first.
    const int expected[] = {2, 3, 3};
    for (const int option : expected)
    {
        EXPECT_TRUE (dialog.keyPressed (downKey));
        EXPECT_EQ (dialog.selectedOption(), option);
    }
    EXPECT_FALSE (dialog.first.getToggleState()); // a radio group: one option on
    // Keys the dialog has no use for are passed on by returning false.
    EXPECT_FALSE (dialog.keyPressed (juce::KeyPress ('a')));
    // Clicking the option that is on leaves it on.
    dialog.third->triggerClick();
    pump();
    EXPECT_EQ (dialog.selectedOption(), 3);
}

TEST (PatchChoiceCard, ScalesDownToFitAndNeverUp)
{
    PatchChoiceDialog dialog (ui::autoPatchRemovalPromptText);
    dialog.setSize (400, 300);
    // The card is 520 x 472 with 12 px kept free on each side, so 376 x 276 is available. The
    // height is the tighter limit: 276 / 472 is about 0.585 against 0.723 for the width, giving a
    // card about 304 px wide.
    const float scale = std::min (376.0f / 520.0f, 276.0f / 472.0f);
    auto card = dialog.cardArea();
    EXPECT_NEAR (card.getWidth(), 520.0f * scale, 0.01f);
    EXPECT_NEAR (card.getCentreX(), 200.0f, 0.01f);
    EXPECT_NEAR (card.getCentreY(), 150.0f, 0.01f);

    dialog.setSize (1600, 1000);
    card = dialog.cardArea();
    // There is room for a larger card here, but the scale stops at 1 and the card is centred:
    // (1600 - 520) / 2 = 540.
    EXPECT_FLOAT_EQ (card.getWidth(), 520.0f);
    EXPECT_FLOAT_EQ (card.getHeight(), 472.0f);
    EXPECT_FLOAT_EQ (card.getX(), 540.0f);

    // Painted: the dimmed window around the card, the card's fill inside it, the selected option's.
    juce::Image image (juce::Image::ARGB, 1600, 1000, true);
    {
        // The inner scope ends the Graphics object before the image's pixels are read.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        dialog.paintEntireComponent (g, false);
    }
    const auto outside = image.getPixelAt (10, 10);
    EXPECT_LT (outside.getBrightness(), 0.5f); // white under 60 % black
    // The card's top is at (1000 - 472) / 2 = 264, so this point is 10 px in and 100 px down on
    // the card.
    EXPECT_EQ (image.getPixelAt (540 + 10, 264 + 100), juce::Colour (0xff222426));
    // Falls inside the first option, the selected one, whose fill differs from the card's.
    EXPECT_EQ (image.getPixelAt (540 + 20 + 40, 264 + 132 + 80), juce::Colour (0xff2d343a));
}

TEST_F (PatchChoiceWindow, ReturnConfirmsTheSelectionAndEscapeDismisses)
{
    Answer answer;
    probe (window).showPatchChoice (ui::feedbackConnectionPromptText, answer.callback());
    EXPECT_TRUE (open().keyPressed (returnKey));
    pump();
    ASSERT_TRUE (answer.value.has_value());
    // Nothing was changed before Return, so the answer is the first option, not remembered.
    EXPECT_EQ (*answer.value, (std::pair{1, false}));
    EXPECT_EQ (probe (window).patchChoiceDialog(), nullptr);

    answer.value.reset();
    probe (window).showPatchChoice (ui::feedbackConnectionPromptText, answer.callback());
    open().keyPressed (downKey);
    open().remember.setToggleState (true, juce::sendNotification);
    open().keyPressed (escapeKey);
    pump();
    ASSERT_TRUE (answer.value.has_value());
    // Escape answers 0 whatever option is selected, here the second. The "remember" tick is passed
    // along all the same, and it is up to the receiver not to store it.
    EXPECT_EQ (*answer.value, (std::pair{0, true}));

    // A question replaced by another is never answered.
    Answer first, second;
    probe (window).showPatchChoice (ui::autoPatchRemovalPromptText, first.callback());
    // Opening this question takes the first one off the window, and its callback goes unused.
    probe (window).showPatchChoice (ui::patchLabelsPromptText, second.callback());
    open().confirmButton.triggerClick();
    pump();
    EXPECT_FALSE (first.value.has_value());
    EXPECT_EQ (second.value, (std::pair{1, false}));
}

// In the editor's own font every option's description is written whole, wrapping onto a second line
// where one is not enough ("... at 0% Level.").
TEST_F (PatchChoiceWindow, EveryOptionsDescriptionIsWrittenWhole)
{
    for (const auto* text :
         {&ui::feedbackConnectionPromptText, &ui::autoPatchRemovalPromptText, &ui::patchLabelsPromptText})
    {
        SCOPED_TRACE (text->componentId);
        probe (window).showPatchChoice (*text, [] (int, bool) {});
        auto& dialog = open();
        // The third option is held by a pointer that is null when a question has only two.
        for (auto* option : {&dialog.first, &dialog.second, dialog.third.get()})
        {
            if (option == nullptr)
                continue;
            SCOPED_TRACE (option->description);
            // The text area depends on whether the option has an icon, so the same distinction has
            // to be made here for the measured area to match.
            const auto area = PatchChoiceDialog::Option::descriptionArea ((float)option->getWidth(),
                                                                          option->icon != 0 ? 72.0f : 15.0f);
            juce::GlyphArrangement glyphs;
            // At most two lines and a horizontal scale of 1 mean the text may wrap but not be
            // squeezed. Text that does not fit is cut short with an ellipsis, and the comparison
            // below then fails.
            glyphs.addFittedText (option->descriptionFont(), option->description, (float)area.getX(),
                                  (float)area.getY(), (float)area.getWidth(), (float)area.getHeight(),
                                  juce::Justification::centredLeft, 2, 1.0f);
            juce::String written;
            for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
                if (!glyphs.getGlyph (i).isWhitespace())
                    written << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
            // Spaces are left out on both sides, because where the line wraps must not affect the
            // comparison.
            EXPECT_EQ (written, option->description.removeCharacters (" "));
            // The last line also has to end at least 4 px above the option's lower edge.
            EXPECT_LE (glyphs.getBoundingBox (0, -1, true).getBottom(), (float)option->getHeight() - 4.0f);
        }
        // Closes the card without answering it, ready for the next question.
        probe (window).patchChoiceDialog().reset();
    }
}

TEST_F (PatchChoiceWindow, RememberedSettingsAnswerWithoutAQuestion)
{
    using Placement = std::optional<FeedbackDelayPlacement>;
    struct FeedbackCase
    {
        int stored;
        bool asks;
        Placement answer;
    };
    // Stored 1 and 3 name a placement. Stored 2 also answers at once, but with no placement, which
    // skips the cable. Other numbers, 0 included, bring up the question.
    const FeedbackCase feedback[] = {{1, false, FeedbackDelayPlacement::delayModule},
                                     {2, false, std::nullopt},
                                     {3, false, FeedbackDelayPlacement::delayedCable},
                                     {7, true, std::nullopt}, // an unknown value asks
                                     {0, true, std::nullopt}};
    for (const auto& c : feedback)
    {
        SCOPED_TRACE (c.stored);
        fixture.writeSettings ("FeedbackConnections=\"" + juce::String (c.stored) + "\"");
        // Two levels of optional: the outer one tells whether an answer came, the inner one is
        // empty when that answer was to skip the cable.
        std::optional<Placement> decided;
        probe (window).confirmFeedbackConnection ([&] (Placement placement) { decided = placement; });
        EXPECT_EQ (probe (window).patchChoiceDialog() != nullptr, c.asks);
        if (c.asks)
        {
            // An open question would make the next case's request be dropped, so it is closed
            // here.
            probe (window).patchChoiceDialog().reset();
        }
        else
        {
            ASSERT_TRUE (decided.has_value());
            EXPECT_EQ (*decided, c.answer);
        }
    }

    // Stored 1 reconnects, 2 leaves disconnected, and 5 is unknown and therefore asks.
    const std::pair<int, std::optional<bool>> autoPatch[] = {{1, true}, {2, false}, {5, std::nullopt}};
    for (const auto& [stored, answer] : autoPatch)
    {
        SCOPED_TRACE (stored);
        fixture.writeSettings ("AutoPatchOnRemove=\"" + juce::String (stored) + "\"");
        std::optional<bool> decided;
        probe (window).confirmAutoPatchRemoval ([&] (bool reconnect) { decided = reconnect; });
        // While the question is open nothing has been decided, so both sides are empty in the
        // asking case.
        EXPECT_EQ (decided, answer);
        EXPECT_EQ (probe (window).patchChoiceDialog() != nullptr, !answer.has_value());
        probe (window).patchChoiceDialog().reset();
    }
}

TEST_F (PatchChoiceWindow, RememberingDelayedCableStoresThreeAndAnswersTheNextCable)
{
    std::optional<std::optional<FeedbackDelayPlacement>> decided;
    const auto decide = [&] (std::optional<FeedbackDelayPlacement> placement) { decided = placement; };
    probe (window).confirmFeedbackConnection (decide);
    // A second cable while the question is open is dropped.
    bool secondAnswered = false;
    probe (window).confirmFeedbackConnection ([&] (auto) { secondAnswered = true; });
    // One step down from the first option selects the second, the delayed cable.
    open().keyPressed (downKey);
    open().remember.setToggleState (true, juce::sendNotification);
    open().keyPressed (returnKey);
    pump();
    EXPECT_FALSE (secondAnswered);
    EXPECT_EQ (decided, std::optional (std::optional (FeedbackDelayPlacement::delayedCable)));
    // The stored number is not the option's place on the card: the second option is stored as 3.
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("FeedbackConnections"), 3);

    decided.reset();
    // The remembered answer comes within the call itself, with no dialog and no messages to wait
    // for.
    probe (window).confirmFeedbackConnection (decide);
    EXPECT_EQ (probe (window).patchChoiceDialog(), nullptr);
    EXPECT_EQ (decided, std::optional (std::optional (FeedbackDelayPlacement::delayedCable)));
}

TEST_F (PatchChoiceWindow, CancelledQuestionsKeepTheModuleSkipTheCableAndStoreNothing)
{
    bool removed = false;
    probe (window).confirmAutoPatchRemoval ([&] (bool) { removed = true; });
    open().remember.setToggleState (true, juce::sendNotification);
    open().dismissButton.triggerClick();
    pump();
    // Cancelling the removal question does not call back at all, so the module stays.
    EXPECT_FALSE (removed);

    std::optional<std::optional<FeedbackDelayPlacement>> decided;
    probe (window).confirmFeedbackConnection ([&] (auto placement) { decided = placement; });
    open().remember.setToggleState (true, juce::sendNotification);
    open().keyPressed (escapeKey);
    pump();
    ASSERT_TRUE (decided.has_value());
    // The feedback question, unlike the removal one, does call back when cancelled, with an empty
    // placement.
    EXPECT_EQ (*decided, std::nullopt); // skipped
    const auto settings = fixture.readSettings();
    // The settings may not exist at all when nothing has been written, which counts as nothing
    // stored just as a missing attribute does.
    EXPECT_FALSE (settings != nullptr && settings->hasAttribute ("FeedbackConnections"));
    EXPECT_FALSE (settings != nullptr && settings->hasAttribute ("AutoPatchOnRemove"));

    // "Leave disconnected", remembered.
    probe (window).confirmAutoPatchRemoval ([&] (bool reconnect) { removed = !reconnect; });
    open().keyPressed (downKey);
    open().remember.setToggleState (true, juce::sendNotification);
    open().confirmButton.triggerClick();
    pump();
    EXPECT_TRUE (removed);
    EXPECT_EQ (fixture.readSettings()->getIntAttribute ("AutoPatchOnRemove"), 2);
}

TEST_F (PatchChoiceWindow, TheCanvasQuestionsGoThroughTheWindow)
{
    bool reconnect = false;
    // Asks through the canvas's own hook instead of the window's method, to show that the two are
    // connected.
    window.getCanvas().questions().onAskAutoPatchOnRemove ([&] (bool answer) { reconnect = answer; });
    ASSERT_NE (probe (window).patchChoiceDialog(), nullptr);
    EXPECT_EQ (probe (window).patchChoiceDialog()->getComponentID(), "autoPatchRemovalPrompt");
    open().keyPressed (returnKey);
    pump();
    EXPECT_TRUE (reconnect);
}

TEST_F (PatchChoiceWindow, ChosenLabelWordingIsStoredForEveryWindow)
{
    probe (window).setPatchLabelStyle (2);
    // The number passed in is stored as a word: 2 becomes "hardware" and 1 becomes "descriptive".
    EXPECT_EQ (fixture.readSettings()->getStringAttribute ("PatchLabels"), "hardware");
    EXPECT_EQ (probe (window).patchLabelStyle(), 2);
    EXPECT_EQ (window.getCanvas().settings().patchLabelStyle, 2);
    EXPECT_EQ (probe (window).moduleBrowser().getPatchLabelStyle(), tessivane::PatchLabelStyle::hardware);

    // A second editor of another instance follows the stored wording.
    TessivaneAudioProcessor otherProcessor (juce::File(), fixture.edition);
    otherProcessor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (fixture.edition));
    // Declared after its processor, so the editor is destroyed first and does not outlive what it
    // refers to.
    TessivaneAudioProcessorEditor otherEditor (otherProcessor);
    probe (window).setPatchLabelStyle (1);
    // The other window takes up the change through the message loop, so its style can be checked
    // only after this.
    pump();
    EXPECT_EQ (probe (otherEditor.getWindow()).patchLabelStyle(), 1);
    EXPECT_EQ (fixture.readSettings()->getStringAttribute ("PatchLabels"), "descriptive");

    probe (window).setPatchLabelStyle (9);
    EXPECT_EQ (fixture.readSettings()->getStringAttribute ("PatchLabels"), "");
}
} // namespace patch_choice_test
