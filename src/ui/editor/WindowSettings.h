#pragma once

#include "tuning/Tuning.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class TessivaneAudioProcessor;
class PluginWindowProbe;

namespace tessivane::editor
{
// The settings menu's MPE, tuning and preset copy/paste pages with what they open: the MPE response
// panel over the whole window, the tuning file import and the clipboard, with their state. The window builds the rest
// of the menu and puts these two pages into it; what the window owns the part asks for through `Actions`.
//
// The response panel is a child of the window itself, added when it first opens, so the window
// stacks and draws it as before the part had a class.
class WindowSettings
{
public:
    // What the part asks of the window.
    struct Actions
    {
        // Shows a warning box over the window (title, text).
        std::function<void (const juce::String&, const juce::String&)> showMessage;
        // The settings side panel and the preset overlays make way for the response panel.
        std::function<void()> makeWayForPanel;
        // Shows an error box over the window (a paste that is not a patch).
        std::function<void (const juce::String&)> showError;
    };

    WindowSettings (juce::Component& window, TessivaneAudioProcessor& processor);
    ~WindowSettings();

    // Fills the actions and the default seams (once, from the window's constructor).
    void install (Actions actions);

    // The settings menu's pages, built from the settings as they are now.
    juce::PopupMenu buildMpeMenu();
    juce::PopupMenu buildTuningMenu();
    // The whole patch to and from the clipboard as text.
    juce::PopupMenu buildCopyPasteMenu();

    // Opens a new MPE response panel over the whole window.
    void showMpeResponsePanel();
    // The settings side panel opens: an open response panel hides (it is kept).
    void hideMpeResponsePanel();
    // A key while the response panel shows: it takes Escape (hiding itself) and keeps every other key
    // from the window. Empty when no response panel shows.
    std::optional<bool> mpeResponsePanelTakesKey (const juce::KeyPress& key);
    // The window's bounds changed: the response panel covers it.
    void layOut();

private:
    // Tests reach the part's state through the window's probe (tests/support/PluginWindowProbe.h).
    friend class ::PluginWindowProbe;

    // The patch's tuning, taken afresh from the document.
    orvanta::tuning::Definition currentTuning() const;
    // Checks a tuning and makes it the patch's as one undoable edit. Empty when applied, else why not.
    juce::String applyTuning (orvanta::tuning::Definition tuning);
    // Loads a Scala scale or keyboard mapping into the patch's tuning; an imported scale is also kept
    // in the Scala folder. Empty on success, else the message for the user.
    juce::String loadTuningFile (const juce::URL& file, bool copyIntoScalaFolder);
    // A tuning entry's action: `change` made to a fresh copy of the patch's tuning when the entry is
    // chosen. A refused tuning leaves the patch as it was and says nothing.
    std::function<void()> tuningAction (std::function<void (orvanta::tuning::Definition&)> change);
    void reportTuningImportProblem (const juce::String& message);
    // Asks for a tuning file to import (one question at a time).
    void chooseTuningFile();
    void openScalaFolder();
    void copyPatchToClipboard();
    void pastePatchFromClipboard();

    // Seams the tests answer: the file chooser for tuning files (calls back with the chosen file, an
    // empty URL when cancelled; empty, the framework's chooser asks); the file manager; the clipboard.
    std::function<void (std::function<void (const juce::URL&)>)> pickTuningFile;
    std::function<void (const juce::File&)> revealFolder;
    std::function<juce::String()> readClipboardText;
    std::function<void (const juce::String&)> writeClipboardText;

    juce::Component& window;
    TessivaneAudioProcessor& processor;
    Actions actions;
    // Null until first opened; Escape hides it.
    std::unique_ptr<juce::Component> mpeResponsePanel;
    std::unique_ptr<juce::FileChooser> tuningFileChooser;
    bool tuningImportOpen = false;

    JUCE_DECLARE_NON_COPYABLE (WindowSettings)
};
} // namespace tessivane::editor
