#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <memory>

namespace tessivane
{
// What tells hosted plug-ins apart for the document: the same plug-in loaded again has the same
// identity, so its parameter ids still mean what they meant.
struct HostedPluginIdentity
{
    juce::String formatName;
    juce::String fileOrIdentifier;
    int uniqueId = 0;
    int deprecatedUid = 0;

    bool operator== (const HostedPluginIdentity&) const = default;
};

// The channels of a prepared plug-in: its main input, its sidechain input and all its outputs.
struct HostedPluginChannels
{
    int mainInputs = 0;
    int sidechainInputs = 0;
    int outputs = 0;
};

// The plug-in running inside a Host module, as the document, the patch file and the engine hold it.
// The plug-in framework stays out of everything below the plug-in host: the host's classes implement
// this handle (see patchfile/HostedPlugin.h for the threads each call belongs to).
class HostedPluginHandle
{
public:
    virtual ~HostedPluginHandle() = default;

    // What a patch stores besides the description: the plug-in's own state text and parameter values
    // (normalised, by parameter id).
    struct SavedState
    {
        juce::String text;
        std::map<juce::String, float> parameterValues;
    };

    // A new object for the same plug-in that holds this one's saved state and has nothing loaded yet
    // (what a pasted Host module runs); null when the plug-in cannot make one.
    virtual std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const = 0;
    virtual HostedPluginIdentity identity() const = 0;
    // The plug-in's description as a patch stores it.
    virtual std::unique_ptr<juce::XmlElement> createDescriptionXml() const = 0;
    virtual SavedState getSavedState() const = 0;
    // Whether a loaded instance has a parameter with this id that a modulation input can drive.
    virtual bool hasParameter (const juce::String& parameterId) const = 0;

    // Message thread, during a graph build: prepares the plug-in for the engine's rate.
    virtual void prepare (double sampleRate, bool force) = 0;
    // A new Host runtime starts to use the plug-in.
    virtual void addRuntimeUser() = 0;
    // Message thread: one runtime that used the prepared instance is gone.
    virtual void releaseAudio() = 0;

    // Audio thread: renders one block, or returns false leaving the buffers untouched. Never waits.
    // `audio` holds main left, main right, sidechain left and sidechain right; afterwards channels 0
    // and 1 hold the plug-in's output pair.
    [[nodiscard]] virtual bool tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                           juce::AudioPlayHead* playHead) noexcept = 0;
    // Audio thread, rendering offline: the same, waiting for the plug-in's lock rather than giving up.
    virtual bool processWaiting (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                 juce::AudioPlayHead* playHead) noexcept
    {
        return tryProcess (audio, midi, playHead);
    }
    virtual int latencySamples() const noexcept = 0;
    virtual bool hasActiveInstance() const noexcept = 0;
    // Audio thread: rendering stopped after the plug-in failed; it plays nothing until it is loaded again.
    virtual bool isProcessingStopped() const noexcept { return false; }
    // An instrument is silent for a block it could not render; an effect passes its input on instead.
    virtual bool isInstrument() const noexcept { return false; }
    // Starts the plug-in's load when called on the message thread and waits until the load is done, at
    // most `timeoutSeconds` (keeping the message loop turning on the message thread); a plug-in that
    // timed out once is not waited for again. True when a load finished, so that the next build
    // prepares the new instance. What offline rendering does before it needs the plug-in.
    virtual bool waitForLoad (double timeoutSeconds)
    {
        juce::ignoreUnused (timeoutSeconds);
        return false;
    }
    // The host reset the processor: the loaded instance forgets what it played, under its lock. A
    // plug-in that throws is stopped. Any thread but the audio thread.
    virtual void resetProcessing() noexcept {}
    // Audio thread, once per block: a modulation input sets parameter `parameterId` to `value` (0..1,
    // before the parameter's own steps). A parameter the plug-in does not have is ignored.
    virtual void setParameterFromModulation (const juce::String& parameterId, float value, bool offline) noexcept
    {
        juce::ignoreUnused (parameterId, value, offline);
    }

    // The channel layout of the prepared plug-in; all zero while it has none.
    virtual HostedPluginChannels channels() const noexcept { return {}; }
    // The line the Host module shows about its plug-in: loading, the failure, or what runs.
    virtual juce::String statusText() const { return {}; }
    // True once after a state refresh that followed a save answered from an older state: the
    // plug-in's host should fetch the state again.
    virtual bool takeStateRefreshedAfterStaleRead() { return false; }
    // True once after the state the plug-in keeps of its instance changed (one atomic exchange): the
    // host of the patch should save it again. Any thread.
    virtual bool takeStateChanged() noexcept { return false; }
    // Counts the plug-in's own reports of a changed parameter or state (never reset), so that a reader
    // can tell whether anything changed since it last looked without taking the flag above. Any thread.
    virtual std::uint64_t stateChangeCount() const noexcept { return 0; }
};
} // namespace tessivane
