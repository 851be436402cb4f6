#pragma once

#include "model/Module.h"
#include "ui/wavetables/WavetableBrowser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tessivane
{
class PatchDocument;
}

namespace tessivane::ui
{
// Opens the wavetable browser of a Wavetable Oscillator or Wavetable Filter over a host component
// and carries out what the browser asks, on the document: choosing tables, scrubbing the position
// (one undo step per drag), importing files into a bank of the library and into the module, and
// exporting the module's table. While the browser shows it follows the module, and closes when the
// module is gone or replaced. The canvas keeps one. Message thread only.
class WavetableBrowserOwner : private juce::ChangeListener
{
public:
    WavetableBrowserOwner (PatchDocument& document, juce::File libraryFolder);
    ~WavetableBrowserOwner() override;

    // Opens the browser of a module over the host's parent (over the host when it has none). False,
    // with nothing opened, unless the module exists with that token and can hold a wavetable.
    bool open (int moduleId, std::uint64_t instanceToken, juce::Component& host);
    // Closes a visible browser (it is kept until the next opening).
    void close();
    WavetableBrowser* currentBrowser() const noexcept { return browser.get(); }

    // Imports a WAV or WT file into a module: the bank dialog asks where the library copy goes, the
    // table is read with the mode, written to that bank when the bank lacks it, and installed.
    void importFile (int moduleId, std::uint64_t instanceToken, const juce::File& file, int mode,
                     juce::Component& host);

    // Runs after the browser has closed (the canvas takes the keyboard focus back).
    std::function<void()> onClosed;
    // Where results go: an error text, else a confirmation ("Imported ...", "Exported ..."). Unset,
    // errors show in a message box over the browser and confirmations are dropped.
    std::function<void (const juce::String& error, const juce::String& success)> onResult;
    // Asks before an export replaces a file; the action runs on yes. Unset, the file is replaced.
    std::function<void (const juce::String& title, const juce::String& message, std::function<void()> onYes)>
        confirmReplace;
    // The folder of an older install whose tables keep their library names when imported again.
    juce::File legacyLibraryFolder;

    // Asks where to save the module's current table and writes it there as a WAV file.
    void exportTable (const Module& module);

    // File choosers and message boxes, through functions that tests replace. A chooser calls its
    // continuation with the chosen file, or with an empty file when the user cancelled.
    using FileContinuation = std::function<void (const juce::File&)>;
    std::function<void (const juce::String& title, const juce::String& patterns, FileContinuation)> chooseFileToOpen;
    std::function<void (const juce::String& title, const juce::File& proposed, const juce::String& patterns,
                        FileContinuation)>
        chooseFileToSave;
    WavetableBrowser::BoxFunction showWarningBox;
    // Set on every browser this owner makes (tests answer its boxes through them).
    std::function<void (WavetableBrowser&)> prepareBrowser;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void installCallbacks (WavetableBrowser& target);
    // The module when it still exists with the browser's token and kind.
    [[nodiscard]] std::optional<Module> liveModule (int moduleId, std::uint64_t token) const;
    void warn (const juce::String& message);
    void report (const juce::String& error, const juce::String& success);
    // The name an imported file's table gets.
    juce::String importedTableName (const juce::File& file) const;
    void finishImport (int moduleId, std::uint64_t token, const juce::File& file, int mode, const juce::File& bank);

    PatchDocument& document;
    const juce::File libraryFolder;
    std::unique_ptr<WavetableBrowser> browser;
    std::unique_ptr<juce::FileChooser> chooser;
    bool gestureOpen = false;
};
} // namespace tessivane::ui
