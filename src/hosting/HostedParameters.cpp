#include "hosting/HostedParameters.h"

#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
juce::String idOf (const juce::AudioProcessor& instance, int index)
{
    if (const auto* plugin = dynamic_cast<const juce::AudioPluginInstance*> (&instance))
        if (const auto* hosted = plugin->getHostedParameter (index))
            return hosted->getParameterID();
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (instance.getParameters()[index]))
        return withId->getParameterID();
    return {};
}

bool isMeter (const juce::AudioProcessorParameter& parameter)
{
    return ((int)parameter.getCategory() >> 16) == 2;
}

int stepsOf (const juce::AudioProcessorParameter& parameter)
{
    if (parameter.isBoolean())
        return 2;
    return parameter.isDiscrete() ? parameter.getNumSteps() : 0;
}
} // namespace

HostedParameterList listHostedParameters (const juce::AudioProcessor& instance)
{
    HostedParameterList list;
    const auto& parameters = instance.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& parameter = *parameters[i];
        auto id = idOf (instance, i);
        auto name = parameter.getName (256);
        if (name.isEmpty())
            name = "Parameter " + juce::String (i + 1);

        const bool candidate = parameter.isAutomatable() && !isMeter (parameter) && id.isNotEmpty() &&
                               id.length() <= maxHostedParameterIdLength;
        const HostedParameterMapping mapping =
            candidate ? HostedParameterMapping{i, stepsOf (parameter)} : HostedParameterMapping{};
        // A repeated id names no parameter for certain: neither of them can be driven.
        if (const auto [entry, inserted] = list.index.emplace (id, mapping); !inserted)
            entry->second = {};
        list.parameters.push_back ({std::move (id), std::move (name), false});
    }
    for (auto& parameter : list.parameters)
        parameter.assignable = list.index[parameter.id].index >= 0;
    return list;
}

float snapToParameterSteps (float value, int steps) noexcept
{
    if (steps < 2 || steps == std::numeric_limits<int>::max())
        return value;
    const double intervals = (double)steps - 1.0;
    return (float)(std::floor ((double)value * intervals + 0.5) / intervals);
}
} // namespace tessivane
