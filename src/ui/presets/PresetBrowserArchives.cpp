/*
 * Exports a bank or the favourites as a zip and imports a zip as a bank folder. Export writes the
 * zip to the temp folder, asks for a destination, copies it there and deletes the temporary file.
 * Import inspects the zip into a plan, asks before replacing a bank, unpacks into a hidden work
 * folder in a queued job, then returns to the message thread to move that folder into place and
 * rescan. While runningImport is set no other import can start, and its cancelled flag carries a
 * cancel request. Choosers and questions are function members that answer through callbacks, so
 * both flows go on after the starting method has returned.
 */
#include "ui/presets/PresetBrowser.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "base/WholeFileWriting.h"
#include "presetlibrary/PresetArchive.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetSaveRules.h"
#include "ui/velmor/Dialogs.h"

namespace velmor
{
using tessivane::presets::archivePathParts;

void PresetBrowser::useFrameworkChoosers()
{
    // Called without a check for an empty function, so it must be set before an import can meet an
    // existing bank.
    askOkCancel = [this] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
    { Dialogs::confirm (*this, title, message, std::move (onOk)); };

    chooseExportDestination = [this] (const juce::File& initial, std::function<void (const juce::File&)> chosen)
    {
        // launchAsync returns at once and the dialog lives only as long as its FileChooser, so a
        // member owns it. Import uses the same member, so opening one dialog discards the other.
        archiveChooser =
            std::make_unique<juce::FileChooser> ("Export Presets", initial, juce::String(), true, false, this);
        // The result can be a file or a folder, and it is an empty File after a cancel.
        // finishPresetArchiveExport handles all three.
        archiveChooser->launchAsync (juce::FileBrowserComponent::saveMode |
                                         juce::FileBrowserComponent::canSelectDirectories |
                                         juce::FileBrowserComponent::filenameBoxIsReadOnly,
                                     [chosen] (const juce::FileChooser& chooser) { chosen (chooser.getResult()); });
    };
    // showMenuAsync is not const, so it is called on a copy of the menu.
    showMenu =
        [] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> chosen)
    { juce::PopupMenu (menu).showMenuAsync (options, std::move (chosen)); };
    chooseBankPhotoFile = [this] (std::function<void (const juce::File&)> chosen)
    {
        photoChooser = std::make_unique<juce::FileChooser> (
            "Choose Bank Photo", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
            "*.png;*.jpg;*.jpeg", true, false, getParentComponent());
        photoChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                   [chosen] (const juce::FileChooser& chooser) { chosen (chooser.getResult()); });
    };
    chooseArchiveToImport = [this] (std::function<void (const juce::File&)> chosen)
    {
        archiveChooser = std::make_unique<juce::FileChooser> (
            "Import Presets", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), "*.zip", true, false,
            getParentComponent());
        archiveChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                     [chosen] (const juce::FileChooser& chooser) { chosen (chooser.getResult()); });
    };
}

// Builds a name beside the target, so that moving the work item into place stays inside one
// folder. For a target Pads and the suffix .importing, the name is the prefix followed by
// Pads.importing, with a number added if that is already taken.
juce::File PresetBrowser::getHiddenWorkFile (const juce::File& target, const juce::String& suffix)
{
    return target.getSiblingFile (tessivane::presets::workFilePrefix + target.getFileName() + suffix)
        .getNonexistentSibling (false);
}

// --- Export ---------------------------------------------------------------------------------------------

