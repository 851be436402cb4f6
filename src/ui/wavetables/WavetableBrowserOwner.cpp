/*
 * Connects a wavetable browser to the patch document: the browser asks through callbacks, and the
 * code here checks the request, changes the document and reports the outcome. A module is
 * addressed by id and token together, and it is looked up afresh before each edit, because dialogs
 * and choosers answer later, when the module may be gone. An import runs from the file through the
 * bank dialog to a library copy and then into the module. In the other direction, document change
 * notices refresh a visible browser or dismiss it. Position drags are bracketed by a gesture that
 * gestureOpen keeps balanced.
 */
#include "ui/wavetables/WavetableBrowserOwner.h"

#include "base/FileNames.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "ui/velmor/Dialogs.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableExport.h"
#include "wavetables/WavetableImport.h"
#include "wavetables/WavetableLibraryFiles.h"

#include <sys/stat.h>

namespace tessivane::ui
{
namespace
{
constexpr const char* moduleGone = "The wavetable module is no longer available.";
constexpr const char* libraryFileUnreadable = "Could not open the wavetable from your library.";
constexpr const char* fileUnreadable = "Could not open the selected wavetable.";
constexpr const char* libraryUnwritable = "Could not open the imported wavetable library.";

// Only regular files are opened: a named pipe or device would block the message thread on open.
bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file passes. A missing file, an empty
    // path and a folder all give false.
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 &&
           S_ISREG (info.st_mode);
}

// The name an export proposes: the table's name made a legal file name.
juce::String exportFileName (const juce::String& tableName)
{
    auto name = juce::File::createLegalFileName (tableName.trim()).trim();
    // Trimming and removing illegal characters can leave nothing, or one of the two names that
    // mean a folder, so those cases get a fixed name. "Saw: Pad" becomes "Saw Pad.wav".
    if (name.isEmpty() || name == "." || name == "..")
        name = "Wavetable";
    return name + ".wav";
}
} // namespace

// Installs working defaults for the choosers and the warning box, which can be replaced after
// construction, and starts listening to the document.
WavetableBrowserOwner::WavetableBrowserOwner (PatchDocument& doc, juce::File folder)
    : document (doc)
    , libraryFolder (std::move (folder))
{
    const auto launch = [this] (const juce::String& title, const juce::File& start, const juce::String& patterns,
                                int flags, FileContinuation then)
    {
        // The chooser is a member because its asynchronous dialog needs the object to outlive this
        // call. A second launch replaces the first chooser.
        chooser = std::make_unique<juce::FileChooser> (title, start, patterns);
        chooser->launchAsync (flags,
                              [then = std::move (then)] (const juce::FileChooser& done) { then (done.getResult()); });
    };
    chooseFileToOpen = [launch] (const juce::String& title, const juce::String& patterns, FileContinuation then)
    {
        launch (title, {}, patterns, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                std::move (then));
    };
    chooseFileToSave = [launch] (const juce::String& title, const juce::File& proposed, const juce::String& patterns,
                                 FileContinuation then)
    {
        launch (title, proposed, patterns,
                juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, std::move (then));
    };
    showWarningBox = [] (juce::Component& owner, const juce::String& title, const juce::String& message,
                         std::function<void()> action)
    { velmor::Dialogs::message (owner, title, message, std::move (action)); };
    document.addChangeListener (this);
}

// Stops listening first, so no change notice reaches an owner that is being destroyed, then closes
// a gesture left open by an unfinished drag so that the document's begin and end calls stay
// paired.
WavetableBrowserOwner::~WavetableBrowserOwner()
{
    document.removeChangeListener (this);
    if (gestureOpen)
        document.endGesture();
}

// Returns a copy taken from a snapshot of the document, so the result stays usable after later
// edits. The id alone is not enough: a different module under the same id fails the token test.
std::optional<Module> WavetableBrowserOwner::liveModule (int moduleId, std::uint64_t token) const
{
    const auto state = document.currentState();
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr || module->instanceToken != token || !isWavetableKind (module->kind))
        return std::nullopt;
    return *module;
}

// The module is checked before anything is touched, so a refused call leaves the current browser
// as it was. A new browser is made for each opening, even for the same module, and it receives its
// callbacks and table before it becomes visible.
bool WavetableBrowserOwner::open (int moduleId, std::uint64_t token, juce::Component& host)
{
    const auto module = liveModule (moduleId, token);
    if (!module)
        return false;
    close();
    auto fresh = std::make_unique<WavetableBrowser> (moduleId, token, libraryFolder);
    // An unfinished drag belongs to the old browser, which is about to be destroyed and could no
    // longer send the end of its gesture. The flag is cleared before the call so the gesture
    // cannot be ended twice.
    if (gestureOpen)
    {
        gestureOpen = false;
        document.endGesture();
    }
    browser = std::move (fresh);
    installCallbacks (*browser);
    // Runs after the callbacks are installed, so a hook can override them as well as the browser's
    // own boxes.
    if (prepareBrowser)
        prepareBrowser (*browser);
    browser->showModuleWavetable (*module);

    auto& parent = host.getParentComponent() != nullptr ? *host.getParentComponent() : host;
    parent.addChildComponent (*browser);
    browser->setBounds (parent.getLocalBounds());
    browser->setVisible (true);
    browser->toFront (false);
    browser->syncListSelection (true);
    // Keyboard focus can only be taken by a component that is really on screen, which it is not
    // when a parent is hidden or has no window.
    if (browser->isShowing())
        browser->focusSearchField();
    return true;
}

