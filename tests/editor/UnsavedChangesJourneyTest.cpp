// A load over a modified patch asks first, in the real editor window: a preset chosen in the browser
// and a step of the top bar's arrows put "Save changes to <name>?" to the user, whose answer decides
// whether the edits stay (Cancel), go (Don't Save) or are saved through the save form before the load
// (Save). An unmodified patch is replaced without a question.
#include "PresetJourneyFixture.h"

#include <cmath>

#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"
#include "ui/presets/PresetBrowserColumns.h"
#include "ui/presets/PresetBrowserLists.h"

namespace tessivane::test::unsaved_changes_journey
{
namespace
{
// Whether two patches hold the same modules with the same parameter values (as a preset file keeps them).
bool sameModuleValues (const Patch& a, const Patch& b)
{
    if (a.modules.size() != b.modules.size())
        return false;
    for (size_t i = 0; i < a.modules.size(); ++i)
        for (size_t p = 0; p < a.modules[i].parameters.size(); ++p)
            if (std::abs (a.modules[i].parameters[p] - b.modules[i].parameters[p]) >
                1.0e-4f * std::max (1.0f, std::abs (a.modules[i].parameters[p])))
                return false;
    return true;
}

class EditorJourneyUnsavedChanges : public PresetJourney
{
protected:
    void SetUp() override
    {
        PresetJourney::SetUp();
        if (IsSkipped())
            return;
        for (const auto* name : {"A", "B", "C"})
            writePreset (juce::String ("Bank/") + name + ".ovp");
        auto& shown = showEditor();
        windowsOwnQuestion = probe (shown).askToSaveChanges();
        probe (shown).askToSaveChanges() = [this] (const juce::String& question, std::function<void (int)> answer)
        {
            questions.add (question);
            pendingAnswer = std::move (answer);
        };
        probe (shown).showMessage() = [this] (const juce::String& title, const juce::String& text)
        { messages.add (title + "|" + text); };
        probe (shown).presetBrowser().showWarningBox = [this] (const juce::String& title, const juce::String& text)
        { messages.add (title + "|" + text); };
        probe (shown).loadPresetFile (presetFile ("Bank/A.ovp").getFullPathName());
        ASSERT_EQ (probe (shown).presetSelector().getShownText(), "A");
    }

    juce::String currentPresetName() const
    {
        return juce::File (fixture->processor->getCurrentPresetName()).getFileNameWithoutExtension();
    }

    // An edit as the user makes one: the top bar's Randomize button (the browser closed first).
    void modifyPatch()
    {
        if (probe (window()).presetBrowser().isVisible())
        {
            click (probe (probe (window()).presetBrowser()).closeButton());
            pumpJourneyMessages (200);
        }
        click (probe (window()).randomizeButton());
        pumpJourneyMessages();
        ASSERT_TRUE (probe (window()).presetSelector().getShownText().endsWith (" *"));
    }

    bool waitForBrowser()
    {
        auto& browser = probe (window()).presetBrowser();
        return pumpUntil ([&] { return !browser.isScanning() && !browser.isUpdatePending(); }, 30.0);
    }

    // Opens the browser from the preset box and clicks the preset's name in its row.
    void clickPresetInBrowser (const juce::String& name)
    {
        auto& browser = probe (window()).presetBrowser();
        if (!browser.isVisible())
        {
            click (probe (window()).presetSelector());
            ASSERT_TRUE (waitForBrowser());
            pumpJourneyMessages (300); // the fade-in
        }
        int row = -1;
        for (int i = 0; i < browser.getVisibleRows().size(); ++i)
            if (browser.getPresetItems()[browser.getVisibleRows()[i]].name == name)
                row = i;
        ASSERT_GE (row, 0) << name.toStdString();
        auto& list = *probe (browser).presetList();
        const auto bounds = list.getRowPosition (row, true);
        click (list, juce::Point<int> (velmor::presetColumns::starAreaWidth + 120, bounds.getCentreY()).toFloat());
    }

    void answer (int choice)
    {
        ASSERT_TRUE (pendingAnswer != nullptr) << "no question was asked";
        auto reply = std::move (pendingAnswer);
        pendingAnswer = nullptr;
        reply (choice);
        pumpJourneyMessages();
    }

    // The box that is open over the window, if any.
    static juce::AlertWindow* openQuestionBox()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    static juce::TextButton* buttonOf (juce::Component& box, const juce::String& text)
    {
        for (auto* child : box.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child);
                button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }

