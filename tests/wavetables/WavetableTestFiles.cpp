/*
 * Builds wavetable files byte by byte in memory and feeds them to the importer, either from a
 * memory stream or from a file on disk. The append helpers grow a buffer in little-endian order,
 * and makeWav and makeSurgeWt lay out whole files with them. The put and get helpers work on a
 * finished buffer, so a test can alter one header field afterwards. The remaining functions
 * generate or measure sample data.
 */
#include "wavetables/WavetableTestFiles.h"

#include "support/TestEnvironment.h"
#include "wavetables/WavetableImport.h"

#include <cmath>
#include <cstring>

namespace tessivane::test
{
namespace
{
// resize + memcpy rather than insert: GCC 12 warns falsely about inserting byte ranges.
void appendRaw (Bytes& bytes, const void* data, size_t length)
{
    // An empty vector may hand over a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (length == 0)
        return;
    const auto start = bytes.size();
    // Growing may move the storage, so data must not point into the same buffer.
    bytes.resize (start + length);
    std::memcpy (bytes.data() + start, data, length);
}

void appendText (Bytes& bytes, const char* text, size_t length)
{
    appendRaw (bytes, text, length);
}

// Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
void appendUint32 (Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back ((std::uint8_t) (value >> shift));
}

void appendUint16 (Bytes& bytes, std::uint16_t value)
{
    bytes.push_back ((std::uint8_t)value);
    bytes.push_back ((std::uint8_t) (value >> 8));
}

void appendFloat (Bytes& bytes, float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    appendUint32 (bytes, bits);
}

// Full scale is lopsided: -1.0 maps to -32768, but 1.0 would give 32768, which does not fit, and
// is clamped to 32767. 0.5 gives 16384.
std::int16_t toPcm16 (float value)
{
    return (std::int16_t)juce::jlimit (-32768, 32767, (int)std::lround (value * 32768.0f));
}
} // namespace

// Overwrites four bytes in place and never grows the buffer, so offset + 4 must not exceed its
// size. In a makeWav file the RIFF size is at offset 4 and the sample rate at offset 24.
void putUint32 (Bytes& bytes, size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + (size_t)index] = (std::uint8_t) (value >> (8 * index));
}

void putUint16 (Bytes& bytes, size_t offset, std::uint16_t value)
{
    bytes[offset] = (std::uint8_t)value;
    bytes[offset + 1] = (std::uint8_t) (value >> 8);
}

std::uint32_t getUint32 (const Bytes& bytes, size_t offset)
{
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index)
        value |= (std::uint32_t)bytes[offset + (size_t)index] << (8 * index);
    return value;
}

Bytes makeWav (const WavContents& contents)
{
    // A non-empty right channel makes the file stereo. It must then be at least as long as left,
    // which alone sets the number of frames.
    const auto channels = contents.right.empty() ? 1 : 2;
    const auto bytesPerSample = contents.format == WavSampleFormat::pcm16 ? 2 : 4;
    const auto frames = contents.left.size();

    Bytes body;
    appendText (body, "WAVE", 4);
    appendText (body, "fmt ", 4);
    appendUint32 (body, 16);
    appendUint16 (body, contents.format == WavSampleFormat::pcm16 ? 1 : 3);
    appendUint16 (body, (std::uint16_t)channels);
    appendUint32 (body, (std::uint32_t)contents.sampleRate);
    // Bytes per second: 44100 Hz in stereo float32 gives 44100 * 2 * 4 = 352800.
    appendUint32 (body, (std::uint32_t) (contents.sampleRate * channels * bytesPerSample));
    appendUint16 (body, (std::uint16_t) (channels * bytesPerSample));
    appendUint16 (body, (std::uint16_t) (8 * bytesPerSample));
    if (contents.frameSizeTag.has_value())
    {
        appendText (body, "clm ", 4);
        appendUint32 (body, (std::uint32_t)contents.frameSizeTag->size());
        appendText (body, contents.frameSizeTag->data(), contents.frameSizeTag->size());
        // RIFF chunks start on even offsets. The pad byte is not counted in the chunk size written
        // above.
        if (contents.frameSizeTag->size() % 2 != 0)
            body.push_back (0);
    }
    // Copied as it stands, so the caller supplies the chunk's header and any pad byte.
    appendRaw (body, contents.extraChunkBeforeData.data(), contents.extraChunkBeforeData.size());
    appendText (body, "data", 4);
    appendUint32 (body, (std::uint32_t) (frames * (size_t)(channels * bytesPerSample)));
    for (size_t index = 0; index < frames; ++index)
        for (int channel = 0; channel < channels; ++channel)
        {
            const auto value = channel == 0 ? contents.left[index] : contents.right[index];
            if (contents.format == WavSampleFormat::pcm16)
                appendUint16 (body, (std::uint16_t)toPcm16 (value));
            else
                appendFloat (body, value);
        }

    Bytes file;
    appendText (file, "RIFF", 4);
    // The body is built first because this size counts everything after it, "WAVE" included. 100
    // mono float samples with no optional chunks give 4 + 24 + 8 + 400 = 436, and a file of 444
    // bytes.
    appendUint32 (file, (std::uint32_t)body.size());
    appendRaw (file, body.data(), body.size());
    return file;
}

