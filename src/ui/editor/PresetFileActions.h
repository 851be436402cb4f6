#pragma once

#include "presetlibrary/PresetSaveRules.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// What the top bar's preset delete button decides about files: whether a selected preset may be moved
// to the Trash. No user interface here.
namespace tessivane::editor
{
// The save form's defaults, bank list and reserved names are the preset library's.
using presets::checkPresetSaveFolders;
using presets::presetSaveBanks;
using presets::PresetSaveDefaults;
using presets::presetSaveDefaults;
using presets::savedGroupsFolderName;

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
