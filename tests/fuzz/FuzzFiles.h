#pragma once

// What the targets that lay out files from arbitrary bytes share: their input read as lines of bytes,
// the names of a folder's tree read as the file system holds them (bytes), the checks every name a
// reader wrote or kept must pass, and the small limits archives are unpacked with.

#include "base/Utf8Text.h"
#include "presetlibrary/PresetArchive.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tessivane::fuzz
{
// The bytes split at every line feed, as they are.
inline std::vector<std::string> linesOf (const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines (1);
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += (char)data[i];
    }
    return lines;
}

// Archives are unpacked within these, so that a run stays small.
inline presets::PresetArchiveLimits smallArchiveLimits()
{
    presets::PresetArchiveLimits limits;
    limits.maximumEntryBytes = 1 << 16;
    limits.maximumTotalBytes = 1 << 18;
    limits.maximumEntries = 512;
    return limits;
}

// A path below a folder, part by part, as bytes; `folder` tells a folder from anything else.
struct TreeEntry
{
    std::vector<std::string> parts;
    bool folder = false;
};

// Every entry below the folder, without following links.
inline void listTree (const std::string& folder, std::vector<std::string>& parts, std::vector<TreeEntry>& entries)
{
    auto* directory = ::opendir (folder.c_str());
    if (directory == nullptr)
        return;
    while (const auto* entry = ::readdir (directory))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const auto path = folder + "/" + name;
        struct stat status
        {
        };
        const bool isFolder = ::lstat (path.c_str(), &status) == 0 && S_ISDIR (status.st_mode);
        parts.push_back (name);
        entries.push_back ({parts, isFolder});
        if (isFolder)
            listTree (path, parts, entries);
        parts.pop_back();
    }
    ::closedir (directory);
}

inline std::vector<TreeEntry> listTree (const juce::File& folder)
{
    std::vector<std::string> parts;
    std::vector<TreeEntry> entries;
    listTree (folder.getFullPathName().toStdString(), parts, entries);
    return entries;
}

// Removes the folder and everything below it, names that are not UTF-8 too, without following links.
inline void removeTree (const juce::File& folder)
{
    ::nftw (
        folder.getFullPathName().toRawUTF8(),
        [] (const char* path, const struct stat*, int, struct FTW*)
        {
            std::remove (path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

// A name a folder or file may have when a reader of outside names made it: clean UTF-8 without
// controls, not "." or "..", not read as a home folder.
inline bool isPlaceableName (std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.front() == '~' || !isCleanUtf8 (name))
        return false;
    for (const auto c : name)
        if ((unsigned char)c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

// Whether the path lies inside the folder, by its text (the framework's own test walks parents and
// misreads names that are not UTF-8).
inline bool liesWithin (const juce::String& path, const juce::File& folder)
{
    return path.startsWith (folder.getFullPathName() + "/");
}
} // namespace tessivane::fuzz
