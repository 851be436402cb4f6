/*
 * Replaces files and folders so that a reader finds either the old content or the new, not a
 * half-written mix. File content goes to a work file beside the target, which is flushed, checked
 * and only then renamed over it. The two replaceFile functions differ only in how they fill that
 * work file and share replaceThroughWorkFile for the rest. Folders are flushed and then swapped
 * with the target, and the old one is deleted last. A work file left behind by a stopped process
 * is recognised by its name and age and removed by removeWorkFilesLeftIn.
 */
#include "base/WholeFileWriting.h"

#include "base/FolderEntries.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
// Announces each step to the observer when one is set; without one this does nothing.
void reach (ReplacementStep step)
{
    if (replacementStepObserver != nullptr)
        replacementStepObserver (step);
}

bool writeAll (int descriptor, const char* data, std::size_t size)
{
    // For 10 bytes the first part ends at 5. For 1 byte half is 0, so the step is reported after
    // that byte is written. Empty data skips the loop, succeeds and reports no half.
    const auto half = size / 2;
    std::size_t done = 0;
    bool halfReported = false;
    while (done < size)
    {
        // Written in two parts, so a test can stop a process with half of it on the disk.
        const auto part = done < half ? half - done : size - done;
        // The system may take fewer bytes than asked, so the next part is worked out again from
        // `done`.
        const auto written = ::write (descriptor, data + done, part);
        if (written < 0 && errno == EINTR)
            continue;
        // `part` is at least 1 here, so a result of 0 means no progress; treating it as failure
        // keeps the loop from running forever.
        if (written <= 0)
            return false;
        done += (std::size_t)written;
        if (!halfReported && done >= half)
        {
            halfReported = true;
            reach (ReplacementStep::halfWritten);
        }
    }
    return true;
}

bool isHexToken (const juce::String& text)
{
    // Sixteen digits are the most a 64-bit number needs in hexadecimal, which is what
    // createWorkFile puts in the name.
    return text.isNotEmpty() && text.length() <= 16 && text.containsOnly ("0123456789abcdefABCDEF");
}

