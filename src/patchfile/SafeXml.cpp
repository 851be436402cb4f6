#include "patchfile/SafeXml.h"

#include "patchfile/PatchXmlElementBound.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

bool startsLikePatchDocument (const void* data, std::size_t size)
{
    if (data == nullptr)
        return false;
    std::string_view text (static_cast<const char*> (data), size);
    if (text.substr (0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix (3);
    std::size_t at = 0;
    for (;;)
    {
        at = text.find_first_not_of (" \t\r\n", at);
        if (at == std::string_view::npos)
            return false;
        const auto skipTo = [&] (std::string_view end)
        {
            const auto found = text.find (end, at);
            return found == std::string_view::npos ? found : found + end.size();
        };
        if (text.compare (at, 2, "<?") == 0)
            at = skipTo ("?>");
        else if (text.compare (at, 4, "<!--") == 0)
            at = skipTo ("-->");
        else
            break;
        if (at == std::string_view::npos)
            return false;
    }
    constexpr std::string_view root = "<tessivane";
    if (text.size() <= at + root.size())
        return false;
    for (std::size_t i = 0; i < root.size(); ++i)
        if (const auto c = text[at + i]; (c >= 'A' && c <= 'Z' ? (char)(c + 32) : c) != root[i])
            return false;
    const auto after = text[at + root.size()];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '/';
}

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
