#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Files and folders the programs keep for the user: private to the user from the moment they exist
// (folders 0700, files 0600, whatever the process's umask), never widened by the framework's own
// creation modes and never tightened afterwards. The framework's file classes create with the umask,
// so every folder and file of ours is made here first.
namespace tessivane
{
// Creates the folder and its missing parents with mode 0700 (folders that exist keep their mode).
// False when the folder does not exist afterwards.
bool createPrivateFolder (const juce::File& folder);

// Creates an empty file with mode 0600 when nothing is at its path (not even a dangling link); a
// regular file already there is left as it is. False when the path does not hold a regular file
// afterwards.
bool createPrivateFile (const juce::File& file);

// Replaces the file's content whole (WholeFileWriting.h) through a work file ".<name>.tmp-<token>" that
// is private from its creation, so readers see the old or the new content, never a part. On any
// failure the file stays as it was and false comes back.
[[nodiscard]] bool replaceFilePrivately (const juce::File& file, const void* data, std::size_t size);
[[nodiscard]] bool replaceFilePrivately (const juce::File& file, const juce::String& text); // as UTF-8, no BOM
} // namespace tessivane
