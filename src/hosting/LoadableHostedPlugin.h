#pragma once

#include "hosting/HostedParameters.h"
#include "patchfile/HostedPlugin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessivane
{
// Where hosted plug-ins come from: the formats that create instances, and the list of plug-ins the
// scan has probed. Only a plug-in of that list is ever loaded.
struct PluginLoadingEnvironment
{
    // Fills a new format manager with the formats plug-ins are created through.
    std::function<void (juce::AudioPluginFormatManager&)> addFormats;
    // The known list's entry for a stored description, or nothing when the scan never probed it.
    std::function<std::optional<juce::PluginDescription> (const juce::PluginDescription&)> findKnown;
};

// A hosted plug-in that really runs: it loads its plug-in on the message thread when the engine asks
// for it (through the environment's formats, synchronously unless the format needs the message loop
// during creation), restores the stored state into the new instance, negotiates a layout the Host
// module can play, lists the parameters the module's control inputs may drive, keeps the state
// fresh, and drops the instance when the last runtime lets go.
//
// Locks: `lock` (loading, preparation, the parameter list), then the instance's own callback lock or
// `stateMutex`. The audio thread takes neither of the first two: it reads `audioInstance` and
// try-locks the instance's callback lock (or waits for it when rendering offline). Every call into
// the plug-in is guarded: what it throws becomes the status, never leaves this object.
class LoadableHostedPlugin final : public HostedPlugin, private juce::AudioProcessorListener
{
public:
    LoadableHostedPlugin (std::shared_ptr<const PluginLoadingEnvironment> environment,
                          juce::PluginDescription pluginDescription, juce::String stateText,
                          std::map<juce::String, float> parameterValues);
    ~LoadableHostedPlugin() override;

    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override;

    // The state text and saved parameter values. With a running instance the state is captured from
    // it first, except for a VST3 plug-in read off the message thread: that read is answered from
    // the last capture plus the parameter values the plug-in reported since.
    SavedState getSavedState() const override;
    bool hasParameter (const juce::String& parameterId) const override;

    // Message thread (or it posts itself there for a VST3 plug-in): one runtime is gone. The last
    // one's going captures the state and drops the instance.
    void releaseAudio() override;

    // The module's block: main left and right, sidechain left and right in; the plug-in's first two
    // outputs back in channels 0 and 1 (the others silent). In real time a busy instance is skipped;
    // offline (processWaiting) the block waits for it.
    [[nodiscard]] bool tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                   juce::AudioPlayHead* playHead) noexcept override;
    bool processWaiting (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                         juce::AudioPlayHead* playHead) noexcept override;
    // Audio thread: a control input drives an assignable parameter, snapped to its steps, under the
    // instance's callback lock; a VST plug-in gets it through its message-thread timer in real time.
    void setParameterFromModulation (const juce::String& parameterId, float value, bool offline) noexcept override;
    HostedPluginChannels channels() const noexcept override;
    bool takeStateRefreshedAfterStaleRead() override;
    // Raised whenever a capture of the running instance gives a state other than the one kept.
    bool takeStateChanged() noexcept override { return stateChanged.exchange (false, std::memory_order_acq_rel); }
    std::uint64_t stateChangeCount() const noexcept override
    {
        return (std::uint64_t)changeCounter.load (std::memory_order_acquire);
    }

    // The parameters of the running instance, for the parameter panel; empty while none runs.
    std::vector<HostedParameterInfo> parameterList() const;

    // The instance an editor may be opened for: the one attached for audio, while no editor of it is
    // open; null otherwise.
    std::shared_ptr<juce::AudioPluginInstance> instanceForEditor() const;
    // Stores the size (and flag) the plug-in's editor reported; true when either changed.
    bool storeEditorSize (juce::Point<int> size, bool flag) noexcept;
    juce::Point<int> editorSize() const noexcept;
    // The flag stored with the size: the editor keeps its own size, so the Host panel follows it.
    bool editorKeepsItsSize() const noexcept { return editorFlag.load(); }
    // An editor that could not be opened: the text is the status until an editor opens.
    void setEditorProblem (const juce::String& text);
    juce::String statusText() const override;

    static constexpr int maxLatencySamples = 2147483583;

protected:
    bool hasLoadedInstance() const override { return instance != nullptr; }
    int prepareLoadedInstance (double sampleRate) override;
    void processInstance (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) override {}
    void beginLoad() override;
    // With `lock` held: the engine's reset, under the instance's callback lock.
    void resetInstance() override;

private:
    class StateRefreshTimer;
    class LegacyCvTimer;

    std::shared_ptr<LoadableHostedPlugin> self();
    void createInstance (const juce::PluginDescription& known, double sampleRate);
    // Message thread: keeps a created instance (or records why there is none), under `lock`.
    void installInstance (std::unique_ptr<juce::AudioPluginInstance>& created, juce::String& errorText);
    void setUpInstance();
    // With `lock` held: bus layout, scratch buffer, prepareToPlay. Throws the user's message.
    int prepareInstance (double sampleRate);
    void detachInstance();
    void stopProcessing() noexcept;
    bool processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, juce::AudioPlayHead* playHead,
                       bool offline) noexcept;
    void render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                 juce::AudioPlayHead* playHead);
    void applyControl (juce::AudioPluginInstance& plugin, const juce::String& parameterId, float value, bool offline);
    void applySavedValues (const std::map<juce::String, float>& values);
    void createParameterSlots();
    void refreshSavedState (juce::AudioPluginInstance& plugin, bool blocking) const;
    bool isVst3() const { return description.pluginFormatName == "VST3"; }
    bool isLegacyVst() const { return description.pluginFormatName == "VST"; }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;

    const std::shared_ptr<const PluginLoadingEnvironment> environment;

    // Guarded by `lock`.
    std::shared_ptr<juce::AudioPluginFormatManager> formatManager;
    std::shared_ptr<juce::AudioPluginInstance> instance;
    HostedParameterList parameters;
    std::shared_ptr<StateRefreshTimer> stateRefreshTimer;
    std::shared_ptr<LegacyCvTimer> legacyCvTimer;

    // The instance as the audio thread may use it: set only at the end of a successful preparation,
    // cleared while it is prepared again, when it stops and at the last release.
    std::atomic<juce::AudioPluginInstance*> audioInstance{nullptr};
    // The legacy timer's queue while the instance it belongs to is attached.
    std::atomic<LegacyCvTimer*> legacyQueue{nullptr};
    // Used under the instance's callback lock.
    juce::AudioBuffer<float> scratchBuffer;
    std::atomic<int> mainInputChannels{0}, sidechainChannels{0}, outputChannels{0};
    std::atomic<int> editorWidth{0}, editorHeight{0};
    std::atomic<bool> editorFlag{false};
    juce::String editorProblem; // guarded by `lock`

    // The last value each parameter reported (low 32 bits) and the count of reports (high 32 bits),
    // 0 when it never reported; VST3 only. Replaced only while no instance listens.
    std::unique_ptr<std::atomic<std::uint64_t>[]> parameterSlots;
    int slotCount = 0;
    std::atomic<std::int64_t> changeCounter{0};
    // Guarded by `stateMutex`.
    mutable std::vector<std::uint64_t> capturedSlots;
    mutable std::int64_t capturedChangeCount = 0;
    mutable bool staleReadPending = false;
    mutable std::atomic<bool> stateRefreshedAfterStaleRead{false};
    mutable std::atomic<bool> stateChanged{false};
    // Saved parameter values were given to the instance and it has not processed a block since: many
    // plug-ins take a value into their state only while processing, so a state captured now may not
    // hold them, and the values are kept beside it.
    std::atomic<bool> savedValuesUnplayed{false};
};
} // namespace tessivane
