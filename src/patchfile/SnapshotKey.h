#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tessivane
{
// The "snapshotKey" attribute of an element: the null key when the attribute is absent; nothing when
// it is present but not exactly 32 hexadecimal digits (either case) of a non-zero key.
[[nodiscard]] std::optional<juce::Uuid> readSnapshotKey (const juce::XmlElement& element);

// Sets "snapshotKey" to the key's 32 lower-case hexadecimal digits.
void writeSnapshotKey (juce::XmlElement& element, const juce::Uuid& key);
} // namespace tessivane
