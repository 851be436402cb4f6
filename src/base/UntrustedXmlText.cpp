/*
 * Turns outside bytes into an element tree, but lets the parser see them only after they pass a
 * size limit, the strict scan and a search for declarations. parseXmlWithin runs checkXmlWithin
 * first and parses the same bytes only when that answers none. The file variant reads the bytes
 * into memory and then takes the same path. No state is kept between calls, so checking and later
 * parsing must be given the same bytes.
 */
#include "base/UntrustedXmlText.h"

#include "base/RegularFileReading.h"
#include "base/StrictXmlScan.h"

#include <algorithm>
#include <string_view>

namespace tessivane
{
namespace
{
bool containsIgnoringAsciiCase (std::string_view text, std::string_view upperCaseNeedle)
{
    const auto matches = [] (char a, char b) { return (a >= 'a' && a <= 'z' ? (char)(a - 32) : a) == b; };
    // Only the text's letters are folded to upper case, so a needle holding a lower-case letter
    // would never match.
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

XmlRefusal checkXmlWithin (const void* data, std::size_t size, const XmlLimits& limits)
{
    // The int bound keeps the cast of the text's size in parseXmlWithin from overflowing.
    if (size > limits.bytes || size > (std::size_t)std::numeric_limits<int>::max())
        return XmlRefusal::tooLarge;
    if (data == nullptr || size == 0)
        return XmlRefusal::malformed;

    const auto text = withoutByteOrderMark ({static_cast<const char*> (data), size});
    // A caller can lower the name limit but not raise it: 100 stays 100, while 10000 becomes 4096.
    const StrictXmlLimits scanLimits{maximumXmlDepth, maximumXmlAttributesPerElement, limits.elements,
                                     limits.attributes,
                                     std::min (limits.attributeNames, maximumXmlDistinctAttributeNames)};
    const auto scanned = scanStrictXml (text, scanLimits);
    // Too many nodes or names is known after a short stretch of the text; the searches below read all of it.
    if (isCountRefusal (scanned))
        return scanned;
    // This search covers comments, CDATA and anything after the root element too. It comes before
    // the scan's own answer, so a document type that the scan calls malformed is reported as a
    // forbidden declaration.
    if (containsIgnoringAsciiCase (text, "<!DOCTYPE") || containsIgnoringAsciiCase (text, "<!ENTITY"))
        return XmlRefusal::forbiddenDeclaration;
    return scanned;
}

UntrustedXml parseXmlWithin (const void* data, std::size_t size, const XmlLimits& limits)
{
    if (const auto refusal = checkXmlWithin (data, size, limits); refusal != XmlRefusal::none)
        return refuse (refusal);

    const auto text = withoutByteOrderMark ({static_cast<const char*> (data), size});
    juce::XmlDocument document (juce::String::fromUTF8 (text.data(), (int)text.size()));
    auto element = document.getDocumentElement();
    // Passing the scan is not taken as proof of a tree: with this test, a result of none comes
    // with an element.
    if (element == nullptr)
        return refuse (XmlRefusal::malformed);
    return {std::move (element), XmlRefusal::none};
}

XmlRefusal readXmlFileWithin (const juce::File& file, const XmlLimits& limits, juce::MemoryBlock& bytes)
{
    switch (readRegularFile (file, limits.bytes, bytes))
    {
        case RegularFileReading::read:
            return XmlRefusal::none;
        case RegularFileReading::tooLarge:
            return XmlRefusal::tooLarge;
        case RegularFileReading::unreadable:
            break;
    }
    return XmlRefusal::unreadable;
}

UntrustedXml parseXmlFileWithin (const juce::File& file, const XmlLimits& limits)
{
    juce::MemoryBlock bytes;
    if (const auto refusal = readXmlFileWithin (file, limits, bytes); refusal != XmlRefusal::none)
        return refuse (refusal);
    return parseXmlWithin (bytes.getData(), bytes.getSize(), limits);
}
} // namespace tessivane
