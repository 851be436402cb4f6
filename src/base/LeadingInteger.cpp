/*
 * Gathers the digits in a wider type that is capped at each step, so no length of input overflows
 * it, then applies the sign and clamps to int.
 */
#include "base/LeadingInteger.h"

#include <algorithm>
#include <limits>

namespace tessivane
{
int leadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    // One past the int maximum, so that -2147483648 is reached exactly while +2147483648 clamps to
    // 2147483647.
    constexpr auto limit = (long long)std::numeric_limits<int>::max() + 1;
    long long magnitude = 0;
    while (*p >= '0' && *p <= '9')
    {
        magnitude = std::min (magnitude * 10 + (long long)(*p - '0'), limit);
        ++p;
    }

    const auto value = negative ? -magnitude : magnitude;
    return (int)std::clamp (value, (long long)std::numeric_limits<int>::min(),
                            (long long)std::numeric_limits<int>::max());
}
} // namespace tessivane