    juce::StringArray questions, messages;
    std::function<void (int)> pendingAnswer;
    std::function<void (const juce::String&, std::function<void (int)>)> windowsOwnQuestion;
};

using Answer = TessivanePluginWindow::UnsavedChangesAnswer;

TEST_F (EditorJourneyUnsavedChanges, APresetClickedInTheBrowserAsksAndCancelKeepsTheEdits)
{
    // Unmodified, a click loads at once.
    clickPresetInBrowser ("B");
    EXPECT_TRUE (questions.isEmpty());
    EXPECT_EQ (currentPresetName(), "B");

    modifyPatch();
    const auto edited = fixture->processor->getDocument().currentState().patch;
    clickPresetInBrowser ("C");
    ASSERT_EQ (questions, juce::StringArray ("Save changes to B?"));
    EXPECT_EQ (currentPresetName(), "B") << "nothing loads before the answer";

    answer (Answer::cancelReplacing);
    EXPECT_EQ (currentPresetName(), "B");
    EXPECT_TRUE (sameModuleValues (fixture->processor->getDocument().currentState().patch, edited));
    EXPECT_TRUE (probe (window()).undoButton().isEnabled()) << "the edits and their history stay";
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "B *");
    EXPECT_EQ (probe (window()).presetBrowser().getCurrentPresetPath(), presetFile ("Bank/B.ovp").getFullPathName());

    // Don't Save replaces the patch.
    clickPresetInBrowser ("C");
    ASSERT_EQ (questions.size(), 2);
    answer (Answer::discardChanges);
    EXPECT_EQ (currentPresetName(), "C");
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "C");
}

TEST_F (EditorJourneyUnsavedChanges, AnArrowAsksAndSaveOpensTheSaveFormThenSteps)
{
    modifyPatch();
    click (probe (window()).nextPresetButton());
    ASSERT_EQ (questions, juce::StringArray ("Save changes to A?"));
    EXPECT_EQ (currentPresetName(), "A");

    answer (Answer::saveChangesFirst);
    auto& form = probe (window()).presetSaveWindow();
    ASSERT_TRUE (form.isVisible()) << "Save opens the save form";
    EXPECT_EQ (currentPresetName(), "A") << "the step waits for the save";
    const auto edited = fixture->processor->getDocument().currentState().patch;
    DocumentState before;
    ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (presetFile ("Bank/A.ovp"), before).wasOk());
    ASSERT_FALSE (sameModuleValues (before.patch, edited)) << "Randomize changed nothing";

    form.nameField.setText ("A2", true);
    click (form.saveButton);
    ASSERT_TRUE (waitForBrowser());
    pumpJourneyMessages();
    EXPECT_FALSE (form.isVisible());
    const auto saved = presetFile ("Bank/A2.ovp");
    ASSERT_TRUE (saved.existsAsFile());
    DocumentState state;
    ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (saved, state).wasOk());
    EXPECT_TRUE (sameModuleValues (state.patch, edited)) << "the edits are in the saved preset";
    // The step runs from the preset just saved: A, A2, B, C.
    EXPECT_EQ (currentPresetName(), "B");
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "B");

    // An unmodified patch steps without a question; so does one whose edits were given up.
    click (probe (window()).nextPresetButton());
    ASSERT_TRUE (waitForBrowser());
    EXPECT_EQ (currentPresetName(), "C");
    EXPECT_EQ (questions.size(), 1);
    modifyPatch();
    click (probe (window()).previousPresetButton());
    ASSERT_EQ (questions.size(), 2);
    answer (Answer::discardChanges);
    ASSERT_TRUE (waitForBrowser());
    EXPECT_EQ (currentPresetName(), "B");
}

TEST_F (EditorJourneyUnsavedChanges, TheEffectAsksInsideItsEditor)
{
    closeEditor();
    makeProcessor (Edition::effect);
    writePreset ("Bank/A.ovp");
    writePreset ("Bank/B.ovp");
    auto& shown = showEditor();
    probe (shown).askToSaveChanges() = [this] (const juce::String& question, std::function<void (int)> reply)
    {
        questions.add (question);
        pendingAnswer = std::move (reply);
    };
    probe (shown).loadPresetFile (presetFile ("Bank/A.ovp").getFullPathName());
    modifyPatch();
    click (probe (shown).nextPresetButton());
    ASSERT_EQ (questions, juce::StringArray ("Save changes to A?"));
    answer (Answer::cancelReplacing);
    EXPECT_EQ (currentPresetName(), "A");
    EXPECT_TRUE (fixture->processor->isPatchModified());
}

