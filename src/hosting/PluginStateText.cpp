/*
 * Converts plug-in state to and from JUCE's counted base64 text. Encoding is left to JUCE, while
 * decoding walks the text once to check count, length and alphabet before JUCE decodes it.
 */
#include "hosting/PluginStateText.h"

namespace tessivane
{
namespace
{
// Letters, digits, '+' and '.' make 64 characters; the '/' and '=' of common base64 are refused.
bool isStateCharacter (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '.';
}
} // namespace

juce::String encodePluginState (const juce::MemoryBlock& state)
{
    return state.toBase64Encoding();
}

std::optional<juce::MemoryBlock> decodePluginState (const juce::String& text)
{
    auto c = text.getCharPointer();
    juce::int64 count = 0;
    int digits = 0;
    for (; *c >= '0' && *c <= '9'; ++c, ++digits)
    {
        count = count * 10 + (*c - '0');
        // Tested after each digit, so a long run of digits cannot overflow count.
        if (count > maxPluginStateBytes)
            return std::nullopt;
    }
    if (digits == 0 || *c != '.')
        return std::nullopt;
    ++c;

    // Rounds count * 8 / 6 up: 5 bytes are 40 bits and need (20 + 2) / 3 = 7 characters. A count
    // of 0 needs none, so "0." gives an empty block.
    const juce::int64 expected = (count * 4 + 2) / 3;
    juce::int64 characters = 0;
    for (; !c.isEmpty(); ++c, ++characters)
        if (characters >= expected || !isStateCharacter (*c))
            return std::nullopt;
    if (characters != expected)
        return std::nullopt;

    juce::MemoryBlock bytes;
    if (!bytes.fromBase64Encoding (text) || (juce::int64)bytes.getSize() != count)
        return std::nullopt;
    return bytes;
}
} // namespace tessivane
