#include "processor/VelmorParameterBool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmor
{
namespace
{
juce::String wordAt (const juce::StringArray& words, int index)
{
    return index < words.size() ? words[index] : juce::String();
}

// Lower-cased text against the usual on and off words, then the parameter's own (as given, so they
// only match when written in lower case); anything else counts by its leading integer.
std::function<bool (const juce::String&)> makeTextToValue (const juce::StringArray& words)
{
    return [onWord = wordAt (words, 1), offWord = wordAt (words, 0)] (const juce::String& text)
    {
        const auto lower = text.toLowerCase();
        for (const auto& on : {juce::String ("on"), juce::String ("yes"), juce::String ("true"),
                               juce::String ("enable"), juce::String ("enabled"), onWord})
            if (lower == on)
                return true;
        for (const auto& off : {juce::String ("off"), juce::String ("no"), juce::String ("false"),
                                juce::String ("disable"), juce::String ("disabled"), offWord})
            if (lower == off)
                return false;
        return std::atoi (lower.toRawUTF8()) != 0;
    };
}
} // namespace

VelmorParameterBool::VelmorParameterBool (const juce::ParameterID& id, const juce::String& name, bool defaultState,
                                          ChangeCallback onChange, const juce::StringArray& words)
    : juce::RangedAudioParameter (id, name)
    , value (defaultState ? 1.0f : 0.0f)
    , defaultValue (defaultState ? 1.0f : 0.0f)
    , valueToText ([words] (bool on, int) { return wordAt (words, on ? 1 : 0); })
    , textToValue (makeTextToValue (words))
    , changeCallback (std::move (onChange))
{
}

void VelmorParameterBool::setValue (float newValue)
{
    // Hosts and stored states can hand over anything: a value that is not a number is the default, the
    // rest stays within the normalised range, so nothing else ever reads or saves it.
    value.exchange (std::isfinite (newValue) ? std::clamp (newValue, 0.0f, 1.0f) : defaultValue);
    if (changeCallback)
        changeCallback (getName (50), getValue());
}

juce::String VelmorParameterBool::getText (float normalisedValue, int maximumLength) const
{
    return valueToText (normalisedValue >= 0.5f, maximumLength);
}

float VelmorParameterBool::getValueForText (const juce::String& text) const
{
    return textToValue (text) ? 1.0f : 0.0f;
}
} // namespace velmor
