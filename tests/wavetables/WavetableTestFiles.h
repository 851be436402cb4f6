#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane::test
{
using Bytes = std::vector<std::uint8_t>;

enum class WavSampleFormat
{
    pcm16,
    float32
};

// A RIFF WAV built in memory, so tests can shape every header field and chunk.
struct WavContents
{
    std::vector<float> left;
    std::vector<float> right; // empty for mono
    WavSampleFormat format = WavSampleFormat::float32;
    std::optional<std::string> frameSizeTag; // the whole "clm " chunk text
    double sampleRate = 44100.0;
    Bytes extraChunkBeforeData; // a complete chunk (id, size, body) inserted before "data"
};

Bytes makeWav (const WavContents& contents);

// A Surge WT file: float samples, or 16-bit values when flags has bit 2.
Bytes makeSurgeWt (std::uint32_t frameSize, std::uint16_t frameCount, std::uint16_t flags,
                   const std::vector<float>& floatSamples, const std::vector<std::int16_t>& integerSamples = {});

void putUint32 (Bytes& bytes, size_t offset, std::uint32_t value);
void putUint16 (Bytes& bytes, size_t offset, std::uint16_t value);
std::uint32_t getUint32 (const Bytes& bytes, size_t offset);

// One frame of `length` samples holding sine harmonics (harmonic, amplitude).
std::vector<float> harmonicFrame (int length, std::initializer_list<std::pair<int, float>> harmonics);
// The largest sample magnitude (0 for nothing).
float peakMagnitude (const float* first, size_t count);
inline float peakMagnitude (const std::vector<float>& samples)
{
    return peakMagnitude (samples.data(), samples.size());
}

std::vector<float> sineCycles (int length, double cycles, float amplitude = 1.0f);

struct ImportOutcome
{
    juce::String message;
    WavetablePtr table;
    bool centrePosition = false;
};

ImportOutcome importBytes (const Bytes& bytes, int mode, const juce::String& name = "Test");

// Writes the bytes into a fresh file of the test home and imports it from there.
ImportOutcome importThroughFile (const Bytes& bytes, int mode, const juce::String& name = "Test");

juce::File writeTestFile (const Bytes& bytes, const juce::String& fileName);
} // namespace tessivane::test
