#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>

// How every file of ours is replaced: the new content goes whole into a work file beside the target,
// which is flushed to the disk, renamed over the target, and the folder flushed after it, so a crash
// or a kill at any moment leaves the old file or the new one, each complete, and a power cut does not
// bring back a renamed name whose bytes never reached the disk. Work files a killed process left are
// recognised by their names and removed at the next start.
namespace tessivane
{
// The work file's name: prefix, a random token of hexadecimal digits, suffix.
struct WorkFileNaming
{
    juce::String prefix;
    juce::String suffix;

    juce::String nameWith (const juce::String& token) const { return prefix + token + suffix; }
    bool matches (const juce::String& name) const;
};

// ".<file name>.tmp-<token>": the naming of our private files (settings, lists).
WorkFileNaming hiddenSiblingNaming (const juce::File& file);

enum class ReplacedFileMode
{
    privateToUser, // 0600 from its creation
    keepExisting   // the replaced file's permissions; a new file as the umask gives it
};

// Looks at the complete work file, flushed, before it is renamed over the target (a sample that must
// decode, say); false keeps the target as it was.
using WrittenFileCheck = std::function<bool (const juce::File& work)>;

// Replaces the file with the bytes as described above; a link is replaced itself, never followed. On
// any failure the file stays as it was, the work file is removed and false comes back.
[[nodiscard]] bool replaceFileWhole (const juce::File& file, const void* data, std::size_t size,
                                     const WorkFileNaming& naming, ReplacedFileMode mode,
                                     const WrittenFileCheck& check = {});

// The same with the content written by `write` to the stream it is given (an archive being packed, a
// copy of another file), for content too large to hold in memory first. False from `write` or a
// failed write keeps the file as it was.
using WholeFileWriter = std::function<bool (juce::OutputStream&)>;
[[nodiscard]] bool replaceFileWholeFrom (const juce::File& file, const WholeFileWriter& write,
                                         const WorkFileNaming& naming, ReplacedFileMode mode,
                                         const WrittenFileCheck& check = {});

// Puts a finished folder (every file in it written) in the place of `target` by renaming it, never by
// copying: the file system is flushed first, so the renamed folder's files are on the disk; where
// `target` exists the two are exchanged in one step, so a kill at any moment leaves the old folder or
// the new one at `target`, whole, and the old one is removed afterwards. False leaves `target` as it
// was and the finished folder where it is.
[[nodiscard]] bool installFolderWhole (const juce::File& finished, const juce::File& target);

// Removes the folder's work files of this naming whose last change is older than `minimumAge` (another
// process may be writing a younger one). Returns how many were removed.
int removeWorkFilesLeftIn (const juce::File& folder, const WorkFileNaming& naming,
                           juce::RelativeTime minimumAge = juce::RelativeTime::minutes (2));

// The steps of a replacement, for a test that stops a process at one of them (a folder's install
// passes `flushed`, `renamed` and `folderFlushed`).
enum class ReplacementStep
{
    workFileCreated,
    halfWritten,
    written,
    flushed,
    renamed,
    folderFlushed
};
// Called at each step of every replacement in this process when set (tests only; null otherwise).
inline void (*replacementStepObserver) (ReplacementStep) = nullptr;
} // namespace tessivane
