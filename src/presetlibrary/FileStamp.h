#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <sys/stat.h>

namespace tessivane::presets
{
// What the file system reports for a path, following links: the modification time in milliseconds
// since 1970 and the size in bytes (a folder's own size). Both are 0 when the path cannot be queried.
struct FileStamp
{
    std::int64_t modificationTime{};
    std::int64_t size{};
    bool isRegularFile = false;
};

FileStamp readFileStamp (const juce::File& file);

// What stat reports about a path.
using FileStatus = struct stat;

// The stamp of what stat reported.
FileStamp fileStampOf (const FileStatus& info);

// Whether the path lies inside the root and nothing on the way from it up to the root is a symbolic link
// (the root itself may be one): a linked file or folder could lead out of the library.
bool liesInsideWithoutLinks (const juce::File& path, const juce::File& root);
} // namespace tessivane::presets
