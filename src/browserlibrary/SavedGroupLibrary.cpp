/*
 * Lists a folder of saved groups and holds the rules for ordering, renaming, deleting, importing,
 * dragging and inserting them. Nothing is remembered between calls: the caller passes the previous
 * listing in, and thumbnails of unchanged files are taken over from it. Reading a group is left to
 * readSavedGroupFile. Renaming and deleting both put the file's name through placeInFolder before
 * they touch the disk.
 */
#include "browserlibrary/SavedGroupLibrary.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "browserlibrary/SavedGroupFile.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr const char* dragPrefix = "tessivane-saved-group:";
}

SavedGroupListings listSavedGroups (const juce::File& folder, const SavedGroupListings& previous,
                                    const SavedGroupPreviewPainter& paintPreview)
{
    SavedGroupListings listings;
    bool foundWorkFile = false;
    for (const auto& entry : listFolderEntries (folder))
    {
        // Only noted here, so that the removal after the loop runs once at most, and not at all in
        // a folder without leftovers.
        foundWorkFile = foundWorkFile || savedGroupWorkFileNaming().matches (entry.name);
        // The extension must match in letter case here, unlike in importedGroupName.
        if (entry.isFolder || entry.name.startsWithChar ('.') || !entry.name.endsWith (savedGroupExtension))
            continue;
        const auto& file = entry.file;
        const auto path = file.getFullPathName();
        if (listings.count (path) > 0)
            continue;

        SavedGroupListing listing;
        listing.modified = file.getLastModificationTime().toMilliseconds();
        // A missing thumbnail is taken over too, so a file that could not be read is not tried
        // again until its modification time changes.
        if (const auto known = previous.find (path);
            known != previous.end() && known->second.modified == listing.modified)
            listing.preview = known->second.preview;
        else
        {
            SavedGroupContents contents;
            // Samples are checked but not installed, so listing a folder adds nothing to the
            // sample library.
            if (readSavedGroupFile (juce::URL (file), contents, false, {}).wasOk() && paintPreview)
                listing.preview = paintPreview (contents.patch);
        }
        listings.emplace (path, std::move (listing));
    }
    if (foundWorkFile)
        removeWorkFilesLeftIn (folder, savedGroupWorkFileNaming());
    return listings;
}

bool sameListings (const SavedGroupListings& a, const SavedGroupListings& b)
{
    if (a.size() != b.size())
        return false;
    // Both maps are sorted by the same rule, so walking them in step pairs equal paths, and the
    // equal sizes keep the second iterator in range. Images are equal when they share their pixel
    // data, so a thumbnail painted anew counts as a change even if it looks the same.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!i->first.equalsIgnoreCase (j->first) || !(i->second == j->second))
            return false;
    return true;
}

juce::String savedGroupName (const juce::File& file)
{
    // Cuts at the last full stop only, so "Kit 1.5.tessivane-group" is named "Kit 1.5".
    return file.getFileNameWithoutExtension();
}

bool savedGroupComesFirst (const juce::File& a, std::int64_t modifiedA, const juce::File& b, std::int64_t modifiedB,
                           SavedGroupSort key, bool descending)
{
    int order = 0;
    // A negative order puts the first file ahead: times of 2000 and 1000 give -1. Equal times fall
    // through to the name and then to the path.
    if (key == SavedGroupSort::dateModified && modifiedA != modifiedB)
        order = modifiedA > modifiedB ? -1 : 1;
    if (order == 0)
        order = savedGroupName (a).compareNatural (savedGroupName (b), false);
    if (order == 0)
        order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
    // Strict in both directions, so two equal entries give false either way, as a sort's
    // comparison must.
    return descending ? order > 0 : order < 0;
}

juce::Result renameSavedGroupFile (const juce::File& file, const juce::String& newName, juce::File& renamed)
{
    // Set at the start, so that after a failure or an unchanged name it still names the existing
    // file.
    renamed = file;
    if (newName == savedGroupName (file))
        return juce::Result::ok();
    const auto placed = placeInFolder (file.getParentDirectory(), newName + savedGroupExtension);
    if (!placed || !placeInFolder (file.getParentDirectory(), file.getFileName()))
        return juce::Result::fail ("Could not rename " + savedGroupName (file) + ".");
    const auto target = *placed;
    // When only the letter case changes, the target may be the file itself on a volume that
    // ignores case, so its existence is no conflict. In other cases this test protects the other
    // group, because moveFileTo deletes an existing target first.
    if (!target.getFullPathName().equalsIgnoreCase (file.getFullPathName()) && target.exists())
        return juce::Result::fail ("A saved group with that name already exists.");
    if (!file.moveFileTo (target))
        return juce::Result::fail ("Could not rename " + savedGroupName (file) + ".");
    renamed = target;
    return juce::Result::ok();
}

