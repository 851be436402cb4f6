/*
 * Opens the file once and takes type, size and content from that one descriptor, so all three
 * concern the same file even if its path changes meanwhile. The block is emptied at the start and
 * again on any failure, so a caller never gets part of a file.
 */
#include "base/RegularFileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
RegularFileReading readRegularFile (const juce::File& file, std::size_t maximumBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto& path = file.getFullPathName();
    if (path.isEmpty())
        return RegularFileReading::unreadable;
    // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const auto descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return RegularFileReading::unreadable;

    auto outcome = RegularFileReading::read;
    struct stat status
    {
    };
    if (::fstat (descriptor, &status) != 0 || !S_ISREG (status.st_mode))
        outcome = RegularFileReading::unreadable;
    else if ((std::uintmax_t)status.st_size > maximumBytes)
        outcome = RegularFileReading::tooLarge;
    else
    {
        // One byte more than measured tells a file that grew since.
        const auto wanted = std::min<std::uintmax_t> ((std::uintmax_t)status.st_size, maximumBytes) + 1;
        // With a maximum of 10 and a measured size of 10 there is room for 11 bytes; filling the
        // eleventh makes the file too large.
        bytes.setSize ((std::size_t)wanted, false);
        std::size_t filled = 0;
        while (filled < bytes.getSize())
        {
            const auto got =
                ::read (descriptor, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);
            // A signal interrupted the read before any data came, so it is tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                outcome = RegularFileReading::unreadable;
            if (got <= 0)
                break;
            filled += (std::size_t)got;
        }
        // Drops the spare byte, and more when the file shrank after it was measured.
        bytes.setSize (filled, false);
        if (outcome == RegularFileReading::read && filled > maximumBytes)
            outcome = RegularFileReading::tooLarge;
    }
    ::close (descriptor);
    if (outcome != RegularFileReading::read)
        bytes.reset();
    return outcome;
}
} // namespace tessivane
