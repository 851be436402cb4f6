/*
 * Plays one audio block at a time and handles the host calls that frame it. Preparing sizes the
 * buffers and builds the graph from the document's patch, after which each block, bypassed or not,
 * runs through renderBlock. There the host's MIDI is merged with the on-screen keyboard, the
 * inputs are copied aside, the engine renders, and the bypass ramp, meters and outgoing MIDI
 * follow. Latency changes and snapshot recalls pass between the audio thread and the housekeeping
 * tick through atomics and a mailbox. Failures caught here are only noted, to be logged later.
 */
#include "processor/TessivaneAudioProcessor.h"

#include "engine/CompiledGraph.h"
#include "engine/MpeResponseWord.h"
#include "processor/BlockMidiWatch.h"
#include "processor/HostTransportReader.h"
#include "processor/OutputLevelMeter.h"

#include <cmath>

using tessivane::Edition;

namespace
{
// Left and right channel of a bus inside the host's buffer; null where it has none.
std::pair<float*, float*> busChannels (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, bool isInput,
                                       int busIndex)
{
    auto* bus = processor.getBus (isInput, busIndex);
    if (bus == nullptr || !bus->isEnabled() || bus->getNumberOfChannels() < 1)
        return {nullptr, nullptr};
    // Channels past maxBlockChannels count as absent, so a bus that starts beyond them yields two
    // nulls.
    const int usable = std::min (buffer.getNumChannels(), TessivaneAudioProcessor::maxBlockChannels);
    const int first = processor.getChannelIndexInProcessBlockBuffer (isInput, busIndex, 0);
    if (first < 0 || first >= usable)
        return {nullptr, nullptr};
    const int second = first + 1;
    auto* left = buffer.getWritePointer (first);
    // A mono bus returns a null right channel, and so does a stereo bus whose second channel falls
    // outside the usable range. Callers decide what null means: renderBlock feeds the left input
    // to both sides.
    auto* right = bus->getNumberOfChannels() > 1 && second < usable ? buffer.getWritePointer (second) : nullptr;
    return {left, right};
}
} // namespace

// Jumps without a fade, so it belongs where no block is playing, as in prepareToPlay and reset. A
// running block uses retarget instead.
void TessivaneAudioProcessor::settleBypassRamp()
{
    bypassRamp.jumpTo (patchHeard() ? 1.0f : 0.0f);
}

// Takes one of two paths. When the host merely restarts the instance in answer to a latency
// change, the running graph is kept. Otherwise playback state is cleared and the engine is
// prepared from the document's current patch.
void TessivaneAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    try
    {
        const double rate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
        // The exchange stands first so that the flag is consumed whatever the other conditions
        // say. The rate is compared before the next line overwrites the previous one; a new rate
        // forces the full path.
        const bool quick = latencyChangedWhileRunning.exchange (false) && !isNonRealtime() && rate == currentSampleRate;
        currentSampleRate = rate;
        currentBlockSize = maximumBlockSize < 1 ? 256 : maximumBlockSize;
        keyboardMidiBuffer.ensureSize (keyboardBufferBytes);
        midiOutputBuffer.ensureSize (65536);
        // Four channels: main left and right, then sidechain left and right. Allocating here means
        // renderBlock can copy its inputs without allocating.
        inputScratch.setSize (4, currentBlockSize, false, false, true);
        processorLayoutsChanged();
        if (quick)
        {
            // The host answers a latency change: the running graph, the ramp and the keyboard stay. A
            // plug-in that changed its latency again since is compensated now.
            setLatencySamples (publishLatencyReport (engine.loadPendingHostedPlugins (false)));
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
            // The lock covers only the engine's switch to the new graph. The runtimes it gives up
            // are collected in released and destroyed after the scope ends, so their destruction
            // doesn't hold up others waiting for the lock.
            const std::lock_guard engineLock (engine.lock());
            engine.prepare (released, state.patch, true, rate);
        }
        tessivane::releaseRuntimes (std::move (released));
        setLatencySamples (publishLatencyReport (engine.loadPendingHostedPlugins (false)));

        // A bypass fade lasts 20 ms: 960 steps at 48 kHz, which spans four blocks of 256 samples.
        bypassRampLength = (int)std::floor (rate * 0.02);
        settleBypassRamp();
    }
    catch (...)
    {
        // The engine keeps what it had; the host must not see the failure.
        noteCaughtFailure ("preparing to play");
    }
    logCaughtFailures();
}

