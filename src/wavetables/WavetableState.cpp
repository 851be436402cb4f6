/*
 * Saves a table as XML attributes plus Base64 text and reads it back. Reading checks the cheap
 * facts first, frame count, name and text length, so nothing is decoded until the size is known to
 * fit; makeWavetable runs only after the last sample has passed.
 */
#include "wavetables/WavetableState.h"

#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableSampleBytes.h"

namespace tessivane
{
namespace
{
constexpr int maxNameLength = 120;
constexpr int frameBytes = Wavetable::frameLength * 4;

// A plain decimal frame count; anything else reads as 0.
int readFrameCount (const juce::XmlElement& element)
{
    const auto text = element.getStringAttribute ("frames");
    // Six digits at most keep getIntValue well inside the int range.
    if (text.isEmpty() || text.length() > 6 || !text.containsOnly ("0123456789"))
        return 0;
    return text.getIntValue();
}
} // namespace

WavetablePtr readWavetableState (const juce::XmlElement& element)
{
    const auto frames = readFrameCount (element);
    const auto name = element.getStringAttribute ("name");
    if (frames < 1 || frames > maxWavetableFrames || name.length() > maxNameLength)
        return {};

    const auto byteCount = (size_t)frames * frameBytes;
    const auto text = element.getAllSubText();
    // Base64 turns three bytes into four characters, rounded up by padding: one 8192-byte frame
    // needs exactly 4 * 2731 = 10924 characters.
    if ((size_t)text.length() != 4 * ((byteCount + 2) / 3))
        return {};

    juce::MemoryOutputStream decoded (byteCount);
    if (!juce::Base64::convertFromBase64 (decoded, text) || decoded.getDataSize() != byteCount)
        return {};

    std::vector<float> samples ((size_t)frames * Wavetable::frameLength);
    const auto* bytes = static_cast<const std::uint8_t*> (decoded.getData());
    for (size_t index = 0; index < samples.size(); ++index)
    {
        const auto value = readLittleEndianFloat (bytes + 4 * index);
        // The isfinite test is needed for NaN, which would pass the magnitude comparison.
        if (!std::isfinite (value) || std::abs (value) > 1.0f)
            return {};
        samples[index] = value;
    }
    return makeWavetable (name, std::move (samples));
}

void writeWavetableState (const Wavetable& table, juce::XmlElement& element)
{
    const auto bytes = littleEndianSampleBytes (table.samples);
    element.setAttribute ("frames", table.frameCount());
    element.setAttribute ("name", table.name);
    element.addTextElement (juce::Base64::toBase64 (bytes.getData(), bytes.getSize()));
}
} // namespace tessivane
