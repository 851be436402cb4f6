#include "patchfile/SafeXml.h"

#include "patchfile/PatchXmlElementBound.h"

#include <algorithm>
#include <cstring>

namespace tessivane
{
namespace
{
constexpr std::uint32_t binaryXmlMagic = 0x21324356; // the framework's plug-in state marker

bool startsWithBinaryXmlMagic (const void* data, std::size_t size)
{
    return data != nullptr && size >= 4 && juce::ByteOrder::littleEndianInt (data) == binaryXmlMagic;
}
} // namespace

XmlLimits patchXmlLimits (std::size_t maximumBytes) noexcept
{
    return {maximumBytes, maximumPatchXmlElements, maximumPatchXmlAttributes};
}

UntrustedXml parseUntrustedXml (const void* data, std::size_t size, std::size_t maximumBytes)
{
    return parseXmlWithin (data, size, patchXmlLimits (maximumBytes));
}

UntrustedXml parseUntrustedXml (const juce::String& text, std::size_t maximumBytes)
{
    // Measured in bytes, not through the framework's character count, which can read past the end of
    // a string that holds invalid UTF-8; the door refuses such text.
    const auto* utf8 = text.toRawUTF8();
    return parseUntrustedXml (utf8, std::strlen (utf8), maximumBytes);
}

UntrustedXml parseUntrustedPluginState (const void* data, std::size_t size, std::size_t maximumBytes)
{
    if (size <= 8 || !startsWithBinaryXmlMagic (data, size))
        return {nullptr, XmlRefusal::malformed};
    // The framework reads the length as a signed number: 0x80000000 and above are no length at all.
    const auto storedLength = (std::int32_t)juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (storedLength <= 0)
        return {nullptr, XmlRefusal::malformed};
    auto length = std::min ((std::size_t)storedLength, size - 8);
    const auto* text = static_cast<const char*> (data) + 8;
    // The writer ends the text with a NUL that the stored length may or may not count.
    while (length > 0 && text[length - 1] == 0)
        --length;
    return parseUntrustedXml (text, length, maximumBytes);
}

UntrustedXml parseUntrustedXmlState (const void* data, std::size_t size, std::size_t maximumBytes)
{
    if (startsWithBinaryXmlMagic (data, size))
        return parseUntrustedPluginState (data, size, maximumBytes);
    return parseUntrustedXml (data, size, maximumBytes);
}

UntrustedXml parseUntrustedXmlFile (const juce::File& file, std::size_t maximumBytes)
{
    return parseXmlFileWithin (file, patchXmlLimits (maximumBytes));
}
} // namespace tessivane
