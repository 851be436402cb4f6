#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessivane::test
{
// Probes nothing and finds nothing, remembering what it was asked.
struct RecordingScanner : juce::KnownPluginList::CustomScanner
{
    juce::StringArray& probed;
    explicit RecordingScanner (juce::StringArray& list)
        : probed (list)
    {
    }
    bool findPluginTypesFor (juce::AudioPluginFormat&, juce::OwnedArray<juce::PluginDescription>&,
                             const juce::String& file) override
    {
        probed.add (file);
        return true;
    }
};

// Finds one type in every file whose name holds "good".
struct FindingScanner : juce::KnownPluginList::CustomScanner
{
    bool findPluginTypesFor (juce::AudioPluginFormat& format, juce::OwnedArray<juce::PluginDescription>& result,
                             const juce::String& file) override
    {
        if (file.contains ("good"))
        {
            auto* type = result.add (new juce::PluginDescription());
            type->name = "Good";
            type->pluginFormatName = format.getName();
            type->fileOrIdentifier = file;
        }
        return true;
    }
};
} // namespace tessivane::test
