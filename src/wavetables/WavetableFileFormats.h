#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>

namespace tessivane
{
// The frames a wavetable file yields, or the message that refuses it.
struct ImportedFrames
{
    juce::String error;
    std::vector<float> frames; // whole 2048-sample frames
    bool centrePosition = false;
};

inline constexpr int maxWavetableFrames = 256;
inline constexpr int maxWavetableFrameSize = 4096;

// The two formats the import reads; `bytes` is the whole file.
ImportedFrames readWavWavetable (std::span<const std::uint8_t> bytes, int importMode);
ImportedFrames readSurgeWavetable (std::span<const std::uint8_t> bytes);
} // namespace tessivane
