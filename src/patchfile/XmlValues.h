#pragma once

#include "base/LeadingInteger.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Tags are compared without regard to case by our own comparison: the framework's hasTagName asserts
// on a case mismatch in debug builds, and a stored file's case is not ours to choose.
bool hasTag (const juce::XmlElement& element, juce::StringRef tag);

// The first child element with the tag (case ignored), or null.
const juce::XmlElement* firstChildTagged (const juce::XmlElement& element, juce::StringRef tag);

// The framework's double parser: the leading number of the text, 0 when it does not start with one;
// "inf" and "nan" read as such.
double leadingNumber (const juce::String& text);

// Narrows a double to float; magnitudes beyond the float range become infinities instead of
// undefined behaviour.
float narrowToFloat (double value) noexcept;

// True when the first character after leading white space is 1, t, T, y or Y.
bool leadingBoolean (const juce::String& text);

// Attribute readers with the value to use when the attribute is absent. Attribute names match exactly;
// a repeated attribute is seen with its first value.
int readInteger (const juce::XmlElement& element, juce::StringRef name, int whenAbsent);
double readNumber (const juce::XmlElement& element, juce::StringRef name, double whenAbsent);
float readFloat (const juce::XmlElement& element, juce::StringRef name, float whenAbsent);
[[nodiscard]] bool readBoolean (const juce::XmlElement& element, juce::StringRef name, bool whenAbsent);

// Floats are widened to double and written in the framework's double form (whole numbers end in
// ".0"); booleans as "1" and "0".
void writeFloat (juce::XmlElement& element, const juce::Identifier& name, float value);
void writeBoolean (juce::XmlElement& element, const juce::Identifier& name, bool value);
} // namespace tessivane
