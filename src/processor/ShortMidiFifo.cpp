/*
 * Passes short MIDI messages through a fixed ring of slots whose indices fifo keeps. The objects
 * returned by its write and read commit when they go out of scope, so a slot is filled or copied
 * before the other side gets it.
 */
#include "processor/ShortMidiFifo.h"

namespace tessivane
{
bool ShortMidiFifo::push (const std::uint8_t* data, int size, std::uint32_t tag) noexcept
{
    if (data == nullptr || size < 1 || size > 3)
        return false;
    const auto write = fifo.write (1);
    if (write.blockSize1 + write.blockSize2 < 1)
        return false;
    auto& slot = slots[(size_t)(write.blockSize1 > 0 ? write.startIndex1 : write.startIndex2)];
    slot.bytes = {};
    std::copy (data, data + size, slot.bytes.begin());
    slot.size = (std::uint8_t)size;
    slot.tag = tag;
    return true;
}

int ShortMidiFifo::popInto (juce::MidiBuffer& buffer, int samplePosition, int roomInBytes) noexcept
{
    // Each message is counted at its largest, 4 + 2 + 3 = 9 bytes: room for 30 bytes admits three,
    // and negative room none.
    const auto read = fifo.read (std::min (fifo.getNumReady(), std::max (roomInBytes, 0) / bufferBytesPerMessage));
    read.forEach (
        [&] (int index)
        {
            const auto& message = slots[(size_t)index];
            buffer.addEvent (message.bytes.data(), message.size, samplePosition);
        });
    return read.blockSize1 + read.blockSize2;
}

void ShortMidiFifo::discardAll() noexcept
{
    fifo.read (fifo.getNumReady());
}
} // namespace tessivane
