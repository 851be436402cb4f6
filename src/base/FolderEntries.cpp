/*
 * Lists and deletes folders through open descriptors and raw entry names. Both walks go depth
 * first and open each sub-folder relative to its parent's descriptor, refusing links, so a parent
 * stays open until its sub-folders are done. A descriptor handed to a walk belongs to it and is
 * closed there on every path. Listing drops names that are not clean UTF-8 and passes them to
 * noteNameNotText, whose set of noted paths is shared by the whole process behind a lock; deleting
 * works on the bytes and needs no such check.
 */
#include "base/FolderEntries.h"

#include "base/FileNames.h"
#include "base/Utf8Text.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
// Bounds the memory that the set of noted paths can take.
constexpr std::size_t mostNotedPaths = 1000;

// Lists the open folder `descriptor` (closed here) at `folder`, and below it when asked. Sub-folders are
// entered through this folder's descriptor without following a link, so a folder swapped for a link
// after it was listed leads nowhere outside the tree.
void listInto (int descriptor, const juce::File& folder, std::vector<FolderEntry>& entries, bool recursive)
{
    // On success the stream owns the descriptor and closedir closes it; on failure it is still
    // ours to close.
    auto* directory = ::fdopendir (descriptor);
    if (directory == nullptr)
    {
        ::close (descriptor);
        return;
    }
    // The vector may already hold entries of the folders above; those from this index on belong to
    // this folder.
    const auto firstOfThisFolder = entries.size();
    while (const auto* entry = ::readdir (directory))
    {
        const std::string_view bytes (entry->d_name, std::strlen (entry->d_name));
        if (bytes == "." || bytes == "..")
            continue;
        if (!isCleanUtf8 (bytes))
        {
            noteNameNotText (folder.getFullPathName(), bytes);
            continue;
        }
        FolderEntry found;
        found.name = juce::String::fromUTF8 (bytes.data(), (int)bytes.size());
        const auto placed = placeInFolder (folder, found.name);
        if (!placed)
            continue; // a name holding a backslash: paths here take it for a separator
        found.file = *placed;
        found.isLink = entry->d_type == DT_LNK;
        found.isFolder = entry->d_type == DT_DIR;
        found.isRegular = entry->d_type == DT_REG;
        // Some file systems leave the type unknown, and for a link the type says nothing about its
        // target; only these entries cost a further look.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            struct stat status
            {
            };
            if (entry->d_type == DT_UNKNOWN && ::fstatat (descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                found.isLink = S_ISLNK (status.st_mode);
            // Follows the link, so a link to a folder ends with both isLink and isFolder set and
            // is listed but not entered. For a dangling link this fails and both target flags stay
            // false.
            if (::fstatat (descriptor, entry->d_name, &status, 0) == 0)
            {
                found.isFolder = S_ISDIR (status.st_mode);
                found.isRegular = S_ISREG (status.st_mode);
            }
        }
        entries.push_back (std::move (found));
    }
    // Indices, not references: listing a sub-folder grows the vector.
    for (auto i = firstOfThisFolder, end = entries.size(); recursive && i < end; ++i)
        if (entries[i].isFolder && !entries[i].isLink)
        {
            const auto subFolder = entries[i].file;
            if (enteringListedFolder != nullptr)
                enteringListedFolder (subFolder);
            // Needs the parent's descriptor, which is why closedir comes after this loop. A
            // sub-folder that cannot be opened keeps its own entry and adds nothing below it.
            const int inner = ::openat (descriptor, subFolder.getFileName().toRawUTF8(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0)
                listInto (inner, subFolder, entries, true);
        }
    ::closedir (directory);
}

void listInto (const juce::File& folder, std::vector<FolderEntry>& entries, bool recursive)
{
    // The folder asked for may itself be a link; below it nothing is followed.
    const int descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        listInto (descriptor, folder, entries, recursive);
}
// Empties the open folder `descriptor` (which it closes) entry by entry.
bool emptyFolder (int descriptor)
{
    auto* directory = ::fdopendir (descriptor);
    if (directory == nullptr)
    {
        ::close (descriptor);
        return false;
    }
    bool removedAll = true;
    while (const auto* entry = ::readdir (directory))
    {
        if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0)
            continue;
        struct stat status
        {
        };
        // The entry itself is judged, so a link to a folder is not a directory here and is
        // unlinked without touching its target. A failure is remembered and the walk goes on to
        // remove what it can.
        if (::fstatat (descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        {
            removedAll = false;
            continue;
        }
        if (S_ISDIR (status.st_mode))
        {
            const auto inner = ::openat (descriptor, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The sub-folder must be empty before it can be removed, hence the order. removedAll
            // stands last so that an earlier failure does not short-circuit the work on this
            // entry.
            removedAll = inner >= 0 && emptyFolder (inner) &&
                         ::unlinkat (descriptor, entry->d_name, AT_REMOVEDIR) == 0 && removedAll;
        }
        else
            removedAll = ::unlinkat (descriptor, entry->d_name, 0) == 0 && removedAll;
    }
    ::closedir (directory);
    return removedAll;
}
} // namespace

bool deleteFolderAndContents (const juce::File& folder)
{
    const auto& path = folder.getFullPathName();
    struct stat status
    {
    };
    // A folder that is already gone counts as deleted; an empty path or any other lstat failure
    // does not.
    if (path.isEmpty() || ::lstat (path.toRawUTF8(), &status) != 0)
        return !path.isEmpty() && errno == ENOENT;
    // A file or a link at the path is removed itself.
    if (!S_ISDIR (status.st_mode))
        return ::unlink (path.toRawUTF8()) == 0;
    // Links are refused again, since the path may have changed after lstat. emptyFolder closes the
    // descriptor before rmdir runs.
    const auto descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return descriptor >= 0 && emptyFolder (descriptor) && ::rmdir (path.toRawUTF8()) == 0;
}

std::vector<FolderEntry> listFolderEntries (const juce::File& folder)
{
    std::vector<FolderEntry> entries;
    listInto (folder, entries, false);
    return entries;
}

std::vector<FolderEntry> listEntriesBelow (const juce::File& folder)
{
    std::vector<FolderEntry> entries;
    listInto (folder, entries, true);
    return entries;
}

void noteNameNotText (const juce::String& folder, std::string_view name)
{
    static std::mutex lock;
    static std::set<std::string> noted;
    auto path = folder.toStdString() + "/" + std::string (name);
    {
        // The lock covers only the set and is released before the log is written. A full set is
        // tested first, so it does not grow; insert reports false for a path noted before.
        const std::scoped_lock guard (lock);
        if (noted.size() >= mostNotedPaths || !noted.insert (path).second)
            return;
    }
    juce::Logger::writeToLog ("Left out a file name that is not valid UTF-8: " +
                              juce::String (escapeBytesForLog (path)));
}
} // namespace tessivane
