#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// What the top bar's preset save and delete buttons decide about files: the defaults the save form
// starts from, the names a preset may not be saved under, and whether a selected preset may be moved
// to the Trash. No user interface here.
namespace tessivane::editor
{
// The folder inside the presets folder that holds saved module selections, not presets.
inline constexpr const char* savedGroupsFolderName = "Saved Groups";

// The bank and category a new preset is offered, from where the current preset lies.
struct PresetSaveDefaults
{
    juce::String bank = "User";
    juce::String category;
    juce::String name = "Custom Preset";
};

PresetSaveDefaults presetSaveDefaults (const juce::File& currentPreset, const juce::File& presetsRoot);

// "User" and "Factory", then the presets folder's own folders (sorted), without the reserved folder,
// repeats and blank names.
juce::StringArray presetSaveBanks (const juce::File& presetsRoot);

// Fails with the message the save form shows when the bank or category is the reserved folder.
juce::Result checkPresetSaveFolders (const juce::String& bank, const juce::String& category);

// A preset file that may be moved to the Trash, with the fingerprint it had when it was checked.
struct PresetTrashCandidate
{
    juce::String path, root;
    std::uint64_t identity = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // milliseconds
    bool valid = false;

    bool sameFile (const PresetTrashCandidate& other) const noexcept
    {
        return valid && other.valid && identity == other.identity && size == other.size && modified == other.modified;
    }
};

// Valid only for an existing regular ".ovp" file inside the root, reached without any symbolic link
// between the file and the root.
PresetTrashCandidate findPresetTrashCandidate (const juce::String& path, const juce::File& presetsRoot);

// The file is checked again and moved to the Trash only when it is still the file that was asked
// about; true when it was moved.
bool trashPresetIfUnchanged (const PresetTrashCandidate& asked);
} // namespace tessivane::editor
