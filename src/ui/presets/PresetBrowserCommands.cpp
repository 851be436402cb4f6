/*
 * Carries out the preset browser's commands on the library's files: deleting or moving the
 * selected preset, removing a bank or category folder, and giving a bank a photo. Each command
 * first closes any open name field, then resolves what is selected, and asks the user or opens a
 * menu or file chooser. The answer arrives later in a callback, which tests that the browser still
 * exists and examines the file or folder again before changing the disk. Favourites and the
 * current preset follow after the disk operation has succeeded, so a refused one leaves them as
 * they were. Photo decoding runs as a background job, with results handed back to the message
 * thread.
 */
#include "ui/presets/PresetBrowser.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "base/RegularFileReading.h"
#include "presetlibrary/BankArtwork.h"
#include "presetlibrary/FileStamp.h"
#include "presetlibrary/PresetSaveRules.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace velmor
{
namespace
{
namespace presets = tessivane::presets;

// Moves the file without ever replacing what lies at the destination.
bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    // The kernel tests for an existing destination and renames in one step, so a file that appears
    // after the caller's own exists() check is still not overwritten. On failure errno says why,
    // and movePresetToTarget reads it.
    return ::renameat2 (AT_FDCWD, from.getFullPathName().toRawUTF8(), AT_FDCWD, to.getFullPathName().toRawUTF8(),
                        RENAME_NOREPLACE) == 0;
}
} // namespace

// --- Deleting a preset ----------------------------------------------------------------------------------

const PresetBrowser::PresetItem* PresetBrowser::presetToChange (const juce::String& refusal)
{
    // An open preset field is saved, while a half-typed folder name is dropped. This comes before
    // the selection is looked up, because saving the field can rename the very preset that is
    // selected.
    renamePreset();
    commitNameEditor (false);
    const auto* preset = getSelectedPreset();
    // No selection and a read-only preset give different messages, but both end in a null return,
    // so callers need one test and show nothing themselves.
    if (preset == nullptr)
        showError ("Select a preset first");
    else if (!preset->editable)
        showError (refusal);
    return preset != nullptr && preset->editable ? preset : nullptr;
}

// Repeats the check of presetToChange from the path alone, for use once a dialog or menu has been
// answered. By then the file may be gone or the selection changed, so nothing here relies on the
// selected item.
bool PresetBrowser::presetFileStillChangeable (const juce::String& path, const juce::String& refusal)
{
    const juce::File file (path);
    if (path.isEmpty() || !file.exists() || file.isDirectory())
    {
        showError ("Preset file does not exist");
        return false;
    }
    // A negative index means that no root holds the path, so it has to be ruled out before the
    // roots are indexed.
    const int rootIndex = findRootIndex (path);
    if (rootIndex >= 0 && !getRoots().getReference (rootIndex).editable)
    {
        showError (refusal);
        return false;
    }
    return true;
}

void PresetBrowser::deleteSelectedPreset()
{
    const juce::String refusal = "Factory presets cannot be deleted";
    const auto* preset = presetToChange (refusal);
    if (preset == nullptr)
        return;

    const auto path = preset->file.getFullPathName();
    // The question is answered later, when the browser may have been deleted, which turns this
    // pointer null. The callback also carries the path instead of the item pointer, which a rescan
    // in the meantime could leave stale.
    juce::Component::SafePointer<PresetBrowser> browser (this);
    askOkCancel ("Delete Preset", "Delete preset \"" + preset->file.getFileNameWithoutExtension() + "\"?",
                 [browser, path, refusal]
                 {
                     if (browser == nullptr || !browser->presetFileStillChangeable (path, refusal))
                         return;
                     const juce::File file (path);
                     // The key and the favourite state are read while the file still exists. The
                     // favourites change only after the deletion has succeeded, so a failed one
                     // costs the user no star.
                     const auto key = browser->getPresetKey (file);
                     const bool wasFavourite = browser->favouriteKeys.contains (key);
                     if (!file.deleteFile())
                         return browser->showError ("Could not delete preset");
                     if (browser->currentPresetPath == path)
                         browser->setCurrentPreset ({});
                     if (wasFavourite)
                     {
                         browser->favouriteKeys.removeString (key);
                         browser->saveFavourites();
                     }
                     browser->requestRescan();
                 });
}

// --- Moving a preset ------------------------------------------------------------------------------------

