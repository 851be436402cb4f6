#pragma once

#include "engine/interface/OutputBuses.h"

#include <array>
#include <cstdint>

namespace tessivane
{
// Hides the step between the last output of one graph and the first output of the next: the new
// graph's output is faded in from the old graph's last sample over 3 ms. When the new graph delays
// its output more than the old one did, the old value is held for that many samples first, so the
// fade does not start into the silence of a filling delay line.
class GraphCrossfade
{
public:
    static constexpr int channelCount = outputBusCount * 2;

    // A new graph took over: fade from the values held at the end of the previous block. Does nothing
    // when there are none yet.
    void start (double sampleRate, std::int32_t holdSamples) noexcept;

    bool hasHeldValues() const noexcept { return heldPresent; }
    bool isRunning() const noexcept { return running; }

    // Fades the first samples of the block (continuing a fade begun in an earlier block).
    void apply (const OutputBusTargets& targets, int blockLength) noexcept;

    // Remembers the block's last sample of every bus channel (0 for a channel the host lacks).
    void holdLastValues (const OutputBusTargets& targets, int blockLength) noexcept;

    void reset() noexcept { *this = {}; }

    static std::int32_t fadeLength (double sampleRate) noexcept;

private:
    std::array<float, channelCount> held{};
    bool heldPresent = false;
    std::array<float, channelCount> source{};
    std::int32_t position = 0;
    std::int32_t length = 1;
    std::int32_t hold = 0;
    bool running = false;
};
} // namespace tessivane
