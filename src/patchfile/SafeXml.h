#pragma once

#include "base/UntrustedXmlText.h"

#include <cstddef>

namespace tessivane
{
// The largest patch document any caller reads.
inline constexpr std::size_t maximumPatchXmlBytes = 536870912;

// What the largest patch document holds: its bytes, elements and attributes.
XmlLimits patchXmlLimits (std::size_t maximumBytes = maximumPatchXmlBytes) noexcept;

// Patch files, plug-in state, clipboard text and other outside bytes that may hold a patch become XML
// through the door of UntrustedXmlText.h, within what the largest patch document holds: its bytes, its
// elements (maximumPatchXmlElements) and its attributes (maximumPatchXmlAttributes).
UntrustedXml parseUntrustedXml (const void* data, std::size_t size, std::size_t maximumBytes = maximumPatchXmlBytes);

// Text already in memory (the clipboard): measured in UTF-8 bytes before it is converted.
UntrustedXml parseUntrustedXml (const juce::String& text, std::size_t maximumBytes = maximumPatchXmlBytes);

// A plug-in state block as hosts store it: the framework's binary XML form only (magic number, a text
// length of 1 to 0x7fffffff read as a signed number, the text; a length beyond the block reads what is
// there). Anything else is refused as malformed.
UntrustedXml parseUntrustedPluginState (const void* data, std::size_t size,
                                        std::size_t maximumBytes = maximumPatchXmlBytes);

// Bytes that may hold either form: the binary plug-in state when they start with its magic number,
// else plain XML text (a file, the clipboard, a stored seed).
UntrustedXml parseUntrustedXmlState (const void* data, std::size_t size,
                                     std::size_t maximumBytes = maximumPatchXmlBytes);

// Whether the opening bytes of a file can begin a patch document: an optional byte-order mark, then
// only white space, the XML declaration, processing instructions and comments, then the start tag of
// the root "Tessivane" (any letter case). For a reader that must judge bytes before it has them all:
// bytes that fail this never parse as a patch, whatever follows them.
bool startsLikePatchDocument (const void* data, std::size_t size);

// A file: only a regular file, its size checked before it is read.
UntrustedXml parseUntrustedXmlFile (const juce::File& file, std::size_t maximumBytes = maximumPatchXmlBytes);
} // namespace tessivane
