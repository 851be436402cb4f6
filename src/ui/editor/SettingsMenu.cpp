/*
 * Builds the settings menu from the present values of the processor and the product settings.
 * Ticks, percentages and enabled rows are fixed when initialiseMoreMenu runs, so it has to run
 * again before the menu shows later changes. Rows that act on the window go through forWindow and
 * refresh the canvas or the editor themselves where needed. Cable rows take a path of their own:
 * setCableSettingFromMenu stores the number, has the canvas read the style again and notifies the
 * listeners of the view settings.
 */
#include "ui/editor/SettingsMenu.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "ui/editor/CableSettings.h"
#include "ui/editor/DesktopFullScreen.h"
#include "ui/editor/StandaloneAudioSettings.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"

#include <algorithm>

namespace tessivane::editor
{
std::function<void()>& standaloneAudioSettingsOpener()
{
    // One opener shared by the whole process, made at the first call. The returned reference lets
    // a caller store a function as well as call it; until one is stored it is empty.
    static std::function<void()> opener;
    return opener;
}
} // namespace tessivane::editor

using namespace tessivane::editor;

namespace
{
using Window = TessivanePluginWindow;

// An action that runs only while the window it was made for still exists: the side panel runs rows
// after a turn of the message loop.
std::function<void()> forWindow (Window& window, std::function<void (Window&)> action)
{
    // The weak pointer is tested when the row runs, not when the menu is built, and the action
    // owns what it captured.
    return [target = juce::Component::SafePointer<Window> (&window), action = std::move (action)]
    {
        if (target != nullptr)
            action (*target);
    };
}

// "Standard (100%)" and its siblings; the parent's right-hand text is the current one's percentage.
juce::PopupMenu::Item sizeMenu (Window& window, const juce::String& title, const juce::StringArray& names,
                                const std::array<int, 3>& percents, int current,
                                std::function<void (Window&, int)> choose)
{
    // names and percents are paired by index, and that index is what choose receives.
    juce::PopupMenu sizes;
    for (int size = 0; size < 3; ++size)
        sizes.addItem (names[size] + " (" + juce::String (percents[(size_t)size]) + "%)", true, size == current,
                       forWindow (window, [choose, size] (Window& w) { choose (w, size); }));
    // The clamp guards the table lookup: for percents 100, 150 and 175 a stored size of 5 shows
    // 175%, while no row is ticked.
    return subMenuWithValue (title, std::move (sizes),
                             juce::String (percents[(size_t)std::clamp (current, 0, 2)]) + "%");
}

juce::PopupMenu cableChoices (Window& window, const juce::StringArray& names, const std::array<int, 4>& indices,
                              const std::array<float, 4>& factors, float current,
                              std::function<void (Window&, int)> store)
{
    // Rows follow names; indices maps a row to the number that is stored, and factors is looked up
    // by that number, not by the row. The tick needs an exact float match, so a current value
    // outside the table leaves the page unticked.
    juce::PopupMenu menu;
    for (size_t i = 0; i < indices.size(); ++i)
    {
        const int index = indices[i];
        menu.addItem (names[(int)i], true, factors[(size_t)index] == current,
                      forWindow (window, [store, index] (Window& w) { store (w, index); }));
    }
    return menu;
}

// A page of choices stored through one processor setter; the current one is ticked.
template <typename Value>
juce::PopupMenu choiceMenu (Window& window, TessivaneAudioProcessor& processor,
                            std::initializer_list<std::pair<const char*, Value>> choices, Value current,
                            void (TessivaneAudioProcessor::*store) (Value))
{
    juce::PopupMenu menu;
    // value = value copies the choice into the action, because the list is gone by the time a row
    // runs. The processor is held by reference, so it has to outlive the window that forWindow
    // tests for.
    for (const auto& [text, value] : choices)
        menu.addItem (text, true, value == current,
                      forWindow (window, [&processor, store, value = value] (Window&) { (processor.*store) (value); }));
    return menu;
}

bool runsAsStandaloneApplication (const TessivaneAudioProcessor& processor)
{
    // Both must hold: the standalone edition counts as an application just when a JUCE application
    // object exists.
    return processor.edition() == tessivane::Edition::standalone && juce::JUCEApplicationBase::getInstance() != nullptr;
}
} // namespace