// Stores the whole report for the preview under its lock and returns just the sample count, ready
// to be passed to setLatencySamples.
std::int32_t TessivaneAudioProcessor::publishLatencyReport (const tessivane::LatencyReport& report)
{
    const std::lock_guard previewLock (previewState.previewLock);
    previewState.latencyReport = report;
    return report.latency;
}

// Called on every housekeeping tick. Without a graph the default report is published.
void TessivaneAudioProcessor::reportLatencyToHost()
{
    tessivane::LatencyReport report;
    {
        const std::lock_guard engineLock (engine.lock());
        if (const auto* graph = engine.latestGraph())
            report = graph->latencyReport;
    }
    const auto latency = publishLatencyReport (report);
    // Raised before setLatencySamples, because the host may answer that call by releasing and
    // preparing the instance at once, and both of those read the flag. Before the first real-time
    // block since a full prepare it stays down, and the host's answer takes the full path.
    if (blockProcessedSincePrepare.load() && latency != getLatencySamples())
        latencyChangedWhileRunning.store (true);
    setLatencySamples (latency);
}

void TessivaneAudioProcessor::releaseResources()
{
    // The flag is read but not cleared: the prepareToPlay that follows needs it to choose the
    // quick path. Until then the graph and keyboard stay as they are.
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
        noteCaughtFailure ("releasing resources");
    }
    logCaughtFailures();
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
        // A recall asked for before the reset is dropped in both places it can wait: the exchange
        // the engine fills and the mailbox the housekeeping tick empties.
        recallExchange = {};
        recallMailbox.clear();
        panicPending.store (false);
        settleBypassRamp();
        // The graph starts afresh and every hosted plug-in forgets what it played.
        engine.reset();
    }
    catch (...)
    {
        noteCaughtFailure ("resetting");
    }
}

void TessivaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, false);
}

juce::AudioProcessorParameter* TessivaneAudioProcessor::getBypassParameter() const
{
    return wrapperType == wrapperType_LV2 ? nullptr : bypassParameter;
}

void TessivaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, true);
}

// Silences the block and raises the panic flag, so the first block after the suspension starts
// with sendPanic. The host's MIDI is cleared before the engine writes its note ends into the same
// buffer; the other order would erase them.
void TessivaneAudioProcessor::renderSuspendedBlock (juce::AudioBuffer<float>& buffer, int outputChannels,
                                                    juce::MidiBuffer& midi) noexcept
{
    panicPending.store (true);
    previewState.switchOutputMeterOff();
    for (int channel = 0; channel < outputChannels; ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
    midi.clear();
    // The host hears the end of every note the patch was sending out.
    if (buffer.getNumSamples() > 0)
        engine.releaseMidiOutputNotes (midi);
}

void TessivaneAudioProcessor::sendPanic (juce::MidiBuffer& midi) noexcept
{
    // The keyboard's display is cleared on the message thread; its queued notes are not played.
    forgetKeyboardNotes();
    // Discarding is the reader's right in this single-reader queue, and the block is its reader.
    keyboardToBlock.discardAll();
    for (int channel = 1; channel <= 16; ++channel)
    {
        midi.addEvent (juce::MidiMessage::allSoundOff (channel), 0);
        // Controller 64 is the sustain pedal; value 0 lifts it, so that no note stays held by it.
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, 64, 0), 0);
    }
}

// Passes on the snapshot switch the engine may have asked for during this block; a negative slot
// means none. In real time the request goes to the mailbox for the message thread. An offline
// render recalls at once, before its next block, since recallRequestedSnapshot ignores requests
// while offline.
void TessivaneAudioProcessor::handOverRecallRequest() noexcept
{
    if (recallExchange.slot < 0)
        return;
    // The document version travels with the request, so that a recall is dropped if the document
    // has changed by the time the message thread takes it.
    const auto generation = document.publishedVersion.load();
    if (!isNonRealtime())
    {
        recallMailbox.publish ({recallExchange.slot, recallExchange.requestKind, recallExchange.moduleId, generation,
                                recallExchange.instanceToken});
        return;
    }
    if (recallExchange.slot == document.publishedSelectedSnapshot.load())
        return;
    try
    {
        recallSnapshotFromAudioThread (recallExchange.slot, generation,
                                       tessivane::SnapshotSwitchSource{recallExchange.moduleId,
                                                                       recallExchange.instanceToken,
                                                                       recallExchange.requestKind != 0});
    }
    catch (...)
    {
        // The snapshot shown stays the one that was playing.
        noteCaughtFailure ("recalling a snapshot on the audio thread");
    }
}