bool flushFolderOf (const juce::File& file)
{
    // The rename changes an entry of the parent folder, so the folder itself has to be flushed for
    // the new name to last through a power cut.
    const int folder =
        ::open (file.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool flushed = ::fsync (folder) == 0;
    ::close (folder);
    return flushed;
}

// A new work file beside `file` with a name nobody else holds, open for writing; -1 when none could be
// made.
int createWorkFile (const juce::File& file, const WorkFileNaming& naming, mode_t permissions, juce::File& work)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // The work file has to be a sibling, because a rename cannot cross from one file system to
        // another.
        work = file.getSiblingFile (
            naming.nameWith (juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())));
        // O_EXCL makes the check for a free name and the creation one step, so two writers cannot
        // end up with the same work file.
        const int descriptor = ::open (work.getFullPathName().toRawUTF8(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
        // Only a name already taken is worth another try; any other error, such as a missing
        // folder, would come back with the next name too.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}
} // namespace

bool WorkFileNaming::matches (const juce::String& name) const
{
    // The name must be longer than both ends together, so the token is not empty and prefix and
    // suffix cannot overlap. With the prefix ".a.txt.tmp-" and no suffix, ".a.txt.tmp-1f" matches
    // and ".a.txt.tmp-" does not.
    return name.length() > prefix.length() + suffix.length() && name.startsWith (prefix) && name.endsWith (suffix) &&
           isHexToken (name.substring (prefix.length(), name.length() - suffix.length()));
}

WorkFileNaming hiddenSiblingNaming (const juce::File& file)
{
    return {"." + file.getFileName() + ".tmp-", {}};
}

namespace
{
// Writes to an open work file; only what a whole-file write needs (no seeking back).
class DescriptorOutputStream final : public juce::OutputStream
{
public:
    // The descriptor is borrowed: the stream does not close it, since replaceThroughWorkFile still
    // has to set its mode, flush and close it.
    explicit DescriptorOutputStream (int descriptorToUse)
        : descriptor (descriptorToUse)
    {
    }

    bool write (const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const char*> (data);
        std::size_t done = 0;
        while (ok && done < size)
        {
            const auto written = ::write (descriptor, bytes + done, size - done);
            if (written < 0 && errno == EINTR)
                continue;
            // A failure sticks: later writes send nothing and return false, so no bytes can follow
            // a gap.
            ok = written > 0;
            done += ok ? (std::size_t)written : 0;
        }
        position += (juce::int64)done;
        return ok;
    }
    // Nothing is buffered here, so there is nothing to pass on; the fsync in
    // replaceThroughWorkFile brings the data to the disk.
    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return position; }
    bool failed() const noexcept { return !ok; }

private:
    int descriptor;
    juce::int64 position = 0;
    bool ok = true;
};

// The steps every replacement shares: a private or plain work file, `writeContent` into it, its mode,
// the flush, the check, the rename and the folder's flush.
bool replaceThroughWorkFile (const juce::File& file, const WorkFileNaming& naming, ReplacedFileMode mode,
                             const std::function<bool (int descriptor)>& writeContent, const WrittenFileCheck& check)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty() || file.isDirectory())
        return false;

    struct stat existing
    {
    };
    // lstat looks at a symbolic link itself, so a link does not count as a regular file: its mode
    // is not kept, and the rename replaces the link, not what it points to. `existing` may be used
    // only while `keep` is true.
    const bool keep = mode == ReplacedFileMode::keepExisting && ::lstat (path.toRawUTF8(), &existing) == 0 &&
                      S_ISREG (existing.st_mode);
    // The process's umask still takes bits away from 0666; with a umask of 022 the file gets 0644.
    const mode_t permissions = mode == ReplacedFileMode::privateToUser ? (S_IRUSR | S_IWUSR) : 0666;
    juce::File work;
    const int descriptor = createWorkFile (file, naming, permissions, work);
    if (descriptor < 0)
        return false;
    reach (ReplacementStep::workFileCreated);

    // The umask does not apply to fchmod, so the old mode is restored exactly. The mask drops the
    // file type: 0100640 becomes 0640.
    const bool written = writeContent (descriptor) && (!keep || ::fchmod (descriptor, existing.st_mode & 07777) == 0);
    if (written)
        reach (ReplacementStep::written);
    // The data must be on the disk before the rename. Otherwise a power cut could leave the
    // target's name on an empty or partial file.
    const bool flushed = written && ::fsync (descriptor) == 0;
    // Runs whether or not the steps before it succeeded, so the descriptor is not leaked on
    // failure.
    const bool closed = ::close (descriptor) == 0;
    if (flushed && closed)
    {
        reach (ReplacementStep::flushed);
        // The check sees the closed, complete work file while the target is still untouched. If it
        // or the rename fails, the work file is removed and the old file stays.
        if ((!check || check (work)) && ::rename (work.getFullPathName().toRawUTF8(), path.toRawUTF8()) == 0)
        {
            reach (ReplacementStep::renamed);
            // The rename is done; a folder that cannot be flushed leaves it to the system's own pace.
            flushFolderOf (file);
            reach (ReplacementStep::folderFlushed);
            return true;
        }
    }
    ::unlink (work.getFullPathName().toRawUTF8());
    return false;
}
} // namespace

bool replaceFileWhole (const juce::File& file, const void* data, std::size_t size, const WorkFileNaming& naming,
                       ReplacedFileMode mode, const WrittenFileCheck& check)
{
    return replaceThroughWorkFile (
        file, naming, mode,
        [data, size] (int descriptor) { return writeAll (descriptor, static_cast<const char*> (data), size); }, check);
}

