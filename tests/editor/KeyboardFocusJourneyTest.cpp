// Where the keys go in the real standalone window: after the preset browser or the save form closes,
// and after a tempo entry ends, a shortcut reaches the canvas; the tempo field takes keys only while
// the user types in it.
#include "PresetJourneyFixture.h"

#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"
#include "ui/editor/TopBarTempoControl.h"

namespace tessivane::test::keyboard_focus_journey
{
namespace
{
class EditorJourneyKeyboardFocus : public PresetJourney
{
protected:
    void SetUp() override
    {
        PresetJourney::SetUp();
        if (IsSkipped())
            return;
        const auto file = writePreset ("Bank/Keys.ovp");
        auto& shown = showEditor();
        ASSERT_NE (probe (shown).tempoControl(), nullptr);
        probe (shown).loadPresetFile (file.getFullPathName());
        pumpJourneyMessages();
        shown.getCanvas().zoomToFitPatch (false);
        fitted = shown.getCanvas().view();
    }

    void press (const juce::KeyPress& key)
    {
        auto* peer = fixture->editor->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        pumpJourneyMessages();
    }

    // Zooms in with the toolbar's button, so that F has something to fit.
    void zoomAway()
    {
        click (probe (window()).zoomInButton());
        click (probe (window()).zoomInButton());
        ASSERT_NE (window().getCanvas().view().zoom, fitted.zoom);
    }

    // F fitted the view and left the tempo as it was.
    void expectFKeyFits()
    {
        auto& field = probe (window()).tempoControl()->field;
        const auto tempoText = field.getText();
        press (juce::KeyPress ('f', {}, 'f'));
        pumpJourneyMessages (400); // the fit may glide
        EXPECT_FALSE (field.hasKeyboardFocus (false)) << "the tempo field took the keys";
        EXPECT_EQ (field.getText(), tempoText);
        EXPECT_TRUE (window().getCanvas().hasKeyboardFocus (true));
        const auto afterKey = window().getCanvas().view();
        window().getCanvas().zoomToFitPatch (false);
        EXPECT_FLOAT_EQ (afterKey.zoom, window().getCanvas().view().zoom) << "F did not fit the view";
    }

    CanvasView fitted;
};

TEST_F (EditorJourneyKeyboardFocus, AfterThePresetBrowserClosesFFitsTheView)
{
    zoomAway();
    click (probe (window()).presetSelector());
    auto& browser = probe (window()).presetBrowser();
    ASSERT_TRUE (pumpUntil ([&] { return !browser.isScanning() && !browser.isUpdatePending(); }, 30.0));
    pumpJourneyMessages (300);
    ASSERT_TRUE (browser.isVisible());
    click (probe (browser).closeButton());
    pumpJourneyMessages (200);
    ASSERT_FALSE (browser.isVisible());
    expectFKeyFits();
}

TEST_F (EditorJourneyKeyboardFocus, AfterTheSaveFormClosesFFitsTheView)
{
    zoomAway();
    click (probe (window()).savePresetButton());
    auto& form = probe (window()).presetSaveWindow();
    ASSERT_TRUE (form.isVisible());
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpJourneyMessages (200);
    ASSERT_FALSE (form.isVisible());
    expectFKeyFits();
}

TEST_F (EditorJourneyKeyboardFocus, TheTempoFieldTakesKeysOnlyWhileTheUserTypes)
{
    auto& field = probe (window()).tempoControl()->field;
    click (field);
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    for (const auto character : {'9', '0'})
        press (juce::KeyPress (character, {}, character));
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (field.getText(), "90");
    EXPECT_DOUBLE_EQ (probe (window()).tempoControl()->getTempo(), 90.0);

    zoomAway();
    expectFKeyFits();
}
} // namespace
} // namespace tessivane::test::keyboard_focus_journey
