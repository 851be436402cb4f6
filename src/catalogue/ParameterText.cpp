#include "base/CompactNumber.h"
#include "catalogue/NoteNames.h"
#include "catalogue/ParameterNumbers.h"

#include <cmath>
#include <optional>

// Value texts for labels and the reading of typed values. Unlike the mappings, rounding here is
// to the nearest integer with halves to even, done in double precision.

namespace tessivane
{
namespace
{
constexpr int lowestNote = 0;
constexpr int highestNote = 127;

// Halves to the even neighbour under the default rounding mode (0.5 -> 0, 2.5 -> 2).
double nearestInteger (float value) noexcept
{
    return std::nearbyint (static_cast<double> (value));
}

// Whole numbers that fit an int are the only ones that can name a choice or a note; anything
// else reports none so that no out-of-range conversion happens.
std::optional<int> nearestSmallInteger (float value) noexcept
{
    const auto rounded = nearestInteger (value);

    if (!(std::abs (rounded) < 1.0e9))
        return std::nullopt;

    return static_cast<int> (rounded);
}

juce::String withUnit (const juce::String& number, const juce::String& unit)
{
    return unit.isEmpty() ? number : number + " " + unit;
}
} // namespace

juce::String midiNoteName (int note)
{
    static constexpr const char* pitchClasses[]{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

    if (note < lowestNote || note > highestNote)
        return {};

    return juce::String (pitchClasses[note % 12]) + juce::String (note / 12 - 1);
}

juce::String Parameter::formatValue (float plain) const
{
    const auto v = std::isnan (plain) ? parameter_numbers::fallbackPlainValue (*this) : plain;
    const auto rounded = nearestSmallInteger (v);

    if (id == "channel" && rounded == 0)
        return "Omni";

    if (!choices.isEmpty())
    {
        const auto lastChoice = choices.size() - 1;
        const auto index = rounded.has_value() ? juce::jlimit (0, lastChoice, *rounded) : (v < 0.0f ? 0 : lastChoice);
        return choices[index];
    }

    if (unit == "note")
        return rounded.has_value() ? midiNoteName (*rounded) : juce::String();

    if (id == "morphTime" && v >= 1000.0f)
        return formatCompactNumber (static_cast<double> (v) / 1000.0) + " s";

    if (integer)
        return withUnit (formatCompactNumber (nearestInteger (v)), unit); // whole, so no decimals are left

    if (unit == "%")
        return formatCompactNumber (v * 100.0f) + "%";

    if (unit == "x")
        return formatCompactNumber (v) + "x";

    if (unit == "Hz" && std::abs (v) >= 1000.0f)
        return formatCompactNumber (v / 1000.0f) + " kHz";

    if (id == "sweep" && v < 0.001f)
        return formatCompactNumber (v * 1000000.0f) + " us";

    if (unit == "s" && v < 1.0f)
        return formatCompactNumber (v * 1000.0f) + " ms";

    return withUnit (formatCompactNumber (v), unit);
}

std::optional<float> Parameter::parseValue (const juce::String& text) const
{
    const auto t = text.trim();

    for (int index = 0; index < choices.size(); ++index)
        if (choices[index].equalsIgnoreCase (t))
            return static_cast<float> (index);

    if (id == "channel" && t.equalsIgnoreCase ("Omni"))
        return 0.0f;

    if (unit == "note")
    {
        // Only 0..127 have names, so the search never leaves them: a huge range cannot make it
        // long, and an empty text cannot match the empty "name" of a note outside them.
        const auto first = std::max (static_cast<double> (lowestNote), std::trunc (static_cast<double> (minimum)));
        const auto last = std::min (static_cast<double> (highestNote), std::trunc (static_cast<double> (maximum)));

        for (auto note = static_cast<int> (first); note <= static_cast<int> (last); ++note)
            if (midiNoteName (note).equalsIgnoreCase (t))
                return static_cast<float> (note);
    }

    auto position = t.getCharPointer();
    const auto start = position;
    auto number = juce::CharacterFunctions::readDoubleValue (position);

    if (position == start)
        return std::nullopt;

    const auto suffix = juce::String (position).trim();

    if (unit == "%")
        number /= 100.0;
    else if (unit == "Hz" && suffix.equalsIgnoreCase ("kHz"))
        number *= 1000.0;
    else if (unit == "s" && suffix.equalsIgnoreCase ("ms"))
        number /= 1000.0;
    else if (unit == "s" && suffix.equalsIgnoreCase ("us"))
        number /= 1000000.0;

    if (id == "morphTime")
    {
        if (suffix.equalsIgnoreCase ("s"))
            number *= 1000.0;
        else if (suffix.equalsIgnoreCase ("min"))
            number *= 60000.0;
    }

    const auto result = static_cast<float> (number);

    if (!std::isfinite (result))
        return std::nullopt;

    return result;
}
} // namespace tessivane
