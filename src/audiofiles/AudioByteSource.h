#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace tessivane
{
// Bytes of an audio file as the decoder reads them: a span in memory or a file descriptor read with
// pread. The length is measured once, when the source is made, and never grows afterwards.
class AudioByteSource
{
public:
    virtual ~AudioByteSource() = default;

    std::int64_t length() const noexcept { return size; }

    // Copies up to `count` bytes from `offset`; returns how many were copied (0 at or past the end).
    virtual std::int64_t readAt (std::int64_t offset, void* destination, std::int64_t count) = 0;

    // Exactly `count` bytes from `offset`, or false.
    [[nodiscard]] bool readExactly (std::int64_t offset, void* destination, std::int64_t count)
    {
        return readAt (offset, destination, count) == count;
    }

protected:
    explicit AudioByteSource (std::int64_t byteCount) noexcept
        : size (byteCount)
    {
    }

private:
    std::int64_t size;
};

// The bytes stay owned by the caller and must outlive the source.
std::unique_ptr<AudioByteSource> makeMemorySource (std::span<const std::uint8_t> bytes);

// Takes ownership of the descriptor (closed with the source); null when it does not name a regular file.
std::unique_ptr<AudioByteSource> makeRegularFileSource (int descriptor);
} // namespace tessivane
