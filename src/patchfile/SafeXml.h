#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace tessivane
{
// Why outside bytes were not turned into XML.
enum class XmlRefusal
{
    none,
    tooLarge,             // more bytes than the caller allows
    unreadable,           // a file that is missing, not a regular file or could not be read whole
    forbiddenDeclaration, // a document type or entity declaration
    notText,              // invalid UTF-8 or a NUL byte
    malformed,            // not well-formed XML, or nothing the parser could read
    tooDeep,              // elements nested deeper than any stored document needs
    tooManyAttributes,    // an element with more attributes than any stored document writes
    tooManyElements,       // more elements than the largest document the caller reads can hold
    tooManyAttributesInAll // more attributes than the largest document the caller reads can hold
};

struct UntrustedXml
{
    std::unique_ptr<juce::XmlElement> element; // null when refused
    XmlRefusal refusal = XmlRefusal::none;
};

// The largest patch document any caller reads.
inline constexpr std::size_t maximumPatchXmlBytes = 536870912;
// Our own documents nest a handful of levels; the framework's parser recurses once per level.
inline constexpr int maximumXmlDepth = 64;
inline constexpr int maximumXmlAttributesPerElement = 1024;

// The one door through which patch files, plug-in state, clipboard text and other outside bytes become
// XML. The size is checked before anything is copied; text that declares a document type or entities
// is refused (the framework's parser expands entities and follows external references); the text must
// be strictly well-formed, which keeps the framework's recursive parser within a small depth and away
// from inputs it does not finish; it may hold no more elements and attributes than the largest patch
// document (maximumPatchXmlElements, maximumPatchXmlAttributes), so the parser's memory stays bounded;
// then it is parsed from memory. A leading UTF-8 byte-order mark is skipped.
UntrustedXml parseUntrustedXml (const void* data, std::size_t size, std::size_t maximumBytes = maximumPatchXmlBytes);

// Text already in memory (the clipboard): measured in UTF-8 bytes before it is converted.
UntrustedXml parseUntrustedXml (const juce::String& text, std::size_t maximumBytes = maximumPatchXmlBytes);

// A plug-in state block: either the framework's binary XML form (magic number, length, text) or plain
// XML text.
UntrustedXml parseUntrustedXmlState (const void* data, std::size_t size,
                                     std::size_t maximumBytes = maximumPatchXmlBytes);

// A file: only a regular file, its size checked before it is read.
UntrustedXml parseUntrustedXmlFile (const juce::File& file, std::size_t maximumBytes = maximumPatchXmlBytes);
} // namespace tessivane