void PresetBrowser::showAssignCategoryMenu()
{
    // Builds the menu of possible destinations and leaves the matching locations in moveTargets,
    // which movePresetToTarget reads when an item is chosen.
    const auto* preset = presetToChange ("Factory presets cannot be moved");
    if (preset == nullptr)
        return;

    // Item ids are offsets into this table, so it must start empty for each new menu.
    moveTargets.clearQuick();
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSectionHeader ("Move To...");
    const auto addTarget = [this] (juce::PopupMenu& into, const juce::String& text, const PresetLocation& location)
    {
        // An unusable location is left out of both the menu and the table, which keeps ids and
        // indices in step.
        if (location.bank.isEmpty() || location.folder.getFullPathName().isEmpty())
            return;
        // The size before the add is the index the location is about to get: the third target gets
        // firstMoveItemId + 2, and subtracting firstMoveItemId gives back index 2.
        into.addItem (firstMoveItemId + moveTargets.size(), text);
        moveTargets.add (location);
    };

    for (const auto& entry : getBankEntries())
    {
        const auto& bank = entry.name;
        if (!isBankEditable (bank))
            continue;
        // Category names come from two sources, the folders and the presets, so a category known
        // from either one is offered, and one known from both appears once.
        juce::StringArray categories;
        for (const auto& folder : folderItems)
            if (folder.isCategory && folder.bank == bank)
                categories.addIfNotAlreadyThere (folder.category);
        // The noCategory name is skipped because the submenu has its own entry for the bank's top
        // folder.
        for (const auto& item : presetItems)
            if (item.bank == bank && item.category.isNotEmpty() && item.category != presets::noCategory)
                categories.addIfNotAlreadyThere (item.category);
        categories.sortNatural();

        // A bank without categories has one possible destination, so it becomes a plain item
        // instead of a submenu.
        if (categories.isEmpty())
        {
            addTarget (menu, bank, makePresetLocation (bank, {}));
            continue;
        }
        juce::PopupMenu bankMenu;
        addTarget (bankMenu, "No Category", makePresetLocation (bank, {}));
        bankMenu.addSeparator();
        for (const auto& category : categories)
            addTarget (bankMenu, category, makePresetLocation (bank, category));
        menu.addSubMenu (bank, bankMenu);
    }
    if (moveTargets.isEmpty())
        return showError ("No editable preset locations");

    juce::Component::SafePointer<PresetBrowser> browser (this);
    const auto path = preset->file.getFullPathName();
    showMenu (menu,
              juce::PopupMenu::Options()
                  .withTargetComponent (&assignCategoryButton)
                  .withMinimumWidth (150)
                  .withStandardItemHeight (24),
              [browser, path] (int itemId)
              {
                  if (browser != nullptr)
                      browser->movePresetToTarget (path, itemId);
              });
}

void PresetBrowser::movePresetToTarget (const juce::String& presetPath, int itemId)
{
    // Turns the id back into an index. An id outside the table, which belongs to no target, is
    // dropped without a message.
    const int index = itemId - firstMoveItemId;
    if (index < 0 || index >= moveTargets.size())
        return;
    const auto location = moveTargets[index];
    if (!presetFileStillChangeable (presetPath, "Factory presets cannot be moved"))
        return;
    const juce::File file (presetPath);
    const int rootIndex = findRootIndex (presetPath);
    // A rename creates no folders, so the destination goes through addPresetLocation first; if
    // that fails, the preset has not been touched.
    if (const auto created = addPresetLocation (location); created.failed())
        return showError (created.getErrorMessage());

    const auto placed = tessivane::placeInFolder (location.folder, file.getFileName());
    if (!placed)
        return showError ("Could not move preset");
    const auto destination = *placed;
    // Choosing the folder the preset already lies in does nothing. This test has to come before
    // the one for an existing file, which would otherwise report the preset as a clash with
    // itself.
    if (destination.getFullPathName() == presetPath)
        return;
    // Catches the ordinary name clash early; moveWithoutReplacing covers a file that turns up
    // after this point.
    if (destination.exists())
        return showError ("A preset with this name already exists");
    // Neither end may be reached through a link, which could lead out of the library.
    const int destinationRoot = findRootIndex (destination.getFullPathName());
    // The tests for a negative index come first, since the roots can be indexed only when both
    // ends were found in one.
    if (rootIndex < 0 || destinationRoot < 0 ||
        !presets::liesInsideWithoutLinks (file, getRoots().getReference (rootIndex).folder) ||
        !presets::liesInsideWithoutLinks (destination, getRoots().getReference (destinationRoot).folder))
        return showError ("Could not move preset");

    // Taken from the old path before the move, because this is the key the favourites list holds
    // now.
    const auto oldKey = getPresetKey (file);
    const bool wasFavourite = favouriteKeys.contains (oldKey);
    // errno is read straight after the failed rename. A call placed in between could overwrite it
    // and turn a name clash into the general message.
    if (!moveWithoutReplacing (file, destination))
        return showError (errno == EEXIST ? "A preset with this name already exists" : "Could not move preset");

    if (currentPresetPath == presetPath)
        setCurrentPreset (destination.getFullPathName());
    if (wasFavourite)
    {
        // The star moves with the preset: the old key goes, the key of the new path comes in, and
        // the list is saved once for both changes.
        favouriteKeys.removeString (oldKey);
        addFavouriteKey (favouriteKeys, getPresetKey (destination));
        saveFavourites();
    }
    requestRescan();
}

