#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tessivane::test
{
// The one plug-in type a format finds at `identifier` (the VST3 host wants a bundle folder, the LV2 host
// a URI), made as a host would; null, with a test failure, when there is not exactly one.
inline std::unique_ptr<juce::AudioPluginInstance> loadSingleType (juce::AudioPluginFormat& format,
                                                                  const juce::String& identifier, double sampleRate,
                                                                  int blockSize)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifier);
    if (types.size() != 1)
    {
        ADD_FAILURE() << "found " << types.size() << " plug-ins at " << identifier;
        return nullptr;
    }
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}
} // namespace tessivane::test
