/*
 * Lets the user pick a plug-in for a Host module, either from the known list or by probing a
 * single file, and hands its description to the creator's callback. Both paths end in choose,
 * which then hides the window. A file is probed on its own thread and its result comes back to the
 * message thread, where the list is saved before finishProbe updates the window. The list, the
 * formats and the picked folder live in a SharedState held by both the window and the probe, so
 * closing the window does not pull them away from a running probe. Callbacks that may outlive the
 * window reach it through a SafePointer.
 */
#include "ui/hosting/HostBrowser.h"

#include "hosting/BrowserScanner.h"
#include "hosting/ChosenFileProbe.h"
#include "hosting/HostedPluginLoading.h"
#include "hosting/KnownPluginListFile.h"
#include "hosting/Lv2Bundles.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/ScanFolders.h"
#include "ui/velmor/Dialogs.h"

#include <mutex>

namespace tessivane
{
namespace
{
const juce::String messageTitle{"Host"};
} // namespace

// The chooser's state with its formats: shared by the window and a running single-file probe, so
// either may end first.
struct HostBrowser::SharedState
{
    explicit SharedState (bool persistent)
        : browser (persistent)
    {
    }

    BrowserState browser;
    juce::AudioPluginFormatManager formats;

    // The folder of a plug-in file the user picked: the worker probes only files inside the scan
    // folders, and this one was chosen on purpose. Set only while its probe runs.
    std::mutex pickedLock;
    // Guarded by pickedLock, because the message thread sets it while a scan on another thread may
    // be asking for probeFolders.
    juce::File pickedFolder;

    // The additional folders a probe may reach.
    juce::String probeFolders()
    {
        // Works on a copy, so the picked folder is lent to the probe without entering the saved
        // list.
        auto folders = browser.additionalFolders;
        const std::lock_guard<std::mutex> guard (pickedLock);
        if (pickedFolder != juce::File())
            folders.addIfNotAlreadyThere (pickedFolder);
        return folders.toString();
    }
    // An empty file clears the folder again.
    void setPickedFolder (const juce::File& folder)
    {
        const std::lock_guard<std::mutex> guard (pickedLock);
        pickedFolder = folder;
    }

