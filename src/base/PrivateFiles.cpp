/*
 * Creates folders and files with owner-only modes given in the creating call itself, so there is
 * no moment with wider access; replacing content is left to replaceFileWhole with the private
 * mode.
 */
#include "base/PrivateFiles.h"

#include "base/WholeFileWriting.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
bool createPrivateFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return false;
    if (folder.isDirectory())
        return true;
    const auto parent = folder.getParentDirectory();
    // Missing parents are made first, from the top down, as mkdir makes one level only.
    if (parent != folder && !parent.isDirectory() && !createPrivateFolder (parent))
        return false;
    ::mkdir (folder.getFullPathName().toRawUTF8(), S_IRWXU);
    // Existence decides, not mkdir's result: another process may have made the folder in between.
    return folder.isDirectory();
}

bool createPrivateFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
    // O_EXCL joins the check and the creation in one step.
    const int descriptor =
        ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
    {
        ::close (descriptor);
        return true;
    }
    struct stat info
    {
    };
    // lstat does not follow, so a link at the path gives false even when it leads to a regular
    // file.
    return errno == EEXIST && ::lstat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool replaceFilePrivately (const juce::File& file, const void* data, std::size_t size)
{
    return replaceFileWhole (file, data, size, hiddenSiblingNaming (file), ReplacedFileMode::privateToUser);
}

bool replaceFilePrivately (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();
    return replaceFilePrivately (file, utf8, text.getNumBytesAsUTF8());
}
} // namespace tessivane
