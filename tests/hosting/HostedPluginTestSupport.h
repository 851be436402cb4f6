#pragma once

#include "FakePluginFormat.h"

#include <chrono>

namespace tessivane::test
{
inline void runMessageLoop (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Fake plug-ins loaded the way the engine loads them.
struct FakeHosting
{
    std::shared_ptr<FakePluginWorld> world = std::make_shared<FakePluginWorld>();
    juce::String formatName = "VST3";

    // A known fake plug-in of that shape.
    FakePlugin& add (const juce::String& identifier, FakePlugin plugin = {})
    {
        world->known.addIfNotAlreadyThere (identifier);
        return world->plugins[identifier] = std::move (plugin);
    }

    std::shared_ptr<LoadableHostedPlugin> make (const juce::String& identifier, juce::String state = {},
                                                std::map<juce::String, float> values = {}) const
    {
        return std::make_shared<LoadableHostedPlugin> (fakeEnvironment (world, formatName),
                                                       fakeDescription (identifier, formatName), std::move (state),
                                                       std::move (values));
    }

    // As a build does: a runtime takes the plug-in and prepares it; then the load runs on this (the
    // message) thread.
    std::shared_ptr<LoadableHostedPlugin> load (const juce::String& identifier, juce::String state = {},
                                                std::map<juce::String, float> values = {}) const
    {
        auto plugin = make (identifier, std::move (state), std::move (values));
        plugin->addRuntimeUser();
        plugin->prepare (48000.0, false);
        plugin->waitForLoad (5.0);
        return plugin;
    }
};

// A control input's value for a parameter, by id.
using ParameterControl = std::pair<juce::String, float>;

// One block of `channels` channels holding `level` through the plug-in, after the controls set their
// parameters; the output, or nothing when it did not run.
inline std::optional<juce::AudioBuffer<float>> processConstant (HostedPluginHandle& plugin, float level,
                                                                int channels = 2,
                                                                std::vector<ParameterControl> controls = {},
                                                                bool offline = false)
{
    juce::AudioBuffer<float> audio (channels, 64);
    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), level, 64);
    juce::MidiBuffer midi;
    for (const auto& [id, value] : controls)
        plugin.setParameterFromModulation (id, value, offline);
    const bool ran = offline ? plugin.processWaiting (audio, midi, nullptr) : plugin.tryProcess (audio, midi, nullptr);
    if (!ran)
        return std::nullopt;
    return audio;
}
} // namespace tessivane::test
