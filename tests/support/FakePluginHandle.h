#pragma once

// A hosted plug-in for the Host module's tests and the module sweep: no plug-in framework behind it,
// every behaviour the module relies on set by the test.

#include "model/HostedPluginHandle.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessivane::test
{
class FakePluginHandle : public HostedPluginHandle
{
public:
    FakePluginHandle()
    {
        midiSeen.reserve (4096);
        parameterSets.reserve (4096);
    }

    // One MIDI event the plug-in received: the block it came in (counted from 0), its position and bytes.
    struct SeenEvent
    {
        int block = 0;
        int position = 0;
        std::vector<std::uint8_t> bytes;
    };

    std::atomic<bool> active{true};
    std::atomic<bool> busy{false};
    std::atomic<bool> stopped{false};
    bool instrument = false;
    std::atomic<int> latency{0};
    bool recordMidi = false; // records allocate: off for the sweep
    // Output = main x mainGain + sidechain x sidechainGain, channel by channel.
    float mainGain = 1.0f;
    float sidechainGain = 0.0f;
    int blocksProcessed = 0;
    int blocksOffered = 0;
    int lastBlockLength = 0;
    std::vector<SeenEvent> midiSeen;
    juce::MidiBuffer midiOutput; // what the plug-in writes back every block (made before the audio runs)
    std::vector<std::pair<juce::String, float>> parameterSets;
    juce::Optional<juce::AudioPlayHead::PositionInfo> lastPosition;

    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override { return {}; }
    HostedPluginIdentity identity() const override { return {"Fake", "fake", 1, 1}; }
    std::unique_ptr<juce::XmlElement> createDescriptionXml() const override { return {}; }
    SavedState getSavedState() const override { return {}; }
    bool hasParameter (const juce::String&) const override { return true; }
    void prepare (double, bool) override {}
    void addRuntimeUser() override {}
    void releaseAudio() override {}

    bool tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                     juce::AudioPlayHead* playHead) noexcept override
    {
        ++blocksOffered;
        if (!active.load() || busy.load() || stopped.load())
            return false;
        lastBlockLength = audio.getNumSamples();
        if (playHead != nullptr)
            lastPosition = playHead->getPosition();
        for (int i = 0; i < audio.getNumSamples(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                audio.setSample (channel, i,
                                 audio.getSample (channel, i) * mainGain +
                                     audio.getSample (channel + 2, i) * sidechainGain);
        if (recordMidi)
            for (const auto event : midi)
                midiSeen.push_back ({blocksProcessed, event.samplePosition,
                                     std::vector<std::uint8_t> (event.data, event.data + event.numBytes)});
        if (!midiOutput.isEmpty())
        {
            // As a format wrapper does: the plug-in's output replaces what it was given.
            midi.data.clearQuick();
            midi.data.addArray (midiOutput.data.begin(), midiOutput.data.size());
        }
        ++blocksProcessed;
        return true;
    }

    int latencySamples() const noexcept override { return latency.load(); }
    bool hasActiveInstance() const noexcept override { return active.load(); }
    bool isProcessingStopped() const noexcept override { return stopped.load(); }
    bool isInstrument() const noexcept override { return instrument; }
    void setParameterFromModulation (const juce::String& parameterId, float value, bool) noexcept override
    {
        if (parameterSets.size() < parameterSets.capacity())
            parameterSets.emplace_back (parameterId, value);
    }
};
} // namespace tessivane::test