void WavetableBrowserOwner::close()
{
    if (browser != nullptr)
        browser->dismiss();
}

void WavetableBrowserOwner::report (const juce::String& error, const juce::String& success)
{
    if (onResult)
        onResult (error, success);
    else if (error.isNotEmpty())
        warn (error);
}

void WavetableBrowserOwner::warn (const juce::String& message)
{
    if (onResult)
    {
        onResult (message, {});
        return;
    }
    if (showWarningBox && browser != nullptr)
        showWarningBox (*browser, "Wavetable", message, {});
}

// Id and token are captured by value, so each callback stays bound to the module its browser was
// opened for, whatever the owner shows later.
void WavetableBrowserOwner::installCallbacks (WavetableBrowser& target)
{
    const auto id = target.moduleId;
    const auto token = (std::uint64_t)target.instanceToken;

    target.onFactoryChosen = [this, id, token] (WavetableBank bank)
    {
        // This document call takes no token, so the check here is what keeps the choice from
        // landing on another module with the same id.
        if (liveModule (id, token))
            document.selectWavetable (id, bank);
    };
    target.onEmbeddedChosen = [this, id, token] (WavetablePtr table)
    {
        if (table != nullptr && liveModule (id, token))
            document.setImportedWavetable (id, std::move (table), token, false);
    };
    // The result tells the browser whether the file was loaded. A vanished module gives false
    // without a message, while an unreadable file or a failed import also warns.
    target.onLibraryFileChosen = [this, id, token] (const juce::File& file)
    {
        if (!liveModule (id, token))
            return false;
        if (!isRegularFile (file))
        {
            warn (libraryFileUnreadable);
            return false;
        }
        juce::FileInputStream input (file);
        if (!input.openedOk())
        {
            warn (libraryFileUnreadable);
            return false;
        }
        const auto error = document.importWavetable (id, input, wavetableDisplayName (file), token);
        if (error.isNotEmpty())
            warn (error);
        return error.isEmpty();
    };
    // The mode is fixed when the import is requested, not when the file is picked. The chooser
    // answers later, so its continuation tests for a cancelled choice and for the browser again,
    // and importFile repeats the module check.
    target.onImportRequested = [this, id, token] (int mode)
    {
        if (!liveModule (id, token) || !chooseFileToOpen)
            return;
        chooseFileToOpen ("Import a wavetable", "*.wav;*.wt",
                          [this, id, token, mode] (const juce::File& file)
                          {
                              if (file != juce::File() && browser != nullptr)
                                  importFile (id, token, file, mode, *browser);
                          });
    };
    target.onFileImportRequested = [this, id, token] (const juce::File& file, int mode)
    {
        if (browser != nullptr)
            importFile (id, token, file, mode, *browser);
    };
    target.onExportRequested = [this, id, token]
    {
        if (const auto module = liveModule (id, token))
            exportTable (*module);
    };
    target.onClosed = [this]
    {
        if (onClosed)
            onClosed();
    };
    target.onPositionChanged = [this, id, token] (float value)
    {
        if (liveModule (id, token))
            document.setParameter (id, 0, value, token);
    };
    target.onPositionGesture = [this, id, token] (bool starts)
    {
        // A repeated start is ignored, so one drag opens one gesture. The end does not ask for a
        // live module: if the module vanishes during the drag, the gesture must still be closed.
        if (starts && !gestureOpen && liveModule (id, token))
        {
            gestureOpen = true;
            document.beginGesture();
        }
        else if (!starts && gestureOpen)
        {
            gestureOpen = false;
            document.endGesture();
        }
    };
}

void WavetableBrowserOwner::importFile (int moduleId, std::uint64_t token, const juce::File& file, int mode,
                                        juce::Component& host)
{
    if (!liveModule (moduleId, token))
        return;
    // A visible browser already bound to this module is reused, which keeps its search and
    // selection. Otherwise one is opened, because the bank dialog needs a browser to appear in.
    const auto browserServes =
        browser != nullptr && browser->isVisible() && browser->moduleId == moduleId && browser->instanceToken == token;
    if (!browserServes && !open (moduleId, token, host))
        return;

    const auto label = file.getFileName().isNotEmpty() ? file.getFileName() : juce::String ("Wavetable file");
    browser->showBankDialog (label, [this, moduleId, token, file, mode] (const juce::File& bank)
                             { finishImport (moduleId, token, file, mode, bank); });
}

