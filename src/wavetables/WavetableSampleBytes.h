#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace tessivane
{
// Samples as the files and digests store them: 32-bit floats, little-endian on every machine.
juce::MemoryBlock littleEndianSampleBytes (const std::vector<float>& samples);
float readLittleEndianFloat (const std::uint8_t* bytes) noexcept;
} // namespace tessivane
