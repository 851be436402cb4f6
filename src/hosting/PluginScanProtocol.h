#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The scan protocol between the plug-in hosts and the scan worker "TessivaneHost". Both ends build
// from these definitions.
namespace PluginScan
{
// The worker's command-line switch; the pipe path follows the colon directly.
extern const juce::String workerFlag;
// The 4 bytes "PING": the client's heartbeat every 1000 ms and the worker's echo of it.
extern const juce::MemoryBlock heartbeat;
// The 10 bytes "SCAN_HELLO", sent once by the worker when it is ready for requests.
extern const juce::MemoryBlock hello;
// The first string of a folder discovery request.
extern const juce::String discoveryRequest;

// The header word of every message: "TsSc", written little-endian as 63 53 73 54.
constexpr std::uint32_t connectionMagic = 0x54735363;
// Bytes of the header: the magic, then the body length, both 32-bit little-endian.
constexpr int headerBytes = 8;
// Requests are a few strings; the worker refuses anything larger before reading it.
constexpr std::uint32_t maxRequestBytes = 1 << 20;
// The largest reply a client parses, and the bound of discovery replies.
constexpr std::uint32_t maxReplyBytes = 16777216;
// What else a client parses of one reply: a probe lists at most 1,024 types of a few dozen attributes
// each, a discovery at most 50,000 entries of one attribute each, and both use a handful of names.
// Anything beyond is refused before the parser spends time on it.
constexpr int maxReplyElements = 65536;
constexpr std::int64_t maxReplyAttributes = 262144;
constexpr int maxReplyAttributeNames = 64;
// Silence on the pipe for this long counts as a lost connection.
constexpr int pipeTimeoutMs = 3000;

// The strings of a request body: each runs to the next NUL byte or to the end of the body, taken as
// UTF-8 (a byte that is not clean UTF-8 reads as '?'; see isCleanRequest); reading past the end yields
// empty strings.
class RequestReader
{
public:
    explicit RequestReader (const juce::MemoryBlock& body) noexcept
        : body (body)
    {
    }
    juce::String next();

private:
    const juce::MemoryBlock& body;
    size_t position = 0;
};

// A request body: each string as UTF-8 followed by one NUL byte.
juce::MemoryBlock makeRequest (const juce::StringArray& strings);

// True when every string of the body is clean UTF-8 (base/Utf8Text.h). The worker answers any other
// request with requestNotText and acts on none of it.
bool isCleanRequest (const juce::MemoryBlock& body);
extern const char* const requestNotText;

// A request as the worker takes it: a folder discovery (discoveryRequest, format, search path text),
// a probe (format, file or identifier, additional folders' search path text), or refused text.
struct Request
{
    enum class Kind
    {
        notText,
        discovery,
        probe
    };
    Kind kind = Kind::notText;
    juce::String formatName;
    juce::String fileOrIdentifier; // probes only
    juce::String folders;          // search path text
    bool discoveryAsked = false;   // the first string names a discovery, whatever the rest holds
};

Request readRequest (const juce::MemoryBlock& body);
} // namespace PluginScan
