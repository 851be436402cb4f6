/*
 * Queries paths with stat, which follows links, and with lstat, which does not.
 */
#include "presetlibrary/FileStamp.h"

namespace tessivane::presets
{
FileStamp readFileStamp (const juce::File& file)
{
    const auto& path = file.getFullPathName();
    FileStatus info{};
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return {};
    return fileStampOf (info);
}

FileStamp fileStampOf (const FileStatus& info)
{
    // Fractions of a millisecond are cut off: 5 s and 999,999,999 ns give 5999.
    return {(std::int64_t)info.st_mtim.tv_sec * 1000 + (std::int64_t)info.st_mtim.tv_nsec / 1000000,
            (std::int64_t)info.st_size, S_ISREG (info.st_mode)};
}

// The root itself does not count as inside.
bool liesInsideWithoutLinks (const juce::File& path, const juce::File& root)
{
    if (!path.isAChildOf (root))
        return false;
    const auto rootPath = root.getFullPathName();
    for (auto step = path; step.getFullPathName() != rootPath; step = step.getParentDirectory())
    {
        FileStatus info{};
        // The file system's top is its own parent, which ends the climb. A step lstat cannot query
        // is not taken for a link.
        if (step.getParentDirectory() == step ||
            (::lstat (step.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode)))
            return false;
    }
    return true;
}
} // namespace tessivane::presets
