#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace tessivane
{
// A hand-over of short MIDI messages (one to three bytes) from one thread to one other, without locks,
// waits or allocation on either side: the writer drops a message when the queue is full rather than
// wait for the reader. Each message carries a tag the two sides agree on (the processor uses it to
// tell messages from before a keyboard reset from those after it).
class ShortMidiFifo
{
public:
    // Messages the queue holds at most before it drops.
    static constexpr int capacity = 1023;

    struct Message
    {
        std::array<std::uint8_t, 3> bytes{};
        std::uint8_t size = 0;
        std::uint32_t tag = 0;

        juce::MidiMessage toMidiMessage() const { return juce::MidiMessage (bytes.data(), size); }
    };

    // Writer: false when the message is not short or the queue is full (the message is dropped).
    bool push (const std::uint8_t* data, int size, std::uint32_t tag = 0) noexcept;
    bool push (const juce::MidiMessage& message, std::uint32_t tag = 0) noexcept
    {
        return push (message.getRawData(), message.getRawDataSize(), tag);
    }

    // Reader: hands every waiting message to `visit`, oldest first, and frees its place.
    template <typename Visit>
    int popAll (Visit&& visit) noexcept (noexcept (visit (std::declval<const Message&>())))
    {
        const auto read = fifo.read (fifo.getNumReady());
        read.forEach ([&] (int index) { visit (slots[(size_t)index]); });
        return read.blockSize1 + read.blockSize2;
    }
    // Reader: adds the waiting messages, oldest first, to `buffer` at `samplePosition`, as many as
    // `roomInBytes` of the buffer's reserved memory hold (so that adding never allocates); the others
    // wait. The count added.
    int popInto (juce::MidiBuffer& buffer, int samplePosition, int roomInBytes) noexcept;
    // Reader: forgets every waiting message.
    void discardAll() noexcept;

    int numWaiting() const noexcept { return fifo.getNumReady(); }

    // What one message takes in a MIDI buffer at the most: its time, its size and three bytes.
    static constexpr int bufferBytesPerMessage = (int)(sizeof (std::int32_t) + sizeof (std::uint16_t)) + 3;

private:
    // The framework's index keeper leaves one place of its buffer free.
    juce::AbstractFifo fifo{capacity + 1};
    std::array<Message, capacity + 1> slots{};
};
} // namespace tessivane