// --- Removing banks and categories ----------------------------------------------------------------------

void PresetBrowser::removeSelectedBank()
{
    renamePreset();
    commitNameEditor (false);
    if (currentBank.isEmpty() || !isBankEditable (currentBank))
        return showError ("Select an editable bank first");
    // An empty category makes the location stand for the bank's own folder. The final false means
    // that the user has not yet agreed to lose any contents.
    confirmDeletePresetLocation (makePresetLocation (currentBank, {}), "Bank", currentBank, false);
}

void PresetBrowser::removeSelectedCategory()
{
    renamePreset();
    commitNameEditor (false);
    // Stays empty unless a folder is identified below, so the various ways of finding none share
    // one test and one message.
    PresetLocation location;
    if (currentCategory.isNotEmpty())
    {
        if (currentBank.isNotEmpty() && isBankEditable (currentBank))
            location = makePresetLocation (currentBank, currentCategory);
        else if (currentBank == presets::allPresetsBank)
        {
            // Only a category name that one editable bank holds says which folder is meant.
            const FolderItem* only = nullptr;
            // Two editable banks that both hold a category "Bass" give a count of 2, so no
            // location is made and the command is refused instead of picking one of them. With a
            // count of 1, the pointer is known to be set.
            int count = 0;
            for (const auto& item : folderItems)
                if (item.isCategory && item.category == currentCategory && item.editable)
                {
                    only = &item;
                    ++count;
                }
            if (count == 1)
                location = makePresetLocation (only->bank, currentCategory);
        }
    }
    if (location.bank.isEmpty() || location.folder.getFullPathName().isEmpty())
        return showError ("Select an editable category first");
    confirmDeletePresetLocation (location, "Category", currentCategory, false);
}

// Run before the user is asked and again after the answer, since the folder can disappear while
// the dialog is open.
juce::Result PresetBrowser::checkPresetLocation (const PresetLocation& location) const
{
    if (location.bank.isEmpty() || location.folder.getFullPathName().isEmpty())
        return juce::Result::fail ("Preset location is not valid");
    // A root is never removed through one of its banks.
    for (const auto& root : getRoots())
        if (root.folder == location.folder)
            return juce::Result::fail ("Preset location is not valid");
    if (!location.folder.isDirectory())
        return juce::Result::fail ("Preset location does not exist");
    return juce::Result::ok();
}

// Has to run before the folder is deleted, because it finds the keys by walking the preset files
// on disk.
juce::StringArray PresetBrowser::findFavouritesInFolder (const juce::File& folder) const
{
    juce::StringArray keys;
    for (const auto& file : presets::findPresetFilesBelow (folder))
        if (const auto key = getPresetKey (file); favouriteKeys.contains (key))
            keys.addIfNotAlreadyThere (key);
    return keys;
}

