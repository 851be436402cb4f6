#pragma once

#include "engine/interface/BlockInputs.h"

namespace tessivane
{
// What the block loop remembers of the host's transport from one block to the next.
struct TransportMemory
{
    double expectedPosition = 0.0; // where the host should be at the start of the next block
    bool previousUsable = false;
    bool previousPlaying = false;
    double beatAccumulator = 0.0; // free-running beats, summed with compensation
    double beatCompensation = 0.0;
};

// The tempo and position of one block, as the modules see them.
struct BlockTransport
{
    double blockTempo = 120.0;
    double beatsPerSample = 0.0;
    bool transportJump = false; // true on the first sample of a block only
    bool positionUsable = false;
    bool playing = false;
    double startPosition = 0.0;      // quarter notes at the block's first sample
    double startBeats = 0.0;         // the free-running beat count at the block's first sample
    double quarterNotesPerBar = 4.0; // the host's bar, as it reports it

    // The free-running beat count at sample `index` of the block.
    double beatsAt (int index) const noexcept { return startBeats + (double)index * beatsPerSample; }

    // The host position at sample `index` of the block.
    double positionAt (int index) const noexcept
    {
        return playing ? startPosition + (double)index * beatsPerSample : startPosition;
    }
};

// The block's tempo: the host's when it is a positive finite number, else the patch's own.
double blockTempoFor (const HostTransport& transport, double patchTempo) noexcept;

// Works out the block's transport values and advances `memory` to the next block.
BlockTransport beginBlockTransport (TransportMemory& memory, const HostTransport& transport, double patchTempo,
                                    double sampleRate, int blockLength) noexcept;

// Adds `beats` to the free-running beat count (Kahan summation, so hours of playing do not drift). The
// block loop adds a whole block at a time.
inline void advanceBeatAccumulator (TransportMemory& memory, double beats) noexcept
{
    const double corrected = beats - memory.beatCompensation;
    const double sum = memory.beatAccumulator + corrected;
    memory.beatCompensation = (sum - memory.beatAccumulator) - corrected;
    memory.beatAccumulator = sum;
}
} // namespace tessivane
