/*
 * Handles the text fields in which the user renames a folder or preset, edits tags or author, or
 * names a new bank or category. Each commit method takes its pending state, clears it and hides
 * the field before it validates anything, so a second call finds nothing to do. A rename then
 * moves the file or folder on disk and carries the change over to the favourites, the loaded
 * items, the selection and the current preset. commitNameEditor also ends a pending folder rename,
 * so callers can close the name fields with renamePreset followed by commitNameEditor.
 */
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetBrowserLists.h"

#include "base/FileNames.h"
#include "presetlibrary/PresetSaveRules.h"

#include <sys/stat.h>

namespace velmor
{
namespace
{
bool isAbsolutePresetPath (const juce::String& path)
{
    return path.startsWithChar ('/') || path.startsWithChar ('~');
}

// Tells whether two paths lead to one file or folder. Inode numbers are unique just within a
// device, so both values must match; if either path cannot be examined, the answer is no.
bool sameFileSystemObject (const juce::File& a, const juce::File& b)
{
    // The word struct is needed because stat also names the function called below.
    struct stat first
    {
    }, second{};
    return ::stat (a.getFullPathName().toRawUTF8(), &first) == 0 &&
           ::stat (b.getFullPathName().toRawUTF8(), &second) == 0 && first.st_ino == second.st_ino &&
           first.st_dev == second.st_dev;
}

// Moves old to new; a change of letter case only goes through a hidden sibling, so that file systems
// that ignore case see two real renames. A failed step puts the original back where it can.
bool moveRenaming (const juce::File& from, const juce::File& to, bool caseOnly, const juce::String& temporaryName)
{
    // Callers have already refused an existing target when more than the case changes.
    if (!caseOnly)
        return from.moveFileTo (to);
    const auto placed = tessivane::placeInFolder (from.getParentDirectory(), temporaryName);
    if (!placed)
        return false;
    const auto temporary = *placed;
    // Renaming "bass" to "Bass" runs as "bass" to the temporary name, then to "Bass". If the first
    // step fails, no temporary exists and there is nothing to undo; if the second fails, the block
    // below moves it back.
    if (from.moveFileTo (temporary) && temporary.moveFileTo (to))
        return true;
    if (temporary.exists())
        temporary.moveFileTo (from);
    return false;
}

juce::String randomHex()
{
    return juce::Uuid().toString(); // 32 lower-case hexadecimal digits
}
} // namespace

// Ends the folder rename in progress, saving the typed name when commit is true and dropping it
// otherwise.
void PresetBrowser::renameFolder (bool commit)
{
    if (!folderRenamePending)
        return;
    // Copied before the members are cleared below, since the rest of the method works from this
    // location.
    const auto pending = folderRenameLocation;
    const auto text = folderNameField.getText();
    folderRenamePending = false;
    folderRenameLocation = {};
    folderNameField.setVisible (false);
    repaint();
    bankList->repaint();
    categoryList->repaint();
    if (!commit || pending.bank.isEmpty() || pending.folder.getFullPathName().isEmpty())
        return;

    // A location without a category, or with the "all" category, stands for the bank itself.
    const bool isCategory = pending.category.isNotEmpty() && pending.category != tessivane::presets::allCategories;
    // Looks the folder up again by name, because the library may have changed while the field was
    // open. If the name now leads to another folder, the rename is refused.
    const auto resolved = getRenamableLocation (!isCategory, isCategory ? pending.category : pending.bank);
    if (!resolved.folder.getFullPathName().equalsIgnoreCase (pending.folder.getFullPathName()) ||
        !pending.folder.isDirectory())
    {
        showError ("Preset location cannot be renamed");
        return;
    }
    const auto newName = normaliseFolderName (text);
    const auto oldFolder = pending.folder;
    const auto placed = tessivane::placeInFolder (oldFolder.getParentDirectory(), newName);
    if (!placed || isSpecialBankName (newName))
    {
        showError ("Choose a valid folder name");
        return;
    }
    if (const auto reserved = tessivane::presets::checkPresetSaveFolders (newName, {}); reserved.failed())
    {
        showError (reserved.getErrorMessage());
        return;
    }
    const auto newFolder = *placed;
    // An unchanged name stops here; further down it would count as a change of case and be moved
    // away and back for nothing.
    if (oldFolder.getFileName() == newName)
        return;
    const bool caseOnly = oldFolder.getFullPathName().equalsIgnoreCase (newFolder.getFullPathName());
    // A bank's new name must be free among the listed banks as well as in its parent folder. For
    // "Pads" to "pads", a file system that ignores case reports the new folder as existing, but it
    // is the same object, so the rename goes on; where case matters, a separate "pads" is a
    // different object and blocks it.
    if ((newFolder.exists() && !caseOnly) || (!isCategory && !caseOnly && findBankRow (newName) >= 0) ||
        (caseOnly && newFolder.exists() && !sameFileSystemObject (newFolder, oldFolder)))
    {
        showError ("A folder with this name already exists");
        return;
    }

    // No scan should be walking the folder while it moves. Both the failure path and the end of
    // the method request a new one.
    stopScan();
    const auto oldPath = oldFolder.getFullPathName();
    juce::Array<juce::File> favourites;
    // Collected before the move, while the old folder can still be walked and the files still have
    // the keys the favourites hold.
    for (const auto& file : tessivane::presets::findPresetFilesBelow (oldFolder))
        if (favouriteKeys.contains (getPresetKey (file)))
            favourites.add (file);
    const bool currentMoves = isAbsolutePresetPath (currentPresetPath) && isInsideFolder (currentPresetPath, oldPath);

    if (!moveRenaming (oldFolder, newFolder, caseOnly, tessivane::presets::workFilePrefix + "rename-" + randomHex()))
    {
        requestRescan();
        showError ("Could not rename folder");
        return;
    }

    // What lay below the old folder now lies below the new one: only the start of its path changes.
    const auto movedPath = [&] (const juce::String& path)
    { return newFolder.getFullPathName() + path.substring (oldPath.length()); };
    // With /lib/Pads renamed to /lib/Warm, the path /lib/Pads/Soft/a keeps its tail /Soft/a and
    // becomes /lib/Warm/Soft/a.
    const auto moved = [&] (const juce::File& file) { return juce::File (movedPath (file.getFullPathName())); };
    for (const auto& file : favourites)
    {
        favouriteKeys.removeString (getPresetKey (file));
        addFavouriteKey (favouriteKeys, getPresetKey (moved (file)));
    }
    if (!favourites.isEmpty())
        saveFavourites();
    // The loaded items are corrected in place, so the lists can show the new paths without waiting
    // for the rescan.
    for (auto& item : presetItems)
        if (isInsideFolder (item.file.getFullPathName(), oldPath))
        {
            item.file = moved (item.file);
            item.key = getPresetKey (item.file);
            classifyPreset (item);
        }
    for (auto& item : folderItems)
        if (item.folder.getFullPathName().equalsIgnoreCase (oldPath) ||
            isInsideFolder (item.folder.getFullPathName(), oldPath))
        {
            // The renamed folder takes the new path as it is; folders below it have the start of
            // their path exchanged. Classification follows, since it has to see the new path.
            item.folder = item.folder == oldFolder ? newFolder : moved (item.folder);
            classifyFolder (item);
        }
    if (!isCategory && currentBank == pending.bank)
        currentBank = newName;
    if (isCategory && currentCategory == pending.category)
        currentCategory = newName;
    if (currentMoves)
        setCurrentPreset (movedPath (currentPresetPath));
    scanLocations();
    requestRescan();
}

// Saves whichever preset field is open: tags and author go into the preset's metadata, and
// anything else is taken as a new name and renames the file. Other commands call it to finish an
// edit, and it returns at once when none is pending.
void PresetBrowser::renamePreset()
{
    if (pendingFieldKind < 0)
        return;
    const auto text = presetFieldEditor.getText();
    const int field = std::exchange (pendingFieldKind, -1);
    const int index = std::exchange (pendingFieldItem, -1);
    presetFieldEditor.setVisible (false);
    // The field remembers a position in the list, which may have become shorter since it was
    // opened.
    if (index < 0 || index >= presetItems.size())
        return;
    auto& item = presetItems.getReference (index);
    if (!item.editable)
    {
        showError ("Factory presets cannot be edited");
        return;
    }

    if (field == presetColumns::tags || field == presetColumns::author)
    {
        (field == presetColumns::tags ? item.tags : item.author) = text.trim();
        // Rating, tags and author are written together, so the two values that were not edited are
        // passed on from the item.
        const auto result = writePresetMetadata (item.file, {item.rating, item.tags, item.author});
        refreshPresetScanEntry (item);
        scanLocations();
        if (result.failed())
            statusLabel.setText (result.getErrorMessage(), juce::dontSendNotification);
        return;
    }

    const auto newName = normalisePresetName (text);
    if (newName.isEmpty())
    {
        showError ("Preset name cannot be empty");
        return;
    }
    if (newName == item.name)
        return;
    const auto oldFile = item.file;
    // The old extension replaces whatever follows the new name's last dot.
    const auto placed = tessivane::placeInFolder (
        oldFile.getParentDirectory(), tessivane::nameBeforeExtension (newName) + oldFile.getFileExtension());
    if (!placed)
    {
        showError ("Could not rename preset");
        return;
    }
    // If the old file ends in .abc, typing "Lead.tmp" gives "Lead.abc", so a rename cannot change
    // the file's extension.
    const auto newFile = *placed;
    const bool caseOnly = oldFile.getFullPathName().equalsIgnoreCase (newFile.getFullPathName());
    if (newFile.exists() && !caseOnly)
    {
        showError ("A preset with this name already exists");
        return;
    }
    // The old key and both states are noted before the item is overwritten with its new path
    // below.
    const auto oldKey = item.key;
    const bool wasFavourite = favouriteKeys.contains (oldKey);
    const bool wasCurrent = currentPresetPath.equalsIgnoreCase (oldFile.getFullPathName());
    if (!moveRenaming (oldFile, newFile, caseOnly, randomHex() + oldFile.getFileExtension()))
    {
        showError ("Could not rename preset");
        return;
    }

    item.file = newFile;
    // Taken from the file, not the typed text, because the extension handling above may have
    // shortened it.
    item.name = newFile.getFileNameWithoutExtension();
    item.key = getPresetKey (newFile);
    const auto newKey = item.key;
    if (wasCurrent)
        setCurrentPreset (newFile.getFullPathName());
    if (wasFavourite)
    {
        favouriteKeys.removeString (oldKey);
        addFavouriteKey (favouriteKeys, newKey);
        saveFavourites();
    }
    // The scan entries are patched for this one file and its folder instead of requesting a full
    // rescan as renameFolder does. They are sorted again because a new name can change the order.
    renamePresetScanEntry (oldFile, newFile);
    refreshFolderScanEntry (newFile.getParentDirectory());
    if (getScanEntries().size() > 1)
        sortScanEntries();
    scanLocations();
}

void PresetBrowser::beginNameEditor (int mode)
{
    // Closes the other fields first: a preset edit is saved, whereas an unfinished new name or
    // folder rename is dropped.
    renamePreset();
    commitNameEditor (false);
    if (mode == newCategoryMode && (currentBank.isEmpty() || !isBankEditable (currentBank)))
    {
        showError ("Select an editable bank first");
        return;
    }
    nameEditorMode = mode;
    newNameField.setText ({}, false);
    newNameField.placeholderText = mode == newBankMode ? "New Bank" : "New Category";
    newNameField.placeholderColour = palette.primaryText.withAlpha ((juce::uint8)0xbf);

    const auto& label = mode == newBankMode ? banksLabel : categoriesLabel;
    const auto& addButton = mode == newBankMode ? addBankButton : addCategoryButton;
    const int left = std::min (label.getX(), addButton.getX() - 4);
    // With the label at x 14 and the button at 80, the field starts at 14 and is 62 wide, ending 4
    // pixels before the button. A button left of the label gives a width of 0, not a negative one.
    newNameField.setBounds (left, label.getY() + 1, std::max (addButton.getX() - 4 - label.getX(), 0),
                            std::max (label.getHeight() - 2, 0));
    newNameField.setVisible (true);
    newNameField.toFront (true);
    // A component has to be visible before it can take the keyboard focus, so this follows
    // setVisible.
    newNameField.grabKeyboardFocus();
    newNameField.selectAll();
}

void PresetBrowser::commitNameEditor (bool commit)
{
    renameFolder (commit);
    if (nameEditorMode == noNameEditor)
        return;
    const auto text = newNameField.getText().trim();
    // Cleared before the checks, so the field counts as closed even if the name is then refused.
    const int mode = std::exchange (nameEditorMode, (int)noNameEditor);
    newNameField.setVisible (false);
    if (!commit || text.isEmpty())
        return;

    if (const auto reserved = tessivane::presets::checkPresetSaveFolders (normaliseFolderName (text), {});
        reserved.failed())
    {
        showError (reserved.getErrorMessage());
        return;
    }
    if (mode == newCategoryMode)
    {
        // The selected bank is checked again, since it may have changed after beginNameEditor
        // accepted it.
        if (currentBank.isEmpty() || !isBankEditable (currentBank))
        {
            showError ("Select an editable bank first");
            return;
        }
        const auto location = makePresetLocation (currentBank, text);
        const auto result = addPresetLocation (location, {.failIfExists = true, .rescanAfterCreating = true});
        if (result.failed())
            showError (result.getErrorMessage());
        else
            currentCategory = location.category;
        return;
    }
    const auto location = makePresetLocation (text, {});
    const auto result = addPresetLocation (location, {.failIfExists = true, .rescanAfterCreating = true});
    if (result.failed())
        showError (result.getErrorMessage());
    else
    {
        // The selection takes its name from the location, not from the typed text, so that it
        // matches the bank that was created. The old category belonged to another bank and is
        // cleared.
        currentBank = location.bank;
        currentCategory = {};
    }
}
} // namespace velmor