    // An LV2 plug-in is loaded by its identifier, which the hosts find only in the folders the format
    // searches: a bundle picked elsewhere whose plug-ins were found has its folder added to them (and
    // saved). Message thread.
    bool keepFolderOfBundle (const juce::File& picked, const juce::PluginDescription& found)
    {
        // A failed probe passes a default description, whose empty format name ends the matter
        // here.
        if (found.pluginFormatName != "LV2" || !isLv2Bundle (picked))
            return false;
        for (auto* format : formats.getFormats())
            if (format->getName() == "LV2" &&
                !PluginScan::liesInside (
                    picked.getFullPathName(),
                    PluginScan::combinedSearchPath (*format, PluginScan::searchPathText (browser.additionalFolders))))
            {
                // The bundle is itself a folder, so the search path needs its parent.
                browser.additionalFolders.add (picked.getParentDirectory());
                saveAdditionalFolders (browser);
                return true;
            }
        return false;
    }
};

std::unique_ptr<juce::Component> createHostBrowser (std::function<void (const juce::PluginDescription&)> onChosen,
                                                    const HostBrowserOptions& options)
{
    return std::make_unique<HostBrowser> (std::move (onChosen), options);
}

HostBrowser::HostBrowser (std::function<void (const juce::PluginDescription&)> chosenCallback,
                          const HostBrowserOptions& options)
    : HostPanel ("Plugin Library", "Choose an instrument or effect for your Host module")
    , onChosen (std::move (chosenCallback))
{
    shared = std::make_shared<SharedState> (options.persistent);
    auto& state = shared->browser;
    if (state.persistent)
        loadKnownPluginFiles (state);
    // Added before the count at the end of the constructor, so these entries take part in deciding
    // whether a first scan is needed.
    for (const auto& description : options.extraDescriptions)
        state.knownList.addType (description);
    addHostingFormats (shared->formats, state.additionalFolders);
    auto& scanner = installOutOfProcessScanner (state);
    // The scanner is installed in the very state it points to, so a plain pointer is enough; a
    // shared one would let the state keep itself alive.
    scanner.getAdditionalFolders = [own = shared.get()] { return own->probeFolders(); };

    listPanel = std::make_unique<PluginListPanel> (shared->formats, state,
                                                   getPluginHostFolder().getChildFile ("scan-pedal.txt"));
    const auto worker = options.scanWorker != juce::File() ? options.scanWorker : findScanWorkerExecutable();
    // A worker named in the options replaces the usual one both for scanning and for finding
    // candidates; the path is copied into the function, which runs after the constructor has
    // returned.
    if (options.scanWorker != juce::File())
    {
        scanner.workerExecutable = worker.getFullPathName();
        listPanel->discoverCandidates =
            [path = worker.getFullPathName()] (const juce::String& format, const juce::FileSearchPath& folders,
                                               const std::function<bool()>& abort, int timeoutMs)
        { return PluginScan::discoverCandidatesInWorker (format, folders, abort, timeoutMs, path); };
    }

    listPanel->setScanWorker (worker);

    listPanel->onPluginChosen = [this] (const juce::PluginDescription& description)
    {
        // The choice is delivered on a later message, once the list's own callback has returned,
        // because choose may lead to the deletion of the window and the list with it.
        juce::Component::SafePointer<HostBrowser> safe (this);
        juce::MessageManager::callAsync (
            [safe, description]
            {
                if (auto* window = safe.getComponent())
                    window->choose (description);
            });
    };
    listPanel->onListChanged = [this] { saveKnownPluginList (shared->browser); };
    listPanel->onFoldersChanged = [this] { saveAdditionalFolders (shared->browser); };
    listPanel->onLoadFileRequested = [this] { chooseFile(); };
    listPanel->getHostLookAndFeel = [this]() -> juce::LookAndFeel& { return hostLookAndFeel(); };

    askForPluginFile = [this] (std::function<void (const juce::File&)> picked)
    {
        // The chooser is kept in a member because launchAsync returns at once and the object must
        // live until the user answers. Folders can be picked too, since some plug-ins, such as LV2
        // bundles, are folders.
        fileChooser = std::make_unique<juce::FileChooser> ("Load Plugin File", juce::File(), getPluginFilePatterns(),
                                                           true, false);
        juce::Component::SafePointer<HostBrowser> safe (this);
        fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
                                      juce::FileBrowserComponent::canSelectDirectories,
                                  [safe, picked] (const juce::FileChooser& chooser)
                                  {
                                      if (safe != nullptr)
                                          picked (chooser.getResult());
                                  });
    };
    showMessage = [] (juce::Component& anchor, const juce::String& title, const juce::String& text)
    { velmor::Dialogs::message (anchor, title, text, {}); };

    setName ("hostPluginBrowser");
    setFrameSize (1000, 640);
    setContent (listPanel.get(), 760, 440);

    // Scans by itself only when there is a worker, no scan is running and nothing is known yet. A
    // blacklisted file also counts as a trace of an earlier scan, so a scan in which everything
    // failed is not repeated at each opening.
    if (options.scanWhenEmpty && worker.existsAsFile() && !listPanel->isScanning() &&
        countKnownTypes (state.knownList) == 0 && state.knownList.getBlacklistedFiles().isEmpty())
        listPanel->startScan (false);
}

HostBrowser::~HostBrowser()
{
    // Asks running work to stop before anything is taken down. The content is then detached ahead
    // of the panel's deletion, as the window was given only a plain pointer to it.
    shared->browser.abortRequested = true;
    setContent (nullptr, 0, 0);
    listPanel.reset();
    fileChooser.reset();
    onChosen = nullptr;
}

juce::String HostBrowser::getPluginFilePatterns() const
{
    return pluginFilePatterns (shared->formats);
}

BrowserState& HostBrowser::getState() noexcept
{
    return shared->browser;
}