// The 12-byte header is written from the arguments without comparing them to the samples, so a
// test can make the two disagree. Both sample lists are written whatever flags says, floats first.
Bytes makeSurgeWt (std::uint32_t frameSize, std::uint16_t frameCount, std::uint16_t flags,
                   const std::vector<float>& floatSamples, const std::vector<std::int16_t>& integerSamples)
{
    Bytes file;
    appendText (file, "vawt", 4);
    appendUint32 (file, frameSize);
    appendUint16 (file, frameCount);
    appendUint16 (file, flags);
    for (auto value : floatSamples)
        appendFloat (file, value);
    for (auto value : integerSamples)
        appendUint16 (file, (std::uint16_t)value);
    return file;
}

std::vector<float> harmonicFrame (int length, std::initializer_list<std::pair<int, float>> harmonics)
{
    std::vector<float> frame ((size_t)length, 0.0f);
    for (int index = 0; index < length; ++index)
        for (auto [harmonic, amplitude] : harmonics)
            frame[(size_t)index] +=
                amplitude * (float)std::sin (juce::MathConstants<double>::twoPi * harmonic * index / length);
    // The harmonics are summed without scaling, so the result can pass ±1, and a harmonic listed
    // twice adds up.
    return frame;
}

float peakMagnitude (const float* first, size_t count)
{
    float peak = 0.0f;
    // A NaN sample is passed over, since std::max keeps its first argument when the comparison is
    // false.
    for (size_t index = 0; index < count; ++index)
        peak = std::max (peak, std::abs (first[index]));
    return peak;
}

// The cycles are spread over the whole length and may be fractional. A length of 8 with 2 cycles
// moves a quarter turn per sample: 0, amplitude, 0, -amplitude, then the same again.
std::vector<float> sineCycles (int length, double cycles, float amplitude)
{
    std::vector<float> samples ((size_t)length);
    for (int index = 0; index < length; ++index)
        samples[(size_t)index] =
            amplitude * (float)std::sin (juce::MathConstants<double>::twoPi * cycles * index / length);
    return samples;
}

ImportOutcome importBytes (const Bytes& bytes, int mode, const juce::String& name)
{
    // The false argument makes the stream read the caller's bytes without copying them, so they
    // must outlive it.
    juce::MemoryInputStream input (bytes.data(), bytes.size(), false);
    ImportOutcome outcome;
    outcome.message = importWavetableFile (input, name, outcome.table, mode, outcome.centrePosition);
    return outcome;
}

juce::File writeTestFile (const Bytes& bytes, const juce::String& fileName)
{
    auto file = makeTemporaryFolder ("wavetable-files").getChildFile (fileName);
    // With no bytes to write, replaceWithData deletes the target, so an empty buffer leaves no
    // file behind.
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

ImportOutcome importThroughFile (const Bytes& bytes, int mode, const juce::String& name)
{
    const auto file = writeTestFile (bytes, "input.bin");
    juce::FileInputStream input (file);
    ImportOutcome outcome;
    outcome.message = importWavetableFile (input, name, outcome.table, mode, outcome.centrePosition);
    return outcome;
}
} // namespace tessivane::test