juce::String PresetBrowser::getArchiveEntryName (const PresetItem& item, const juce::String& bank) const
{
    const auto path = item.file.getFullPathName().replaceCharacter ('\\', '/');
    // The index is negative when no root holds the file, which leaves root null. Each use of root
    // below checks for that.
    const int rootIndex = findRootIndex (path);
    const auto* root = rootIndex >= 0 ? &getRoots().getReference (rootIndex) : nullptr;
    const auto inRoot = getPathInRoot (item.file);
    juce::String name;
    if (bank == tessivane::presets::favouritesBank)
    {
        if (root != nullptr && root->isBank)
            name = inRoot;
        else
        {
            // Outside a bank root the first folder of the path is dropped: Pads/Warm/Glow.x
            // becomes Warm/Glow.x under the favourites folder. A file lying directly in the root
            // has a single part and keeps it.
            auto parts = archivePathParts (inRoot);
            if (parts.size() > 1)
                parts.remove (0);
            name = parts.isEmpty() ? item.file.getFileName() : parts.joinIntoString ("/");
        }
        name = tessivane::presets::favouritesBank + "/" + name;
    }
    else
    {
        const auto folder = getBankFolder (bank).getFullPathName().replaceCharacter ('\\', '/');
        const auto prefix = folder + "/";
        // Means something only once the prefix test below has passed. Until then it is just a cut
        // at that length, and it is empty for a shorter path.
        const auto rest = path.substring (prefix.length());
        // With the bank folder /P/Pads, the file /P/Pads/Warm/Glow.x is stored as
        // Pads/Warm/Glow.x. For /P/Pads/Glow.x the rest equals the file name, so the entry is
        // built from the path in the root instead, with the bank name in front if the root is
        // itself a named bank.
        if (folder.isNotEmpty() && path.startsWithIgnoreCase (prefix) && rest != item.file.getFileName())
            name = bank + "/" + rest;
        else
            name = (root != nullptr && root->isBank && root->bankName.isNotEmpty() ? root->bankName + "/"
                                                                                   : juce::String()) +
                   inRoot;
    }
    return name.replaceCharacter ('\\', '/');
}

// Returns the finished archive in the temp folder, or an empty File after the reason has been
// shown, so the caller needs no message of its own.
juce::File PresetBrowser::writePresetArchive()
{
    renamePreset();
    commitNameEditor (false);
    const auto bank = currentBank;
    // The list of all presets cannot be exported as one bank, but the favourites can.
    if (bank.isEmpty() || bank == tessivane::presets::allPresetsBank)
    {
        showError ("Select a bank to export");
        return {};
    }
    // These point into the browser's own item list, which must not be rebuilt until the loop below
    // has added the files.
    juce::Array<const PresetItem*> chosen;
    for (const auto& item : getPresetItems())
        if (bank == tessivane::presets::favouritesBank ? item.favourite : item.bank == bank)
            chosen.add (&item);
    if (chosen.isEmpty())
    {
        showError ("No presets to export");
        return {};
    }

    const auto name =
        juce::File::createLegalFileName (productFolders.productName + " " + bank + " Presets").trim() + ".zip";
    // A number is added if the name is taken, so an archive from an earlier export stays as it is.
    const auto archive = productFolders.getTempFolder().getChildFile (name).getNonexistentSibling (false);
    juce::ZipFile::Builder builder;
    int count = 0;
    for (const auto* item : chosen)
    {
        // A preset deleted since the last scan is skipped and does not fail the export. The count
        // shown at the end covers only the files added.
        if (!item->file.existsAsFile())
            continue;
        const auto entry = getArchiveEntryName (*item, bank);
        if (entry.isEmpty())
            continue;
        // This only queues the file at the strongest zlib level. Its contents are read when the
        // builder writes the stream, so the file must still be there then.
        builder.addFile (item->file, 9, entry);
        ++count;
    }
    if (count == 0)
    {
        showError ("No presets to export");
        return {};
    }
    if (!archive.getParentDirectory().createDirectory())
    {
        showError ("Could not create export folder");
        return {};
    }
    tessivane::removeWorkFilesLeftIn (archive.getParentDirectory(), tessivane::presets::presetWorkFileNaming());
    if (!tessivane::replaceFileWholeFrom (
            archive, [&builder] (juce::OutputStream& out) { return builder.writeToStream (out, nullptr); },
            tessivane::presets::presetWorkFileNaming(), tessivane::ReplacedFileMode::privateToUser))
    {
        showError ("Could not write preset archive");
        return {};
    }
    statusLabel.setText ("Exported " + juce::String (count) + " presets", juce::dontSendNotification);
    return archive;
}

void PresetBrowser::choosePresetArchiveToExport()
{
    const auto archive = writePresetArchive();
    if (archive == juce::File() || !chooseExportDestination)
        return;
    // The dialog can outlive the browser. The pointer then turns null, and a choice made
    // afterwards only deletes the temporary archive.
    juce::Component::SafePointer<PresetBrowser> self (this);
    chooseExportDestination (archive,
                             [self, archive] (const juce::File& chosen)
                             {
                                 if (self != nullptr)
                                     self->finishPresetArchiveExport (archive, chosen);
                                 else if (chosen != juce::File())
                                     archive.deleteFile();
                             });
}

