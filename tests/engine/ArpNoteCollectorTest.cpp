// The notes an Arpeggiator collects: order, release with and without sustain or hold, channel filter
// and the channel-wide messages, and how the engine feeds every playing Arpeggiator.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/interface/ArpNoteCollector.h"
#include "engine/interface/Runtime.h"

#include <gtest/gtest.h>

namespace tessivane::test::arp_note_collector
{
namespace
{
TEST (ArpNoteCollector, NotesComeInOrderAndLeaveWhenReleased)
{
    ArpNoteCollector collector;
    collector.handleMessage (0x90, 64, 127, false);
    collector.handleMessage (0x90, 60, 64, false);
    EXPECT_TRUE (collector.restarted);
    EXPECT_EQ (collector.noteCount(), 2);
    EXPECT_EQ (collector.heldCount(), 2);
    // Order follows arrival, not pitch: 64 was played before 60, so its number is lower. Entries
    // are looked up by channel counted from 1, so status 0x90 lands on channel 1.
    EXPECT_LT (collector.entry (1, 64).order, collector.entry (1, 60).order);
    EXPECT_NEAR (collector.lastVelocity, 64.0f / 127.0f, 1e-6f);

    collector.handleMessage (0x90, 64, 0, false); // velocity 0 releases
    // Order 0 marks a note that is no longer collected, so real orders have to start above it.
    EXPECT_EQ (collector.entry (1, 64).order, 0u);
    EXPECT_EQ (collector.noteCount(), 1);
    EXPECT_EQ (collector.heldCount(), 1);
}

TEST (ArpNoteCollector, SustainAndHoldKeepReleasedNotes)
{
    struct Case
    {
        const char* name;
        bool pedal, hold;
    };
    // The pedal arrives as controller 64 before the note, while hold is passed with the release
    // itself. Either one must keep the note.
    for (const auto& c : {Case{"sustain", true, false}, Case{"hold", false, true}})
    {
        ArpNoteCollector collector;
        if (c.pedal)
            collector.handleMessage (0xb2, 64, 127, false);
        collector.handleMessage (0x92, 60, 100, false);
        collector.handleMessage (0x82, 60, 0, c.hold);
        // The two counts part here: noteCount still includes the kept note, while heldCount
        // follows only keys that are down.
        EXPECT_EQ (collector.noteCount(), 1) << c.name;
        EXPECT_EQ (collector.heldCount(), 0) << c.name;
        EXPECT_FALSE (collector.entry (3, 60).held);

        collector.handleMessage (0xb2, 64, 0, false); // lifting a pedal that was down lets go
        EXPECT_EQ (collector.noteCount(), c.pedal ? 0 : 1) << c.name;
    }
}

TEST (ArpNoteCollector, ChannelMessagesAndTheChannelFilter)
{
    ArpNoteCollector collector;
    // Filter 2 accepts status bytes ending in 1, since the low four bits count channels from 0.
    // The 0x90 note below is on channel 1 and is dropped.
    collector.channelFilter = 2;
    collector.handleMessage (0x90, 60, 100, false);
    EXPECT_EQ (collector.noteCount(), 0);

    collector.handleMessage (0xb1, 64, 127, false);
    collector.handleMessage (0x91, 60, 100, false);
    collector.handleMessage (0x91, 62, 100, false);
    collector.handleMessage (0x81, 60, 0, false);
    collector.handleMessage (0xb1, 121, 0, false); // resets the pedal: the released note goes
    EXPECT_EQ (collector.noteCount(), 1);
    // Controller 123, all notes off, also removes 62, whose key was never released.
    collector.handleMessage (0xb1, 123, 0, false);
    EXPECT_EQ (collector.noteCount(), 0);
    EXPECT_EQ (collector.heldCount(), 0);

    // The earlier notes left the flag set, so it is cleared here to prove that the next note sets
    // it again.
    collector.restarted = false;
    collector.handleMessage (0x91, 70, 100, false);
    EXPECT_TRUE (collector.restarted); // an empty collector starts a new pattern
}

constexpr std::int32_t arpId = 3;

class ArpeggiatorInput : public testing::Test
{
protected:
    ArpeggiatorInput()
        : host (patch())
    {
        host.render (8);
    }

    // Static, because the constructor calls it to build host before any member exists. The
    // Arpeggiator gets no cables: its notes come from the host's events.
    static Patch patch()
    {
        auto p = audioThroughPatch();
        auto& module = addModule (p, arpId, kinds::arpeggiator);
        module.parameters[8] = 0.0f; // any channel
        return p;
    }

    void play (std::initializer_list<std::array<int, 3>> events) { host.play (events); }

    // Looks the collector up in the latest graph on each call instead of keeping a reference. The
    // patch must contain arpId, as the node found is used without a check.
    const ArpNoteCollector& collector()
    {
        return *firstNodeOf (host.engine.latestGraph(), arpId)->runtime->noteCollector();
    }

    BlockHarness host;
};

TEST_F (ArpeggiatorInput, PlainAndMpeNotesReachTheCollectorAndANewLayoutEmptiesIt)
{
    play ({{0x90, 60, 100}, {0x93, 64, 100}});
    EXPECT_EQ (collector().noteCount(), 2);

    // A lower zone with 15 members takes channels 2 to 16 for notes, with channel 1 as its
    // manager.
    MpeSettings settings;
    settings.enabled = true;
    settings.lowerMembers = 15;
    host.engine.storeMpeSettingsWord (packMpeSettings (settings));
    // No events are sent, so the drop from two notes to none comes from the new layout and not
    // from releases.
    play ({});
    EXPECT_EQ (collector().noteCount(), 0);

    // 0x92 is channel 3, a member of the new zone, so the note is filed under its own channel.
    play ({{0x92, 67, 127}});
    EXPECT_EQ (collector().noteCount(), 1);
    EXPECT_TRUE (collector().entry (3, 67).held);
    play ({{0x82, 67, 0}});
    EXPECT_EQ (collector().noteCount(), 0);
}
} // namespace
} // namespace tessivane::test::arp_note_collector