// The window's own question box: its three buttons, each doing what it says.
TEST_F (EditorJourneyUnsavedChanges, TheQuestionBoxOffersSaveDontSaveAndCancel)
{
    probe (window()).askToSaveChanges() = windowsOwnQuestion;
    modifyPatch();
    click (probe (window()).nextPresetButton());
    auto* box = openQuestionBox();
    ASSERT_NE (box, nullptr) << "no question over the window";
    EXPECT_EQ (box->getName(), "Save changes to A?");
    for (const auto* text : {"Save", "Don't Save", "Cancel"})
        EXPECT_NE (buttonOf (*box, text), nullptr) << text;
    screenshot ("unsaved-changes-question");

    buttonOf (*box, "Cancel")->triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return openQuestionBox() == nullptr; }));
    pumpJourneyMessages();
    EXPECT_EQ (currentPresetName(), "A");
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "A *");

    click (probe (window()).nextPresetButton());
    box = openQuestionBox();
    ASSERT_NE (box, nullptr);
    buttonOf (*box, "Don't Save")->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return currentPresetName() == "B"; }));
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "B");

    modifyPatch();
    click (probe (window()).nextPresetButton());
    box = openQuestionBox();
    ASSERT_NE (box, nullptr);
    buttonOf (*box, "Save")->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return probe (window()).presetSaveWindow().isVisible(); }));
    EXPECT_EQ (currentPresetName(), "B");
    screenshot ("unsaved-changes-save-form");
}

// The standalone's tempo is part of what a preset keeps: a typed tempo marks the preset modified, a
// load then asks, and a save writes the tempo into the preset.
TEST_F (EditorJourneyUnsavedChanges, ATypedTempoMarksThePresetModifiedAndASaveKeepsIt)
{
    ASSERT_NE (probe (window()).tempoControl(), nullptr);
    auto& field = probe (window()).tempoControl()->field;
    click (field);
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    auto* peer = fixture->editor->getPeer();
    for (const auto character : {'9', '7'})
        peer->handleKeyPress (juce::KeyPress (character, {}, character));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pumpJourneyMessages();
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "A *");
    EXPECT_TRUE (fixture->processor->isPatchModified());

    click (probe (window()).nextPresetButton());
    ASSERT_EQ (questions, juce::StringArray ("Save changes to A?"));
    answer (Answer::saveChangesFirst);
    auto& form = probe (window()).presetSaveWindow();
    ASSERT_TRUE (form.isVisible());
    form.nameField.setText ("A fast", true);
    click (form.saveButton);
    ASSERT_TRUE (waitForBrowser());
    DocumentState saved;
    ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (presetFile ("Bank/A fast.ovp"), saved).wasOk());
    EXPECT_FLOAT_EQ (saved.patch.bpm, 97.0f);
    EXPECT_EQ (currentPresetName(), "B");
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "B")
        << "the load leaves the tempo where it is, unmarked";
}

// The arrows pass presets that do not load: each is refused with its message once and the step lands
// on the next one that loads; when no other preset loads, the browser says so and the patch stays.
TEST_F (EditorJourneyUnsavedChanges, StepsPassPresetsThatDoNotLoad)
{
    presetFile ("Bank/A1 broken.ovp").replaceWithText ("<Tessivane");
    presetFile ("Bank/A2 broken.ovp").replaceWithText ("not a patch at all");
    click (probe (window()).nextPresetButton());
    ASSERT_TRUE (waitForBrowser());
    pumpJourneyMessages();
    EXPECT_EQ (currentPresetName(), "B");
    EXPECT_EQ (messages.size(), 2) << messages.joinIntoString ("\n").toStdString();

    // Back from B: the two refused again, once each, and A is reached.
    messages.clear();
    click (probe (window()).previousPresetButton());
    ASSERT_TRUE (waitForBrowser());
    pumpJourneyMessages();
    EXPECT_EQ (currentPresetName(), "A");
    EXPECT_EQ (messages.size(), 2) << messages.joinIntoString ("\n").toStdString();

    // A bank where nothing else loads.
    for (const auto* name : {"B", "C"})
        presetFile (juce::String ("Bank/") + name + ".ovp").replaceWithText ("<Tessivane");
    probe (window()).presetBrowser().requestRescan();
    ASSERT_TRUE (waitForBrowser());
    messages.clear();
    click (probe (window()).nextPresetButton());
    ASSERT_TRUE (waitForBrowser());
    pumpJourneyMessages();
    EXPECT_EQ (currentPresetName(), "A");
    EXPECT_EQ (probe (window()).presetSelector().getShownText(), "A");
    EXPECT_EQ (probe (window()).presetBrowser().getCurrentPresetPath(), presetFile ("Bank/A.ovp").getFullPathName());
    ASSERT_EQ (messages.size(), 5) << messages.joinIntoString ("\n").toStdString();
    EXPECT_EQ (messages[4], "Preset Browser|No other preset in this bank could be loaded.");
}
} // namespace
} // namespace tessivane::test::unsaved_changes_journey
