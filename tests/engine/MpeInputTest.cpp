// The MPE side of the MIDI input: zones, per-note expression and its scaling, pedals, the note
// router's events, configuration messages and what is dropped.

#include "engine/MidiInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

namespace tessivane::test::mpe_input
{
namespace
{
// Records what the interpreter routes; notes are in use while a test says so.
struct RecordingRouter final : NoteRouter
{
    struct Routed
    {
        NoteEventKind kind;
        MpeNote note;
    };

    bool noteOn (int, int, float, const NoteExpression&) noexcept override { return true; }
    // Stores a copy of the note, so a logged event keeps the values it had when routed even if the
    // interpreter changes its record later.
    void routeNote (NoteEventKind kind, const MpeNote& note) noexcept override { routed.push_back ({kind, note}); }
    void publishNotes() noexcept override { ++published; }
    // Stands in for the voices: a test inserts an identity to say a voice still plays that note,
    // and clears the set to say the voices let go.
    bool isNoteInUse (std::uint64_t identity) const noexcept override { return inUse.count (identity) != 0; }
    void forwardChannelMessage (const std::uint8_t*) noexcept override { ++forwarded; }
    void clearNoteCollectors() noexcept override {}

    std::vector<Routed> routed;
    std::set<std::uint64_t> inUse;
    int published = 0;
    int forwarded = 0;
};

// Member counts run inwards from the managers: the lower zone's manager is channel 1 with members
// from 2 up, the upper zone's is channel 16 with members from 15 down. Ranges are in semitones, 48
// for a member's bend and 2 for a manager's.
MpeZoneState zones (int lower, int upper)
{
    MpeZoneState layout;
    layout.enabled = true;
    layout.lowerMembers = lower;
    layout.upperMembers = upper;
    layout.lowerNoteBend = layout.upperNoteBend = 48;
    layout.lowerManagerBend = layout.upperManagerBend = 2;
    return layout;
}

class MpeInput : public testing::Test
{
protected:
    // Takes ints because the status bytes are computed with `|`, which yields int, and a braced
    // list of bytes would reject that narrowing.
    void send (std::initializer_list<int> bytes)
    {
        std::vector<std::uint8_t> data;
        for (const int b : bytes)
            data.push_back ((std::uint8_t)b);
        input.handle (data.data(), (int)data.size(), -1);
    }
    // Channels are 1 to 16 here and 0 to 15 on the wire, so channel 3 sends status 0x92.
    void noteOn (int channel, int note, int velocity) { send ({0x90 | (channel - 1), note, velocity}); }
    void noteOff (int channel, int note, int velocity = 0) { send ({0x80 | (channel - 1), note, velocity}); }
    void controller (int channel, int number, int value) { send ({0xb0 | (channel - 1), number, value}); }
    // Splits a 14-bit value into two 7-bit bytes, low part first: the centre 8192 goes out as
    // 0x00, 0x40.
    void bend (int channel, int value) { send ({0xe0 | (channel - 1), value & 0x7f, value >> 7}); }
    // Controllers 101 and 100 select the parameter and must come before controller 6, which
    // carries the value for whatever is selected. Number 0 is the bend range, number 6 the zone
    // configuration.
    void rpn (int channel, int number, int value)
    {
        controller (channel, 101, 0);
        controller (channel, 100, number);
        controller (channel, 6, value);
    }

    std::vector<NoteEventKind> kinds() const
    {
        std::vector<NoteEventKind> result;
        for (const auto& r : router.routed)
            result.push_back (r.kind);
        return result;
    }
    long countOf (NoteEventKind kind) const
    {
        return std::count_if (router.routed.begin(), router.routed.end(),
                              [kind] (const auto& r) { return r.kind == kind; });
    }
    // Needs at least one routed event. The reference points into the log and dies when the log
    // grows or is cleared, so a test that needs a note later copies it.
    const MpeNote& lastRouted() const { return router.routed.back().note; }

