/*
 * Reduces a stat result to a modification time in milliseconds, a size and a regular-file flag; an
 * empty path or a failed stat gives a default stamp.
 */
#include "presets/library/FileStamp.h"

namespace tessivane::presets
{
FileStamp readFileStamp (const juce::File& file)
{
    const auto& path = file.getFullPathName();
    struct stat info
    {
    };
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return {};
    return fileStampOf (info);
}

FileStamp fileStampOf (const struct stat& info)
{
    return {(std::int64_t)info.st_mtim.tv_sec * 1000 + (std::int64_t)info.st_mtim.tv_nsec / 1000000,
            (std::int64_t)info.st_size, S_ISREG (info.st_mode)};
}
} // namespace tessivane::presets
