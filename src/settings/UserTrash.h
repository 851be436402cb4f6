#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// The user's trash in the freedesktop layout: "Trash" in the user's data folder ($XDG_DATA_HOME,
// ~/.local/share when unset), with the moved items in "files" and one "info/<name>.trashinfo" each
// that records where the item came from and when, so a file manager can put it back.
juce::File userTrashFolder();

// Moves a file or folder into the user's trash. False, with nothing moved, when the item does not
// exist or cannot be moved there.
[[nodiscard]] bool moveToUserTrash (const juce::File& item);
} // namespace tessivane