    // The table, layout and router are declared before `input` because members are constructed in
    // order and `input` is built from them. Configuration messages write to this same `layout`,
    // where the tests read the result.
    NoteTable notes;
    MpeZoneState layout = zones (15, 0);
    RecordingRouter router;
    MidiInput input{notes, layout, router};
};

using Event = NoteEventKind;

TEST (MpeZones, ChannelsBelongToTheZoneTheirMemberCountsReach)
{
    struct Case
    {
        int lower, upper, channel, zone;
    };
    // A zone is named by its manager channel, 1 or 16, and 0 means none. With 5 and 4 members,
    // channels 1 to 6 are lower, 12 to 16 upper, and 7 to 11 belong to neither. A zone without
    // members does not claim its manager either, and channels 0 and 17 lie outside the range.
    for (const auto& c : {Case{15, 0, 1, 1}, Case{15, 0, 16, 1}, Case{5, 4, 6, 1}, Case{5, 4, 7, 0}, Case{5, 4, 11, 0},
                          Case{5, 4, 12, 16}, Case{5, 4, 16, 16}, Case{0, 3, 1, 0}, Case{0, 3, 13, 16},
                          Case{5, 4, 0, 0}, Case{5, 4, 17, 0}})
    {
        auto layout = zones (c.lower, c.upper);
        EXPECT_EQ (layout.zoneOf (c.channel), c.zone) << c.lower << "/" << c.upper << " channel " << c.channel;
        layout.enabled = false;
        EXPECT_EQ (layout.zoneOf (c.channel), 0);
    }
}

TEST_F (MpeInput, ANoteStartsWithItsOwnIdentityAndEndsThroughReleaseAndEnd)
{
    noteOn (3, 60, 127);
    ASSERT_EQ (kinds(), (std::vector{Event::start}));
    const auto started = lastRouted();
    EXPECT_EQ (started.channel, 3);
    EXPECT_EQ (started.note, 60);
    EXPECT_FLOAT_EQ (started.velocity, 1.0f);
    EXPECT_EQ (started.expression.zone, 1);
    EXPECT_NE (started.expression.identity, 0u);
    EXPECT_EQ (router.published, 1);

    noteOff (3, 60, 127);
    // The change comes first because it carries the release velocity; with no pedal down, the end
    // follows the key release at once.
    EXPECT_EQ (kinds(), (std::vector{Event::start, Event::change, Event::keyRelease, Event::end}));
    EXPECT_FLOAT_EQ (lastRouted().expression.releaseVelocity, 1.0f);
    EXPECT_EQ (lastRouted().expression.identity, started.expression.identity);
    EXPECT_FALSE (input.mpeNote (3, 60).sounding);

    // A second note-off for the same key does nothing; a zero-velocity note-on releases at 64.
    router.routed.clear();
    noteOff (3, 60);
    EXPECT_TRUE (router.routed.empty());
    noteOn (3, 61, 100);
    noteOn (3, 61, 0);
    // Entry 0 is the start and entry 1 the change made by the release. A note-on with velocity 0
    // has no release velocity of its own, hence the middle value 64 rather than 0.
    EXPECT_NEAR (router.routed[1].note.expression.releaseVelocity, 64.0f / 127.0f, 1e-6f);
}

TEST_F (MpeInput, BendsBecomeSemitonesThroughTheZoneRanges)
{
    struct Case
    {
        int channel, value;
        float pitch;
    };
    // The two halves of the bend have different step counts: 16383 is 8191 above the centre and 0
    // is 8192 below it, yet both must reach the full range, 48 semitones on a member and 2 on the
    // manager.
    for (const auto& c :
         {Case{2, 8192, 0.0f}, Case{2, 16383, 48.0f}, Case{2, 0, -48.0f}, Case{1, 0, -2.0f}, Case{1, 16383, 2.0f}})
    {
        // Bend belongs to the channel and outlives its notes, so both channels are centred before
        // each case; otherwise the previous case would add to the pitch.
        bend (2, 8192);
        bend (1, 8192);
        noteOn (2, 60, 100);
        bend (c.channel, c.value);
        EXPECT_NEAR (lastRouted().expression.pitch, c.pitch, 1e-4f) << "channel " << c.channel << " value " << c.value;
        // Even the first case, which repeats the centre the channel already has, must route a
        // change.
        EXPECT_EQ (router.routed.back().kind, Event::change);
        noteOff (2, 60);
    }
}

TEST_F (MpeInput, AMemberChannelsExpressionStaysWithItsNotesAndAddsToTheManagers)
{
    controller (1, 74, 96); // manager timbre: above the centre
    send ({0xd0, 64});      // manager pressure 64/127
    send ({0xd3, 127});     // member pressure before the note
    noteOn (4, 50, 90);
    noteOn (5, 51, 90);
    const auto& onFour = router.routed[0].note;
    // The member's 127 and the manager's 64 add to about 1.5 and are held to 1. Channel 5 sent no
    // pressure, so its note has the manager's share alone.
    EXPECT_FLOAT_EQ (onFour.expression.pressure, 1.0f); // capped
    EXPECT_FLOAT_EQ (router.routed[1].note.expression.pressure, 64.0f / 127.0f);
    // The product is divided in ints on purpose: 32 * 8191 / 63 is cut to 4160, and 4160 / 8191 is
    // about 0.508.
    EXPECT_NEAR (onFour.expression.timbre, (float)((96 - 64) * 8191 / 63) / 8191.0f, 1e-6f);

    router.routed.clear();
    controller (5, 106, 0); // fine part first, then the coarse part: 14-bit 0 -> -1
    controller (5, 74, 0);
    // One event proves two things: the fine part routes nothing by itself, and the note on channel
    // 4 is not touched by channel 5's timbre.
    ASSERT_EQ (router.routed.size(), 1u);
    EXPECT_EQ (router.routed[0].note.note, 51);
    EXPECT_NEAR (router.routed[0].note.expression.timbre, -1.0f + (float)((96 - 64) * 8191 / 63) / 8191.0f, 1e-5f);
}

TEST_F (MpeInput, SevenBitTimbreSpansTheWholeRange)
{
    noteOn (2, 60, 100);
    // The centre is 64, leaving 64 steps below and 63 above, so each side needs its own scale for
    // 0 and 127 to land exactly on -1 and 1.
    for (const auto& [value, timbre] : {std::pair{0, -1.0f}, std::pair{64, 0.0f}, std::pair{127, 1.0f}})
    {
        controller (2, 74, value);
        EXPECT_NEAR (lastRouted().expression.timbre, timbre, 1e-6f) << value;
    }
}

TEST_F (MpeInput, StrikeAndLiftControllersSetVelocitiesOnlyOnceTheyHaveSent)
{
    MpeSensitivities s;
    s.strikeController = 20;
    s.liftController = 21;
    input.applySensitivities (s);

    noteOn (2, 60, 127);
    // Assigning the controllers is not enough: until one has sent a value, the note-on's own
    // velocity counts.
    EXPECT_FLOAT_EQ (lastRouted().velocity, 1.0f);
    controller (1, 20, 0); // manager: every channel of the zone
    controller (1, 21, 127);
    noteOn (3, 62, 127);
    // The stored strike value 0 replaces the note-on's 127, though it was sent on channel 1 and
    // the note is on channel 3. The lift value likewise replaces the note-off's 0 below.
    EXPECT_FLOAT_EQ (lastRouted().velocity, 0.0f);
    noteOff (3, 62, 0);
    EXPECT_FLOAT_EQ (lastRouted().expression.releaseVelocity, 1.0f);
}

TEST_F (MpeInput, SensitivitiesScaleWhatIsRoutedAndAChangeResendsSoundingNotes)
{
    bend (2, 16383);
    noteOn (2, 60, 64);
    send ({0xd1, 100});
    MpeSensitivities s;
    s.glide = 50;
    s.press = 200;
    s.strike = 0;
    router.routed.clear();
    input.applySensitivities (s);
    // The sounding note is sent again as a change, not restarted. Glide 50 halves the full bend to
    // 0.5, which is 24 of 48 semitones; press 200 doubles 100/127 to about 1.57, held to 1.
    ASSERT_EQ (kinds(), (std::vector{Event::change}));
    EXPECT_NEAR (lastRouted().expression.noteBend, 0.5f, 1e-6f);
    EXPECT_NEAR (lastRouted().expression.pitch, 24.0f, 1e-4f);
    EXPECT_FLOAT_EQ (lastRouted().expression.pressure, 1.0f);
    EXPECT_GE (router.published, 1);

    noteOn (2, 61, 127);
    // Strike scales the velocity at the start of a note, so a new key is needed to see it.
    EXPECT_FLOAT_EQ (lastRouted().velocity, 0.0f);
    // The record keeps the unscaled values, so the scaling can change again.
    EXPECT_NEAR (input.mpeNote (2, 60).expression.noteBend, 1.0f, 1e-6f);
}

TEST_F (MpeInput, TheManagersSustainHoldsTheZoneAndAMembersDoesNothing)
{
    noteOn (2, 60, 100);
    controller (2, 64, 127);
    noteOff (2, 60);
    EXPECT_EQ (router.routed.back().kind, Event::end);

    router.routed.clear();
    noteOn (2, 60, 100);
    noteOn (3, 64, 100);
    controller (1, 64, 127);
    noteOff (2, 60);
    noteOff (3, 64);
    // Both keys are up, but the manager's pedal delays the ends on every member channel;
    // `sounding` therefore stays true after the key is released.
    EXPECT_EQ (countOf (Event::end), 0);
    EXPECT_TRUE (input.mpeNote (2, 60).sounding);

    controller (1, 64, 0);
    EXPECT_EQ (countOf (Event::end), 2);
    EXPECT_FALSE (input.mpeNote (3, 64).sounding);
}

TEST_F (MpeInput, SostenutoKeepsOnlyTheNotesDownWhenItWasPressed)
{
    noteOn (2, 60, 100);
    // The pedal catches the keys down at this moment. The note on channel 3 starts afterwards and
    // ends normally.
    controller (1, 66, 127);
    noteOn (3, 62, 100);
    noteOff (2, 60);
    noteOff (3, 62);
    EXPECT_TRUE (input.mpeNote (2, 60).sounding);
    EXPECT_FALSE (input.mpeNote (3, 62).sounding);
    controller (1, 66, 0);
    EXPECT_FALSE (input.mpeNote (2, 60).sounding);
}

TEST_F (MpeInput, ANewNoteOnASoundingKeyEndsTheOldNoteFirst)
{
    noteOn (2, 60, 100);
    const auto first = lastRouted().expression.identity;
    // The old note is marked as in use, the condition under which an ended note would otherwise be
    // kept, so the count of 0 below shows that a retrigger differs from a note-off.
    router.inUse.insert (first);
    noteOn (2, 60, 100);
    // No change event precedes the key release, as no note-off arrived to bring a release
    // velocity.
    ASSERT_EQ (kinds(), (std::vector{Event::start, Event::keyRelease, Event::end, Event::start}));
    EXPECT_EQ (router.routed[2].note.expression.identity, first);
    EXPECT_GT (lastRouted().expression.identity, first);
    EXPECT_EQ (input.releasedNoteCount(), 0); // the old note's tail is not kept
}

TEST_F (MpeInput, EndedNotesStillPlayingFollowTheManager)
{
    noteOn (2, 60, 100);
    router.inUse.insert (lastRouted().expression.identity);
    noteOff (2, 60);
    // The key is up and the note has ended, but a voice still plays it, so it is kept to go on
    // receiving the manager's expression.
    EXPECT_EQ (input.releasedNoteCount(), 1);

    router.routed.clear();
    bend (1, 16383);
    ASSERT_EQ (router.routed.size(), 1u);
    EXPECT_NEAR (lastRouted().expression.pitch, 2.0f, 1e-4f);

    // All Sound Off kills the tail and empties its entry.
    controller (1, 120, 0);
    EXPECT_EQ (router.routed.back().kind, Event::kill);
    router.routed.clear();
    bend (1, 0);
    EXPECT_TRUE (router.routed.empty());
}

TEST_F (MpeInput, TheReleasedListMakesRoomByDroppingNotesNoLongerInUse)
{
    // Ten notes more than the list can hold. Each is released before the next starts, so wrapping
    // the key at 128 does not retrigger a sounding note.
    for (int i = 0; i < MidiInput::releasedCapacity + 10; ++i)
    {
        noteOn (2, i % 128, 100);
        router.inUse.insert (lastRouted().expression.identity);
        if (i == MidiInput::releasedCapacity - 1)
            router.inUse.clear(); // the voices let go of every note so far
        noteOff (2, i % 128);
    }
    // The first releasedCapacity notes are no longer in use and give way; the ten that came after
    // the clear are still in use and must stay.
    EXPECT_EQ (input.releasedNoteCount(), 10);
}

TEST_F (MpeInput, AllNotesOffWaitsForTheSustainAllSoundOffDoesNot)
{
    noteOn (2, 60, 100);
    noteOn (3, 61, 100);
    controller (1, 64, 127);
    controller (1, 123, 0);
    // All Notes Off acts like lifting every key: keyDown goes false, but the pedal keeps the notes
    // sounding. All Sound Off ignores the pedal and kills them.
    EXPECT_TRUE (input.mpeNote (2, 60).sounding);
    EXPECT_FALSE (input.mpeNote (2, 60).keyDown);
    controller (1, 120, 0);
    EXPECT_FALSE (input.mpeNote (2, 60).sounding);
    EXPECT_FALSE (input.mpeNote (3, 61).sounding);
    EXPECT_EQ (countOf (Event::kill), 2);
    EXPECT_FALSE (input.mpeChannel (1).sustain); // the zone's channel records start over
}

TEST_F (MpeInput, ConfigurationMessagesChangeZonesAndRanges)
{
    noteOn (2, 60, 100);
    rpn (1, 6, 16); // more members than there are channels: ignored
    EXPECT_EQ (layout.lowerMembers, 15);

    // Sent on one member, the range applies to the whole zone, so it lands in the layout rather
    // than in a channel record.
    rpn (2, 0, 24); // a member sets the per-note range and the note follows
    EXPECT_EQ (layout.lowerNoteBend, 24);
    bend (2, 16383);
    EXPECT_NEAR (lastRouted().expression.pitch, 24.0f, 1e-4f);

    controller (1, 101, 0); // a 14-bit value counts by its coarse part, clamped
    controller (1, 100, 0);
    controller (1, 38, 5);
    controller (1, 6, 127);
    // The fine part 5 is left out and the coarse 127 is held to 96 semitones. The same parameter
    // number sets the manager's range here because it came on the manager channel.
    EXPECT_EQ (layout.lowerManagerBend, 96);

    router.routed.clear();
    rpn (1, 6, 0); // the lower zone goes, and its notes with it
    EXPECT_EQ (layout.lowerMembers, 0);
    // The note started at the top is still sounding; losing its zone kills it instead of ending
    // it, so no tail is left behind.
    EXPECT_EQ (kinds(), (std::vector{Event::change, Event::keyRelease, Event::kill}));

    router.routed.clear();
    noteOn (2, 60, 100); // a channel in no zone
    EXPECT_TRUE (router.routed.empty());

    rpn (16, 6, 3); // an upper zone on channels 13 to 16, with fresh ranges
    EXPECT_EQ (layout.upperMembers, 3);
    EXPECT_EQ (layout.upperNoteBend, 48);
    noteOn (14, 60, 100);
    EXPECT_EQ (lastRouted().expression.zone, 16);
}

TEST_F (MpeInput, ResetAllControllersOnTheManagerClearsTheZonesExpression)
{
    bend (1, 16383);
    bend (2, 0);
    noteOn (2, 60, 100);
    controller (1, 121, 0);
    // Before the reset the pitch was -48 from the member plus 2 from the manager. Reaching 0 needs
    // both channels' bends cleared by the one message.
    EXPECT_NEAR (lastRouted().expression.pitch, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ (lastRouted().expression.noteBend, 0.0f);
    EXPECT_FLOAT_EQ (input.mpeChannel (2).bend, 0.0f);
    EXPECT_TRUE (input.mpeNote (2, 60).sounding); // its key is still down
}

TEST_F (MpeInput, ManagerModulationReachesEveryNoteOfTheZone)
{
    noteOn (2, 60, 100);
    noteOn (3, 61, 100);
    router.routed.clear();
    controller (2, 1, 127); // members have no modulation wheel
    EXPECT_TRUE (router.routed.empty());
    controller (1, 1, 127);
    ASSERT_EQ (router.routed.size(), 2u);
    EXPECT_FLOAT_EQ (router.routed[0].note.expression.modulation, 1.0f);
    noteOn (4, 62, 100);
    // The manager's value is stored, so a note started later picks it up without a new message.
    EXPECT_FLOAT_EQ (lastRouted().expression.modulation, 1.0f);
}

TEST (MpeSensitivityWord, PacksClampedPercentagesAndControllers)
{
    // Percentages are held to 0 to 200, so 250 becomes 200 and -5 becomes 0. Controller 74
    // survives the round trip, while 127 comes back as -1.
    MpeSensitivities s{250, 0, 100, 37, -5, 74, 127};
    const auto unpacked = unpackMpeSensitivities (packMpeSensitivities (s));
    EXPECT_EQ (unpacked, (MpeSensitivities{200, 0, 100, 37, 0, 74, -1}));
    EXPECT_EQ (unpackMpeSensitivities (packMpeSensitivities ({})), MpeSensitivities{});
}
} // namespace
} // namespace tessivane::test::mpe_input
