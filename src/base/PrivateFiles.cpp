#include "base/PrivateFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
bool writeAll (int descriptor, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (std::size_t)written;
    }
    return true;
}

// A new private file beside `file` with a name nobody else holds, open for writing; -1 when none
// could be made.
int createTemporarySibling (const juce::File& file, juce::File& temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        temporary = file.getSiblingFile ("." + file.getFileName() + ".tmp-"
                                         + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        const int descriptor = ::open (temporary.getFullPathName().toRawUTF8(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}
} // namespace

bool createPrivateFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return false;
    if (folder.isDirectory())
        return true;
    const auto parent = folder.getParentDirectory();
    if (parent != folder && !parent.isDirectory() && !createPrivateFolder (parent))
        return false;
    ::mkdir (folder.getFullPathName().toRawUTF8(), S_IRWXU);
    return folder.isDirectory();
}

bool createPrivateFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
    const int descriptor = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
    {
        ::close (descriptor);
        return true;
    }
    struct stat info{};
    return errno == EEXIST && ::lstat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool replaceFilePrivately (const juce::File& file, const void* data, std::size_t size)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    juce::File temporary;
    const int descriptor = createTemporarySibling (file, temporary);
    if (descriptor < 0)
        return false;
    const bool written = writeAll (descriptor, static_cast<const char*> (data), size);
    const bool closed = ::close (descriptor) == 0;
    if (written && closed
        && ::rename (temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return true;
    ::unlink (temporary.getFullPathName().toRawUTF8());
    return false;
}

bool replaceFilePrivately (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();
    return replaceFilePrivately (file, utf8, text.getNumBytesAsUTF8());
}
} // namespace tessivane
