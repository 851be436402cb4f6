/*
 * Turns the optional position a host reports into the transport for one block. The result starts
 * with a cleaned own tempo and the offline flag, and each host value then replaces a default after
 * its own check, so a host that reports just some fields still gives a usable transport. The
 * standalone differs in one point: without a usable host tempo it takes the play state from the
 * musical position, or keeps the defaults.
 */
#include "processor/HostTransportReader.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
HostTransport readHostTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double ownTempo,
                                 bool offline, bool standalone) noexcept
{
    HostTransport transport;
    transport.tempo = std::isfinite (ownTempo) ? std::max (ownTempo, 0.0) : 0.0;
    transport.nonRealtime = offline;
    if (!position)
        return transport;

    const auto bpm = position->getBpm();
    const auto ppq = position->getPpqPosition();
    const bool tempoUsable = bpm && std::isfinite (*bpm) && *bpm > 0.0;
    // The plug-in accepts a position even when it carries no tempo, while the standalone needs a
    // finite tempo above zero to get here.
    if (tempoUsable || !standalone)
    {
        transport.hostPositionValid = true;
        transport.playing = position->getIsPlaying();
    }
    else if (ppq)
    {
        // A position that is not a number is no transport: the patch plays as without a host.
        transport.hostPositionValid = std::isfinite (*ppq);
        transport.playing = transport.hostPositionValid ? position->getIsPlaying() : true;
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
    // A tempo that is not a finite number never reaches the engine.
    if (bpm && std::isfinite (*bpm) && (tempoUsable || !standalone))
        transport.tempo = *bpm;
    if (const auto signature = position->getTimeSignature();
        signature && signature->numerator > 0 && signature->denominator > 0)
    {
        transport.numerator = signature->numerator;
        transport.denominator = signature->denominator;
        // Starting with 4.0 keeps the division in floating point: 6/8 gives 4.0 * 6 / 8 = 3
        // quarter notes, and 7/8 gives 3.5.
        transport.quarterNotesPerBar = 4.0 * signature->numerator / signature->denominator;
    }
    if (ppq && std::isfinite (*ppq))
    {
        transport.ppqPosition = *ppq;
        transport.ppqValid = true;
    }
    return transport;
}
} // namespace tessivane
