#pragma once

#include <juce_core/juce_core.h>

#include <string_view>
#include <vector>

// Folder listings read as the file system keeps names: as bytes. Only a name that is clean UTF-8
// becomes text; any other is left out and noted in the log, so a file named in another encoding is
// never shown cut, never taken for another file whose name decodes the same, and never handed to
// string or path code that assumes UTF-8.
namespace tessivane
{
struct FolderEntry
{
    juce::String name;
    juce::File file;        // the name placed inside its folder
    bool isFolder = false;  // following a link
    bool isRegular = false; // a regular file, following a link
    bool isLink = false;
};

// The entries directly inside the folder (hidden ones too, never "." or ".."), in the order the file
// system gives them. A folder that cannot be read gives none.
std::vector<FolderEntry> listFolderEntries (const juce::File& folder);

// The entries below the folder at any depth, each folder before its contents. Linked folders are
// listed but never entered: a link to a parent would lead round without end. Each folder is entered
// through its parent's open descriptor, so one swapped for a link meanwhile is not entered either.
std::vector<FolderEntry> listEntriesBelow (const juce::File& folder);
// Called with each sub-folder listEntriesBelow is about to enter, after it was listed (tests only, to
// swap it for a link there; null otherwise).
inline void (*enteringListedFolder) (const juce::File& folder) = nullptr;

// Removes the folder with everything in it, reading names as bytes, so that entries whose names are not
// UTF-8 go too. Links are removed, never followed. False when something could not be removed.
bool deleteFolderAndContents (const juce::File& folder);

// Notes in the log that the entry `name` (raw bytes) of the folder was left out because it is not
// clean UTF-8. Each path is noted once a process; after 1,000 distinct paths nothing more is noted.
void noteNameNotText (const juce::String& folder, std::string_view name);
} // namespace tessivane