// Asks once for an empty folder and twice for one with contents. The first answer calls this
// method again with contentsConfirmed set, which skips that question and goes on to the final one.
void PresetBrowser::confirmDeletePresetLocation (const PresetLocation& location, const juce::String& kind,
                                                 const juce::String& name, bool contentsConfirmed)
{
    if (const auto checked = checkPresetLocation (location); checked.failed())
        return showError (checked.getErrorMessage());

    juce::Component::SafePointer<PresetBrowser> browser (this);
    // Counts everything in the folder, not just presets, so a bank holding nothing but its
    // bank.png is treated as not empty.
    const bool hasContents = location.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") != 0;
    const auto lowerKind = kind.toLowerCase();
    if (!contentsConfirmed && hasContents)
    {
        askOkCancel (kind + " Not Empty",
                     "This " + lowerKind + " contains presets or folders. Delete it and all contents?",
                     [browser, location, kind, name]
                     {
                         if (browser != nullptr)
                             browser->confirmDeletePresetLocation (location, kind, name, true);
                     });
        return;
    }

    askOkCancel (
        "Delete " + kind, juce::String (hasContents ? "Delete " : "Delete empty ") + lowerKind + " \"" + name + "\"?",
        [browser, location, kind]
        {
            if (browser == nullptr)
                return;
            auto& self = *browser;
            if (const auto checked = self.checkPresetLocation (location); checked.failed())
                return self.showError (checked.getErrorMessage());
            // Both the favourites and whether the current preset lies inside are worked out while
            // the folder still exists, and applied once it is gone.
            const auto favourites = self.findFavouritesInFolder (location.folder);
            const bool currentInside = self.currentPresetPath.isNotEmpty() &&
                                       isInsideFolder (self.currentPresetPath, location.folder.getFullPathName());
            // A failure returns here, before the favourites, the current preset and the selection
            // are changed.
            if (!tessivane::deleteFolderAndContents (location.folder))
                return self.showError ("Could not delete preset location");
            if (currentInside)
                self.setCurrentPreset ({});
            for (const auto& key : favourites)
                self.favouriteKeys.removeString (key);
            if (!favourites.isEmpty())
                self.saveFavourites();
            self.requestRescan();
            // kind is the dialog's wording and also the switch here, so the text must stay exactly
            // the one removeSelectedBank passes. Removing a category keeps its bank selected; the
            // category selection is cleared in both cases.
            if (kind == "Bank")
                self.currentBank = {};
            self.currentCategory = {};
        });
}

// --- Bank photo -----------------------------------------------------------------------------------------

PresetBrowser::PresetLocation PresetBrowser::getEditableBankLocation (const juce::String& bank) const
{
    // Returns an empty location when the bank is unnamed, read-only or has no folder on disk, and
    // callers test for that emptiness.
    if (bank.isEmpty() || !isBankEditable (bank))
        return {};
    auto location = makePresetLocation (bank, {});
    return location.folder.isDirectory() ? location : PresetLocation{};
}

void PresetBrowser::updateBankPhotoButton()
{
    const auto location = getEditableBankLocation (currentBank);
    // The button stays disabled from the opening of the chooser until the chosen photo has been
    // dealt with, in line with the early return in chooseBankArtwork.
    bankPhotoButton.setEnabled (!choosingBankPhoto && location.bank.isNotEmpty() &&
                                location.folder.getFullPathName().isNotEmpty());
}

void PresetBrowser::chooseBankArtwork()
{
    if (choosingBankPhoto)
        return;
    // Here a pending folder rename is saved, not dropped. It must precede commitNameEditor
    // (false), which would discard it, and the location lookup, because renaming the bank changes
    // both currentBank and its folder.
    renameFolder (true);
    renamePreset();
    commitNameEditor (false);
    const auto location = getEditableBankLocation (currentBank);
    if (location.bank.isEmpty() || location.folder.getFullPathName().isEmpty())
        return;

    // Stays set through choosing, decoding and writing, and is cleared by the completion callback
    // given to storeBankArtwork. That callback also runs when nothing was chosen, so a cancelled
    // chooser enables the button again.
    choosingBankPhoto = true;
    updateBankPhotoButton();
    juce::Component::SafePointer<PresetBrowser> browser (this);
    chooseBankPhotoFile (
        [browser, location] (const juce::File& chosen)
        {
            if (browser == nullptr)
                return;
            browser->storeBankArtwork (chosen, location,
                                       [browser]
                                       {
                                           // The chooser may still be running its own callback: it goes
                                           // one message later.
                                           juce::MessageManager::callAsync (
                                               [browser]
                                               {
                                                   // Tested again because this message runs later
                                                   // still, and the browser may have gone since the
                                                   // photo was stored.
                                                   if (browser == nullptr)
                                                       return;
                                                   browser->photoChooser.reset();
                                                   browser->choosingBankPhoto = false;
                                                   browser->updateBankPhotoButton();
                                               });
                                       });
        });
}

