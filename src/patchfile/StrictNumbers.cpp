#include "patchfile/StrictNumbers.h"

namespace tessivane
{
std::optional<double> completeNumber (const juce::String& text)
{
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto end = start;
    const auto value = juce::CharacterFunctions::readDoubleValue (end);
    // The parser leaves the pointer where it started when no number begins there.
    if (end == start || !end.isEmpty())
        return std::nullopt;
    return value;
}

bool isSignedDigits (const juce::String& text, int maximumDigits)
{
    auto p = text.getCharPointer();
    if (*p == '-')
        ++p;

    int digits = 0;
    for (; !p.isEmpty(); ++p, ++digits)
        if (*p < '0' || *p > '9' || digits >= maximumDigits)
            return false;
    return digits > 0;
}
} // namespace tessivane
