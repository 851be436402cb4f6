/*
 * Builds the transport answer a hosted plug-in reads through its play head. Before a plug-in
 * block, refresh merges the host's position with fallbacks from the running sample counter and the
 * patch tempo; after it, advance moves that counter on. The counter carries over between blocks,
 * so it bridges those where a playing host reports no time.
 */
#include "engine/interface/HostedPluginAudio.h"

#include "base/SampleRate.h"

#include <cmath>

namespace tessivane
{
HostedPluginAudio::HostedPluginAudio (int blockSizeToUse)
    : blockSize (blockSizeToUse)
    , requestedBlockSize (blockSizeToUse)
{
    // A new juce::AudioBuffer holds uninitialised samples.
    for (int channel = 0; channel < blockBuffer.getNumChannels(); ++channel)
        blockBuffer.clear (channel, 0, blockBuffer.getNumSamples());
    // Reserving sets capacity only: both vectors stay empty, and filling them up to that size
    // won't allocate on the audio thread.
    midiInBytes.reserve (midiBufferBytes);
    midiOutBytes.reserve (midiBufferBytes);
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
    // Samples win over seconds; with neither, the counter keeps what advance left.
    if (hostSamples.hasValue())
        counter = *hostSamples + offset;
    else if (hostSeconds.hasValue() && std::isfinite (*hostSeconds))
        counter = (std::int64_t)std::llround (*hostSeconds * rate) + offset;

    const auto hostTempo = host != nullptr ? host->getBpm() : juce::Optional<double>{};
    // A zero, negative or NaN host tempo falls back to the patch tempo.
    const double tempo = hostTempo.hasValue() && *hostTempo > 0.0 ? *hostTempo : patchTempo;

    const auto hostQuarters = host != nullptr ? host->getPpqPosition() : juce::Optional<double>{};
    // At 120 BPM and 48000 Hz, sample 24000 of a playing block adds 1 quarter.
    const double quarters = hostQuarters.hasValue()
                                ? *hostQuarters + (playing ? tempo * ((double)sampleInBlock / rate) / 60.0 : 0.0)
                                : tempo * ((double)counter / rate) / 60.0;

    const double seconds =
        hostSeconds.hasValue() ? *hostSeconds + (double)sampleInBlock / rate : (double)counter / rate;

    // Starting from the defaults keeps an earlier block's time signature from lingering.
    position = defaultPosition();
    position.setBpm (tempo);
    position.setPpqPosition (quarters);
    position.setTimeInSeconds (seconds);
    position.setTimeInSamples (counter);
    if (host != nullptr && host->getTimeSignature().hasValue())
        position.setTimeSignature (host->getTimeSignature());
    position.setIsPlaying (playing);
}

void HostedPluginAudio::advance (int samples) noexcept
{
    // Uses the play state stored by the last refresh.
    if (position.getIsPlaying())
        counter += samples;
}
} // namespace tessivane
