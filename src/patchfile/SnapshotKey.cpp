#include "patchfile/SnapshotKey.h"

namespace tessivane
{
namespace
{
constexpr const char* keyAttribute = "snapshotKey";
}

std::optional<juce::Uuid> readSnapshotKey (const juce::XmlElement& element)
{
    if (!element.hasAttribute (keyAttribute))
        return juce::Uuid::null();

    const auto& text = element.getStringAttribute (keyAttribute);
    if (text.length() != 32)
        return std::nullopt;

    // The framework reads pairs of hex digits and skips anything else; printing the key back and
    // comparing rejects every text that was not 32 plain digits.
    const juce::Uuid key (text);
    if (key.isNull() || !key.toString().equalsIgnoreCase (text))
        return std::nullopt;
    return key;
}

void writeSnapshotKey (juce::XmlElement& element, const juce::Uuid& key)
{
    element.setAttribute (keyAttribute, key.toString());
}
} // namespace tessivane
