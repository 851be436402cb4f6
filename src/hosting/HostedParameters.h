#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

namespace tessivane
{
// One parameter of a loaded plug-in, in the instance's order, as the parameter panel lists it.
struct HostedParameterInfo
{
    juce::String id;
    juce::String name;
    bool assignable = false; // a control input may drive it
};

// Where a control input finds a parameter by id: its position in the instance (-1 when no control
// input may drive it) and its step count (0 continuous, 2 on/off, or the plug-in's count).
struct HostedParameterMapping
{
    int index = -1;
    int steps = 0;
};

struct HostedParameterList
{
    std::vector<HostedParameterInfo> parameters;
    std::map<juce::String, HostedParameterMapping> index;
};

// Longer parameter ids are not trusted to name a parameter.
constexpr int maxHostedParameterIdLength = 1024;

// The parameters of an instance. A parameter can be driven when the plug-in lets it be automated, it
// is not a meter, and its id is set, at most 1024 characters long and used by no other parameter of
// the instance. An unnamed parameter is called "Parameter " and its 1-based position.
HostedParameterList listHostedParameters (const juce::AudioProcessor& instance);

// A control value (0 to 1) moved to the nearest of the parameter's equally spaced steps, halves
// upwards; values of parameters with fewer than 2 steps, or the framework's count for continuous ones,
// stay as they are.
float snapToParameterSteps (float value, int steps) noexcept;
} // namespace tessivane
