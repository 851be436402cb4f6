#pragma once

// Rows and checks shared by the catalogue's table tests. A row names its record by module type id
// and its sockets and parameters by their place in the record's lists, the numbers that cables,
// patch files, snapshots and macros use.

#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane::test
{
// The catalogue record of a module type id. Throws when there is none, so a mistyped id fails its row.
inline const ModuleDefinition& recordWithId (const char* id)
{
    const auto* definition = findModuleDefinitionById (id);
    if (definition == nullptr)
        throw std::runtime_error (std::string ("no record for ") + id);
    return *definition;
}

// A module type id as part of a test name: "wake-filter" gives "wake_filter".
inline std::string testNameOf (const char* id)
{
    return juce::String (id).replaceCharacter ('-', '_').toStdString();
}

// The tempo divisions as every division menu lists them, longest first. Written out here rather than
// taken from the catalogue's own list, so that a change there shows up as a failure.
inline const juce::StringArray& noteDivisionTexts()
{
    static const juce::StringArray texts{"8/1",  "4/1",   "2/1",   "1/1",  "1/2D",  "1/2",   "1/4D",
                                         "1/2T", "1/4",   "1/8D",  "1/4T", "1/8",   "1/16D", "1/8T",
                                         "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64"};
    return texts;
}

// The twelve pitch-class names, C first: the names of note switches and the choices of a root.
inline const juce::StringArray& pitchClassNames()
{
    static const juce::StringArray names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names;
}

// One named first choice, then "1" to the last number: the MIDI channel ("Omni") and loop ("Off") menus.
inline juce::StringArray numberedChoices (const char* first, int last)
{
    juce::StringArray choices{first};
    for (int number = 1; number <= last; ++number)
        choices.add (juce::String (number));
    return choices;
}

inline std::vector<juce::String> socketNames (const std::vector<SocketDefinition>& sockets)
{
    std::vector<juce::String> names;
    for (auto& socket : sockets)
        names.push_back (socket.name);
    return names;
}

inline std::vector<juce::String> parameterIds (const std::vector<Parameter>& parameters)
{
    std::vector<juce::String> ids;
    for (auto& parameter : parameters)
        ids.push_back (parameter.id);
    return ids;
}

// What every parameter of every definition keeps, whichever lookup answers it: a real range holding
// the default, choice lists that match the range, and whole bounds on integer parameters.
inline void expectValidParameter (const Parameter& parameter)
{
    SCOPED_TRACE (parameter.id.toStdString());
    const auto isWhole = [] (float value) { return std::floor (value) == value; };
    EXPECT_LT (parameter.minimum, parameter.maximum);
    EXPECT_GE (parameter.defaultValue, parameter.minimum);
    EXPECT_LE (parameter.defaultValue, parameter.maximum);
    if (!parameter.choices.isEmpty())
    {
        EXPECT_EQ (parameter.minimum, 0.0f);
        EXPECT_EQ ((float)parameter.choices.size(), parameter.maximum + 1.0f);
    }
    if (parameter.integer)
    {
        EXPECT_TRUE (isWhole (parameter.minimum));
        EXPECT_TRUE (isWhole (parameter.maximum));
        EXPECT_TRUE (isWhole (parameter.defaultValue));
    }
}

// ---- A record's identity and list lengths -------------------------------------------------------

struct ShapeCase
{
    const char* record;
    Kind kind;
    const char* shortLabel;
    std::uint32_t colour;
    size_t inputs, outputs, parameters;
    const char* descriptionStart = "";
    const char* descriptionEnd = "";
};

inline void PrintTo (const ShapeCase& c, std::ostream* os)
{
    *os << c.record;
}

inline void expectShape (const ModuleDefinition& definition, const ShapeCase& c)
{
    EXPECT_EQ (definition.kind, c.kind);
    EXPECT_EQ (definition.shortLabel, c.shortLabel);
    EXPECT_EQ (definition.colour, c.colour);
    EXPECT_FALSE (definition.description.isEmpty());
    EXPECT_TRUE (definition.description.startsWith (c.descriptionStart)) << definition.description;
    EXPECT_TRUE (definition.description.endsWith (c.descriptionEnd)) << definition.description;
    EXPECT_EQ (definition.inputs.size(), c.inputs);
    EXPECT_EQ (definition.outputs.size(), c.outputs);
    EXPECT_EQ (definition.parameters.size(), c.parameters);
}

// ---- One socket at its port ---------------------------------------------------------------------

struct SocketCase
{
    const char* record;
    bool output;
    size_t port;
    const char* name;
    SignalType type;
    int parameterIndex;
    bool noteSource = false;
};

inline void PrintTo (const SocketCase& c, std::ostream* os)
{
    *os << c.record << (c.output ? " out " : " in ") << c.port << ' ' << c.name;
}

inline void expectSocket (const ModuleDefinition& definition, const SocketCase& c)
{
    const auto& sockets = c.output ? definition.outputs : definition.inputs;
    ASSERT_LT (c.port, sockets.size());
    const auto& socket = sockets[c.port];
    EXPECT_EQ (socket.name, c.name);
    EXPECT_EQ (socket.type, c.type);
    EXPECT_EQ (socket.parameterIndex, c.parameterIndex);
    EXPECT_EQ (socket.noteSource, c.noteSource);
    EXPECT_TRUE (socket.id.isEmpty());
}

// ---- One parameter at its index -----------------------------------------------------------------

struct ParameterCase
{
    const char* record;
    size_t index;
    const char* id;
    const char* name;
    const char* unit;
    float minimum, maximum, defaultValue;
    bool logarithmic, integer;
    juce::StringArray choices = {};
};

inline void PrintTo (const ParameterCase& c, std::ostream* os)
{
    *os << c.record << " #" << c.index << ' ' << c.id;
}

inline void expectParameter (const ModuleDefinition& definition, const ParameterCase& c)
{
    ASSERT_LT (c.index, definition.parameters.size());
    const auto& parameter = definition.parameters[c.index];
    EXPECT_EQ (parameter.id, c.id);
    EXPECT_EQ (parameter.name, c.name);
    EXPECT_EQ (parameter.unit, c.unit);
    // Rows and records are written from the same float literals, so the values compare exactly.
    EXPECT_EQ (parameter.minimum, c.minimum);
    EXPECT_EQ (parameter.maximum, c.maximum);
    EXPECT_EQ (parameter.defaultValue, c.defaultValue);
    EXPECT_EQ (parameter.logarithmic, c.logarithmic);
    EXPECT_EQ (parameter.integer, c.integer);
    EXPECT_EQ (parameter.choices, c.choices);
}
} // namespace tessivane::test