bool replaceFileWholeFrom (const juce::File& file, const WholeFileWriter& write, const WorkFileNaming& naming,
                           ReplacedFileMode mode, const WrittenFileCheck& check)
{
    return replaceThroughWorkFile (
        file, naming, mode,
        [&write] (int descriptor)
        {
            DescriptorOutputStream out (descriptor);
            // Asking the stream as well catches a writer that returns true although one of its
            // writes failed.
            return write (out) && !out.failed();
        },
        check);
}

bool installFolderWhole (const juce::File& finished, const juce::File& target)
{
    const auto from = finished.getFullPathName();
    const auto to = target.getFullPathName();
    if (from.isEmpty() || to.isEmpty() || !finished.isDirectory() || finished.isSymbolicLink())
        return false;
    // Renamed folders whose files never reached the disk would come back empty after a power cut.
    if (const int folder = ::open (from.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0)
    {
        ::syncfs (folder);
        ::close (folder);
    }
    reach (ReplacementStep::flushed);

    struct stat existing
    {
    };
    // With lstat a symbolic link at the target counts as existing, even a dangling one, and is
    // then refused because it is not a folder.
    if (::lstat (to.toRawUTF8(), &existing) != 0)
    {
        if (errno != ENOENT || ::rename (from.toRawUTF8(), to.toRawUTF8()) != 0)
            return false;
        reach (ReplacementStep::renamed);
        flushFolderOf (target);
        reach (ReplacementStep::folderFlushed);
        return true;
    }
    if (!S_ISDIR (existing.st_mode))
        return false;
    // One step: at no moment is nothing at the target's path.
    if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_EXCHANGE) != 0)
    {
        // These errors mean that the exchange is not supported; others, such as missing
        // permission, end the install with both folders where they were.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
        // A file system that cannot exchange: the old folder is moved aside under a hidden name first,
        // and moved back when the second rename fails.
        const auto aside = finished.getSiblingFile (finished.getFileName() + "-old");
        // From here until the next rename the target's path is empty. For a finished folder "pack"
        // the old one waits as "pack-old" beside it.
        if (::rename (to.toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
            return false;
        if (::rename (from.toRawUTF8(), to.toRawUTF8()) != 0)
        {
            ::rename (aside.getFullPathName().toRawUTF8(), to.toRawUTF8());
            return false;
        }
        reach (ReplacementStep::renamed);
        flushFolderOf (target);
        reach (ReplacementStep::folderFlushed);
        deleteFolderAndContents (aside);
        return true;
    }
    // The exchange has already succeeded, so the result stays true whatever the flush and the
    // deletion below do.
    reach (ReplacementStep::renamed);
    flushFolderOf (target);
    reach (ReplacementStep::folderFlushed);
    // The old folder now sits at the finished folder's path.
    deleteFolderAndContents (finished);
    return true;
}

int removeWorkFilesLeftIn (const juce::File& folder, const WorkFileNaming& naming, juce::RelativeTime minimumAge)
{
    const auto now = juce::Time::getCurrentTime();
    int removed = 0;
    for (const auto& entry : listFolderEntries (folder))
    {
        // The name alone is not enough: links and anything that is not a regular file stay, even
        // when they match.
        if (entry.isLink || !entry.isRegular || !naming.matches (entry.name))
            continue;
        struct stat info
        {
        };
        if (::lstat (entry.file.getFullPathName().toRawUTF8(), &info) != 0)
            continue;
        // st_mtime is in seconds and juce::Time takes milliseconds.
        const auto changed = juce::Time ((juce::int64)info.st_mtime * 1000);
        // The minimum age spares a work file that another writer may still be filling. A time in
        // the future gives a negative age, so with a minimum of zero or more that file stays. Only
        // files really removed are counted.
        if (now - changed >= minimumAge && ::unlink (entry.file.getFullPathName().toRawUTF8()) == 0)
            ++removed;
    }
    return removed;
}
} // namespace tessivane