void HostBrowser::choose (const juce::PluginDescription& description)
{
    // The callback may delete this window, so after it only the local SafePointer may be used, not
    // a member.
    juce::Component::SafePointer<HostBrowser> safe (this);
    if (onChosen)
        onChosen (description);
    // The creator may have deleted the window.
    if (auto* window = safe.getComponent())
        window->setVisible (false);
}

juce::LookAndFeel& HostBrowser::hostLookAndFeel()
{
    // Starting at the parent passes over a look set on this window itself; without a parent the
    // window's own is used.
    auto* start = getParentComponent() != nullptr ? getParentComponent() : static_cast<juce::Component*> (this);
    return start->getLookAndFeel();
}

void HostBrowser::chooseFile()
{
    if (askForPluginFile)
        askForPluginFile ([this] (const juce::File& file) { probeFile (file); });
}

// Undoes the two switches probeFile makes, for a finished probe as well as for a thread that did
// not start.
void HostBrowser::restoreIdleForm()
{
    listPanel->setEnabled (true);
    listPanel->setLoadingAllowed (true);
}

void HostBrowser::probeFile (const juce::File& file)
{
    // A cancelled file dialog yields an empty file and stops here, before the list is locked.
    if (file == juce::File() || !file.exists())
        return;

    // The list stays locked until the result is back, since pickedFolder has room for one probe
    // only.
    listPanel->setLoadingAllowed (false);
    listPanel->setEnabled (false);
    // Clears a stop request left by earlier work, which would otherwise still stand for this
    // probe.
    shared->browser.abortRequested = false;
    // Has to be set before the thread starts, because the probe depends on this folder being among
    // those it may reach.
    shared->setPickedFolder (file.getParentDirectory());

    juce::Component::SafePointer<HostBrowser> safe (this);
    // The thread hands its reference to the state on to the message thread, so the state (the formats
    // among it) is never released on the probe thread.
    const auto probe = [safe, state = shared, path = file.getFullPathName()]() mutable
    {
        juce::OwnedArray<juce::PluginDescription> found;
        const auto result = probeChosenFile (state->browser.knownList, state->formats, path, found);
        // Only the first plug-in of a file that holds several is chosen. An empty description
        // stands for failure, and finishProbe recognises it by its empty name.
        const auto chosen = found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
        juce::MessageManager::callAsync (
            [safe, state = std::move (state), chosen, refusal = result.getErrorMessage(), path]
            {
                // These steps use the shared state alone, so they also run when the window is
                // gone: the folder is withdrawn and the findings are saved either way.
                state->setPickedFolder ({});
                state->keepFolderOfBundle (juce::File (path), chosen);
                saveKnownPluginList (state->browser);
                if (auto* window = safe.getComponent())
                    window->finishProbe (chosen, refusal);
            });
    };
    // No callback will come if the thread could not start, so the folder and the locked list are
    // put back here.
    if (!juce::Thread::launch (probe))
    {
        shared->setPickedFolder ({});
        restoreIdleForm();
        showMessage (*this, messageTitle, "Could not start the plugin scan thread.");
    }
}

void HostBrowser::finishProbe (const juce::PluginDescription& chosenDescription, const juce::String& refusal)
{
    restoreIdleForm();
    listPanel->showListChangedByChooser();
    if (chosenDescription.name.isNotEmpty())
    {
        // Nothing may touch the window after this call, as choose can end with it deleted.
        choose (chosenDescription);
        return;
    }
    // A refusal from the probe names the actual cause and goes before the general text.
    showMessage (*this, messageTitle,
                 refusal.isNotEmpty()
                     ? refusal
                     : "The plugin could not be scanned. Check its format, architecture and installation.");
}

void HostBrowser::visibilityChanged()
{
    if (!isVisible())
        return;
    juce::Component::SafePointer<HostBrowser> safe (this);
    // Focus waits for a later message, by which time the window may be hidden or deleted again;
    // both are checked before the search box is touched.
    juce::MessageManager::callAsync (
        [safe]
        {
            if (auto* window = safe.getComponent(); window != nullptr && window->isShowing())
                window->listPanel->focusSearchBox();
        });
}
} // namespace tessivane
