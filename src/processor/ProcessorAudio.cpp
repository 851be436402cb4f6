#include "processor/TessivaneAudioProcessor.h"

#include "engine/CompiledGraph.h"

#include <cmath>

using tessivane::Edition;

namespace
{
tessivane::HostTransport transportFrom (juce::AudioPlayHead* playHead, double defaultTempo, bool offline)
{
    tessivane::HostTransport transport;
    transport.tempo = defaultTempo;
    transport.nonRealtime = offline;
    if (playHead == nullptr)
        return transport;
    const auto position = playHead->getPosition();
    if (!position)
        return transport;

    transport.hostPositionValid = true;
    if (const auto bpm = position->getBpm(); bpm && std::isfinite (*bpm))
        transport.tempo = *bpm;
    if (const auto ppq = position->getPpqPosition(); ppq && std::isfinite (*ppq))
    {
        transport.ppqPosition = *ppq;
        transport.ppqValid = true;
    }
    transport.playing = position->getIsPlaying();
    if (const auto signature = position->getTimeSignature();
        signature && signature->numerator > 0 && signature->denominator > 0)
    {
        transport.numerator = signature->numerator;
        transport.denominator = signature->denominator;
        transport.quarterNotesPerBar = 4.0 * signature->numerator / signature->denominator;
    }
    if (const auto samples = position->getTimeInSamples())
    {
        transport.timeInSamples = *samples;
        transport.timeInSamplesValid = true;
    }
    if (const auto seconds = position->getTimeInSeconds(); seconds && std::isfinite (*seconds))
    {
        transport.timeInSeconds = *seconds;
        transport.timeInSecondsValid = true;
    }
    return transport;
}

// Left and right channel of a bus inside the host's buffer; null where it has none.
std::pair<float*, float*> busChannels (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                                       bool isInput, int busIndex)
{
    auto* bus = processor.getBus (isInput, busIndex);
    if (bus == nullptr || !bus->isEnabled() || bus->getNumberOfChannels() < 1)
        return {nullptr, nullptr};
    const int first = processor.getChannelIndexInProcessBlockBuffer (isInput, busIndex, 0);
    if (first < 0 || first >= buffer.getNumChannels())
        return {nullptr, nullptr};
    const int second = first + 1;
    auto* left = buffer.getWritePointer (first);
    auto* right = bus->getNumberOfChannels() > 1 && second < buffer.getNumChannels() ? buffer.getWritePointer (second)
                                                                                       : nullptr;
    return {left, right};
}
} // namespace

void TessivaneAudioProcessor::settleBypassRamp()
{
    bypassRamp.jumpTo (bypassParameter->isOn() ? 1.0f : 0.0f);
}

void TessivaneAudioProcessor::resetKeyboard()
{
    keyboardState.reset();
    for (auto& bits : keyboardNoteBits)
        bits.store (0);
    previewState.keyboardHeldCount.store (0);
}

void TessivaneAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    try
    {
        const double rate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
        const bool quick = latencyChangedWhileRunning.exchange (false) && !isNonRealtime() && rate == currentSampleRate;
        currentSampleRate = rate;
        currentBlockSize = maximumBlockSize < 1 ? 256 : maximumBlockSize;
        keyboardMidiBuffer.ensureSize (16384);
        midiOutputBuffer.ensureSize (65536);
        inputScratch.setSize (4, currentBlockSize, false, false, true);
        processorLayoutsChanged();
        if (quick)
        {
            // The host answers a latency change: the running graph, the ramp and the keyboard stay.
            setLatencySamples (publishLatencyReport());
            return;
        }

        blockProcessedSincePrepare = false;
        resetKeyboard();
        previewState.audioRunning.store (false);
        previewState.switchOutputMeterOff();
        previewState.sampleRate.store (rate);
        previewState.morphProgress.store (0);

        const auto state = document.currentState();
        tessivane::GraphEngine::ReleasedRuntimes released;
        {
            const std::lock_guard engineLock (engine.lock());
            engine.prepare (released, state.patch, true, rate);
        }
        tessivane::releaseRuntimes (std::move (released));
        setLatencySamples (publishLatencyReport());

        bypassRampLength = (int)std::floor (rate * 0.02);
        settleBypassRamp();
    }
    catch (...)
    {
        // The engine keeps what it had; the host must not see the failure.
    }
}

