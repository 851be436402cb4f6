#pragma once

#include "hosting/HostedPlugin.h"

#include <memory>

namespace tessivane::test
{
// A hosted plug-in that never loads anything; its copies remember where they came from.
class CopyablePlugin : public HostedPlugin
{
public:
    explicit CopyablePlugin (juce::String stateToKeep = {}, const CopyablePlugin* original = nullptr)
        : savedState (std::move (stateToKeep))
        , copiedFrom (original)
    {
    }

    std::shared_ptr<HostedPlugin> createUnloadedCopy() const override
    {
        return std::make_shared<CopyablePlugin> (savedState, this);
    }

    void releaseAudio() override {}

    juce::String savedState;
    const CopyablePlugin* copiedFrom = nullptr;

protected:
    bool hasLoadedInstance() const override { return false; }
    int prepareLoadedInstance (double) override { return 0; }
    void processInstance (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) override {}
    void beginLoad() override {}
};
} // namespace tessivane::test
