/*
 * Builds and parses the bodies of scan requests, which are strings separated by NUL bytes.
 * makeRequest writes them; readRequest checks the whole body with isCleanRequest and then takes it
 * apart with a RequestReader, whose position moves forward with each string. The first string
 * decides the kind: the discovery marker, or else the format name of a probe.
 */
#include "hosting/PluginScanProtocol.h"

#include "base/Utf8Text.h"

#include <cstring>
#include <string_view>

namespace PluginScan
{
const juce::String workerFlag{"--orvanta-plugin-scan-worker:"};
const juce::MemoryBlock heartbeat{"PING", 4};
const juce::MemoryBlock hello{"SCAN_HELLO", 10};
const juce::String discoveryRequest{"__SourceDiscoverV1"};

// For the 7-byte body "VST3", NUL, "/a", the first call returns "VST3" and sets position to 5, the
// second returns "/a" and sets it to 8. The third clamps 8 to 7 and returns an empty string.
juce::String RequestReader::next()
{
    const auto* bytes = static_cast<const char*> (body.getData());
    const auto size = body.getSize();
    const auto start = std::min (position, size);
    auto end = start;
    while (end < size && bytes[end] != 0)
        ++end;
    position = end + 1;
    const std::string_view text (bytes + start, end - start);
    if (tessivane::isCleanUtf8 (text))
        return juce::String::fromUTF8 (text.data(), (int)text.size());
    const auto clean = tessivane::withUncleanUtf8Replaced (text);
    return juce::String::fromUTF8 (clean.data(), (int)clean.size());
}

const char* const requestNotText = "The request is not valid UTF-8 text.";

Request readRequest (const juce::MemoryBlock& body)
{
    Request request;
    const auto discoveryBytes = discoveryRequest.toStdString();
    // Decided on the raw bytes before the text check, so a refused request still shows whether it
    // asked for a discovery. The size test guards memcmp against a short body, and the next byte
    // must be NUL or absent, so a longer first string with the same beginning does not match.
    request.discoveryAsked = body.getSize() >= discoveryBytes.size() &&
                             std::memcmp (body.getData(), discoveryBytes.data(), discoveryBytes.size()) == 0 &&
                             (body.getSize() == discoveryBytes.size() || body[discoveryBytes.size()] == 0);
    // The kind is still notText here, and the strings stay empty.
    if (!isCleanRequest (body))
        return request;

    RequestReader reader (body);
    const auto first = reader.next();
    if (first == discoveryRequest)
    {
        request.kind = Request::Kind::discovery;
        request.formatName = reader.next();
        request.folders = reader.next();
        return request;
    }
    // Missing strings read as empty, so an empty body becomes a probe with empty fields.
    request.kind = Request::Kind::probe;
    request.formatName = first;
    request.fileOrIdentifier = reader.next();
    request.folders = reader.next();
    return request;
}

bool isCleanRequest (const juce::MemoryBlock& body)
{
    // NUL bytes separate the strings; each string must be clean by itself.
    const std::string_view bytes (static_cast<const char*> (body.getData()), body.getSize());
    for (std::size_t start = 0; start < bytes.size();)
    {
        // Without a further NUL, find returns npos, and the minimum turns that into the end of the
        // body.
        const auto end = std::min (bytes.find ('\0', start), bytes.size());
        if (!tessivane::isCleanUtf8 (bytes.substr (start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

juce::MemoryBlock makeRequest (const juce::StringArray& strings)
{
    juce::MemoryOutputStream stream;
    // writeString adds the terminating NUL: "VST3" and "/a" make 5 + 3 = 8 bytes.
    for (const auto& text : strings)
        stream.writeString (text);
    return stream.getMemoryBlock();
}
} // namespace PluginScan
