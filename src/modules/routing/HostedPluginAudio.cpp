/*
 * Keeps the transport and MIDI storage that surround a plug-in's block. At each block start
 * refresh merges the host's position with a running sample counter and the patch tempo into the
 * one position getPosition hands out, and advance moves the counter between refreshes. MIDI
 * gathers in blockMidi through addBlockEvent, is copied to pluginMidi for the plug-in to
 * overwrite, and whatever the plug-in wrote is counted where too long and then discarded.
 */
#include "modules/routing/HostedPluginAudio.h"

#include "base/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
// All MIDI storage is reserved here so that the later calls on the audio thread can work within
// it. fixedNoteOf is filled with -1 because its zero start would read as note 0.
HostedPluginAudio::HostedPluginAudio (int blockSizeToUse)
    : blockSize (std::clamp (blockSizeToUse, 1, maxBlockSize))
    , nextBlockSize (blockSize)
{
    blockBuffer.clear();
    blockMidi.ensureSize ((size_t)midiBufferBytes);
    carriedMidi.ensureSize ((size_t)midiBufferBytes);
    pluginMidi.ensureSize ((size_t)pluginMidiBytes);
    for (auto& channel : fixedNoteOf)
        channel.fill (-1);
}

namespace
{
// Each stored event takes its position and size fields besides its bytes.
constexpr int eventHeaderBytes = (int)(sizeof (std::int32_t) + sizeof (std::uint16_t));
} // namespace

// The size is checked before the event is added, so the buffer never outgrows its reserve. A
// three-byte note takes 3 + 6 = 9 bytes, so 10923 of them fit in the 98312 bytes.
bool HostedPluginAudio::addBlockEvent (const std::uint8_t* data, int size) noexcept
{
    if (size < 1)
        return false;
    if (blockMidi.data.size() + eventHeaderBytes + size > midiBufferBytes)
    {
        droppedMidiEvents.fetch_add (1, std::memory_order_relaxed);
        return false;
    }
    return blockMidi.addEvent (data, size, blockPosition);
}

void HostedPluginAudio::copyBlockMidiForPlugin() noexcept
{
    // Byte for byte: the block's events are already in order, and the room outsizes the block's reserve.
    pluginMidi.data.clearQuick();
    pluginMidi.data.addArray (blockMidi.data.begin(), blockMidi.data.size());
}

void HostedPluginAudio::dropPluginMidiOutput() noexcept
{
    std::uint32_t beyond = 0;
    const auto* start = pluginMidi.data.begin();
    // Measured by where an event ends in the raw storage: one ending at byte 98312 still fits, one
    // ending at 98313 counts as dropped.
    for (const auto event : pluginMidi)
        if (event.data + event.numBytes - start > midiBufferBytes)
            ++beyond;
    if (beyond > 0)
        droppedMidiEvents.fetch_add (beyond, std::memory_order_relaxed);
    pluginMidi.data.clearQuick();
}

juce::AudioPlayHead::PositionInfo HostedPluginAudio::defaultPosition()
{
    PositionInfo info;
    info.setTimeSignature (TimeSignature{4, 4});
    info.setFrameRate (FrameRate (fps24));
    info.setTimeInSamples (0);
    info.setTimeInSeconds (0.0);
    info.setPpqPosition (0.0);
    info.setIsPlaying (false);
    return info;
}

void HostedPluginAudio::refresh (const PositionInfo* host, int sampleInBlock, double sampleRate,
                                 double patchTempo) noexcept
{
    const double rate = usableSampleRate (sampleRate);
    const bool playing = host != nullptr && host->getIsPlaying();
    const auto offset = playing ? (std::int64_t)sampleInBlock : std::int64_t{};

    const auto hostSamples = host != nullptr ? host->getTimeInSamples() : juce::Optional<std::int64_t>{};
    const auto hostSeconds = host != nullptr ? host->getTimeInSeconds() : juce::Optional<double>{};
    // Sample time is preferred, then seconds. With neither, the counter keeps its running value. A
    // playing host at sample 48000 whose plug-in block starts 128 samples in gives 48128.
    if (hostSamples.hasValue())
        counter = *hostSamples + offset;
    else if (hostSeconds.hasValue() && std::isfinite (*hostSeconds))
        counter = (std::int64_t)std::llround (*hostSeconds * rate) + offset;

    const auto hostTempo = host != nullptr ? host->getBpm() : juce::Optional<double>{};
    const double tempo = hostTempo.hasValue() && *hostTempo > 0.0 ? *hostTempo : patchTempo;

    const auto hostQuarters = host != nullptr ? host->getPpqPosition() : juce::Optional<double>{};
    // Without a host value the quarters follow from the counter: at 120 BPM and 48000 Hz, a
    // counter of 24000 is half a second, or 1 quarter.
    const double quarters = hostQuarters.hasValue()
                                ? *hostQuarters + (playing ? tempo * ((double)sampleInBlock / rate) / 60.0 : 0.0)
                                : tempo * ((double)counter / rate) / 60.0;

    const double seconds =
        hostSeconds.hasValue() ? *hostSeconds + (double)sampleInBlock / rate : (double)counter / rate;

    // Starting from the defaults keeps an earlier block's time signature from lingering when the
    // host no longer gives one.
    position = defaultPosition();
    position.setBpm (tempo);
    position.setPpqPosition (quarters);
    position.setTimeInSeconds (seconds);
    position.setTimeInSamples (counter);
    if (host != nullptr && host->getTimeSignature().hasValue())
        position.setTimeSignature (host->getTimeSignature());
    position.setIsPlaying (playing);
}

void HostedPluginAudio::refresh (const HostTransport& host, int sampleInBlock, double sampleRate,
                                 double patchTempo) noexcept
{
    if (!host.hostPositionValid && !host.timeInSamplesValid && !host.timeInSecondsValid)
    {
        refresh (nullptr, sampleInBlock, sampleRate, patchTempo);
        return;
    }
    // Fields without a valid source stay unset, so that the other refresh applies its fallbacks to
    // them.
    PositionInfo given;
    given.setIsPlaying (host.hostPositionValid && host.playing);
    if (host.tempo > 0.0)
        given.setBpm (host.tempo);
    if (host.hostPositionValid && host.ppqValid)
        given.setPpqPosition (host.ppqPosition);
    if (host.timeInSamplesValid)
        given.setTimeInSamples (host.timeInSamples);
    if (host.timeInSecondsValid)
        given.setTimeInSeconds (host.timeInSeconds);
    given.setTimeSignature (TimeSignature{host.numerator, host.denominator});
    refresh (&given, sampleInBlock, sampleRate, patchTempo);
}

void HostedPluginAudio::advance (int samples) noexcept
{
    // Matters when a playing host gives quarters but no time: the next refresh then builds on this
    // count.
    if (position.getIsPlaying())
        counter += samples;
}
} // namespace tessivane
