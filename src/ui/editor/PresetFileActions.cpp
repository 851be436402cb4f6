/*
 * Checks whether a path names a preset that may go to the Trash and records its inode, size and
 * modification time. The same check runs again just before the move, and a changed fingerprint
 * stops it.
 */
#include "ui/editor/PresetFileActions.h"

#include "base/Utf8Text.h"
#include "presetlibrary/FileStamp.h"
#include "settings/UserTrash.h"

#include <sys/stat.h>

namespace tessivane::editor
{
PresetTrashCandidate findPresetTrashCandidate (const juce::String& path, const juce::File& presetsRoot)
{
    PresetTrashCandidate candidate;
    // Relative paths are refused before juce::File, which expects an absolute path or a leading ~.
    if ((!path.startsWithChar ('/') && !path.startsWithChar ('~')) || !isCleanUtf8 (path.toRawUTF8()))
        return candidate;
    const juce::File file (path);
    if (!file.isAChildOf (presetsRoot) || !file.hasFileExtension (".ovp") || !file.existsAsFile())
        return candidate;

    // No link anywhere between the file and the root: a linked folder could lead out of the library.
    if (!presets::liesInsideWithoutLinks (file, presetsRoot))
        return candidate;

    struct stat status
    {
    };
    // lstat looks at a link itself, not at its target, so a symbolic link is not a regular file
    // here.
    if (::lstat (file.getFullPathName().toRawUTF8(), &status) != 0 || !S_ISREG (status.st_mode) || status.st_ino == 0)
        return candidate;
    candidate.path = file.getFullPathName();
    candidate.root = presetsRoot.getFullPathName();
    candidate.identity = (std::uint64_t)status.st_ino;
    const auto stamp = presets::fileStampOf (status);
    candidate.size = stamp.size;
    candidate.modified = stamp.modificationTime;
    candidate.valid = true;
    return candidate;
}

bool trashPresetIfUnchanged (const PresetTrashCandidate& asked)
{
    const auto now = findPresetTrashCandidate (asked.path, juce::File (asked.root));
    // A preset saved again meanwhile, now 900 bytes instead of 800, fails sameFile and the move is
    // not tried.
    return now.sameFile (asked) && moveToUserTrash (juce::File (asked.path));
}
} // namespace tessivane::editor