// Folders are refused because deleteFile would remove an empty one. It also reports success for a
// file that is already gone, so that counts as deleted.
juce::Result deleteSavedGroupFile (const juce::File& file)
{
    // Only an entry named as one of the library's own: a file's own name placed in its folder again.
    if (!placeInFolder (file.getParentDirectory(), file.getFileName()) || file.isDirectory() || !file.deleteFile())
        return juce::Result::fail ("Could not delete " + savedGroupName (file) + ".");
    return juce::Result::ok();
}

juce::String importedGroupName (const juce::String& displayName)
{
    // Lower case serves the search only; the name is cut from the original and keeps its letters.
    // "Drums.TESSIVANE-GROUP" is found at index 5 and gives "Drums". Whatever follows the
    // extension is dropped with it.
    const auto end = displayName.toLowerCase().lastIndexOf (savedGroupExtension);
    const auto base = end >= 0 ? displayName.substring (0, end) : displayName;
    const auto cleaned = sanitizeSavedGroupName (base);
    return cleaned.isEmpty() ? juce::String ("Imported Group") : cleaned;
}

std::optional<juce::File> exportTargetFor (const juce::File& chosen)
{
    return placeExportTarget (chosen, savedGroupExtension, false);
}

juce::String suggestedSavedGroupName (const Patch& fragment)
{
    if (fragment.groups.size() == 1 && fragment.groups.front().members.size() == fragment.modules.size())
        return fragment.groups.front().title;
    return {};
}

float snapToSixteen (float value)
{
    // 24 / 16 is 1.5 and rounds to 2, giving 32; -24 gives -32, and 23 gives 16.
    return 16.0f * std::round (value / 16.0f);
}

juce::Point<float> savedGroupInsertionOffset (juce::Point<float> target, juce::Point<float> viewOffset, float zoom,
                                              juce::Rectangle<float> groupExtent)
{
    // Undoes the view's shift and zoom; a zoom that is not positive counts as 1. For target (500,
    // 300), view offset (100, 100) and zoom 2 this is (200, 100). A group centred at (50, 40) then
    // needs (150, 60), which snaps to (144, 64). The movement is snapped and not each module, so
    // the spacing within the group is kept.
    const auto patchPoint = (target - viewOffset) / (zoom > 0.0f ? zoom : 1.0f);
    const auto raw = patchPoint - groupExtent.getCentre();
    return {snapToSixteen (raw.x), snapToSixteen (raw.y)};
}

juce::Point<float> savedGroupInsertionPoint (int canvasWidth, int canvasHeight, int topInset)
{
    // With a width of 800, a height of 640 and a band of 40 this is (400, 340). A canvas shorter
    // than its band gives the band's lower edge.
    return {(float)canvasWidth / 2.0f, (float)topInset + (float)std::max (0, canvasHeight - topInset) / 2.0f};
}

juce::String savedGroupInsertionReport (const juce::String& name, const std::vector<int>& macroSlots)
{
    if (macroSlots.empty())
        return "Inserted " + name + ".";
    juce::StringArray numbers;
    // Slots count from 0 in the code and from 1 in the message.
    for (const auto slot : macroSlots)
        numbers.add (juce::String (slot + 1));
    return juce::String ("Macro ") + (macroSlots.size() == 1 ? "slot " : "slots ") + numbers.joinIntoString (", ") +
           ".";
}

juce::String insertWithoutMacrosQuestion (const juce::String& name)
{
    return "This patch has too few free macro slots for " + name + ". Insert the modules without their macros?";
}

juce::String savedGroupDragDescription (const juce::File& file)
{
    return dragPrefix + file.getFullPathName();
}

juce::String savedGroupPathFromDrag (const juce::String& description)
{
    if (!description.startsWith (dragPrefix))
        return {};
    const auto path = description.substring (juce::String (dragPrefix).length());
    // Relative text is turned away because juce::File expects an absolute path; a leading "~"
    // stands for a home folder. Whether the file exists is not checked here.
    return path.startsWithChar ('/') || path.startsWithChar ('~') ? path : juce::String();
}
} // namespace tessivane