// Applies the bypass gain after the engine has rendered. Only the standalone's samples are scaled
// or cleared here; for the effect the ramp is at most moved on.
void TessivaneAudioProcessor::applyBypassRamp (juce::AudioBuffer<float>& buffer, int outputChannels,
                                               bool hostBypassed) noexcept
{
    const int length = buffer.getNumSamples();
    const bool effect = productEdition == Edition::effect;
    if (hostBypassed)
    {
        // The ramp moves on as if the block had been played.
        for (int i = 0; i < length; ++i)
            bypassRamp.advance();
        if (!effect)
            for (int channel = 0; channel < outputChannels; ++channel)
                buffer.clear (channel, 0, length);
        return;
    }
    if (effect)
        return; // the engine crossfades to the dry input
    if (bypassRamp.steps > 0)
    {
        // Samples form the outer loop because the ramp advances once per sample, and all channels
        // must share that gain. Looping over channels first would run the ramp several times too
        // fast.
        for (int i = 0; i < length; ++i)
        {
            const float gain = bypassRamp.advance();
            for (int channel = 0; channel < outputChannels; ++channel)
                buffer.getWritePointer (channel)[i] *= gain;
        }
    }
    else if (const float gain = bypassRamp.value(); gain != 1.0f)
        for (int channel = 0; channel < outputChannels; ++channel)
            buffer.applyGain (channel, 0, length, gain);
}

