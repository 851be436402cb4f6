#include "audiofiles/AudioContainers.h"

#include <array>
#include <cstring>

namespace tessivane
{
namespace
{
// Real files carry a handful of chunks; a walk over thousands only costs time.
constexpr int maximumChunksBeforeSamples = 1024;

bool startsWith (const std::uint8_t* bytes, const char* literal)
{
    return std::memcmp (bytes, literal, std::strlen (literal)) == 0;
}

std::uint32_t readSize (const std::uint8_t* at, bool bigEndian)
{
    return bigEndian ? (std::uint32_t)at[0] << 24 | (std::uint32_t)at[1] << 16 | (std::uint32_t)at[2] << 8 | at[3]
                     : (std::uint32_t)at[3] << 24 | (std::uint32_t)at[2] << 16 | (std::uint32_t)at[1] << 8 | at[0];
}

// Walks the chunks after the 12-byte form header up to the one named `sampleChunk`.
bool chunksFit (AudioByteSource& source, const char* sampleChunk, bool bigEndian)
{
    const auto length = source.length();
    std::int64_t offset = 12;
    for (int chunk = 0; chunk < maximumChunksBeforeSamples; ++chunk)
    {
        std::array<std::uint8_t, 8> header{};
        if (!source.readExactly (offset, header.data(), 8))
            return true; // no sample chunk: the decoder refuses the file itself
        const std::int64_t size = readSize (header.data() + 4, bigEndian);
        const auto body = offset + 8;
        if (size > length - body)
            return false;
        if (startsWith (header.data(), sampleChunk))
            return true;
        offset = body + size + (size & 1);
    }
    return false;
}
} // namespace

AudioContainer sniffAudioContainer (AudioByteSource& source)
{
    std::array<std::uint8_t, 12> head{};
    const auto got = source.readAt (0, head.data(), (std::int64_t)head.size());
    if (got >= 12)
    {
        const bool riff =
            startsWith (head.data(), "RIFF") || startsWith (head.data(), "RIFX") || startsWith (head.data(), "RF64");
        if (riff && startsWith (head.data() + 8, "WAVE"))
            return AudioContainer::wav;
        if (startsWith (head.data(), "FORM") &&
            (startsWith (head.data() + 8, "AIFF") || startsWith (head.data() + 8, "AIFC")))
            return AudioContainer::aiff;
    }
    if (got >= 4 && startsWith (head.data(), "fLaC"))
        return AudioContainer::flac;
    if (got >= 4 && startsWith (head.data(), "OggS"))
        return AudioContainer::ogg;
    if (got >= 3 && startsWith (head.data(), "ID3"))
        return AudioContainer::mpeg;
    if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)
        return AudioContainer::mpeg;
    return AudioContainer::unknown;
}

bool sampleChunkFitsInFile (AudioByteSource& source, AudioContainer container)
{
    std::array<std::uint8_t, 4> form{};
    if (!source.readExactly (0, form.data(), 4))
        return false;
    if (container == AudioContainer::wav)
    {
        // RF64 keeps its real sizes in a chunk of its own; the decoder bounds those by the file.
        if (startsWith (form.data(), "RF64"))
            return true;
        return chunksFit (source, "data", startsWith (form.data(), "RIFX"));
    }
    if (container == AudioContainer::aiff)
        return chunksFit (source, "SSND", true);
    return true;
}
} // namespace tessivane
