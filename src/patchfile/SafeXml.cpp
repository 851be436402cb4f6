#include "patchfile/SafeXml.h"

#include "patchfile/PatchXmlElementBound.h"
#include "patchfile/StrictXmlScan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>

namespace tessivane
{
namespace
{
constexpr std::uint32_t binaryXmlMagic = 0x21324356; // the framework's plug-in state marker

bool containsIgnoringAsciiCase (std::string_view text, std::string_view upperCaseNeedle)
{
    const auto matches = [] (char a, char b) { return (a >= 'a' && a <= 'z' ? (char)(a - 32) : a) == b; };
    return std::search (text.begin(), text.end(), upperCaseNeedle.begin(), upperCaseNeedle.end(), matches) !=
           text.end();
}

std::string_view withoutByteOrderMark (std::string_view text)
{
    if (text.substr (0, 3) == "\xEF\xBB\xBF")
        return text.substr (3);
    return text;
}

UntrustedXml refuse (XmlRefusal refusal)
{
    return {nullptr, refusal};
}
} // namespace

UntrustedXml parseUntrustedXml (const void* data, std::size_t size, std::size_t maximumBytes)
{
    if (size > maximumBytes || size > (std::size_t)std::numeric_limits<int>::max())
        return refuse (XmlRefusal::tooLarge);
    if (data == nullptr || size == 0)
        return refuse (XmlRefusal::malformed);

    const auto text = withoutByteOrderMark ({static_cast<const char*> (data), size});
    constexpr StrictXmlLimits limits{maximumXmlDepth, maximumXmlAttributesPerElement, maximumPatchXmlElements,
                                     maximumPatchXmlAttributes};
    const auto scanned = scanStrictXml (text, limits);
    // Too many nodes is known after a short stretch of the text; the searches below read all of it.
    if (scanned == XmlRefusal::tooManyElements || scanned == XmlRefusal::tooManyAttributesInAll)
        return refuse (scanned);
    if (containsIgnoringAsciiCase (text, "<!DOCTYPE") || containsIgnoringAsciiCase (text, "<!ENTITY"))
        return refuse (XmlRefusal::forbiddenDeclaration);
    if (scanned != XmlRefusal::none)
        return refuse (scanned);

    juce::XmlDocument document (juce::String::fromUTF8 (text.data(), (int)text.size()));
    auto element = document.getDocumentElement();
    if (element == nullptr)
        return refuse (XmlRefusal::malformed);
    return {std::move (element), XmlRefusal::none};
}

UntrustedXml parseUntrustedXml (const juce::String& text, std::size_t maximumBytes)
{
    if (text.getNumBytesAsUTF8() > maximumBytes)
        return refuse (XmlRefusal::tooLarge);
    const auto* utf8 = text.toRawUTF8();
    return parseUntrustedXml (utf8, std::strlen (utf8), maximumBytes);
}

UntrustedXml parseUntrustedXmlState (const void* data, std::size_t size, std::size_t maximumBytes)
{
    if (data == nullptr || size < 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return parseUntrustedXml (data, size, maximumBytes);

    const auto storedLength = (std::size_t)juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    auto length = std::min (storedLength, size - 8);
    const auto* text = static_cast<const char*> (data) + 8;
    // The writer ends the text with a NUL that the stored length may or may not count.
    while (length > 0 && text[length - 1] == 0)
        --length;
    return parseUntrustedXml (text, length, maximumBytes);
}

UntrustedXml parseUntrustedXmlFile (const juce::File& file, std::size_t maximumBytes)
{
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    if (file.getFullPathName().isEmpty() || !std::filesystem::is_regular_file (path, error))
        return refuse (XmlRefusal::unreadable);
    const auto size = std::filesystem::file_size (path, error);
    if (error)
        return refuse (XmlRefusal::unreadable);
    if (size > maximumBytes)
        return refuse (XmlRefusal::tooLarge);

    juce::FileInputStream stream (file);
    if (!stream.openedOk())
        return refuse (XmlRefusal::unreadable);
    juce::MemoryBlock bytes;
    // One byte more than allowed tells a file that grew since it was measured.
    const auto limit = (juce::int64)std::min<std::uintmax_t> (maximumBytes + 1, size + 1);
    stream.readIntoMemoryBlock (bytes, limit);
    if (bytes.getSize() > maximumBytes)
        return refuse (XmlRefusal::tooLarge);
    return parseUntrustedXml (bytes.getData(), bytes.getSize(), maximumBytes);
}
} // namespace tessivane