namespace
{
// What reading and decoding a chosen photo gave: the picture, or the message of its refusal.
struct DecodedPhoto
{
    // Empty when decoding succeeded; otherwise the text to show the user, with the image left
    // invalid.
    juce::String refusal;
    juce::Image image;
};

// Runs on the background job, so it takes just the file and returns its result, without touching
// the browser or showing a message itself.
DecodedPhoto decodePhotoFile (const juce::File& chosen)
{
    // Only a regular file is read: a pipe would never end.
    juce::MemoryBlock bytes;
    switch (tessivane::readRegularFile (chosen, (std::size_t)presets::maximumArtworkBytes, bytes))
    {
        case tessivane::RegularFileReading::read:
            break;
        case tessivane::RegularFileReading::tooLarge:
            // The limit applied is maximumArtworkBytes; the figure in this text is written by hand
            // and has to be changed along with it.
            return {"Choose a photo smaller than 20 MB", {}};
        case tessivane::RegularFileReading::unreadable:
            return {"Could not read the selected photo", {}};
    }
    auto image = presets::decodeArtworkBytes (bytes.getData(), bytes.getSize());
    if (!image.isValid())
        return {"Choose a valid PNG or JPEG photo", {}};
    return {{}, std::move (image)};
}
} // namespace

// Checks the bank, decodes the photo in the background, then checks the bank again and writes the
// picture on the message thread. whenDone is called after a cancel, a refusal or a write, but not
// if the browser has been deleted by then.
void PresetBrowser::storeBankArtwork (const juce::File& chosen, const PresetLocation& location,
                                      std::function<void()> whenDone)
{
    // Looks the bank up by name and compares its folder with the one remembered at the start, so a
    // bank that was renamed, removed or moved elsewhere no longer matches. It captures this, so it
    // may be called only while the browser exists.
    const auto isStillTheBank = [this, location]
    {
        return location.bank.isNotEmpty() && location.folder.getFullPathName().isNotEmpty() &&
               (location.category.isEmpty() || location.category == presets::allCategories) &&
               getEditableBankLocation (location.bank)
                   .folder.getFullPathName()
                   .equalsIgnoreCase (location.folder.getFullPathName());
    };
    // Refers to the parameter itself, so it serves the immediate returns below. The job outlives
    // this call and captures its own copy of whenDone.
    const auto done = [&whenDone]
    {
        if (whenDone)
            whenDone();
    };
    if (chosen.getFullPathName().isEmpty())
        return done();
    if (!isStillTheBank())
    {
        showError ("Select an editable bank to update its photo");
        return done();
    }

    // Raised here and lowered in the message callback, not in the job, so that the count changes
    // on the message thread.
    ++photosBeingDecoded;
    juce::Component::SafePointer<PresetBrowser> browser (this);
    photoDecoding.addJob (
        [browser, chosen, location, isStillTheBank, whenDone]
        {
            auto decoded = decodePhotoFile (chosen);
            juce::MessageManager::callAsync (
                [browser, location, isStillTheBank, whenDone, decoded = std::move (decoded)]
                {
                    // Must come first: the counter and isStillTheBank both reach into the browser.
                    if (browser == nullptr)
                        return;
                    --browser->photosBeingDecoded;
                    // The bank may have been renamed or removed while the photo was decoded.
                    if (!isStillTheBank())
                        browser->showError ("Select an editable bank to update its photo");
                    else if (decoded.refusal.isNotEmpty())
                        browser->showError (decoded.refusal);
                    else
                        browser->writeBankPhoto (decoded.image, location);
                    if (whenDone)
                        whenDone();
                });
        });
}

void PresetBrowser::writeBankPhoto (const juce::Image& image, const PresetLocation& location)
{
    const auto placed = tessivane::placeInFolder (location.folder, "bank.png");
    if (!placed)
        return showError ("Could not save the bank photo");
    const auto target = *placed;
    // The picture is encoded in memory first, so a failed encoding leaves the existing bank.png
    // alone.
    juce::MemoryOutputStream png;
    if (!juce::PNGImageFormat().writeImageToStream (image, png))
        return showError ("Could not save the bank photo");
    if (!tessivane::replaceFileWhole (target, png.getData(), png.getDataSize(), presets::presetWorkFileNaming(),
                                      tessivane::ReplacedFileMode::keepExisting))
        return showError ("Could not replace the bank photo");
    // Dropped after the new file is in place; dropping it before the write would let the old
    // picture be loaded again in between.
    forgetBankArtwork (location);
    scanLocations();
}

void PresetBrowser::forgetBankArtwork (const PresetLocation& location)
{
    artwork.forgetFolder (location.folder);
}
} // namespace velmor