void PresetBrowser::finishPresetArchiveExport (const juce::File& temporaryArchive, const juce::File& chosen)
{
    if (chosen == juce::File())
    {
        temporaryArchive.deleteFile();
        return;
    }
    // A folder receives the archive under its temporary name, while a file choice goes through the
    // .zip placement. No value means that the target could not be used.
    const auto placed = chosen.isDirectory() ? tessivane::placeInFolder (chosen, temporaryArchive.getFileName())
                                             : tessivane::placeExportTarget (chosen, ".zip", true);
    const auto destination = placed.value_or (juce::File());
    // The user picked the temporary archive itself. It is already in place, and going on would end
    // by deleting the only copy.
    if (placed && destination.getFullPathName().equalsIgnoreCase (temporaryArchive.getFullPathName()))
        return;

    // Failures are collected here and not returned at once, so that each path from here on reaches
    // the deletion below.
    juce::String message;
    if (!placed)
        message = "Could not export to " + chosen.getFileName();
    else if (temporaryArchive.getFullPathName().isEmpty() || !temporaryArchive.existsAsFile())
        message = "Preset archive does not exist";
    else if (!destination.getParentDirectory().createDirectory())
        message = "Could not create export folder";
    else
    {
        // The copy replaces a file already there whole: a kill leaves the old archive or the new one.
        juce::FileInputStream in (temporaryArchive);
        // With -1 the stream is copied to its end. Comparing the bytes written with the full
        // length turns a short copy into a failure.
        if (!in.openedOk() ||
            !tessivane::replaceFileWholeFrom (
                destination,
                [&in] (juce::OutputStream& out) { return out.writeFromInputStream (in, -1) == in.getTotalLength(); },
                tessivane::presets::presetWorkFileNaming(), tessivane::ReplacedFileMode::keepExisting))
            message = "Could not write preset archive";
    }
    // The input stream was closed at the end of its block. Windows would refuse to delete the file
    // while it was open.
    temporaryArchive.deleteFile();
    if (message.isNotEmpty())
        showError (message);
}

// --- Import ---------------------------------------------------------------------------------------------

void PresetBrowser::forgetLastScan()
{
    // Cleared as one set, so that the scan started after an import has no earlier signature or
    // entries to be compared with.
    hasScanned = false;
    scanComplete = false;
    scanSignature = {};
    scanEntries.clearQuick();
}

void PresetBrowser::choosePresetArchiveToImport()
{
    renamePreset();
    commitNameEditor (false);
    // Finds the first root that is editable and not itself a bank, or -1. Checking before the
    // dialog opens spares the user from picking a file that has nowhere to go.
    const int rootIndex = [this]
    {
        for (int i = 0; i < getRoots().size(); ++i)
            if (getRoots().getReference (i).editable && !getRoots().getReference (i).isBank)
                return i;
        return -1;
    }();
    if (rootIndex < 0 || getRoots().getReference (rootIndex).folder.getFullPathName().isEmpty())
    {
        showError ("No editable preset root");
        return;
    }
    if (!chooseArchiveToImport)
        return;
    juce::Component::SafePointer<PresetBrowser> self (this);
    chooseArchiveToImport (
        [self] (const juce::File& archive)
        {
            // An empty File means the dialog was cancelled, which ends the import without a
            // message.
            if (self != nullptr && archive != juce::File())
                self->importPresetArchive (archive);
        });
}

