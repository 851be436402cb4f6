/*
 * Serves bytes at given offsets from memory or from an open descriptor, behind one interface. Both
 * sources clamp each request to the length fixed at construction, so a reader sees the same end
 * throughout. Neither keeps a read position; callers pass the offset every time.
 */
#include "audiofiles/AudioByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace tessivane
{
namespace
{
class MemorySource final : public AudioByteSource
{
public:
    explicit MemorySource (std::span<const std::uint8_t> source)
        : AudioByteSource ((std::int64_t)source.size())
        , bytes (source)
    {
    }

    std::int64_t readAt (std::int64_t offset, void* destination, std::int64_t count) override
    {
        // Ruling out offsets at or past the end first keeps length() - offset positive below. With
        // 100 bytes, a request for 20 at offset 90 copies 10.
        if (offset < 0 || count <= 0 || offset >= length())
            return 0;
        const auto copied = std::min (count, length() - offset);
        std::memcpy (destination, bytes.data() + offset, (std::size_t)copied);
        return copied;
    }

private:
    std::span<const std::uint8_t> bytes;
};

class FileSource final : public AudioByteSource
{
public:
    FileSource (int fileDescriptor, std::int64_t size)
        : AudioByteSource (size)
        , descriptor (fileDescriptor)
    {
    }

    ~FileSource() override { ::close (descriptor); }

    std::int64_t readAt (std::int64_t offset, void* destination, std::int64_t count) override
    {
        if (offset < 0 || count <= 0 || offset >= length())
            return 0;
        // Never past the measured length, even if the file grew since.
        auto remaining = std::min (count, length() - offset);
        auto* out = static_cast<char*> (destination);
        std::int64_t copied = 0;
        while (remaining > 0)
        {
            // pread takes its own offset and leaves the descriptor's position alone. It may return
            // fewer bytes than asked, hence the loop.
            const auto got = ::pread (descriptor, out + copied, (std::size_t)remaining, (off_t)(offset + copied));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means the file now ends earlier than measured, negative means an error; either
            // way the caller gets the bytes copied so far.
            if (got <= 0)
                break;
            copied += got;
            remaining -= got;
        }
        return copied;
    }

private:
    int descriptor;
};
} // namespace

std::unique_ptr<AudioByteSource> makeMemorySource (std::span<const std::uint8_t> bytes)
{
    return std::make_unique<MemorySource> (bytes);
}

std::unique_ptr<AudioByteSource> makeRegularFileSource (int descriptor)
{
    struct stat status
    {
    };
    if (descriptor < 0)
        return {};
    // No source exists yet to own the descriptor, so it has to be closed here or it would leak.
    if (::fstat (descriptor, &status) != 0 || !S_ISREG (status.st_mode))
    {
        ::close (descriptor);
        return {};
    }
    return std::make_unique<FileSource> (descriptor, (std::int64_t)status.st_size);
}
} // namespace tessivane
