#pragma once

#include "processor/TessivaneAudioProcessor.h"
#include "support/TestEnvironment.h"

#include <memory>

namespace tessivane::test
{
// A processor of either edition with its own product folders, so settings, presets and Scala files of
// one test never reach another.
struct ProcessorFixture
{
    explicit ProcessorFixture (Edition edition = Edition::effect)
        : edition (edition)
    {
    }

    TessivaneAudioProcessor& make (const juce::File& initialPatch = {},
                                   TessivaneAudioProcessor::BusSet buses = TessivaneAudioProcessor::BusSet::full)
    {
        processor = std::make_unique<TessivaneAudioProcessor> (initialPatch, edition, buses);
        return *processor;
    }

    juce::File settingsFile() const { return user.data().getChildFile ("Orvanta/Settings/Tessivane.ovs"); }

    void writeSettings (const juce::String& attributes) const
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText ("<Tessivane_GLOBAL_SETTINGS " + attributes + "/>");
    }

    ScopedUserFolders user{"processor"};
    Edition edition;
    std::unique_ptr<TessivaneAudioProcessor> processor;
};
} // namespace tessivane::test