void PresetBrowser::importPresetArchive (const juce::File& archive)
{
    juce::File rootFolder;
    // Looks the root up again with the same test, since the roots may have changed while the
    // dialog was open.
    for (const auto& root : getRoots())
        if (root.editable && !root.isBank)
        {
            rootFolder = root.folder;
            break;
        }
    if (rootFolder.getFullPathName().isEmpty())
    {
        showError ("No editable preset root");
        return;
    }

    PresetImportPlan plan;
    {
        // The block closes this stream before the import job opens the archive again.
        juce::FileInputStream in (archive);
        if (!in.openedOk() || !archive.existsAsFile())
            plan.error = "Could not read preset archive";
        else
        {
            const auto inspection = tessivane::presets::inspectPresetArchive (in, archive.getFileName());
            plan.error = inspection.error;
            plan.bankName = inspection.bankName;
            plan.archiveRoot = inspection.archiveRoot;
            // If the bank name cannot be placed in the root, the destination stays an empty File.
            if (plan.error.isEmpty())
                plan.destination = tessivane::placeInFolder (rootFolder, plan.bankName).value_or (juce::File());
        }
    }
    if (!plan.isValid())
    {
        showError ((plan.error.isNotEmpty() ? plan.error : juce::String ("Invalid preset import plan")));
        return;
    }
    // The saved groups may live in the presets folder: no archive ever replaces them.
    if (const auto reserved = tessivane::presets::checkPresetSaveFolders (plan.bankName, {}); reserved.failed())
    {
        showError (reserved.getErrorMessage());
        return;
    }
    for (const auto& entry : getBankEntries())
    {
        if (entry.name != plan.bankName)
            continue;
        // The name is listed but its folder is not at the destination, so that bank comes from
        // somewhere else and an import could not replace it.
        if (!plan.destination.exists())
        {
            showError ("Bank \"" + plan.bankName + "\" already exists and cannot be overwritten");
            return;
        }
        break;
    }
    if (!plan.destination.exists())
    {
        // Replacing is not allowed here, so a folder that appears before the install makes it fail
        // and is not overwritten.
        if (const auto result = installPresetArchive (archive, plan, false); result.failed())
            showError (result.getErrorMessage());
        return;
    }
    juce::Component::SafePointer<PresetBrowser> self (this);
    askOkCancel ("Overwrite Bank", "Bank \"" + plan.bankName + "\" already exists. Replace it with the imported bank?",
                 [self, archive, plan]
                 {
                     // The answer may come after the browser has gone. The archive and the plan
                     // are held as copies, so they are still valid by then.
                     if (self == nullptr)
                         return;
                     if (const auto result = self->installPresetArchive (archive, plan, true); result.failed())
                         self->showError (result.getErrorMessage());
                 });
}

// Success means only that the job was queued. Later failures are shown by finishPresetImport, so
// callers report just the ones returned here. The plan is checked again because time may have
// passed while the user was answering the question.
juce::Result PresetBrowser::installPresetArchive (const juce::File& archive, const PresetImportPlan& plan,
                                                  bool allowReplace)
{
    if (!plan.isValid())
        return juce::Result::fail (
            (plan.error.isNotEmpty() ? plan.error : juce::String ("Invalid preset import plan")));
    if (const auto reserved = tessivane::presets::checkPresetSaveFolders (plan.bankName, {}); reserved.failed())
        return reserved;
    if (runningImport != nullptr)
        return juce::Result::fail ("Another preset import is running");
    const auto destination = plan.destination;
    if (destination.exists() && !allowReplace)
        return juce::Result::fail ("Preset bank already exists");

    // Unpacking happens beside the destination, so the old bank stays untouched until the whole
    // archive has been extracted.
    const auto work = getHiddenWorkFile (destination, ".importing");
    if (!work.createDirectory())
        return juce::Result::fail ("Could not create temporary preset bank");

    // Shared by the browser and the job, so it stays alive for the job even if the browser is
    // destroyed first.
    auto progress = std::make_shared<tessivane::ImportProgress>();
    runningImport = progress;
    importButton.setTooltip ("Cancel import");
    statusLabel.setText ("Importing presets...", juce::dontSendNotification);
    juce::Component::SafePointer<PresetBrowser> self (this);
    // The job works on captured copies, including the excluded folder names, and does not read the
    // browser's fields while it extracts.
    archiveImporting.addJob (
        [self, archive, plan, work, allowReplace, progress, excluded = excludedFolderNames]
        {
            tessivane::presets::PresetArchiveHandling handling;
            handling.excludedFolderNames = excluded;
            handling.keepGoing =
                tessivane::makeImportReporter (progress,
                                               [self, progress]
                                               {
                                                   // Comparing the pointers drops a late report from an
                                                   // import that has ended, which would otherwise
                                                   // overwrite the status text of a newer one.
                                                   if (self != nullptr && self->runningImport == progress)
                                                       self->showImportProgress();
                                               });
            tessivane::presets::PresetArchiveExtraction extraction;
            {
                juce::FileInputStream in (archive);
                if (!in.openedOk())
                    extraction.result = juce::Result::fail ("Could not read preset archive");
                else
                    extraction = tessivane::presets::extractPresetArchive (in, work, plan.archiveRoot, {}, handling);
            }
            // An archive without presets is cleaned up like a failed one. finishPresetImport still
            // receives the result and chooses the message.
            if (extraction.result.failed() || extraction.presets == 0)
                tessivane::deleteFolderAndContents (work);
            // Components and the browser's state belong to the message thread, so the install step
            // is posted there.
            juce::MessageManager::callAsync (
                [self, plan, work, allowReplace, extraction]
                {
                    // With no browser left to install the bank, the unpacked folder would stay on
                    // disk unless it were removed here.
                    if (self == nullptr)
                    {
                        tessivane::deleteFolderAndContents (work);
                        return;
                    }
                    self->finishPresetImport (plan, work, allowReplace, extraction);
                });
        });
    return juce::Result::ok();
}

