/*
 * Reads a bounded amount of the stream into memory, picks a parser by the first four bytes and
 * turns the parsed frames into a table. The caller's table is assigned last, after the final
 * check, so a refusal leaves it alone.
 */
#include "wavetables/WavetableImport.h"

#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableImportMessages.h"

#include <cstring>

namespace tessivane
{
namespace
{
// A file of exactly 16777216 bytes stays below this limit; one byte more reaches it and is
// refused.
constexpr size_t readLimit = maximumWavetableFileBytes + 1;
constexpr size_t readChunkBytes = 8192;
constexpr int maxNameLength = 120;

// Reads at most one byte more than a file may have, so an oversized file is recognised without
// reading it all.
std::vector<std::uint8_t> readCapped (juce::InputStream& input)
{
    std::vector<std::uint8_t> bytes;
    const auto total = input.getTotalLength();
    if (total >= 0)
    {
        // Reading starts at the current position, so only the rest counts; a stream of unknown
        // length reports a negative total and skips the reserve.
        const auto remaining = std::max<juce::int64> (total - input.getPosition(), 0);
        bytes.reserve ((size_t)std::min<juce::int64> (remaining, (juce::int64)readLimit));
    }
    std::uint8_t chunk[readChunkBytes];
    while (bytes.size() < readLimit)
    {
        const auto wanted = std::min (readChunkBytes, readLimit - bytes.size());
        const auto got = input.read (chunk, (int)wanted);
        if (got <= 0)
            break;
        bytes.insert (bytes.end(), chunk, chunk + got);
    }
    return bytes;
}
} // namespace

juce::String importWavetableFile (juce::InputStream& input, const juce::String& name, WavetablePtr& table,
                                  int importMode, bool& centrePosition)
{
    centrePosition = false;
    const auto bytes = readCapped (input);
    if (bytes.size() >= readLimit)
        return WavetableImportMessages::tooLarge;
    // This check also guarantees the four bytes that each memcmp below reads.
    if (bytes.size() < 12)
        return WavetableImportMessages::incompleteFile;

    const auto tableName = name.trim().substring (0, maxNameLength);

    ImportedFrames imported;
    if (std::memcmp (bytes.data(), "RIFF", 4) == 0)
        imported = readWavWavetable (bytes, importMode);
    else if (std::memcmp (bytes.data(), "vawt", 4) == 0)
        imported = readSurgeWavetable (bytes);
    else
        return WavetableImportMessages::unknownFormat;

    if (imported.error.isNotEmpty())
        return imported.error;

    table = makeWavetable (tableName, std::move (imported.frames));
    centrePosition = imported.centrePosition;
    return {};
}
} // namespace tessivane
