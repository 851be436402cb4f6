#pragma once

#include "model/HostedPluginHandle.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tessivane
{
// One plug-in running inside a Host module, shared by the module, the engine and the editor; they
// hold it through its handle, so only the layers that read descriptions see the plug-in framework.
//
// This base holds what the engine relies on: preparation for the engine's sample rate with its
// failure messages, the latency it reports, the count of runtimes that use it, and block rendering
// that the audio thread attempts with a try-lock and never waits for. Finding, loading and owning the
// actual plug-in instance is the job of the concrete class.
class HostedPlugin : public HostedPluginHandle, public std::enable_shared_from_this<HostedPlugin>
{
public:
    HostedPlugin() = default;
    explicit HostedPlugin (juce::PluginDescription pluginDescription)
        : description (std::move (pluginDescription))
    {
    }
    // An object that keeps a stored state to restore into the plug-in once it is loaded.
    HostedPlugin (juce::PluginDescription pluginDescription, juce::String stateText,
                  std::map<juce::String, float> parameterValues)
        : description (std::move (pluginDescription))
        , savedStateText (std::move (stateText))
        , savedParameterValues (std::move (parameterValues))
    {
    }
    ~HostedPlugin() override = default;

    // A new object for the same plug-in that holds this one's saved state and has nothing loaded yet:
    // what a pasted Host module runs, so that it never shares the original's instance. A plug-in that
    // cannot make one answers null, and the copy goes without a plug-in.
    std::shared_ptr<HostedPluginHandle> createUnloadedCopy() const override { return {}; }

    // The plug-in this object hosts; it never changes, so a reload of the same plug-in is told apart
    // from a different one by comparing descriptions.
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    HostedPluginIdentity identity() const override;
    std::unique_ptr<juce::XmlElement> createDescriptionXml() const override;

    // A copy of the stored state; a class that loads instances refreshes it from a loaded one first.
    SavedState getSavedState() const override;

    // Whether a loaded instance has a parameter with this id that a modulation input can drive. A
    // plug-in that is not loaded (or is loading, stopped or released) has none.
    bool hasParameter (const juce::String& parameterId) const override;

    // Message thread, during a graph build. Stores the rate and, unless a load is still on its way or
    // (without `force`) the plug-in already runs at this rate, prepares the loaded instance or
    // schedules a load. Failures end up in errorMessage() and leave the plug-in without an active
    // instance; only a plug-in that is not owned by a shared_ptr makes this throw (bad_weak_ptr).
    void prepare (double sampleRate, bool force) override;

    // A new Host runtime starts to use the plug-in.
    void addRuntimeUser() override;

    // Message thread: one runtime that used the prepared instance is gone.
    void releaseAudio() override = 0;

    // Audio thread: renders one block through the active instance. Returns false, leaving the buffers
    // untouched, when processing was stopped, the instance is being prepared (the lock is busy) or
    // there is no active instance. Never waits, never throws: a plug-in that throws is stopped.
    [[nodiscard]] bool tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                   juce::AudioPlayHead* playHead) noexcept override;

    // Any thread: what is happening to the plug-in, the first that applies of: loading (or timed out
    // while rendering offline), stopped, the last load or preparation error, the running plug-in's
    // format and maker, or "Waiting to load..." before the engine asks for it and after it let go.
    juce::String statusText() const override;

    // Offline rendering: on the message thread the requested load starts here and the message loop
    // runs in 10 ms slices while it is on its way; another thread sleeps until it ends. A request
    // whose wait ran out is not waited for again.
    bool waitForLoad (double timeoutSeconds) override;

    // Resets the active instance under the lock (resetInstance); a plug-in that throws is stopped.
    void resetProcessing() noexcept override;

    int latencySamples() const noexcept override { return latency.load (std::memory_order_acquire); }
    bool hasActiveInstance() const noexcept override { return instanceActive.load (std::memory_order_acquire); }
    bool isProcessingStopped() const noexcept override { return processingStopped.load (std::memory_order_acquire); }
    bool isInstrument() const noexcept override { return description.isInstrument; }
    // Offline: the same as tryProcess, but waits for the lock while the instance is being prepared.
    bool processWaiting (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                         juce::AudioPlayHead* playHead) noexcept override;

    // Message thread snapshots of the preparation state.
    juce::String errorMessage() const;
    bool isLoadScheduled() const;
    double targetSampleRate() const;
    double preparedSampleRate() const;
    int runtimeUserCount() const;

    static constexpr int preparedBlockSize = 64;
    static constexpr int maxChannels = 128;

protected:
    // Renders through the active instance with `lock` held by `guard` (when it owns it).
    bool processLocked (std::unique_lock<std::mutex>& guard, juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                        juce::AudioPlayHead* playHead) noexcept;

    // Called with `lock` held.
    virtual bool hasLoadedInstance() const = 0;
    // Prepares the loaded instance for the rate (blocks of `preparedBlockSize`, at most `maxChannels`
    // channels) and returns its latency in samples. Throws on failure.
    virtual int prepareLoadedInstance (double sampleRate) = 0;
    // Audio thread, with `lock` held and an active instance.
    virtual void processInstance (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                  juce::AudioPlayHead* playHead) = 0;
    // With `lock` held and an active instance: the instance forgets what it played.
    virtual void resetInstance() {}
    // Message thread: starts loading the described plug-in. The loader clears `loadScheduled` (under
    // `lock`, notifying `loadCondition`) when it is done, and either prepares the new instance itself
    // or leaves it to the next build.
    virtual void beginLoad() = 0;
    // Runs `callback` later on the message thread; false when it cannot be queued.
    virtual bool postToMessageThread (std::function<void()> callback);

    const juce::PluginDescription description;

    // Guards the saved state. Taken inside `lock` where both are needed, never the other way round.
    // A read may refresh the state from the running instance first, hence mutable.
    mutable std::mutex stateMutex;
    mutable juce::String savedStateText;
    mutable std::map<juce::String, float> savedParameterValues;

    // Guards the instance: preparation, loading and rendering take it (rendering only by try-lock).
    mutable std::mutex lock;

    // Guarded by `lock`.
    double targetRate = 0.0;
    double preparedRate = 0.0;
    bool loadScheduled = false;
    bool loadStarted = false;
    bool loadFinished = false;
    // Set when an offline wait for the current request ran out.
    bool offlineLoadTimedOut = false;
    // Notified (with `lock`) whenever a load request ends: `loadScheduled` went false.
    std::condition_variable loadCondition;
    juce::String error;
    int runtimeUsers = 0;

    std::atomic<bool> instanceActive{false};
    std::atomic<int> latency{0};
    std::atomic<bool> processingStopped{false};
    // Set when a runtime released the plug-in's audio; the next Host runtime clears it.
    std::atomic<std::uint8_t> audioReleased{0};
};
} // namespace tessivane
