/*
 * Decodes a wavetable whose 12-byte little-endian header gives frame size, frame count and flags,
 * followed by the samples. The header is checked before the data length, and that before any
 * allocation. Failures return early with only the error set.
 */
#include "wavetables/FrameConversion.h"
#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableImportMessages.h"
#include "wavetables/WavetableSampleBytes.h"

namespace tessivane
{
namespace
{
namespace Messages = WavetableImportMessages;

constexpr std::size_t headerBytes = 12;
constexpr std::uint16_t sampleFileFlags = 0x0003;
constexpr std::uint16_t integerSamplesFlag = 0x0004;
constexpr std::uint16_t fullScaleFlag = 0x0008;
} // namespace

ImportedFrames readSurgeWavetable (std::span<const std::uint8_t> bytes)
{
    ImportedFrames result;
    // The caller must supply at least the 12 header bytes, as these fields are read first.
    const auto frameSize = juce::ByteOrder::littleEndianInt (bytes.data() + 4);
    const auto frameCount = juce::ByteOrder::littleEndianShort (bytes.data() + 8);
    const auto flags = juce::ByteOrder::littleEndianShort (bytes.data() + 10);

    if ((flags & sampleFileFlags) != 0)
    {
        result.error = Messages::wtSampleFile;
        return result;
    }
    if (frameSize < 2 || frameSize > (std::uint32_t)maxWavetableFrameSize || frameCount == 0 ||
        frameCount > maxWavetableFrames || !juce::isPowerOfTwo (frameSize))
    {
        result.error = Messages::frameCount;
        return result;
    }

    const auto integerSamples = (flags & integerSamplesFlag) != 0;
    const auto sampleCount = (std::size_t)frameSize * frameCount;
    // 100 frames of 2048 integer samples need 409612 bytes. Extra bytes at the end are ignored.
    if (bytes.size() < headerBytes + sampleCount * (integerSamples ? 2 : 4))
    {
        result.error = Messages::incompleteWtFrames;
        return result;
    }

    std::vector<float> samples (sampleCount);
    const auto* data = bytes.data() + headerBytes;
    // Without the full-scale flag 16384 maps to 1, so larger integers exceed 1 and the normaliser
    // scales the whole table down.
    const auto integerScale = (flags & fullScaleFlag) != 0 ? 1.0f / 32768.0f : 1.0f / 16384.0f;
    for (std::size_t index = 0; index < sampleCount; ++index)
    {
        if (integerSamples)
            samples[index] = (float)(std::int16_t)juce::ByteOrder::littleEndianShort (data + 2 * index) * integerScale;
        else
            samples[index] = readLittleEndianFloat (data + 4 * index);
    }
    if (!normaliseWavetableSamples (samples.data(), samples.data() + samples.size()))
    {
        result.error = Messages::nonFiniteWtSamples;
        return result;
    }

    result.frames = resampleWavetableFrames (samples, frameCount, (int)frameSize);
    // Interpolated peaks can overshoot the source samples, so the range is enforced again after
    // resampling.
    normaliseWavetableSamples (result.frames.data(), result.frames.data() + result.frames.size());
    return result;
}
} // namespace tessivane
