#include "presetlibrary/NaturalOrder.h"

namespace tessivane::presets
{
namespace
{
using Text = juce::CharPointer_UTF8;

constexpr bool isPrintableAscii (juce::juce_wchar c) noexcept
{
    return c > 0x20 && c < 0x7F;
}

// Printable ASCII is answered here; everything else asks the C library, as the framework does.
bool isSpace (juce::juce_wchar c) noexcept
{
    return !isPrintableAscii (c) && (c == 0x20 || juce::CharacterFunctions::isWhitespace (c));
}

bool isDigit (juce::juce_wchar c) noexcept
{
    return c < 0x80 ? (c >= '0' && c <= '9') : juce::CharacterFunctions::isDigit (c);
}

juce::juce_wchar toUpper (juce::juce_wchar c) noexcept
{
    if (c >= 'a' && c <= 'z')
        return c - ('a' - 'A');
    return isPrintableAscii (c) ? c : juce::CharacterFunctions::toUpperCase (c);
}

bool startsWithDigit (Text text) noexcept
{
    return *text.getAddress() >= '0' && *text.getAddress() <= '9';
}

// Digit runs without leading zeros: the longer run is the larger number, else the first difference.
int compareDigitRunsByValue (Text a, Text b) noexcept
{
    for (int bias = 0;;)
    {
        const auto c1 = a.getAndAdvance();
        const auto c2 = b.getAndAdvance();
        const bool digit1 = isDigit (c1);
        const bool digit2 = isDigit (c2);
        if (!digit1 && !digit2)
            return bias;
        if (!digit1)
            return -1;
        if (!digit2)
            return 1;
        if (c1 != c2 && bias == 0)
            bias = c1 < c2 ? -1 : 1;
    }
}

// Digit runs with a leading zero compare as fractions: digit by digit from the left.
int compareDigitRunsFromLeft (Text a, Text b) noexcept
{
    for (;;)
    {
        const auto c1 = a.getAndAdvance();
        const auto c2 = b.getAndAdvance();
        const bool digit1 = isDigit (c1);
        const bool digit2 = isDigit (c2);
        if (!digit1 && !digit2)
            return 0;
        if (!digit1)
            return -1;
        if (!digit2)
            return 1;
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
}

// Where the comparison may start: after the last byte of the shared start that is printable ASCII but
// neither a digit nor a space. The comparison from the beginning would be between two characters there
// with nothing pending (no run of digits or spaces crosses the point), and past its first step.
std::size_t resumePoint (const char* a, std::size_t shared) noexcept
{
    while (shared > 0)
    {
        const auto c = (unsigned char)a[shared - 1];
        if (isPrintableAscii (c) && !(c >= '0' && c <= '9'))
            return shared;
        --shared;
    }
    return 0;
}
} // namespace

int compareNaturalIgnoringCase (const juce::String& first, const juce::String& second) noexcept
{
    const char* a = first.toRawUTF8();
    const char* b = second.toRawUTF8();
    std::size_t shared = 0;
    while (a[shared] != 0 && a[shared] == b[shared])
        ++shared;
    if (a[shared] == b[shared])
        return 0;

    const auto start = resumePoint (a, shared);
    Text s1 (a + start);
    Text s2 (b + start);
    bool firstStep = start == 0;
    for (;;)
    {
        const bool space1 = isSpace (*s1);
        const bool space2 = isSpace (*s2);
        // Past the first step, white space in only one text decides.
        if (!firstStep && space1 != space2)
        {
            if (s1.isEmpty())
                return -1;
            if (s2.isEmpty())
                return 1;
            return space2 ? 1 : -1;
        }
        firstStep = false;
        while (isSpace (*s1))
            ++s1;
        while (isSpace (*s2))
            ++s2;

        if (startsWithDigit (s1) && startsWithDigit (s2))
        {
            const auto leadingZero = *s1.getAddress() == '0' || *s2.getAddress() == '0';
            if (const auto runs = leadingZero ? compareDigitRunsFromLeft (s1, s2) : compareDigitRunsByValue (s1, s2);
                runs != 0)
                return runs;
        }

        auto c1 = s1.getAndAdvance();
        auto c2 = s2.getAndAdvance();
        if (c1 != c2)
        {
            c1 = toUpper (c1);
            c2 = toUpper (c2);
        }
        if (c1 == c2)
        {
            if (c1 == 0)
                return 0;
            continue;
        }
        // Letters and digits come after everything else.
        const bool alphanumeric1 = juce::CharacterFunctions::isLetterOrDigit (c1);
        const bool alphanumeric2 = juce::CharacterFunctions::isLetterOrDigit (c2);
        if (alphanumeric2 && !alphanumeric1)
            return -1;
        if (alphanumeric1 && !alphanumeric2)
            return 1;
        return c1 < c2 ? -1 : 1;
    }
}

int compareNaturally (const juce::String& a, const juce::String& b) noexcept
{
    if (const auto natural = compareNaturalIgnoringCase (a, b); natural != 0)
        return natural;
    return a.compare (b);
}
} // namespace tessivane::presets
