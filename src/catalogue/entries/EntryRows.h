/*
 * Helpers that turn one short call into a socket, a parameter or a display placement for the
 * catalogue records. The three socket makers differ in signal type. The logarithmic, whole and
 * choice makers start from the result of linear and change one property of it.
 */
#pragma once

#include "catalogue/ModuleDefinition.h"

// One call per socket or parameter row keeps the constant records readable.
namespace tessivane::catalogue_entries::rows
{
inline SocketDefinition audio (const juce::String& name)
{
    return {name, SignalType::audio, -1, false, {}};
}

// drivesParameter is a zero-based position in the record's parameter list. The default of -1 ties
// the socket to none, as outputs need.
inline SocketDefinition control (const juce::String& name, int drivesParameter = -1)
{
    return {name, SignalType::control, drivesParameter, false, {}};
}

inline SocketDefinition event (const juce::String& name)
{
    return {name, SignalType::event, -1, false, {}};
}

inline Parameter linear (const juce::String& id, const juce::String& name, const juce::String& unit, float minimum,
                         float maximum, float defaultValue)
{
    // Fields not set here keep the defaults of Parameter. The range and default are stored
    // unchecked.
    Parameter parameter;
    parameter.id = id;
    parameter.name = name;
    parameter.unit = unit;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = defaultValue;
    return parameter;
}

inline Parameter logarithmic (const juce::String& id, const juce::String& name, const juce::String& unit, float minimum,
                              float maximum, float defaultValue)
{
    auto parameter = linear (id, name, unit, minimum, maximum, defaultValue);
    parameter.logarithmic = true;
    return parameter;
}

inline Parameter whole (const juce::String& id, const juce::String& name, const juce::String& unit, float minimum,
                        float maximum, float defaultValue)
{
    auto parameter = linear (id, name, unit, minimum, maximum, defaultValue);
    parameter.integer = true;
    return parameter;
}

inline Parameter choice (const juce::String& id, const juce::String& name, float defaultValue,
                         juce::StringArray choices)
{
    // The size is read before the list is moved from. Three names give a range of 0 to 2. The
    // integer flag is left alone.
    auto parameter = linear (id, name, "", 0.0f, (float)(choices.size() - 1), defaultValue);
    parameter.choices = std::move (choices);
    return parameter;
}

// A display strip of the given height below the title, or a display area placed by hand.
inline constexpr DisplayPlacement strip (float height)
{
    return DisplayPlacement::strip (height);
}

inline constexpr DisplayPlacement placed (float x, float y, float width, float height)
{
    return DisplayPlacement::placed (x, y, width, height);
}
} // namespace tessivane::catalogue_entries::rows
