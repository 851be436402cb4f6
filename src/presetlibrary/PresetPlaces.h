#pragma once

#include "presetlibrary/PresetRecords.h"

// Where a preset or folder lies decides everything about it: its root, its path inside that root, the
// key under which it is remembered, and its bank and category. These rules read only the roots and the
// root-folder setting, so the scanner thread works on a copy made when its scan starts.
//
// Paths are compared with backslashes taken as slashes, and exactly: the file systems here tell letter
// case apart, so a folder whose name differs only in case is another folder.
namespace tessivane::presets
{
class PresetPlaces
{
public:
    juce::Array<PresetRoot> roots;
    juce::String rootFolder; // the folder last given to setRootFolder

    // The index of the root that contains the path (the longest one; the first of equally long ones), or -1.
    int findRootIndex (const juce::String& path) const;
    // The file's path inside its root with "/" between parts; its name alone when it lies outside.
    juce::String getPathInRoot (const juce::File& file) const;
    // The non-blank parts of the path inside the root; for a preset the last part is its file name.
    juce::StringArray getPathParts (const juce::File& file) const;
    // The key a preset or folder is remembered by in the favourites and the library stamp.
    juce::String getPresetKey (const juce::File& file) const;
    // Fills the item's bank, category and editable flag from its place. The "Factory" folder of a
    // folder-layout root is the shipped bank: nothing in it is editable.
    void classifyPreset (PresetItem& item) const;
    // Fills the item's path inside the root, bank, category and flags; false when it is no usable bank
    // or category folder.
    bool classifyFolder (FolderItem& item) const;
    // The root new banks go to: the first editable folder-layout root, else the first editable one, else -1.
    int findFirstEditableRoot() const;
    // What a scan's results depend on: the roots and the excluded folder names. A scan with the same
    // signature as the last finished one may only check the previous result.
    juce::String getSignature (const juce::StringArray& excludedFolderNames) const;

    // Whether the path lies inside the folder (the folder itself does not).
    static bool isInsideFolder (const juce::String& path, const juce::String& folder);
    // A bank or category name as typed, made usable as a folder name (cleanSaveFolderName); empty when
    // it is unusable.
    static juce::String normaliseFolderName (const juce::String& name);
    // A preset name as typed, made usable as a file name: without the characters a name may not hold,
    // cut by bytes so that with its extension it fits in 255; empty when it is unusable.
    static juce::String normalisePresetName (const juce::String& name);
    // "All Presets" and "Favorites", the banks that never name a folder.
    static bool isSpecialBankName (const juce::String& name);
};
} // namespace tessivane::presets
