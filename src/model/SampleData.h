#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace tessivane
{
// The overview splits a sample's length into this many bins.
inline constexpr int samplePeakBins = 192;

// Decoded audio of a Sample Player or Granular Oscillator, shared read-only by the document and the
// engine once loaded.
struct SampleData
{
    juce::AudioBuffer<float> audio;               // 1 or 2 channels, every sample finite and within -1..1
    std::vector<juce::AudioBuffer<float>> levels; // half-rate copies for playback; empty unless prepared
    double sampleRate = 0.0;
    std::array<float, samplePeakBins> peaks{}; // overview: largest absolute sample per 1/192 of the length
};
} // namespace tessivane