void TessivanePluginWindow::setCableSettingFromMenu (const juce::String& key, int value)
{
    // The order matters: applyCableSettings() loads the settings through its own ProductFolders,
    // so the number must be stored first, and listeners are told once the canvas has the new
    // style.
    ProductFolders folders (processor.edition());
    folders.loadProductSettings();
    folders.setIntSetting (key, value, true);
    applyCableSettings();
    viewSettingsBroadcaster().sendChangeMessage();
}

void TessivanePluginWindow::setWiringSuggestionsShown (bool on)
{
    // Changes the canvas alone; the stored choice is the processor's and is written by the caller.
    canvas.setSuggestionsEnabled (on);
}

void TessivanePluginWindow::initialiseMoreMenu()
{
    using Processor = TessivaneAudioProcessor;
    // Rebuilding starts from an empty menu, else rows would pile up.
    moreMenu.clear();
    moreMenu.setLookAndFeel (processor.getEditorLookAndFeel());
    auto& menu = moreMenu;
    const bool standaloneApp = runsAsStandaloneApplication (processor);

    // Keeps on record whether the menu as built holds the Clear MIDI Learn row.
    clearMidiLearnOffered = isMidiLearnPending();
    if (clearMidiLearnOffered)
        menu.addItem ("Clear MIDI Learn", forWindow (*this,
                                                     [] (Window& w)
                                                     {
                                                         // Asked again at the click, because the learn may
                                                         // have ended while the menu was open. The handler
                                                         // then ends the learn and also clears the mappings
                                                         // stored in the document.
                                                         if (!w.isMidiLearnPending())
                                                             return;
                                                         w.processor.getMidiControl().cancelLearn();
                                                         w.processor.getDocument().clearMidiMappings();
                                                     }));

    const int quality = processor.getRenderQuality();
    juce::PopupMenu qualities;
    for (int q = 0; q < 3; ++q)
        qualities.addItem (renderQualityNames[q], true, q == quality,
                           forWindow (*this,
                                      [q] (Window& w)
                                      {
                                          // The processor and the canvas are each told the
                                          // quality, so both calls are needed.
                                          w.processor.setRenderQuality (q);
                                          w.canvas.setRenderQuality (q);
                                      }));
    menu.addItem (
        subMenuWithValue ("CPU/GPU Quality", std::move (qualities), renderQualityNames[std::clamp (quality, 0, 2)]));
    if (standaloneApp)
        menu.addItem ("Audio/MIDI Settings",
                      []
                      {
                          // Looked up at the click, so an opener set after the menu was built is
                          // found; an empty one does nothing. No window is used, hence no
                          // forWindow.
                          if (auto& open = standaloneAudioSettingsOpener())
                              open();
                      });
    menu.addSeparator();

    const int channel = processor.getMidiChannel();
    juce::PopupMenu channels;
    for (int c = 0; c <= 16; ++c)
    {
        // The All row is stored as -1; rows 1 to 16 store their own number, so row 10 stores 10.
        const int value = c == 0 ? -1 : c;
        channels.addItem (c == 0 ? juce::String ("All") : juce::String (c), true, value == channel,
                          forWindow (*this,
                                     [value] (Window& w)
                                     {
                                         w.processor.setMidiChannel (value);
                                         w.processor.saveViewSettings();
                                     }));
    }
    menu.addSubMenu ("MIDI Channel", channels);
    menu.addSubMenu ("MPE", settingsPages.buildMpeMenu());
    menu.addSubMenu ("Tuning", settingsPages.buildTuningMenu());
    menu.addSeparator();

    using AutoPatch = Processor::AutoPatchOnRemove;
    // Choices are paired with enum values, so the order of the rows has no bearing on what is
    // stored.
    menu.addSubMenu ("Auto-Patch on Remove",
                     choiceMenu<AutoPatch> (*this, processor,
                                            {{"Ask", AutoPatch::ask},
                                             {"Always Reconnect", AutoPatch::alwaysReconnect},
                                             {"Always Leave Disconnected", AutoPatch::alwaysLeaveDisconnected}},
                                            processor.getAutoPatchOnRemove(), &Processor::setAutoPatchOnRemove));
    using Feedback = Processor::FeedbackPatching;
    menu.addSubMenu (
        "Feedback Connections",
        choiceMenu<Feedback> (*this, processor,
                              {{"Ask", Feedback::ask},
                               {"Always Add Delay", Feedback::alwaysAddDelay},
                               {"Always Connect with Delayed Cable", Feedback::alwaysConnectWithDelayedCable},
                               {"Always Skip Connection", Feedback::alwaysSkipConnection}},
                              processor.getFeedbackConnections(), &Processor::setFeedbackConnections));

    ProductFolders folders (processor.edition());
    folders.loadProductSettings();
    const auto cables = readCableSettings (*folders.productSettings());
    juce::PopupMenu cableMenu;
    cableMenu.addSubMenu ("Thickness", cableChoices (*this, {"Thin", "Medium", "Thick", "Extra Thick"}, {0, 1, 2, 3},
                                                     cableThicknessFactors, cables.thickness,
                                                     [] (Window& w, int index)
                                                     { w.setCableSettingFromMenu ("CableThickness", index); }));
    // The names run in rising order but the stored numbers do not: Very Low stores 3, Low 0,
    // Medium 1 and High 2. Putting the indices in order would make a row store another row's
    // opacity.
    cableMenu.addSubMenu ("Opacity", cableChoices (*this, {"Very Low", "Low", "Medium", "High"}, {3, 0, 1, 2},
                                                   cableOpacityFactors, cables.opacity,
                                                   [] (Window& w, int index)
                                                   { w.setCableSettingFromMenu ("CableOpacity", index); }));
    cableMenu.addSubMenu ("Slack", cableChoices (*this, {"Straight", "Relaxed", "Loose", "Deep Sag"}, {0, 1, 2, 3},
                                                 cableSlackFactors, cables.slack,
                                                 [] (Window& w, int index)
                                                 { w.setCableSettingFromMenu ("CableSlack", index); }));
    juce::PopupMenu pickerMenu;
    const char* pickerNames[] = {"Bypass", "Radial", "Strip"};
    // The row number is the stored mode, so reordering the names would change what a stored number
    // selects.
    for (int mode = 0; mode < 3; ++mode)
        pickerMenu.addItem (
            pickerNames[mode], true, mode == cables.pickerMode,
            forWindow (*this, [mode] (Window& w) { w.setCableSettingFromMenu ("CablePickerMode", mode); }));
    cableMenu.addSubMenu ("Cable Picker", pickerMenu);
    menu.addSubMenu ("Cables", cableMenu);

    juce::PopupMenu labelMenu;
    // Styles are numbered from 1; with a value other than 1 or 2 neither row is ticked.
    labelMenu.addItem ("Descriptive labels", true, patchLabelStyle == 1,
                       forWindow (*this, [] (Window& w) { w.setPatchLabelStyle (1); }));
    labelMenu.addItem ("Hardware convention", true, patchLabelStyle == 2,
                       forWindow (*this, [] (Window& w) { w.setPatchLabelStyle (2); }));
    menu.addSubMenu ("Patch Labels", labelMenu);

    const bool suggestions = processor.getWiringSuggestions();
    // Building the menu also brings the canvas in line with the stored choice.
    setWiringSuggestionsShown (suggestions);
    menu.addItem ("Wiring Suggestions", true, suggestions,
                  forWindow (*this,
                             [] (Window& w)
                             {
                                 // Reads the setting at the click instead of using the value
                                 // ticked at build time, so the toggle flips the present state.
                                 const bool on = !w.processor.getWiringSuggestions();
                                 w.processor.setWiringSuggestions (on);
                                 w.setWiringSuggestionsShown (on);
                             }));
    const auto state = processor.getDocument().currentState();
    // Greyed out below two modules, judged when the menu is built.
    menu.addItem ("Rearrange Patch", state.patch.modules.size() >= 2, false,
                  forWindow (*this,
                             [] (Window& w)
                             {
                                 auto& document = w.processor.getDocument();
                                 // Held from collecting the ids to arranging them, so modules
                                 // cannot come or go in between through code that takes this lock.
                                 const juce::ScopedLock lock (document.getLock());
                                 std::vector<int> ids;
                                 for (const auto& module : document.currentState().patch.modules)
                                     ids.push_back (module.id);
                                 document.arrangeModules (ids);
                             }));
    if (processor.edition() == tessivane::Edition::effect && juce::PluginHostType().isLogic())
        menu.addItem ("Sidechain from Main Input (MIDI-controlled Effect)", true, processor.isSidechainFromMain(),
                      forWindow (*this, [] (Window& w) { w.processor.toggleSidechainFromMain(); }));
    menu.addSeparator();

    menu.addItem (sizeMenu (*this, "Text Size", {"Standard", "Larger", "Largest"}, {100, 110, 125},
                            processor.getTextSize(),
                            [] (Window& w, int size)
                            {
                                w.processor.setTextSize (size);
                                // resized() is called directly: the editor's size stays the same,
                                // so no layout would follow by itself.
                                w.editor.resized();
                                w.editor.repaint();
                                w.processor.saveViewSettings();
                            }));
    menu.addItem (sizeMenu (*this, "Toolbox Size", {"Standard", "Big", "Bigger"}, {100, 150, 175},
                            processor.getToolboxSize(),
                            [] (Window& w, int size)
                            {
                                w.processor.setToolboxSize (size);
                                w.layoutToolbox();
                            }));
    const double scale = processor.getWindowSize();
    juce::PopupMenu windowSizes;
    // The three ranges meet without gaps, so one row is ticked for a scale between the presets
    // too: 0.9 counts as Small, 1.005 as Standard and 1.1 as Big.
    const std::tuple<const char*, double, bool> windowChoices[] = {
        {"Small", 0.75, scale < 0.99}, {"Standard", 1.0, scale >= 0.99 && scale <= 1.01}, {"Big", 1.25, scale > 1.01}};
    for (const auto& [text, value, ticked] : windowChoices)
        windowSizes.addItem (text, true, ticked,
                             forWindow (*this,
                                        [value = value] (Window& w)
                                        {
                                            // resizeHostWindow() is given no size, so the new one
                                            // has to be saved before it.
                                            w.processor.saveHostedWindowSize (value);
                                            w.editor.resizeHostWindow();
                                        }));
    menu.addSubMenu ("Window Size", windowSizes);
    menu.addSeparator();

    menu.addSubMenu ("Preset Copy/Paste", settingsPages.buildCopyPasteMenu());
    menu.addSeparator();

    if (standaloneApp)
    {
        // Null when the window sits in no DocumentWindow; the row is then unticked.
        auto* documentWindow = findParentComponentOfClass<juce::DocumentWindow>();
        menu.addItem ("Full Screen (F11)", true, documentWindow != nullptr && documentWindow->isFullScreen(),
                      forWindow (*this,
                                 [] (Window& w)
                                 {
                                     // Finds the frame again at the click and flips its state of
                                     // that moment, so a change made since the menu was built is
                                     // respected.
                                     if (auto* frame = w.findParentComponentOfClass<juce::DocumentWindow>())
                                         tessivane::editor::setDesktopFullScreen (*frame, !frame->isFullScreen());
                                 }));
        menu.addSeparator();
    }
    menu.addItem ("About", forWindow (*this,
                                      [] (Window& w)
                                      {
                                          // Given the window's present size at each opening;
                                          // toFront (false) leaves the keyboard focus where it is.
                                          w.aboutWindow.setBounds (w.getLocalBounds());
                                          w.aboutWindow.toFront (false);
                                          w.aboutWindow.show();
                                      }));
}
