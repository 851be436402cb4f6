#include "canvasgeometry/TypedValues.h"

#include "faces/FaceControls.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace tessivane
{
bool isTypedValueExcluded (Kind kind, int control) noexcept
{
    const auto untyped = controlFaceOf (kind).text.untyped;
    return control >= 0 && untyped != nullptr && untyped (control);
}

namespace
{
// A decimal number at the start of `text`: sign, digits with an optional point, optional exponent.
// Only ASCII digits count, whatever the locale. Returns the number and where its text ends.
std::optional<std::pair<double, int>> readLeadingNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    size_t i = 0;
    std::string digits;
    if (i < utf8.size() && (utf8[i] == '+' || utf8[i] == '-'))
        digits += utf8[i++];
    bool anyDigit = false;
    while (i < utf8.size() && std::isdigit ((unsigned char)utf8[i]))
    {
        digits += utf8[i++];
        anyDigit = true;
    }
    if (i < utf8.size() && utf8[i] == '.')
    {
        digits += utf8[i++];
        while (i < utf8.size() && std::isdigit ((unsigned char)utf8[i]))
        {
            digits += utf8[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // An exponent counts only when digits follow it, so "5 e" or "2em" keep their letters as the unit.
    if (i < utf8.size() && (utf8[i] == 'e' || utf8[i] == 'E'))
    {
        auto j = i + 1;
        if (j < utf8.size() && (utf8[j] == '+' || utf8[j] == '-'))
            ++j;
        if (j < utf8.size() && std::isdigit ((unsigned char)utf8[j]))
        {
            digits += utf8.substr (i, j - i);
            i = j;
            while (i < utf8.size() && std::isdigit ((unsigned char)utf8[i]))
                digits += utf8[i++];
        }
    }
    // from_chars reads independently of the user's locale; a leading '+' it does not take.
    const auto* first = digits.data() + (digits[0] == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars (first, digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) // too large is refused, too small is zero
        return std::pair{digits.find ("e-") != std::string::npos || digits.find ("E-") != std::string::npos
                             ? 0.0
                             : std::numeric_limits<double>::infinity(),
                         (int)i};
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // The byte offset is also the character offset: everything read so far is ASCII.
    return std::pair{value, (int)i};
}

std::optional<double> readTypedValue (const juce::String& typed, const juce::String& openedText,
                                      const Parameter& parameter, bool gainInDecibels)
{
    if (parameter.id == "channel" && typed.equalsIgnoreCase ("Omni"))
        return 0.0;

    auto text = typed;
    bool typedDecibels = false;
    if (gainInDecibels)
    {
        if (text.endsWithIgnoreCase (" dB"))
        {
            text = text.dropLastCharacters (3).trimEnd();
            typedDecibels = true;
        }
        if (text.equalsIgnoreCase ("-inf") || text == juce::String::fromUTF8 ("-\xe2\x88\x9e"))
            return 0.0;
    }

    text = text.replaceCharacter (',', '.');
    const auto number = readLeadingNumber (text);
    if (!number.has_value() || !std::isfinite (number->first))
        return std::nullopt;
    const auto value = number->first;
    auto suffix = text.substring (number->second)
                      .upToFirstOccurrenceOf ("\n", false, false)
                      .upToFirstOccurrenceOf ("\r", false, false)
                      .trim();

    if (gainInDecibels)
    {
        // A " dB" the user typed counts as the unit, whatever the field showed before.
        if (suffix.equalsIgnoreCase ("dB") || (suffix.isEmpty() && (typedDecibels || openedText.endsWith (" dB"))))
        {
            const auto ceiling = 20.0 * std::log10 ((double)parameter.maximum);
            return std::pow (10.0, std::min (value, ceiling) / 20.0);
        }
    }

    if (suffix.isEmpty() && parameter.unit.isNotEmpty())
        suffix = openedText.trimCharactersAtStart ("0123456789+-.").trim();

    const auto& unit = parameter.unit;
    if (unit == "%" && suffix == "%")
        return value / 100.0;
    if (unit == "Hz" && suffix.equalsIgnoreCase ("kHz"))
        return value * 1000.0;
    if (unit == "s" && suffix.equalsIgnoreCase ("ms"))
        return value / 1000.0;
    if (unit == "s" && suffix.equalsIgnoreCase ("us"))
        return value / 1000000.0;
    if (unit == "samples" && (suffix.isEmpty() || suffix.equalsIgnoreCase ("sample")))
        return value;
    if (suffix.equalsIgnoreCase (unit))
        return value;
    return std::nullopt;
}
} // namespace

std::optional<double> parseParameterValueText (const juce::String& typed, const juce::String& openedText,
                                               const Parameter& parameter, bool gainInDecibels)
{
    // A number near the largest a double holds becomes infinite once its unit's factor is applied
    // ("1e306 kHz"): checked on the result, it is refused like one too large to read.
    const auto value = readTypedValue (typed, openedText, parameter, gainInDecibels);
    if (value.has_value() && !std::isfinite (*value))
        return std::nullopt;
    return value;
}
} // namespace tessivane
