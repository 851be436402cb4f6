#pragma once

#include "engine/interface/DisplayStream.h"
#include "engine/interface/OutOfLine.h"

#include <array>
#include <cstdint>

// What the block-rate preparation decides each block about the display data of a node, and the meters
// the pass fills during the block for the publication at its end.
namespace tessivane
{
inline constexpr int meteredOutputLimit = 35;

// What one voice of a module measured at its metered outputs during the block, and (Audio Multi Out)
// at its bus channels.
struct NodeMeters
{
    std::int32_t count = 0;
    std::array<std::uint8_t, meteredOutputLimit> outputs{};
    std::array<float, meteredOutputLimit> blockPeak{};
    std::array<double, meteredOutputLimit> sumSquares{};

    // Audio Multi Out: per bus channel (left and right of nine buses) a block peak and a sum of squares,
    // restarted before the block while the bus meters are wanted.
    std::array<float, 18> busPeaks{};
    std::array<double, 18> busSumSquares{};

    // Restarts the meters for the outputs named in `outputMask` (below `outputCount`; bit 63, the bus
    // meters, is never an output).
    void restart (std::uint64_t outputMask, int outputCount) noexcept;
    // Adds one sample of metered output `slot` (an index into `outputs`).
    void add (int slot, float value) noexcept;
};

// The display side of one node, refreshed before every block's first sample.
struct NodeDisplay
{
    static constexpr std::int32_t allStreams = 1023;
    static constexpr std::uint64_t busMeterBit = std::uint64_t{1} << 63;

    // What the editor asks of the module this block: stream bits (0 the record data, 1 the single
    // stream, 2..7 the Visualizer's group, 8 the grains, 9 the group streams of the analysers) and
    // output bits (i: meters of output i; 63: the bus meters of an output module).
    std::int32_t streamMask = 0;
    std::uint64_t outputMask = 0;

    bool hasDisplay = false;       // the module's record data is wanted (stream bit 0)
    bool hadDisplay = false;       // ... and was in the block before
    bool singleStream = false;     // the slot's single stream is claimed for the module
    bool hasBusMeters = false;     // the bus meters of an output module are wanted
    bool grainDisplay = false;     // the kind's own preparation sets it (Granular Oscillator, Granular FX)
    bool resting = false;          // no display wanted in this block or the one before: nothing to refresh
    std::int32_t groupStreams = 0; // bit k: stream k of the slot's group of six is claimed

    // The slot's streams while this node is the one that writes them this block (the module's only
    // voice, or the voice the editor follows), else null; `writer` is its runtime's identity.
    DisplayStream* stream = nullptr; // the single stream, while claimed
    DisplayStream* group = nullptr;  // the group of six (streamGroupSize in a row)
    std::int64_t writer = 0;

    // Appends a value to the single stream, when this node writes it.
    void pushStream (float value) noexcept
    {
        if (stream != nullptr)
            pushDisplayValue (*stream, writer, value);
    }

    // Appends `count` values of +0 to the single stream, when this node writes it.
    void pushStreamSilence (int count) noexcept
    {
        if (stream != nullptr)
            pushDisplaySilence (*stream, writer, count);
    }

    // Appends a value to stream `index` of the group, when this node writes it and the stream is claimed.
    void pushGroupStream (int index, float value) noexcept
    {
        if (group != nullptr && index >= 0 && index < streamGroupSize && ((groupStreams >> index) & 1) != 0)
            pushDisplayValue (group[index], writer, value);
    }

    // The kinds' own display meters (three peaks, two sums of squares), restarted before the block.
    std::array<float, 3> peaks{};
    std::array<double, 2> sumSquares{};

    // The meters of the outputs the editor asked for and of the bus channels, out of line: the build
    // makes them for a node with outputs or bus meters; the outputs are metered after each run.
    OutOfLine<NodeMeters> meters;
};
} // namespace tessivane
