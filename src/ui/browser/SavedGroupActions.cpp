#include "base/FileNames.h"
#include "base/ImportProgress.h"
#include "base/PrivateFiles.h"
#include "browserlibrary/SavedGroupFile.h"
#include "model/SampleLibrary.h"
#include "settings/FileManager.h"
#include "ui/browser/ModuleBrowser.h"

#include <algorithm>

namespace tessivane
{
namespace
{
const juce::File& documentsFolder()
{
    static const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return folder;
}
} // namespace

//==============================================================================
juce::Component& ModuleBrowser::dialogOwner()
{
    if (dialogParent != nullptr)
        return *dialogParent;
    if (auto* top = getTopLevelComponent())
        return *top;
    return *this;
}

void ModuleBrowser::showSavedGroupMessage (const juce::String& message)
{
    if (showWarningBox)
        showWarningBox (dialogOwner(), "Saved Groups", message, {});
}

void ModuleBrowser::launchChooser (const juce::String& title, const juce::File& start, const juce::String& pattern,
                                   int flags, std::function<void (juce::Array<juce::URL>)> done)
{
    chooserOpen = true;
    juce::Component::SafePointer<ModuleBrowser> self (this);
    auto finished = [self, done = std::move (done)] (juce::Array<juce::URL> chosen)
    {
        if (self == nullptr)
            return;
        // The chooser is released once its callback has returned.
        juce::MessageManager::callAsync (
            [self]
            {
                if (self != nullptr)
                {
                    self->fileChooser.reset();
                    self->chooserOpen = false;
                }
            });
        done (std::move (chosen));
    };
    if (chooseFiles)
    {
        chooseFiles (title, start, pattern, flags, std::move (finished));
        return;
    }
    fileChooser = std::make_unique<juce::FileChooser> (title, start, pattern, true, false, getTopLevelComponent());
    fileChooser->launchAsync (flags, [finished = std::move (finished)] (const juce::FileChooser& chooser)
                              { finished (chooser.getURLResults()); });
}

//==============================================================================
//==============================================================================
void ModuleBrowser::nameSavedGroup (const juce::String& title, const juce::String& initialName,
                                    std::function<void (juce::String)> onName)
{
    if (namePrompt != nullptr)
        return;
    namePrompt = std::make_unique<ui::TextEntryDialog> ("savedGroupName", title, "Group name", initialName, 96,
                                                        [] (const juce::String& text)
                                                        { return sanitizeSavedGroupName (text).isNotEmpty(); });
    auto* prompt = namePrompt.get();
    juce::Component::SafePointer<ModuleBrowser> self (this);
    prompt->showModalOver (dialogOwner(),
                           [self, prompt, onName = std::move (onName)] (int result)
                           {
                               if (self == nullptr || self->namePrompt.get() != prompt)
                                   return;
                               const auto name =
                                   result == 1 ? sanitizeSavedGroupName (prompt->getText()) : juce::String();
                               // The prompt is still inside its own callback: it goes once that has returned.
                               juce::MessageManager::callAsync (
                                   [dead = std::shared_ptr<ui::TextEntryDialog> (self->namePrompt.release())] {});
                               if (name.isNotEmpty() && onName)
                                   onName (name);
                           });
}

void ModuleBrowser::renameSavedGroup (const juce::File& file)
{
    juce::Component::SafePointer<ModuleBrowser> self (this);
    nameSavedGroup ("Rename Saved Group", savedGroupName (file),
                    [self, file] (juce::String name)
                    {
                        if (self == nullptr || name == savedGroupName (file))
                            return;
                        juce::File renamed;
                        const auto result = renameSavedGroupFile (file, name, renamed);
                        if (result.wasOk())
                            self->savedGroups.replaceSelected (file, renamed);
                        else
                            self->showSavedGroupMessage (result.getErrorMessage());
                        self->savedGroups.refresh();
                    });
}

void ModuleBrowser::confirmDeleteSavedGroup (const juce::File& file)
{
    if (!showOkCancelBox)
        return;
    juce::Component::SafePointer<ModuleBrowser> self (this);
    const auto folderAsked = getSavedGroupsFolder();
    showOkCancelBox (dialogOwner(), "Delete Saved Group", "Delete saved group \"" + savedGroupName (file) + "\"?",
                     [self, file, folderAsked]
                     {
                         if (self == nullptr || !self->getSavedGroupsFolder().getFullPathName().equalsIgnoreCase (
                                                    folderAsked.getFullPathName()))
                             return;
                         const auto result = deleteSavedGroupFile (file);
                         if (result.wasOk())
                             self->savedGroups.deselect (file);
                         self->savedGroups.updateSelection();
                         self->savedGroups.refresh();
                         if (result.failed())
                             self->showSavedGroupMessage (result.getErrorMessage());
                     });
}

void ModuleBrowser::exportSavedGroup (const juce::File& file)
{
    if (chooserOpen)
        return;
    auto contents = std::make_shared<SavedGroupContents>();
    if (const auto read = readSavedGroupFile (juce::URL (file), *contents, false, sampleLibraryFolder()); read.failed())
    {
        showSavedGroupMessage (read.getErrorMessage());
        return;
    }
    juce::Component::SafePointer<ModuleBrowser> self (this);
    launchChooser ("Export Saved Group",
                   placeInFolder (documentsFolder(), file.getFileName()).value_or (documentsFolder()),
                   juce::String ("*") + savedGroupExtension,
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                       juce::FileBrowserComponent::warnAboutOverwriting,
                   [self, contents] (juce::Array<juce::URL> chosen)
                   {
                       if (self == nullptr || chosen.isEmpty() || !chosen.getFirst().isLocalFile())
                           return;
                       const auto picked = chosen.getFirst().getLocalFile();
                       const auto placed = exportTargetFor (picked);
                       if (!placed)
                       {
                           self->showSavedGroupMessage ("Could not export to " + picked.getFileName() + ".");
                           return;
                       }
                       const auto target = *placed;
                       const auto write = [self, contents, target]
                       {
                           if (self == nullptr)
                               return;
                           if (const auto written = writeXmlViaTemporaryFile (target, *contents->xml); written.failed())
                               self->showSavedGroupMessage (written.getErrorMessage());
                       };
                       if (target != picked && target.existsAsFile() && self->showOkCancelBox)
                           self->showOkCancelBox (self->dialogOwner(), "Replace Export",
                                                  "Replace " + target.getFileName() + "?", write);
                       else
                           write();
                   });
}

void ModuleBrowser::exportSelectedSavedGroups()
{
    if (chooserOpen)
        return;
    juce::Component::SafePointer<ModuleBrowser> self (this);
    launchChooser ("Choose Saved Groups Export Folder", documentsFolder(), {},
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                   [self, files = getSelectedFiles()] (juce::Array<juce::URL> chosen)
                   {
                       if (self == nullptr || chosen.isEmpty() || !chosen.getFirst().isLocalFile())
                           return;
                       const auto folder = chosen.getFirst().getLocalFile();
                       juce::StringArray failures;
                       for (const auto& path : files)
                       {
                           const juce::File file (path);
                           SavedGroupContents contents;
                           auto result = readSavedGroupFile (juce::URL (file), contents, false, sampleLibraryFolder());
                           if (result.wasOk())
                               result = writeSavedGroupFile (folder, savedGroupName (file), *contents.xml);
                           if (result.failed())
                               failures.add (file.getFileName() + " - " + result.getErrorMessage());
                       }
                       if (!failures.isEmpty())
                           self->showSavedGroupMessage (failures.joinIntoString ("\n"));
                   });
}

void ModuleBrowser::importSavedGroups()
{
    if (chooserOpen || isImportingSavedGroups())
        return;
    juce::Component::SafePointer<ModuleBrowser> self (this);
    launchChooser ("Import Saved Groups", documentsFolder(), juce::String ("*") + savedGroupExtension,
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
                       juce::FileBrowserComponent::canSelectMultipleItems,
                   [self] (juce::Array<juce::URL> chosen)
                   {
                       if (self != nullptr && !chosen.isEmpty() && !self->isImportingSavedGroups())
                           self->startSavedGroupImport (std::move (chosen));
                   });
}

void ModuleBrowser::startSavedGroupImport (juce::Array<juce::URL> chosen)
{
    auto progress = std::make_shared<ImportProgress>();
    progress->total = chosen.size();
    juce::Component::SafePointer<ModuleBrowser> self (this);
    const auto report = makeImportReporter (progress,
                                            [self, progress]
                                            {
                                                if (self != nullptr && self->savedGroupImport == progress)
                                                    self->savedGroups.setStatusText (
                                                        describeImportProgress ("saved groups", *progress));
                                            });
    const auto launched = juce::Thread::launch (
        [self, chosen, progress, report, folder = getSavedGroupsFolder(), samples = sampleLibraryFolder()]
        {
            juce::StringArray failures;
            int imported = 0, done = 0;
            // Each file is read and written whole before the next is looked at: a cancel leaves the
            // files not yet reached out of the library, and what is there is complete.
            for (const auto& location : chosen)
            {
                if (!report (done, chosen.size()))
                    break;
                const auto displayName = location.isLocalFile()
                                             ? location.getLocalFile().getFileName()
                                             : juce::URL::removeEscapeChars (
                                                   location.toString (false).fromLastOccurrenceOf ("/", false, false));
                SavedGroupContents contents;
                auto result = readSavedGroupFile (location, contents, false, samples);
                if (result.wasOk() && progress->cancelled.load())
                    break;
                if (result.wasOk())
                    result = writeSavedGroupFile (folder, importedGroupName (displayName), *contents.xml);
                if (result.failed())
                    failures.add (displayName + " - " + result.getErrorMessage());
                else
                    ++imported;
                ++done;
            }
            report (done, chosen.size());
            juce::MessageManager::callAsync (
                [self, progress, failures, imported, done]
                {
                    if (self != nullptr && self->savedGroupImport == progress)
                        self->finishSavedGroupImport (imported, done, failures);
                });
        });
    if (!launched)
    {
        showSavedGroupMessage ("Could not import the saved groups.");
        return;
    }
    savedGroupImport = progress;
    importButton.setTooltip ("Cancel import");
    savedGroups.setStatusText ("Importing saved groups...");
}

void ModuleBrowser::cancelSavedGroupImport()
{
    if (savedGroupImport != nullptr)
        savedGroupImport->cancelled = true;
}

void ModuleBrowser::finishSavedGroupImport (int imported, int done, const juce::StringArray& failures)
{
    const auto total = savedGroupImport->total.load();
    const bool cancelled = savedGroupImport->cancelled.load() && done < total;
    savedGroupImport = nullptr;
    importButton.setTooltip (importButton.getName());
    savedGroups.refresh();
    if (cancelled)
        savedGroups.setStatusText ("Saved group import cancelled: " + juce::String (imported) + " of " +
                                   juce::String (total) + " files imported.");
    else
        savedGroups.setStatusText ("Imported " + juce::String (imported) +
                                   (imported == 1 ? " saved group." : " saved groups."));
    if (!failures.isEmpty())
        showSavedGroupMessage (failures.joinIntoString ("\n"));
}

void ModuleBrowser::openSavedGroupsFolder()
{
    const auto& savedGroupsFolder = getSavedGroupsFolder();
    if (!createPrivateFolder (savedGroupsFolder))
    {
        showSavedGroupMessage ("Could not create the folder " + savedGroupsFolder.getFullPathName() + ".");
        return;
    }
    const auto opener = openFolder ? openFolder : [] (const juce::File& folder) { return showInFileManager (folder); };
    if (!savedGroupsFolder.isDirectory() || !opener (savedGroupsFolder))
        showSavedGroupMessage ("Could not open the Saved Groups folder.");
}
} // namespace tessivane
