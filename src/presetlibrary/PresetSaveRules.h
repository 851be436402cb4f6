#pragma once

#include <juce_core/juce_core.h>

// What saving a preset decides from the disk alone: the bank and category a new preset is offered from
// where the current preset lies, the banks and categories the save form lists, how typed names become
// folder names, and the names a preset may never be saved under. No user interface here.
namespace tessivane::presets
{
// The folder inside the presets folder that holds saved module selections, not presets.
inline constexpr const char* savedGroupsFolderName = "Saved Groups";

struct PresetSaveDefaults
{
    juce::String bank = "User";
    juce::String category;
    juce::String name = "Custom Preset";
};

// From the current preset's place: a preset in root/Bank/Category/ offers that bank and category, one
// under the read-only factory folder (root/Factory unless given) the bank "User" with its category, any
// other place only its name.
PresetSaveDefaults presetSaveDefaults (const juce::File& currentPreset, const juce::File& presetsRoot,
                                       const juce::File& factoryFolder = {});

// "User" and "Factory", then the root's own folders in natural order, without "Factory", "User", the
// excluded names (all ignoring case), blank names and repeats.
juce::StringArray presetSaveBanks (const juce::File& presetsRoot,
                                   const juce::StringArray& excludedNames = {savedGroupsFolderName});

// The bank folder's own folders in natural order without the excluded names, blank names and repeats;
// a wanted category that is not among them (and not excluded) is added at the end.
juce::StringArray presetSaveCategories (const juce::File& bankFolder, const juce::StringArray& excludedNames,
                                        const juce::String& wantedCategory);

// A typed bank or category name as a folder name: trimmed, without the characters a file name may not
// hold, cut by bytes (at a character boundary) to the 255 a file system takes for one name; "." and ".."
// give an empty name.
juce::String cleanSaveFolderName (const juce::String& typed);

// Fails with the message the user is shown when the bank or category may not be made: the reserved
// folder, or a name of the library's work files (which no scan lists). Asked before anything is created.
juce::Result checkPresetSaveFolders (const juce::String& bank, const juce::String& category);

// What the user is told when a name is longer than the file system takes.
inline constexpr const char* nameTooLongMessage = "The name is too long for this file system. Use a shorter name.";
// Fails with that message when the file name, or the name of a folder on its way that does not exist
// yet, is longer than its file system takes (some take fewer than 255 bytes).
juce::Result checkPresetNameLength (const juce::File& folder, const juce::String& fileName);
} // namespace tessivane::presets
