#pragma once

// What the clocked kinds' tests share: the samples where a pulse train rises, and a host whose song
// position moves on with every block.

#include "PatchPlayer.h"

#include <vector>

namespace tessivane::test
{
// The sample indices where `signal` goes from 0.5 or below to above it (a first high sample counts).
inline std::vector<int> risingEdges (const std::vector<float>& signal)
{
    std::vector<int> edges;
    bool high = false;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const bool now = signal[i] > 0.5f;
        if (now && !high)
            edges.push_back ((int)i);
        high = now;
    }
    return edges;
}

// A playing host at `tempo` whose position (quarter notes) advances by each block it renders.
struct HostPlayback
{
    HostPlayback (PatchPlayer& playerToDrive, double tempo, double start)
        : player (playerToDrive)
        , position (start)
    {
        auto& transport = player.transport;
        transport.tempo = tempo;
        transport.playing = true;
        transport.hostPositionValid = true;
        transport.ppqValid = true;
    }

    // Renders one block from `position` and returns the song position of each of its samples.
    std::vector<double> renderBlock()
    {
        auto& transport = player.transport;
        transport.ppqPosition = position;
        const int length = player.output.getNumSamples();
        const double beatsPerSample = transport.tempo / (60.0 * player.sampleRate);
        std::vector<double> positions;
        for (int i = 0; i < length; ++i)
            positions.push_back (position + (double)i * beatsPerSample);
        player.renderBlock();
        position += (double)length * beatsPerSample;
        return positions;
    }

    PatchPlayer& player;
    double position;
};
} // namespace tessivane::test