std::int32_t TessivaneAudioProcessor::publishLatencyReport()
{
    std::int32_t latency = 0;
    {
        const std::lock_guard engineLock (engine.lock());
        if (const auto* graph = engine.latestGraph())
            latency = graph->latencyReport.latency;
    }
    const std::lock_guard previewLock (previewState.previewLock);
    previewState.hostedLatencySamples = latency;
    return latency;
}

void TessivaneAudioProcessor::reportLatencyToHost()
{
    const auto latency = publishLatencyReport();
    if (blockProcessedSincePrepare.load() && latency != getLatencySamples())
        latencyChangedWhileRunning.store (true);
    setLatencySamples (latency);
}

void TessivaneAudioProcessor::releaseResources()
{
    if (latencyChangedWhileRunning.load())
        return;
    try
    {
        blockProcessedSincePrepare = false;
        engine.releaseResources();
        previewState.morphProgress.store (0);
        previewState.audioRunning.store (false);
        resetKeyboard();
    }
    catch (...)
    {
    }
}

void TessivaneAudioProcessor::reset()
{
    try
    {
        resetKeyboard();
        keyboardMidiBuffer.clear();
        midiOutputBuffer.clear();
        previewState.audioRunning.store (false);
        previewState.switchOutputMeterOff();
        previewState.morphProgress.store (0);
        recallExchange = {};
        settleBypassRamp();
    }
    catch (...)
    {
    }
}

void TessivaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, false);
}

void TessivaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, true);
}

void TessivaneAudioProcessor::renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                           bool hostBypassed) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    const int length = buffer.getNumSamples();
    const bool effect = productEdition == Edition::effect;

    // The inputs are copied first: the host's buffer holds input and output buses in the same channels.
    tessivane::BlockInputs inputs;
    const auto main = busChannels (*this, buffer, true, 0);
    const auto side = effect ? busChannels (*this, buffer, true, 1) : main;
    const bool copyFits = length <= inputScratch.getNumSamples();
    const auto keep = [&] (float* channel, int scratchChannel) -> const float* {
        if (channel == nullptr || !copyFits)
            return channel;
        inputScratch.copyFrom (scratchChannel, 0, channel, length);
        return inputScratch.getReadPointer (scratchChannel);
    };
    inputs.mainLeft = keep (main.first, 0);
    inputs.mainRight = main.second != nullptr ? keep (main.second, 1) : inputs.mainLeft;
    inputs.sidechainLeft = keep (side.first, 2);
    inputs.sidechainRight = side.second != nullptr ? keep (side.second, 3) : inputs.sidechainLeft;

    auto output = getBusBuffer (buffer, false, 0);
    tessivane::ExtraOutputChannels extras{};
    for (int bus = 1; bus < tessivane::outputBusCount; ++bus)
    {
        const auto channels = busChannels (*this, buffer, false, bus);
        extras[(size_t)(bus - 1) * 2] = channels.first;
        extras[(size_t)(bus - 1) * 2 + 1] = channels.second;
    }

    const bool on = bypassParameter->isOn();
    bypassRamp.retarget (on ? 1.0f : 0.0f, bypassRampLength);
    tessivane::LinearRamp dryOnly; // a host-bypassed effect passes the dry input
    if (effect)
    {
        inputs.noClip = true;
        inputs.wetRamp = hostBypassed ? &dryOnly : &bypassRamp;
    }
    else
        inputs.outputGainRamp = &bypassRamp;

    const auto transport = transportFrom (getPlayHead(), effect ? 0.0 : standaloneTempo.load(), isNonRealtime());
    recallExchange.usedSlotMask = document.usedSlotMask.load();
    midiOutputBuffer.clear();
    engine.process (output, midi, midiChannel.load(), &previewState, transport, inputs, extras, &midiOutputBuffer,
                    on && !hostBypassed, recallExchange);

    if (hostBypassed)
    {
        for (int i = 0; i < length; ++i)
            bypassRamp.advance();
        if (!effect)
            buffer.clear();
    }
    else if (!effect)
    {
        if (bypassRamp.steps > 0)
        {
            for (int i = 0; i < length; ++i)
            {
                const float gain = bypassRamp.advance();
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    buffer.getWritePointer (channel)[i] *= gain;
            }
        }
        else if (bypassRamp.value() != 1.0f)
            buffer.applyGain (bypassRamp.value());
    }
    if (length > 0)
        blockProcessedSincePrepare = true;
    previewState.audioRunning.store (true);
    previewState.bypassLevel.store (bypassRamp.value());

    midi.clear();
    if (on && !hostBypassed)
        midi.addEvents (midiOutputBuffer, 0, length, 0);
}
