// The factory bank stays as shipped in the real window: the save form offers the user's bank for a
// factory preset and refuses to write into the factory bank, and neither the top bar nor the browser
// deletes or renames a factory preset.
#include "PresetJourneyFixture.h"

#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"
#include "ui/presets/PresetBrowserColumns.h"
#include "ui/presets/PresetBrowserLists.h"

namespace tessivane::test::factory_bank_journey
{
namespace
{
// Every message and question from the window, the browser and the save form ends up in one list.
// The tests compare that list as a whole, so an unexpected extra message fails them as well.
class EditorJourneyFactoryBank : public PresetJourney
{
protected:
    void SetUp() override
    {
        PresetJourney::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses the editor.
        if (IsSkipped())
            return;
        // Written before the editor is shown, and its text is kept so that expectShipped can tell
        // an overwritten file from an untouched one.
        rhodes = writePreset ("Factory/Keys/Rhodes.ovp");
        shipped = rhodes.loadFileAsString();
        auto& shown = showEditor();
        probe (shown).showMessage() = [this] (const juce::String&, const juce::String& text) { messages.add (text); };
        probe (shown).presetBrowser().showWarningBox = [this] (const juce::String&, const juce::String& text)
        { messages.add (text); };
        probe (shown).presetSaveWindow().showWarningBox = [this] (const juce::String&, const juce::String& text)
        { messages.add (text); };
        // Says yes to every question at once. If a delete were offered for a factory preset, it
        // would go ahead, and both the "asked: " entry and the check of the file would show it.
        probe (shown).askToConfirm() =
            [this] (const juce::String& title, const juce::String&, std::function<void()> onOk)
        {
            messages.add ("asked: " + title);
            onOk();
        };
        probe (shown).loadPresetFile (rhodes.getFullPathName());
        ASSERT_EQ (probe (shown).presetSelector().getShownText(), "Rhodes");
    }

    void expectShipped() const
    {
        EXPECT_TRUE (rhodes.existsAsFile());
        EXPECT_EQ (rhodes.loadFileAsString(), shipped);
    }

    juce::File rhodes;
    juce::String shipped;
    juce::StringArray messages;
};

TEST_F (EditorJourneyFactoryBank, TheSaveFormOffersTheUserBankAndRefusesTheFactoryOne)
{
    click (probe (window()).savePresetButton());
    auto& form = probe (window()).presetSaveWindow();
    ASSERT_TRUE (form.isVisible());
    // Only the bank is swapped for the user's own. Category and name still come from the path
    // Factory/Keys/Rhodes.ovp.
    EXPECT_EQ (form.bankBox.getText(), "User");
    EXPECT_EQ (form.categoryBox.getText(), "Keys");
    EXPECT_EQ (form.nameField.getText(), "Rhodes");

    // Finds the entry by its text and selects it by its id, which need not equal its index. The
    // synchronous notification lets the form react before the next line runs.
    for (int i = 0; i < form.bankBox.getNumItems(); ++i)
        if (form.bankBox.getItemText (i) == "Factory")
            form.bankBox.setSelectedId (form.bankBox.getItemId (i), juce::sendNotificationSync);
    // Without this, a list that lacks the Factory entry would leave "User" selected and the click
    // below would save there.
    ASSERT_EQ (form.bankBox.getText(), "Factory");
    click (form.saveButton);
    screenshot ("factory-save-refused");
    EXPECT_EQ (messages, juce::StringArray ("The Factory bank is read-only"));
    EXPECT_TRUE (form.isVisible());
    expectShipped();
    // The refused save must not have switched the processor to another preset either.
    EXPECT_EQ (fixture->processor->getCurrentPresetName(), rhodes.getFullPathName());
}

TEST_F (EditorJourneyFactoryBank, NeitherTheTopBarNorTheBrowserDeletesOrRenamesAFactoryPreset)
{
    click (probe (window()).deletePresetButton());
    EXPECT_EQ (messages, juce::StringArray ("Factory presets cannot be deleted"));
    expectShipped();

    // Emptied between the actions, since each comparison expects exactly one message.
    messages.clear();
    click (probe (window()).presetSelector());
    auto& browser = probe (window()).presetBrowser();
    // The list can be used only after the scan and its update are done, so the row is read after
    // this wait.
    ASSERT_TRUE (pumpUntil ([&] { return !browser.isScanning() && !browser.isUpdatePending(); }, 30.0));
    pumpJourneyMessages (300);
    // The selected row is the target of the delete button and also places the double click further
    // down, so there has to be one.
    ASSERT_GE (browser.getCurrentRow(), 0);
    click (probe (browser).deletePresetButton());
    EXPECT_EQ (messages, juce::StringArray ("Factory presets cannot be deleted"));
    expectShipped();

    // A double click on the name would open its rename field.
    messages.clear();
    auto& list = *probe (browser).presetList();
    // The position is taken relative to the list component, so scrolling is already accounted for.
    const auto row = list.getRowPosition (browser.getCurrentRow(), true);
    // Lands 120 pixels to the right of the star column and halfway down the row, on the name
    // rather than on the stars.
    doubleClick (list, juce::Point<int> (velmor::presetColumns::starAreaWidth + 120, row.getCentreY()).toFloat());
    EXPECT_EQ (messages, juce::StringArray ("Factory presets cannot be edited"));
    EXPECT_FALSE (probe (browser).presetFieldEditor().isVisible());
    expectShipped();
}
} // namespace
} // namespace tessivane::test::factory_bank_journey
