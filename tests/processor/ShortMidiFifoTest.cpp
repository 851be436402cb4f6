// The lock-free queue of short MIDI messages between two threads.

#include "processor/ShortMidiFifo.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tessivane::short_midi_fifo_test
{
namespace
{
TEST (ShortMidiFifoTest, AFullQueueRefusesAtOnceAndKeepsItsOrderAcrossTheWrap)
{
    ShortMidiFifo fifo;
    for (int round = 0; round < 3; ++round) // the second and third rounds start mid-buffer
    {
        int accepted = 0;
        // The velocity stays between 1 and 127, since a note-on with velocity 0 counts as a
        // note-off. Pushing goes on until the first refusal, which makes accepted the number of
        // messages the queue really held.
        while (fifo.push (juce::MidiMessage::noteOn (1, accepted % 128, (juce::uint8) (1 + accepted % 127)),
                          (std::uint32_t)accepted))
            ++accepted;
        EXPECT_EQ (accepted, ShortMidiFifo::capacity);
        EXPECT_FALSE (fifo.push (juce::MidiMessage::noteOff (1, 1)));

        juce::MidiBuffer block;
        // Room is reserved at 16 bytes a message, enough for popInto to take the full capacity in
        // one call.
        block.ensureSize (16 * ShortMidiFifo::capacity);
        EXPECT_EQ (fifo.popInto (block, 0, 16 * ShortMidiFifo::capacity), ShortMidiFifo::capacity);
        int index = 0;
        for (const auto event : block)
        {
            EXPECT_EQ (event.samplePosition, 0);
            // Note numbers were handed out in push order, so a lost or swapped message shows up as
            // a mismatch at its index.
            EXPECT_EQ (event.getMessage().getNoteNumber(), index % 128);
            ++index;
        }
        EXPECT_EQ (index, ShortMidiFifo::capacity);
        // Leave a few behind, so the next round's writes wrap round the buffer's end.
        for (int i = 0; i < round + 1; ++i)
            ASSERT_TRUE (fifo.push (juce::MidiMessage::allNotesOff (2)));
        fifo.discardAll();
        EXPECT_EQ (fifo.numWaiting(), 0);
    }
}

// A buffer takes only what the room it is given holds; the rest waits in order.
TEST (ShortMidiFifoTest, ABufferTakesWhatFitsItsRoomAndTheRestWaits)
{
    ShortMidiFifo fifo;
    // Each note number is also the message's place in the queue, which lets the check below tell
    // where the second buffer resumes.
    for (int note = 0; note < 100; ++note)
        ASSERT_TRUE (fifo.push (juce::MidiMessage::noteOn (1, note, (juce::uint8)100)));
    juce::MidiBuffer block;
    block.ensureSize (256);
    const int taken = fifo.popInto (block, 4, 256);
    // Only whole messages are taken: the integer division drops a remainder too small for another
    // one.
    EXPECT_EQ (taken, 256 / ShortMidiFifo::bufferBytesPerMessage);
    EXPECT_LE (block.data.size(), 256) << "within the room";
    EXPECT_EQ (fifo.numWaiting(), 100 - taken);

    juce::MidiBuffer next;
    next.ensureSize (4096);
    fifo.popInto (next, 0, 4096);
    EXPECT_EQ (next.getFirstEventTime(), 0);
    EXPECT_EQ ((*next.cbegin()).getMessage().getNoteNumber(), taken) << "the next block goes on where this one stopped";
    EXPECT_EQ (fifo.numWaiting(), 0);
}

TEST (ShortMidiFifoTest, OnlyShortMessagesPassWithTheirBytesAndTags)
{
    ShortMidiFifo fifo;
    const std::uint8_t sysex[] = {0xf0, 0x01, 0x02, 0xf7};
    // Length is checked as well as content: four bytes are too many, zero are too few, and a null
    // pointer is refused even with a plausible length.
    EXPECT_FALSE (fifo.push (sysex, 4));
    EXPECT_FALSE (fifo.push (sysex, 0));
    EXPECT_FALSE (fifo.push (nullptr, 2));
    const std::uint8_t clock[] = {0xf8};
    ASSERT_TRUE (fifo.push (clock, 1, 7));
    ASSERT_TRUE (fifo.push (juce::MidiMessage::programChange (3, 12), 8));

    std::vector<ShortMidiFifo::Message> read;
    fifo.popAll ([&] (const ShortMidiFifo::Message& message) { read.push_back (message); });
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0].size, 1);
    EXPECT_EQ (read[0].tag, 7u);
    EXPECT_TRUE (read[0].toMidiMessage().isMidiClock());
    EXPECT_EQ (read[1].tag, 8u);
    EXPECT_TRUE (read[1].toMidiMessage().isProgramChange());
    EXPECT_EQ (read[1].toMidiMessage().getChannel(), 3);
}

// One writer and one reader at full speed: every message arrives once, in order, or is refused.
TEST (ShortMidiFifoTest, AWriterAndAReaderOnTwoThreadsLoseNothingTheyAccepted)
{
    ShortMidiFifo fifo;
    constexpr std::uint32_t total = 200000;
    std::vector<std::uint32_t> accepted;
    accepted.reserve (total);
    std::thread writer (
        [&]
        {
            for (std::uint32_t i = 0; i < total; ++i)
                if (fifo.push (juce::MidiMessage::noteOn (1, (int)(i % 128), (juce::uint8)100), i))
                    accepted.push_back (i);
        });
    std::vector<std::uint32_t> received;
    received.reserve (total);
    std::atomic<bool> done{false};
    std::thread reader (
        [&]
        {
            // Both conditions are needed. An empty queue may only mean that the writer is behind,
            // and a finished writer may have left messages waiting.
            while (!done.load() || fifo.numWaiting() > 0)
                fifo.popAll (
                    [&] (const ShortMidiFifo::Message& message)
                    {
                        // Note and tag were written from the same counter, so a slot read while
                        // only half written would show up as a mismatch.
                        EXPECT_EQ (message.bytes[1], message.tag % 128);
                        received.push_back (message.tag);
                    });
        });
    writer.join();
    // Set only after the writer has been joined, so no push can follow once the reader sees it.
    done = true;
    reader.join();
    // Each vector was filled by one thread, and both are read only after the joins. Equality rules
    // out lost, repeated and reordered messages in one check.
    EXPECT_EQ (received, accepted);
}
} // namespace
} // namespace tessivane::short_midi_fifo_test
