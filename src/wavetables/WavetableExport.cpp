/*
 * Builds the complete WAV in a memory stream, a fixed-size header followed by the samples, and
 * only then hands the buffer to a single file replacement. The size check comes first, so the
 * header arithmetic cannot overflow, and a stream failure returns before the target is touched.
 */
#include "wavetables/WavetableExport.h"

#include "base/PrivateFiles.h"

namespace tessivane
{
namespace
{
constexpr const char* frameSizeTag = "<!>2048 10000000 wavetable (Tessivane)";
constexpr int frameSizeTagLength = 38;
// Bytes up to the first sample: 12 for RIFF/WAVE, 24 for fmt, 12 for fact, 8 + 38 for clm and 8
// for the data chunk header. Changing the tag or a chunk means changing this sum.
constexpr int headerBytes = 102;

bool writeHeader (juce::OutputStream& out, std::uint32_t sampleCount)
{
    // The RIFF size excludes its own first 8 bytes: 2048 samples give 8192 data bytes and a RIFF
    // size of 8286.
    const auto dataBytes = sampleCount * 4u;
    return out.write ("RIFF", 4) && out.writeInt ((int)(dataBytes + headerBytes - 8)) && out.write ("WAVEfmt ", 8) &&
           out.writeInt (16) && out.writeShort (3) && out.writeShort (1) && out.writeInt (44100) &&
           out.writeInt (176400) && out.writeShort (4) && out.writeShort (32) && out.write ("fact", 4) &&
           out.writeInt (4) && out.writeInt ((int)sampleCount) && out.write ("clm ", 4) &&
           out.writeInt (frameSizeTagLength) && out.write (frameSizeTag, frameSizeTagLength) && out.write ("data", 4) &&
           out.writeInt ((int)dataBytes);
}
} // namespace

juce::String writeWavetableWav (const juce::File& target, const Wavetable& table)
{
    static_assert (std::char_traits<char>::length (frameSizeTag) == frameSizeTagLength);

    // 2 GiB of samples would overflow the RIFF sizes; real tables are at most 2 MiB.
    const auto sampleCount = table.samples.size();
    if (sampleCount > (std::numeric_limits<std::int32_t>::max() - headerBytes) / 4)
        return "Could not write the wavetable WAV.";

    juce::MemoryOutputStream out ((size_t)headerBytes + sampleCount * 4);
    auto written = writeHeader (out, (std::uint32_t)sampleCount);
    for (size_t index = 0; written && index < sampleCount; ++index)
        written = out.writeFloat (table.samples[index]);
    if (!written)
        return "Could not write the wavetable WAV.";

    // Whole or not at all, private from its creation (WholeFileWriting.h).
    if (!target.getParentDirectory().isDirectory())
        return "Could not open the wavetable WAV for writing.";
    if (!replaceFilePrivately (target, out.getData(), out.getDataSize()))
        return "Could not save the wavetable WAV.";
    return {};
}
} // namespace tessivane
