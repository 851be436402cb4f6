#pragma once

#include "model/HostedPluginHandle.h"

#include <memory>

namespace tessivane::test
{
// A hosted plug-in that loads and renders nothing: all the document does is hold it.
class InertPlugin : public HostedPluginHandle
{
public:
    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override { return {}; }
    HostedPluginIdentity identity() const override { return {}; }
    std::unique_ptr<juce::XmlElement> createDescriptionXml() const override
    {
        return std::make_unique<juce::XmlElement> ("PLUGIN");
    }
    SavedState getSavedState() const override { return {}; }
    bool hasParameter (const juce::String&) const override { return false; }
    void prepare (double, bool) override {}
    void addRuntimeUser() override {}
    void releaseAudio() override {}
    bool tryProcess (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) noexcept override
    {
        return false;
    }
    int latencySamples() const noexcept override { return 0; }
    bool hasActiveInstance() const noexcept override { return false; }
};

// A hosted plug-in that never loads anything; its copies remember where they came from.
class CopyablePlugin : public InertPlugin
{
public:
    explicit CopyablePlugin (juce::String stateToKeep = {}, const CopyablePlugin* original = nullptr)
        : savedState (std::move (stateToKeep))
        , copiedFrom (original)
    {
    }

    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override
    {
        return std::make_shared<CopyablePlugin> (savedState, this);
    }

    juce::String savedState;
    const CopyablePlugin* copiedFrom = nullptr;
};
} // namespace tessivane::test
