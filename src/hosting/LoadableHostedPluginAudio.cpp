#include "hosting/LoadableHostedPlugin.h"

#include "hosting/LoadableHostedPluginParts.h"
#include "hosting/PluginBusNegotiation.h"

#include <cmath>

namespace tessivane
{
namespace
{
int clampedLatency (int samples)
{
    return juce::jlimit (0, LoadableHostedPlugin::maxLatencySamples, samples);
}

// One of the module's stereo pairs (from channel `pair` of its block) into a bus of the plug-in that
// starts at channel `busStart` of the scratch buffer: a one-channel bus takes the pair's average.
void feedBus (juce::AudioBuffer<float>& scratch, int busStart, int busChannels, const juce::AudioBuffer<float>& block,
              int pair, int samples)
{
    if (busChannels == 1 && pair + 1 < block.getNumChannels())
    {
        scratch.copyFrom (busStart, 0, block.getReadPointer (pair), samples, 0.5f);
        scratch.addFrom (busStart, 0, block, pair + 1, 0, samples, 0.5f);
        return;
    }
    for (int channel = 0; channel < juce::jmin (2, busChannels) && pair + channel < block.getNumChannels(); ++channel)
        scratch.copyFrom (busStart + channel, 0, block, pair + channel, 0, samples);
}
} // namespace

int LoadableHostedPlugin::prepareLoadedInstance (double sampleRate)
{
    audioInstance.store (nullptr, std::memory_order_release);
    const int samples = prepareInstance (sampleRate);
    // Some formats build the plug-in again when it is prepared, from a state that holds only what it
    // has played: saved values it has not played yet are given again.
    if (savedValuesUnplayed.load (std::memory_order_acquire))
    {
        std::map<juce::String, float> values;
        {
            const std::lock_guard<std::mutex> guard (stateMutex);
            values = savedParameterValues;
        }
        applySavedValues (values);
    }
    audioInstance.store (instance.get(), std::memory_order_release);
    return samples;
}

int LoadableHostedPlugin::prepareInstance (double sampleRate)
{
    auto& plugin = *instance;
    const juce::ScopedLock callback (plugin.getCallbackLock());
    if (legacyCvTimer != nullptr)
        legacyCvTimer->clearPending();
    if (preparedRate != 0.0)
        plugin.releaseResources();

    negotiatePluginBuses (plugin);

    const int channelCount = juce::jmax (2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    if (scratchBuffer.getNumChannels() != channelCount || scratchBuffer.getNumSamples() != preparedBlockSize)
        scratchBuffer.setSize (channelCount, preparedBlockSize);

    plugin.setRateAndBufferSizeDetails (sampleRate, preparedBlockSize);
    plugin.setProcessingPrecision (juce::AudioProcessor::singlePrecision);
    plugin.prepareToPlay (sampleRate, preparedBlockSize);

    const int samples = clampedLatency (plugin.getLatencySamples());
    latency.store (samples, std::memory_order_release);
    preparedRate = sampleRate;
    processingStopped.store (false, std::memory_order_release);
    mainInputChannels.store (plugin.getChannelCountOfBus (true, 0), std::memory_order_release);
    sidechainChannels.store (plugin.getBusCount (true) >= 2 ? plugin.getChannelCountOfBus (true, 1) : 0,
                             std::memory_order_release);
    outputChannels.store (plugin.getTotalNumOutputChannels(), std::memory_order_release);
    return samples;
}

HostedPluginChannels LoadableHostedPlugin::channels() const noexcept
{
    if (audioInstance.load (std::memory_order_acquire) == nullptr)
        return {};
    return {mainInputChannels.load (std::memory_order_acquire), sidechainChannels.load (std::memory_order_acquire),
            outputChannels.load (std::memory_order_acquire)};
}

bool LoadableHostedPlugin::tryProcess (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                       juce::AudioPlayHead* playHead) noexcept
{
    return processBlock (audio, midi, playHead, false);
}

bool LoadableHostedPlugin::processWaiting (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                           juce::AudioPlayHead* playHead) noexcept
{
    return processBlock (audio, midi, playHead, true);
}

bool LoadableHostedPlugin::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                                         juce::AudioPlayHead* playHead, bool offline) noexcept
{
    if (processingStopped.load (std::memory_order_acquire) || audio.getNumSamples() > preparedBlockSize)
        return false;
    auto* plugin = audioInstance.load (std::memory_order_acquire);
    if (plugin == nullptr)
        return false;

    const auto& callbackLock = plugin->getCallbackLock();
    if (offline)
        callbackLock.enter();
    else if (!callbackLock.tryEnter())
        return false;
    const CallbackLockExit exit{callbackLock};
    // Prepared again or stopped while this thread waited for the lock.
    if (audioInstance.load (std::memory_order_acquire) != plugin)
        return false;

    try
    {
        if (plugin->isNonRealtime() != offline)
            plugin->setNonRealtime (offline);
        render (*plugin, audio, midi, playHead);
        return true;
    }
    catch (...)
    {
        plugin->setPlayHead (nullptr);
        stopProcessing();
        return false;
    }
}

void LoadableHostedPlugin::stopProcessing() noexcept
{
    processingStopped.store (true, std::memory_order_release);
    audioInstance.store (nullptr, std::memory_order_release);
    instanceActive.store (false, std::memory_order_release);
}

void LoadableHostedPlugin::setParameterFromModulation (const juce::String& parameterId, float value,
                                                       bool offline) noexcept
{
    auto* plugin = audioInstance.load (std::memory_order_acquire);
    if (plugin == nullptr)
        return;
    const auto& callbackLock = plugin->getCallbackLock();
    if (offline)
        callbackLock.enter();
    else if (!callbackLock.tryEnter())
        return; // busy: the input sets it again next block
    const CallbackLockExit exit{callbackLock};
    if (audioInstance.load (std::memory_order_acquire) != plugin)
        return;
    try
    {
        applyControl (*plugin, parameterId, value, offline);
    }
    catch (...)
    {
        stopProcessing();
    }
}

void LoadableHostedPlugin::applyControl (juce::AudioPluginInstance& plugin, const juce::String& parameterId,
                                         float value, bool offline)
{
    auto* queue = legacyQueue.load (std::memory_order_acquire);
    // Offline the values go straight to the plug-in: what the legacy timer still holds is stale.
    if (queue != nullptr && offline)
        queue->clearPending();

    // The index changes only while no instance is attached, so it is read without `lock`.
    const auto& pluginParameters = plugin.getParameters();
    const auto found = parameters.index.find (parameterId);
    if (found == parameters.index.end() || found->second.index < 0 || found->second.index >= pluginParameters.size())
        return;
    const float normalised = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    const float snapped = snapToParameterSteps (normalised, found->second.steps);
    if (queue != nullptr && !offline)
        queue->queue (found->second.index, snapped);
    else if (auto* parameter = pluginParameters[found->second.index]; parameter->getValue() != snapped)
        // A control input that holds still does not call into the plug-in every block.
        parameter->setValue (snapped);
}

void LoadableHostedPlugin::render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                                   juce::MidiBuffer& midi, juce::AudioPlayHead* playHead)
{
    const int samples = audio.getNumSamples();
    const int mainInputs = plugin.getChannelCountOfBus (true, 0);
    const int sidechainInputs = plugin.getBusCount (true) >= 2 ? plugin.getChannelCountOfBus (true, 1) : 0;
    const int outputs = juce::jmin (2, plugin.getTotalNumOutputChannels());

    // Within the prepared allocation: no memory is taken here.
    scratchBuffer.setSize (scratchBuffer.getNumChannels(), samples, false, false, true);
    scratchBuffer.clear();
    feedBus (scratchBuffer, 0, mainInputs, audio, 0, samples);
    feedBus (scratchBuffer, mainInputs, sidechainInputs, audio, 2, samples);

    plugin.setPlayHead (playHead);
    plugin.processBlock (scratchBuffer, midi);
    plugin.setPlayHead (nullptr);
    if (savedValuesUnplayed.load (std::memory_order_relaxed))
        savedValuesUnplayed.store (false, std::memory_order_release);
    latency.store (clampedLatency (plugin.getLatencySamples()), std::memory_order_release);

    // The module's pair: the plug-in's first two outputs, or its one output on both sides.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        if (channel < 2 && outputs > 0)
        {
            // What the plug-in made is checked: nothing that is not a number leaves the module.
            const auto* made = scratchBuffer.getReadPointer (juce::jmin (channel, outputs - 1));
            auto* out = audio.getWritePointer (channel);
            for (int i = 0; i < samples; ++i)
                out[i] = std::isfinite (made[i]) ? made[i] : 0.0f;
        }
        else
        {
            audio.clear (channel, 0, samples);
        }
    }
}

void LoadableHostedPlugin::resetInstance()
{
    auto* plugin = audioInstance.load (std::memory_order_acquire);
    if (plugin == nullptr)
        return;
    const juce::ScopedLock callback (plugin->getCallbackLock());
    try
    {
        plugin->reset();
    }
    catch (...)
    {
        stopProcessing();
    }
}
} // namespace tessivane
