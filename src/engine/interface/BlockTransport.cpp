/*
 * Turns the host's transport into one block's tempo and position, flagging a jump when the
 * position misses the one predicted by the previous block, so calls must follow block order.
 */
#include "engine/interface/BlockTransport.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
double blockTempoFor (const HostTransport& transport, double patchTempo) noexcept
{
    return std::isfinite (transport.tempo) && transport.tempo > 0.0 ? transport.tempo : patchTempo;
}

BlockTransport beginBlockTransport (TransportMemory& memory, const HostTransport& transport, double patchTempo,
                                    double sampleRate, int blockLength) noexcept
{
    BlockTransport block;
    block.blockTempo = blockTempoFor (transport, patchTempo);
    block.beatsPerSample = block.blockTempo / (60.0 * sampleRate);
    block.playing = transport.playing;
    block.quarterNotesPerBar = transport.quarterNotesPerBar;
    block.positionUsable = transport.hostPositionValid && transport.ppqValid && std::isfinite (transport.ppqPosition);

    if (block.positionUsable)
    {
        const double ppq = transport.ppqPosition;
        // Two samples in beats, about 0.000083 at 120 BPM and 48 kHz; at that rate the floor takes
        // over below 14.4 BPM.
        const double tolerance = std::max (2.0 * block.beatsPerSample, 0.00001);
        block.transportJump = !memory.previousUsable || (!memory.previousPlaying && transport.playing) ||
                              std::abs (ppq - memory.expectedPosition) > tolerance;
        block.startPosition = ppq;
        // A stopped host is expected to stay put, so moving its position while stopped also reads
        // as a jump.
        memory.expectedPosition = transport.playing ? ppq + block.beatsPerSample * (double)blockLength : ppq;
    }

    // An unusable block leaves expectedPosition stale, but the false stored here makes the next
    // usable block a jump regardless.
    memory.previousUsable = block.positionUsable;
    memory.previousPlaying = transport.playing;
    return block;
}

} // namespace tessivane
