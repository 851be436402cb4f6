#include "hosting/PluginScanProtocol.h"

namespace PluginScan
{
const juce::String workerFlag { "--orvanta-plugin-scan-worker:" };
const juce::MemoryBlock heartbeat { "PING", 4 };
const juce::MemoryBlock hello { "SCAN_HELLO", 10 };
const juce::String discoveryRequest { "__SourceDiscoverV1" };

juce::String RequestReader::next()
{
    const auto* bytes = static_cast<const char*> (body.getData());
    const auto size = body.getSize();
    const auto start = std::min (position, size);
    auto end = start;
    while (end < size && bytes[end] != 0)
        ++end;
    position = end + 1;
    return juce::String::fromUTF8 (bytes + start, (int) (end - start));
}

juce::MemoryBlock makeRequest (const juce::StringArray& strings)
{
    juce::MemoryOutputStream stream;
    for (const auto& text : strings)
        stream.writeString (text);
    return stream.getMemoryBlock();
}
} // namespace PluginScan
