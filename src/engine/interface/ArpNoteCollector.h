#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessivane
{
// The notes an Arpeggiator plays from: every key it was given, in the order they came, until they
// are released (or, with sustain or hold, until the pedal lifts). Fixed size: safe on the audio thread.
class ArpNoteCollector
{
public:
    struct Entry
    {
        std::uint64_t order = 0; // 0 = not in the collector
        float velocity = 0.0f;
        bool held = false; // key down
    };

    // A plain channel message. `holding`: the Arpeggiator holds released keys.
    void handleMessage (std::uint8_t status, std::uint8_t data1, std::uint8_t data2, bool holding) noexcept;
    // A note that starts (an empty collector starts a new pattern first).
    void addNote (int channel, int note, float velocity) noexcept;
    void clear() noexcept;
    void releaseChannel (int channel) noexcept;
    // A new channel filter starts the collector afresh.
    void setChannelFilter (std::int32_t channel) noexcept;
    // Turning hold off lets go of every released key on channels without sustain.
    void setHold (bool on) noexcept;

    bool accepts (int channel) const noexcept { return channelFilter == 0 || channelFilter == channel; }

    std::int32_t channelFilter = 0; // 0 = any channel
    bool hold = false;              // the Arpeggiator's hold switch, as the last block saw it
    bool changed = false;
    bool restarted = false; // a new pattern began; cleared by the Arpeggiator
    float lastVelocity = 0.0f;

    const Entry& entry (int channel, int note) const noexcept { return entries[(size_t)channel - 1][(size_t)note]; }
    int noteCount() const noexcept { return count; }
    int heldCount() const noexcept { return held; }

private:
    void removeNote (Entry& entry) noexcept;
    void releaseUnheld (int channel) noexcept;

    std::array<std::array<Entry, 128>, 16> entries{};
    std::array<bool, 16> sustain{};
    int count = 0;
    int held = 0;
    std::uint64_t orderCounter = 0;
};
} // namespace tessivane
