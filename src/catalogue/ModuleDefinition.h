#pragma once

#include "catalogue/Kinds.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane
{
inline constexpr int maxParametersPerModule = 96;

enum class SignalType : std::int32_t
{
    audio = 0,
    control = 1,
    event = 2
};

struct SocketDefinition
{
    juce::String name;
    SignalType type = SignalType::audio;
    std::int32_t parameterIndex = -1; // the parameter an input drives, -1 for none
    bool noteSource = false;          // an output that emits note pitch
    juce::String id;                  // empty in the catalogue; used by external modules

    bool operator== (const SocketDefinition&) const = default;
};

struct Parameter
{
    juce::String id;
    juce::String name;
    juce::String unit;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    bool logarithmic = false;
    juce::StringArray choices;
    bool integer = false;

    // Value forms: plain units, normalised 0..1 (macros, snapshots), slider proportion 0..1 and text.
    float toPlainValue (float normalised) const;
    float toNormalisedValue (float plain) const;
    float valueToProportion (float plain) const;
    float proportionToValue (float proportion) const;
    juce::String formatValue (float plain) const;
    std::optional<float> parseValue (const juce::String& text) const;

    bool operator== (const Parameter&) const = default;
};

struct ModuleDefinition
{
    Kind kind = 0;
    juce::String id;
    juce::String name;
    juce::String category;
    juce::String description;
    juce::String shortLabel;
    std::uint32_t colour = 0xFF000000u; // ARGB
    std::vector<SocketDefinition> inputs;
    std::vector<SocketDefinition> outputs;
    std::vector<Parameter> parameters;

    bool operator== (const ModuleDefinition&) const = default;
};
} // namespace tessivane
