#pragma once

#include "ui/editor/TopBarGlyphs.h"
#include "ui/editor/TopBarTempoControl.h"
#include "ui/presets/ComboboxSubmenu.h"
#include "ui/velmor/NotificationWindow.h"
#include "ui/velmor/TopBarBoxes.h"
#include "ui/velmor/TopBarButtons.h"
#include "ui/velmor/VelmorButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class TessivaneAudioProcessor;
class PluginWindowProbe;

namespace tessivane::editor
{
// The plug-in window's top bar: the logo and its menu of the maker's pages, the preset group (steps,
// the preset box, save, delete, randomise), the transport, tempo and voices plates, undo and redo, the
// news with its badge, settings and bypass. What only the processor's document needs (undo, redo,
// randomise, the transport, the voices, the bypass, the tempo) the bar does itself; what the window
// owns it asks for through `Actions`.
//
// Its controls are children of the window itself, in the window's coordinates, added at `install` in
// the order the window always had: the bar draws and stacks exactly as before it had a class.
class WindowTopBar
{
public:
    // What the bar asks of the window.
    struct Actions
    {
        std::function<void()> savePreset;          // the save button
        std::function<void()> deletePreset;        // the delete button
        std::function<void()> showPresetBrowser;   // a click on the preset box
        std::function<void()> toggleSettings;      // the settings button
        std::function<void()> patchChangedOutside; // a new standalone tempo changed the patch
        // The preset box is built: the window binds its preset browser to it.
        std::function<void (velmor::ComboboxSubmenu&)> bindPresetBox;
    };

    WindowTopBar (juce::Component& window, TessivaneAudioProcessor& processor);
    ~WindowTopBar();

    // Builds the controls and adds them to the window (once, from the window's constructor).
    void install (Actions actions);
    // Places the bar for the window's width: the right-hand plates follow the right edge, the preset
    // group stays centred.
    void layOut (int width);
    // What the bar shows of the document: voices, the transport, undo and redo.
    void showDocument();
    // The refresh's part: the bypass switch, the standalone tempo, the news's unread count.
    void refresh (bool bypassShown);
    // The preset box: the preset it names and whether the patch differs from it.
    void showPreset (const juce::String& path);
    void showModified (bool modified);
    // The save key of the standalone program: a click on the save button.
    void clickSave() { savePresetButton.triggerClick(); }
    // Gives the keyboard to the settings button when it shows (a closed settings panel hands it back).
    void focusSettingsButton();

private:
    // Tests reach the bar's controls through the window's probe (tests/support/PluginWindowProbe.h).
    friend class ::PluginWindowProbe;

    // Opens one of the maker's pages; tests replace it so nothing is launched.
    std::function<void (const juce::URL&)> openWebPage = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    void setUpButton (velmor::VelmorButton& button, TopBarGlyph glyph, int x, int y, const juce::String& title);
    void initPresetBox();
    void showNews();
    void updateNewsBadge();
    void showVoicesMenu();

    juce::Component& window;
    TessivaneAudioProcessor& processor;
    Actions actions;
    int lastLayoutWidth;

    tessivane::ui::TopBarMenuButton voicesButton{"Voices: Mono"};
    tessivane::ui::TopBarTransportButton transportButton{"Play"};
    juce::Label productNameLabel, productSuffixLabel;
    velmor::VelmorTopBox presetGroupBox, transportGroupBox, tempoGroupBox, voicesGroupBox, actionGroupBox;
    velmor::VelmorTopNotificationAmount newsCountBadge;
    velmor::ComboboxSubmenu presetSelector;
    velmor::VelmorButton logoButton, previousPresetButton, nextPresetButton, savePresetButton, deletePresetButton,
        randomizeButton, undoButton, redoButton, newsButton, settingsButton, bypassButton;
    std::unique_ptr<juce::Drawable> logoDrawable;
    // Only in the standalone application, which plays at its own tempo.
    std::unique_ptr<tessivane::ui::TopBarTempoControl> tempoControl;
    juce::PopupMenu linksMenu;
    velmor::NotificationWindow notificationWindow;

    JUCE_DECLARE_NON_COPYABLE (WindowTopBar)
};
} // namespace tessivane::editor
