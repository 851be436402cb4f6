/*
 * Connects the window to its settings panel and About window. installSettingsSeams fills the
 * callbacks that the rest of the window calls, and showSettingsPanel opens or closes the panel.
 * The panel holds no settings itself: it asks the window for a freshly built menu and uses
 * settingsRowBehaviour to decide what happens after a row is activated.
 */
#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/SettingsMenu.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/editor/TopBarLinkIcons.h"

// The settings side panel and the About window.

namespace
{
using Window = TessivanePluginWindow;

} // namespace

juce::String TessivanePluginWindow::editionName (const TessivaneAudioProcessor& owner)
{
    return owner.edition() == tessivane::Edition::effect ? "Tessivane FX" : "Tessivane";
}

void TessivanePluginWindow::installSettingsSeams()
{
    toggleSettingsPanel = [this] { showSettingsPanel(); };
    settingsPages.install ({
        .showMessage = [this] (const juce::String& title, const juce::String& text) { showMessage (title, text); },
        .makeWayForPanel =
            [this]
        {
            // The side panel goes before the preset overlays close, so a settings page opens with
            // neither in its way.
            settingsSidePanel.reset();
            closePresetOverlays();
        },
        .showError = [this] (const juce::String& text) { showErrorBox (text); },
    });
    hidePresetSaveForm = [this] { presetSaveWindow.setVisible (false); };

    // Drawn in black: the About window takes it in its text colour.
    aboutWindow.logo = tessivane::editor::makeProductMark (juce::Colours::black);
    for (const auto* section : {"DSP & Code", "Idea", "Design", "QA"})
    {
        const juce::String name = "The Orvanta team";
        aboutWindow.addCreditSection (section, &name, 1);
    }
    addChildComponent (aboutWindow);
}

void TessivanePluginWindow::showSettingsPanel()
{
    // A second call while the panel is open closes it, which makes this one method both halves of
    // the toggle.
    if (settingsSidePanel != nullptr)
    {
        settingsSidePanel.reset();
        return;
    }
    settingsPages.hideMpeResponsePanel();
    closePresetOverlays();

    // The panel's callbacks hold this guarded pointer, which turns null when the window is
    // deleted; the menu callback then returns an empty menu.
    juce::Component::SafePointer<Window> window (this);
    auto panel = std::make_unique<velmor::SettingsSidePanel> (
        [window]
        {
            if (window == nullptr)
                return juce::PopupMenu();
            // The menu is rebuilt at each request, so its rows show the settings as they are now.
            window->initialiseMoreMenu();
            return window->moreMenu;
        },
        tessivane::editor::settingsRowBehaviour, [] (int) {}, // every row of the settings menu carries its own action
        [window]
        {
            if (window == nullptr)
                return;
            window->settingsSidePanel.reset();
            // The keyboard goes back to where the panel was opened from.
            window->topBar.focusSettingsButton();
        });
    settingsSidePanel = std::move (panel);
    auto& shown = static_cast<velmor::SettingsSidePanel&> (*settingsSidePanel);
    shown.attachTo (*this);
    shown.toFront (true);
}