// The order matters: panic before the keyboard merge, input copies before the engine writes, the
// ramp before metering, and the host's MIDI cleared last. Work that may throw runs only offline
// and is caught, as the method is noexcept.
void TessivaneAudioProcessor::renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                           bool hostBypassed) noexcept TESSIVANE_NONBLOCKING
{
    const juce::ScopedNoDenormals noDenormals;
    const int length = buffer.getNumSamples();
    const bool effect = productEdition == Edition::effect;
    const bool offline = isNonRealtime();

    // Channel pointers live in fixed arrays: channels beyond them are silenced, never played.
    for (int channel = maxBlockChannels; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, length);
    const int outputChannels = std::min ({buffer.getNumChannels(), getTotalNumOutputChannels(), (int)maxBlockChannels});
    auto output = getBusBuffer (buffer, false, 0);

    if (isSuspended())
    {
        renderSuspendedBlock (buffer, outputChannels, midi);
        return;
    }
    // The exchange takes the flag, so one request gives one panic. It runs before mergeKeyboard,
    // which would otherwise have queued keyboard notes played in this very block.
    if (panicPending.exchange (false))
        sendPanic (midi);
    if (offline)
    {
        try
        {
            applyPendingMacroValues();
            // Rendering offline waits for Host modules whose plug-ins are still loading.
            engine.loadPendingHostedPlugins (true);
        }
        catch (...)
        {
            noteCaughtFailure ("loading hosted plug-ins for an offline render");
        }
    }
    // The host's MIDI with the on-screen keyboard's notes.
    const juce::MidiBuffer& blockMidi = length > 0 ? mergeKeyboard (midi) : midi;

    // Read once, so that the controller filter and the engine work from the same value even if
    // another thread changes it during the block.
    const auto responseWord = tessivane::mpeResponseWord.load();
    auto controllers = tessivane::controllerFilterFor (engine, midiChannel.load(), responseWord);
    tessivane::captureControllers (blockMidi, controllers, midiControl);
    if (offline)
    {
        try
        {
            midiControl.flush();
        }
        catch (...)
        {
            noteCaughtFailure ("applying MIDI control changes for an offline render");
        }
    }

    // The inputs are copied first: the host's buffer holds input and output buses in the same channels.
    tessivane::BlockInputs inputs;
    const auto main = busChannels (*this, buffer, true, 0);
    const auto side = effect ? busChannels (*this, buffer, true, 1) : main;
    // A block longer than the prepared size is not copied; its inputs then point straight into the
    // host's buffer, as growing the scratch would allocate on the audio thread.
    const bool copyFits = length <= inputScratch.getNumSamples();
    const auto keep = [&] (float* channel, int scratchChannel) -> const float*
    {
        if (channel == nullptr || !copyFits)
            return channel;
        inputScratch.copyFrom (scratchChannel, 0, channel, length);
        return inputScratch.getReadPointer (scratchChannel);
    };
    inputs.mainLeft = keep (main.first, 0);
    // A mono input is heard on both sides: the right pointer repeats the left one. Both are null
    // when the bus has no channels.
    inputs.mainRight = main.second != nullptr ? keep (main.second, 1) : inputs.mainLeft;
    inputs.sidechainLeft = keep (side.first, 2);
    inputs.sidechainRight = side.second != nullptr ? keep (side.second, 3) : inputs.sidechainLeft;

    tessivane::ExtraOutputChannels extras{};
    // Bus 0 is the main output, so the extras start at bus 1. Each bus takes two slots: bus 2
    // fills slots 2 and 3, with nulls for channels it lacks.
    for (int bus = 1; bus < tessivane::outputBusCount; ++bus)
    {
        const auto channels = busChannels (*this, buffer, false, bus);
        extras[(size_t)(bus - 1) * 2] = channels.first;
        extras[(size_t)(bus - 1) * 2 + 1] = channels.second;
    }

    const bool on = patchHeard();
    bypassRamp.retarget (on ? 1.0f : 0.0f, bypassRampLength);
    // A host-bypassed block plays through a ramp settled at 0: the effect passes the dry input, the
    // standalone's output and its level readings are silent.
    tessivane::LinearRamp zeroRamp;
    auto* ramp = hostBypassed ? &zeroRamp : &bypassRamp;
    if (effect)
    {
        inputs.noClip = true;
        inputs.wetRamp = ramp;
    }
    else
        inputs.outputGainRamp = ramp;

    const auto position =
        getPlayHead() != nullptr ? getPlayHead()->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>{};
    const auto transport =
        tessivane::readHostTransport (position, effect ? 0.0 : standaloneTempo.load(), offline, !effect);
    previewState.hostTempo.store (transport.tempo);

    engine.storeMpeSensitivityWord (responseWord);
    const bool live = on && !hostBypassed;
    recallExchange.usedSlotMask = document.usedSlotMask.load();
    recallExchange.active = live;
    // The request fields are cleared before every block; a slot left from the last one would be
    // handed over again.
    recallExchange.slot = -1;
    recallExchange.sampleIndex = -1;
    recallExchange.requestKind = 0;
    midiOutputBuffer.clear();
    // -1 listens to all channels, which enabled zones need because their notes are spread over
    // several channels.
    const int inputChannel = controllers.zones.enabled ? -1 : midiChannel.load();
    engine.process (output, blockMidi, inputChannel, &previewState, transport, inputs, extras, &midiOutputBuffer, live,
                    recallExchange);

    // Empty and offline blocks don't count, so a latency change after them alone is not treated as
    // one during playback.
    if (length > 0 && !offline)
        blockProcessedSincePrepare = true;
    handOverRecallRequest();
    // patchHeard is asked again because its answer may have changed since the block began, for
    // instance through an offline recall just above.
    bypassRamp.retarget (patchHeard() ? 1.0f : 0.0f, bypassRampLength);
    applyBypassRamp (buffer, outputChannels, hostBypassed);
    // Must come before midi is cleared below, since blockMidi may be that same buffer.
    tessivane::publishWheels (blockMidi, controllers, previewState);
    previewState.audioRunning.store (true);
    // The level the patch is heard at: nothing while the host bypasses the instance (an LV2 host's enable
    // switch), so the editor shows the bypass and the Audio Output's meter falls with it.
    previewState.bypassLevel.store (hostBypassed ? 0.0f : bypassRamp.value());
    // Output shares the host buffer's samples, so the meter reads them after the bypass gain.
    tessivane::meterOutput (previewState, output, currentSampleRate);

    // The host's incoming events are not passed through; it receives only what the engine wrote,
    // limited to positions inside this block.
    midi.clear();
    midi.addEvents (midiOutputBuffer, 0, length, 0);
}
