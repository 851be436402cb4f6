#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace tessivane
{
// Why outside bytes were not turned into XML.
enum class XmlRefusal
{
    none,
    tooLarge,               // more bytes than the caller allows
    unreadable,             // a file that is missing, not a regular file or could not be read whole
    forbiddenDeclaration,   // a document type or entity declaration
    notText,                // invalid UTF-8 or a NUL byte
    malformed,              // not well-formed XML, or nothing the parser could read
    tooDeep,                // elements nested deeper than any stored document needs
    tooManyAttributes,      // an element with more attributes than any stored document writes
    tooManyElements,        // more elements than the largest document the caller reads can hold
    tooManyAttributesInAll, // more attributes than the largest document the caller reads can hold
    tooManyAttributeNames   // more distinct attribute names than any of our documents uses
};

struct UntrustedXml
{
    std::unique_ptr<juce::XmlElement> element; // null when refused
    XmlRefusal refusal = XmlRefusal::none;
};

// Our own documents nest a handful of levels; the framework's parser recurses once per level.
inline constexpr int maximumXmlDepth = 64;
inline constexpr int maximumXmlAttributesPerElement = 1024;
// The framework keeps every attribute name in one global sorted pool that grows by array insertion,
// so a document of many distinct names costs time quadratic in their number. Our documents use a few
// hundred names; docs/DECISIONS.md tells why this bound leaves room.
inline constexpr int maximumXmlDistinctAttributeNames = 4096;

// What a caller's documents can hold at most. The element and attribute counts bound the parser's
// memory where the byte cap alone does not (short nodes cost it many times their bytes).
struct XmlLimits
{
    std::size_t bytes;
    int elements = std::numeric_limits<int>::max();
    std::int64_t attributes = std::numeric_limits<std::int64_t>::max();
    // Never more than maximumXmlDistinctAttributeNames, whatever a caller asks.
    int attributeNames = maximumXmlDistinctAttributeNames;
};

// The door through which outside bytes become XML. The size is checked before anything is copied;
// text that declares a document type or entities is refused (the framework's parser expands entities
// and follows external references); the text must be strictly well-formed (StrictXmlScan.h), which
// keeps the framework's recursive parser within a small depth and away from inputs it does not
// finish, and within the caller's element and attribute counts and maximumXmlDistinctAttributeNames
// distinct attribute names; then it is parsed from memory. A leading UTF-8 byte-order mark is skipped.
UntrustedXml parseXmlWithin (const void* data, std::size_t size, const XmlLimits& limits);

// The door's checks alone: the refusal parseXmlWithin would give before it parses, or none. For a caller
// that then hands the parser only a small part of text that passed.
XmlRefusal checkXmlWithin (const void* data, std::size_t size, const XmlLimits& limits);

// A file: only a regular file, its size checked before it is read.
UntrustedXml parseXmlFileWithin (const juce::File& file, const XmlLimits& limits);

// The bytes of a file as the door reads them (only a regular file, within the size), not yet checked.
XmlRefusal readXmlFileWithin (const juce::File& file, const XmlLimits& limits, juce::MemoryBlock& bytes);
} // namespace tessivane
