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
// Silence on the pipe for this long counts as a lost connection.
constexpr int pipeTimeoutMs = 3000;

// The strings of a request body: each runs to the next NUL byte or to the end of the body, taken as
// UTF-8; reading past the end yields empty strings.
class RequestReader
{
public:
    explicit RequestReader (const juce::MemoryBlock& body) noexcept : body (body) {}
    juce::String next();

private:
    const juce::MemoryBlock& body;
    size_t position = 0;
};

// A request body: each string as UTF-8 followed by one NUL byte.
juce::MemoryBlock makeRequest (const juce::StringArray& strings);
} // namespace PluginScan
