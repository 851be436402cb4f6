#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tessivane
{
// A file name cut before its last "."; the whole name when it has none. Nothing is left of a name that
// only has an extension (".wav"), where the framework's own reader would keep the whole name.
juce::String nameBeforeExtension (const juce::String& fileName);

// Whether the name can be one entry of a folder exactly as written: not empty, not "." or "..", no "/",
// no backslash (paths here take it for a separator), clean UTF-8. A leading "~" is an
// ordinary character.
bool isPlaceableName (const juce::String& name);

// The entry `name` directly inside `folder`, joined as text; nothing when the name is not placeable or
// the folder has no absolute path. Every name typed by the user or found outside (in a folder, an
// archive, a file) reaches the disk through this: the framework's own child lookup reads a leading "~"
// as a home folder ("~root" as root's) and ".." as the parent.
[[nodiscard]] std::optional<juce::File> placeInFolder (const juce::File& folder, const juce::String& name);

// Where an export writes for a file the user chose in a save dialog: the chosen name when it already
// ends in `extension` (".zip", any letter case), else the name with the extension added, or with its
// own last extension replaced when `replaceOwnExtension` ("song.txt" -> "song.zip"); placed in the
// chosen file's folder like any other name, so "~x" stays "~x" there. Nothing when it is not placeable.
[[nodiscard]] std::optional<juce::File> placeExportTarget (const juce::File& chosen, const juce::String& extension,
                                                           bool replaceOwnExtension);

// The same for a relative path below the folder: parts separated by "/", each one placeable.
[[nodiscard]] std::optional<juce::File> placeBelowFolder (const juce::File& folder, const juce::String& relativePath);

// An entry of the folder named `stem` + `extension` that does not exist yet, numbered as the framework
// numbers free names: the name itself, else the stem followed by 2, 3, ... ("_" before the number when
// the stem ends in a digit), or by "(2)", "(3)", ... in brackets when asked or when the stem already
// ends in a bracket (a number in brackets there counts on). Nothing when a name is not placeable.
[[nodiscard]] std::optional<juce::File> placeUnusedInFolder (const juce::File& folder, const juce::String& stem,
                                                             const juce::String& extension,
                                                             bool numbersInBrackets = false);

// The text without control characters (isControlCharacter): names from outside that become file or
// folder names keep only what a list can show.
juce::String withoutControlCharacters (const juce::String& text);
} // namespace tessivane
