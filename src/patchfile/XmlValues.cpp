/*
 * Small helpers that read and write XML values in one consistent way. Readers test for the
 * attribute first, then hand its text to a lenient parser, so the fallback value covers absence
 * and not bad text. Float values pass through a narrowing step on reading, and the writer spells
 * out non-finite values so they survive the round trip.
 */
#include "patchfile/XmlValues.h"

#include <cmath>
#include <limits>

namespace tessivane
{
bool hasTag (const juce::XmlElement& element, juce::StringRef tag)
{
    return element.getTagName().equalsIgnoreCase (tag);
}

const juce::XmlElement* firstChildTagged (const juce::XmlElement& element, juce::StringRef tag)
{
    // Looks at direct children only; a matching element nested deeper is not found.
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (hasTag (*child, tag))
            return child;
    return nullptr;
}

double leadingNumber (const juce::String& text)
{
    return text.getDoubleValue();
}

float narrowToFloat (double value) noexcept
{
    // The limits are compared as doubles, before the cast: 1e39 becomes infinity and -1e39
    // negative infinity.
    constexpr auto largest = (double)std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return (float)value; // NaN stays NaN
}

bool leadingBoolean (const juce::String& text)
{
    // Only one character decides: " yes" and "true" are true, "on" and "0" are false. An empty
    // text yields the terminator, which is false.
    const auto first = *text.getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

int readInteger (const juce::XmlElement& element, juce::StringRef name, int whenAbsent)
{
    return element.hasAttribute (name) ? leadingInteger (element.getStringAttribute (name)) : whenAbsent;
}

double readNumber (const juce::XmlElement& element, juce::StringRef name, double whenAbsent)
{
    // A present attribute with text such as "abc" gives 0, not `whenAbsent`.
    return element.hasAttribute (name) ? leadingNumber (element.getStringAttribute (name)) : whenAbsent;
}

float readFloat (const juce::XmlElement& element, juce::StringRef name, float whenAbsent)
{
    // Narrowing applies to stored text alone; the fallback is already a float and is returned
    // unchanged.
    return element.hasAttribute (name) ? narrowToFloat (leadingNumber (element.getStringAttribute (name))) : whenAbsent;
}

bool readBoolean (const juce::XmlElement& element, juce::StringRef name, bool whenAbsent)
{
    return element.hasAttribute (name) ? leadingBoolean (element.getStringAttribute (name)) : whenAbsent;
}

void writeFloat (juce::XmlElement& element, const juce::Identifier& name, float value)
{
    // The framework's double form converts to int on the way, which a non-finite value must not reach;
    // these texts read back as the same values.
    if (std::isnan (value))
        element.setAttribute (name, "nan");
    else if (std::isinf (value))
        element.setAttribute (name, value > 0.0f ? "inf" : "-inf");
    else
        element.setAttribute (name, (double)value);
}

void writeBoolean (juce::XmlElement& element, const juce::Identifier& name, bool value)
{
    // Both texts are decided by their first character in leadingBoolean, so they read back as
    // written.
    element.setAttribute (name, value ? "1" : "0");
}
} // namespace tessivane