void PresetBrowser::cancelPresetImport()
{
    // Only raises the flag. runningImport stays set until finishPresetImport runs, so a new import
    // is refused until the cancelled one has wound up.
    if (runningImport != nullptr)
        runningImport->cancelled = true;
}

void PresetBrowser::showImportProgress()
{
    if (runningImport == nullptr)
        return;
    statusLabel.setText (tessivane::describeImportProgress ("presets", *runningImport), juce::dontSendNotification);
}

void PresetBrowser::finishPresetImport (const PresetImportPlan& plan, const juce::File& work, bool allowReplace,
                                        const tessivane::presets::PresetArchiveExtraction& extraction)
{
    // Must be read before the pointer is cleared. A cancel that arrives after extraction has
    // succeeded but before this call still stops the install.
    const bool cancelled = runningImport != nullptr && runningImport->cancelled.load();
    // Cleared ahead of all the returns below, so whatever the outcome, the next import can start.
    runningImport = nullptr;
    importButton.setTooltip ("Import presets");
    const auto fail = [this, &work] (const juce::String& message)
    {
        tessivane::deleteFolderAndContents (work);
        statusLabel.setText (getStatusText(), juce::dontSendNotification);
        showError (message);
    };
    if (cancelled || extraction.result.getErrorMessage() == tessivane::presets::presetImportCancelled)
    {
        tessivane::deleteFolderAndContents (work);
        statusLabel.setText (tessivane::presets::presetImportCancelled, juce::dontSendNotification);
        return;
    }
    if (extraction.result.failed())
        return fail (extraction.result.getErrorMessage());
    if (extraction.presets == 0)
        return fail ("Preset archive contains no importable presets");

    const auto destination = plan.destination;
    // Checked afresh, because a folder may have appeared or gone during the extraction.
    const bool bankExisted = destination.exists();
    if (bankExisted && !allowReplace)
        return fail ("Preset bank already exists");
    // Collected while the old files are still there, but removed only after the install succeeds,
    // so a failed import keeps the user's favourites.
    const auto replacedFavourites = bankExisted ? findFavouritesInFolder (destination) : juce::StringArray();
    // The unpacked bank takes the old one's place in one rename: a kill leaves one of them whole.
    if (!tessivane::installFolderWhole (work, destination))
        return fail ("Could not install imported preset bank");
    if (bankExisted)
    {
        for (const auto& key : replacedFavourites)
            favouriteKeys.removeString (key);
        // The current preset belonged to the replaced bank, and its file may not exist in the new
        // one.
        if (currentPresetPath.isNotEmpty() && isInsideFolder (currentPresetPath, destination.getFullPathName()))
            setCurrentPreset ({});
        saveFavourites();
    }
    forgetLastScan();
    // Chosen after the scan starts: its first rebuild, from empty lists, would not find the bank yet.
    startScan();
    currentBank = plan.bankName;
    // A category picked in the previous bank might match nothing in the imported one.
    currentCategory = {};
    statusLabel.setText ("Imported " + juce::String (extraction.presets) + " presets", juce::dontSendNotification);
}
} // namespace velmor
