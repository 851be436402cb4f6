#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tessivane
{
// A hosted plug-in's state as a patch stores it: the framework's base64 form of a memory block (the
// byte count in decimal, a full stop, then six bits a character).
juce::String encodePluginState (const juce::MemoryBlock& state);

// The bytes of a stored state text, or nothing when the text is not exactly that form: a count of at
// most `maxPluginStateBytes`, a full stop, and exactly as many characters of the alphabet as the
// count needs, with nothing else around them. Checked before decoding, so a hostile count never
// makes the decoder allocate.
[[nodiscard]] std::optional<juce::MemoryBlock> decodePluginState (const juce::String& text);

constexpr juce::int64 maxPluginStateBytes = 268435455;
} // namespace tessivane