// Last stage of an import, run once a bank is chosen. The order limits what a failure leaves
// behind: an unreadable file changes nothing, and a library copy that cannot be made leaves the
// module untouched. The copy is written before the table is installed, so it remains if the module
// refuses the table.
void WavetableBrowserOwner::finishImport (int moduleId, std::uint64_t token, const juce::File& file, int mode,
                                          const juce::File& bank)
{
    // The module went while the dialog was open: the import is simply void.
    if (!liveModule (moduleId, token))
        return;
    if (!isRegularFile (file))
    {
        warn (fileUnreadable);
        return;
    }
    juce::FileInputStream input (file);
    if (!input.openedOk())
    {
        warn (fileUnreadable);
        return;
    }
    const auto name = importedTableName (file);
    WavetablePtr table;
    bool centre = false;
    const auto error = importWavetableFile (input, name, table, mode, centre);
    if (error.isNotEmpty() || table == nullptr)
    {
        warn (error.isNotEmpty() ? error : juce::String (moduleGone));
        return;
    }

    // The library keeps one copy per bank: a file of that content and name is not written again.
    const auto libraryCopy = wavetableLibraryFile (bank, *table);
    // An empty path means there is no place for the copy. A bank folder that does not exist yet is
    // created here, before the write that needs it.
    if (libraryCopy == juce::File() || (!bank.isDirectory() && !bank.createDirectory()))
    {
        warn (libraryUnwritable);
        return;
    }
    if (!libraryCopy.existsAsFile())
        if (const auto copyError = writeWavetableWav (libraryCopy, *table); !libraryCopy.existsAsFile())
        {
            warn (copyError.isNotEmpty() ? copyError : juce::String (libraryUnwritable));
            return;
        }
    // The document checks the token too and answers false when it does not take the table.
    if (!document.setImportedWavetable (moduleId, table, token, centre))
    {
        warn (moduleGone);
        return;
    }
    // The browser may have been closed or reopened for another module meanwhile, so the new file
    // is selected only where it belongs.
    if (browser != nullptr && browser->isVisible() && browser->moduleId == moduleId && browser->instanceToken == token)
        browser->selectImportedFile (libraryCopy);
    report ({}, "Imported " + name);
}

juce::String WavetableBrowserOwner::importedTableName (const juce::File& file) const
{
    // A table taken from a library keeps its library name; any other file is named after itself.
    const auto folder = file.getParentDirectory();
    juce::String name;
    // Matches files directly in the library folder or one level down in a bank, but only files
    // directly in the legacy folder. An unset legacy folder is an empty path and is ruled out
    // first, so it cannot match.
    if (folder == libraryFolder || folder.getParentDirectory() == libraryFolder ||
        (legacyLibraryFolder != juce::File() && folder == legacyLibraryFolder))
        name = wavetableDisplayName (file);
    if (name.isEmpty())
        name = nameBeforeExtension (file.getFileName());
    if (name.trim().isEmpty())
        name = "Imported Wavetable";
    return name;
}

void WavetableBrowserOwner::exportTable (const Module& module)
{
    // An imported table takes precedence over the built-in choice. The table is picked now and
    // carried through the chooser and the replace question, so a later change of the module does
    // not alter what is written.
    const auto table = module.importedWavetable != nullptr ? module.importedWavetable
                                                           : factoryWavetable ((int)module.builtInWavetable);
    if (table == nullptr || !chooseFileToSave)
        return;
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto proposed = placeInFolder (documents, exportFileName (table->name)).value_or (documents);
    chooseFileToSave ("Export wavetable WAV", proposed, "*.wav",
                      [this, table] (const juce::File& chosen)
                      {
                          if (chosen == juce::File())
                              return;
                          const auto placed = placeExportTarget (chosen, ".wav", true);
                          if (!placed)
                          {
                              report ("Could not export to " + chosen.getFileName() + ".", {});
                              return;
                          }
                          // The placed target can differ from the chosen file, so the existence
                          // test, the question and the write all use the target.
                          const auto target = *placed;
                          const auto write = [this, table, target]
                          {
                              const auto error = writeWavetableWav (target, *table);
                              report (error, "Exported " + target.getFileName());
                          };
                          if (target.exists() && confirmReplace)
                              confirmReplace ("Replace Wavetable WAV?", "Replace " + target.getFileName() + "?", write);
                          else
                              write();
                      });
}

// A hidden browser is skipped, since opening makes a new one with the current table. A visible one
// follows its module, and is dismissed once the id, token or kind no longer fits.
void WavetableBrowserOwner::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (browser == nullptr || !browser->isVisible())
        return;
    if (const auto module = liveModule (browser->moduleId, (std::uint64_t)browser->instanceToken))
        browser->showModuleWavetable (*module);
    else
        browser->dismiss();
}
} // namespace tessivane::ui
