#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane::builders
{
// Letter of a lane, channel or signal input counted from 0: "A", "B", ...
inline juce::String letter (int index)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + index));
}

// The twelve pitch-class names from C, used both as parameter names and as choice lists.
const juce::StringArray& noteNames();

inline SocketDefinition audioSocket (const juce::String& name)
{
    return {name, SignalType::audio, -1, false, {}};
}
inline SocketDefinition eventSocket (const juce::String& name)
{
    return {name, SignalType::event, -1, false, {}};
}
inline SocketDefinition controlSocket (const juce::String& name, int parameterIndex = -1)
{
    return {name, SignalType::control, parameterIndex, false, {}};
}
inline SocketDefinition noteOutput (const juce::String& name)
{
    return {name, SignalType::control, -1, true, {}};
}

// A linear parameter without choices.
inline Parameter plainParameter (const juce::String& id, const juce::String& name, const juce::String& unit,
                                 float minimum, float maximum, float defaultValue)
{
    return {id, name, unit, minimum, maximum, defaultValue, false, {}, false};
}

inline Parameter integerParameter (const juce::String& id, const juce::String& name, const juce::String& unit,
                                   float minimum, float maximum, float defaultValue)
{
    return {id, name, unit, minimum, maximum, defaultValue, false, {}, true};
}

inline Parameter logParameter (const juce::String& id, const juce::String& name, const juce::String& unit,
                               float minimum, float maximum, float defaultValue)
{
    return {id, name, unit, minimum, maximum, defaultValue, true, {}, false};
}

// A choice parameter: its value is the choice index, so the range follows the choice count.
inline Parameter choiceParameter (const juce::String& id, const juce::String& name, int defaultIndex,
                                  const juce::StringArray& choices)
{
    return {id, name, {}, 0.0f, (float)(choices.size() - 1), (float)defaultIndex, false, choices, false};
}

// The common fields of a whole record, in the order every builder sets them.
inline void setIdentity (ModuleDefinition& definition, Kind kind, const juce::String& id, const juce::String& name,
                         const juce::String& category, const juce::String& description, const juce::String& shortLabel,
                         std::uint32_t colour)
{
    definition.kind = kind;
    definition.id = id;
    definition.name = name;
    definition.category = category;
    definition.description = description;
    definition.shortLabel = shortLabel;
    definition.colour = colour;
}
} // namespace tessivane::builders
