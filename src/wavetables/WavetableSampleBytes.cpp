/*
 * Converts samples to and from their stored bytes.
 */
#include "wavetables/WavetableSampleBytes.h"

#include <cstring>

namespace tessivane
{
juce::MemoryBlock littleEndianSampleBytes (const std::vector<float>& samples)
{
    juce::MemoryOutputStream bytes (samples.size() * sizeof (float));
    for (auto sample : samples)
        bytes.writeFloat (sample);
    return bytes.getMemoryBlock();
}

// Needs four readable bytes. The bit pattern is copied unchanged, so NaN and infinity pass through
// and callers must check for them.
float readLittleEndianFloat (const std::uint8_t* bytes) noexcept
{
    const auto bits = juce::ByteOrder::littleEndianInt (bytes);
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace tessivane
