#include "patchfile/HostedPlugin.h"

#include <juce_events/juce_events.h>

#include <exception>

namespace tessivane
{
void HostedPlugin::prepare (double sampleRate, bool force)
{
    const std::lock_guard<std::mutex> guard (lock);
    targetRate = sampleRate;
    // A runtime is about to use the plug-in again: a load requested now must not be cancelled.
    audioReleased.store (0, std::memory_order_release);

    // The loader prepares what it loads through the build that follows it.
    if (loadScheduled)
        return;

    // Ordinary builds after edits leave a prepared plug-in as it is; one stopped by an exception stays
    // stopped until the processor is prepared again or the rate changes.
    if (!force && preparedRate == sampleRate)
        return;

    if (hasLoadedInstance())
    {
        instanceActive.store (false, std::memory_order_release);
        try
        {
            latency.store (prepareLoadedInstance (sampleRate), std::memory_order_release);
            preparedRate = sampleRate;
            processingStopped.store (false, std::memory_order_release);
            // An earlier failure is over: the status shows the running plug-in again.
            error.clear();
            instanceActive.store (true, std::memory_order_release);
        }
        catch (const std::exception& failure)
        {
            error = juce::String (failure.what());
        }
        catch (...)
        {
            error = "The plugin failed while preparing audio.";
        }
        return;
    }

    loadScheduled = true;
    loadStarted = false;
    loadFinished = false;
    offlineLoadTimedOut = false;
    error.clear();
    // The queued call keeps the plug-in alive until it has run.
    auto self = shared_from_this();
    if (!postToMessageThread ([self] { self->beginLoad(); }))
    {
        loadScheduled = false;
        error = "Could not schedule plugin loading.";
    }
}

void HostedPlugin::addRuntimeUser()
{
    const std::lock_guard<std::mutex> guard (lock);
    ++runtimeUsers;
    audioReleased.exchange (0, std::memory_order_acq_rel);
}

bool HostedPlugin::tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                               juce::AudioPlayHead* playHead) noexcept
{
    if (processingStopped.load (std::memory_order_acquire))
        return false;

    std::unique_lock<std::mutex> guard (lock, std::try_to_lock);
    return processLocked (guard, audio, midi, playHead);
}

bool HostedPlugin::processWaiting (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                   juce::AudioPlayHead* playHead) noexcept
{
    if (processingStopped.load (std::memory_order_acquire))
        return false;

    try
    {
        std::unique_lock<std::mutex> guard (lock);
        return processLocked (guard, audio, midi, playHead);
    }
    catch (...)
    {
        return false; // the lock could not be taken
    }
}

bool HostedPlugin::processLocked (std::unique_lock<std::mutex>& guard, juce::AudioBuffer<float>& audio,
                                  juce::MidiBuffer& midi, juce::AudioPlayHead* playHead) noexcept
{
    if (!guard.owns_lock() || !instanceActive.load (std::memory_order_acquire))
        return false;

    try
    {
        processInstance (audio, midi, playHead);
        return true;
    }
    catch (...)
    {
        // A plug-in that throws on the audio thread is not trusted with another block.
        processingStopped.store (true, std::memory_order_release);
        return false;
    }
}

juce::String HostedPlugin::statusText() const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (loadScheduled)
        return offlineLoadTimedOut ? "Plugin loading timed out during offline rendering." : "Loading plugin...";
    if (processingStopped.load (std::memory_order_acquire))
        return "Plugin processing stopped. Reload the plugin to continue.";
    if (error.isNotEmpty())
        return error;
    if (hasLoadedInstance())
        return description.pluginFormatName + " | " + description.manufacturerName;
    return "Waiting to load...";
}

bool HostedPlugin::waitForLoad (double timeoutSeconds)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    const bool onMessageThread = messages != nullptr && messages->isThisTheMessageThread();
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (!loadScheduled || offlineLoadTimedOut)
            return false;
    }
    // The posted start may not have run yet; it does nothing once this one took the request.
    if (onMessageThread)
        beginLoad();

    std::unique_lock<std::mutex> guard (lock);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration> (
                              std::chrono::duration<double> (juce::jlimit (0.0, 86400.0, timeoutSeconds)));
    if (onMessageThread)
    {
        // An asynchronous creation finishes through the message loop, which this thread must run.
        while (loadScheduled && std::chrono::steady_clock::now() < deadline)
        {
            guard.unlock();
            messages->runDispatchLoopUntil (10);
            guard.lock();
        }
    }
    else
    {
        loadCondition.wait_until (guard, deadline, [this] { return !loadScheduled; });
    }
    offlineLoadTimedOut = loadScheduled;
    return !loadScheduled;
}

void HostedPlugin::resetProcessing() noexcept
{
    try
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (instanceActive.load (std::memory_order_acquire))
            resetInstance();
    }
    catch (...)
    {
        processingStopped.store (true, std::memory_order_release);
    }
}

bool HostedPlugin::postToMessageThread (std::function<void()> callback)
{
    return juce::MessageManager::callAsync (std::move (callback));
}

juce::String HostedPlugin::errorMessage() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return error;
}

bool HostedPlugin::isLoadScheduled() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return loadScheduled;
}

double HostedPlugin::targetSampleRate() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return targetRate;
}

double HostedPlugin::preparedSampleRate() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return preparedRate;
}

int HostedPlugin::runtimeUserCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return runtimeUsers;
}

bool HostedPlugin::hasParameter (const juce::String&) const
{
    return false;
}

HostedPluginIdentity HostedPlugin::identity() const
{
    return {description.pluginFormatName, description.fileOrIdentifier, description.uniqueId,
            description.deprecatedUid};
}

std::unique_ptr<juce::XmlElement> HostedPlugin::createDescriptionXml() const
{
    return description.createXml();
}

HostedPlugin::SavedState HostedPlugin::getSavedState() const
{
    const std::lock_guard<std::mutex> guard (stateMutex);
    return {savedStateText, savedParameterValues};
}
} // namespace tessivane
