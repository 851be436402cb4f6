#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tessivane
{
// The whole text as one number of the framework's double parser: leading white space is allowed,
// anything after the number is not, and a text without a number gives nothing. Infinities and NaN
// come back as read; callers decide whether they accept them.
[[nodiscard]] std::optional<double> completeNumber (const juce::String& text);

// 1 to `maximumDigits` decimal digits after at most one leading "-": the form of stored ids and ports
// whose leading-integer reading would otherwise accept "+12", "12a" or "".
bool isSignedDigits (const juce::String& text, int maximumDigits = 9);
} // namespace tessivane
