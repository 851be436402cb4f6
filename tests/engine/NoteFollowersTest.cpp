// What MIDI In nodes show of the held notes (key priority, channel, bend, polyphonic voices), how MPE
// notes they show stay in use, and how held notes take the voices of a new voice count.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/interface/Runtime.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tessivane::test::note_followers
{
namespace
{
constexpr std::int32_t midiInId = 3;

// Channel 0 hears all channels, and 1 to 16 hear one. The MIDI In is left unconnected, as the
// tests read its note follower and not its output.
Patch midiInPatch (int priority, int channel = 0, int voices = 1)
{
    auto patch = audioThroughPatch();
    patch.voices = voices;
    auto& module = addModule (patch, midiInId, kinds::midiIn);
    module.parameters[1] = (float)channel;
    module.parameters[3] = (float)priority;
    return patch;
}

class NoteFollowers : public testing::Test
{
protected:
    // A new harness drops all notes held by the previous one, so a loop can call this once per
    // case. The short block lets the graph start playing before any events arrive.
    void start (const Patch& patch)
    {
        host = std::make_unique<BlockHarness> (patch);
        host->render (8);
    }

    void play (std::initializer_list<std::array<int, 3>> events) { host->play (events); }

    // The graph is looked up on every call, so after a rebuild this reads the new nodes. Don't
    // keep the reference across a rebuild.
    const NoteFollower& follower (int voice = 0)
    {
        const auto* node = firstNodeOf (host->engine.latestGraph(), midiInId, voice);
        EXPECT_NE (node, nullptr);
        return node->runtime->noteFollower;
    }

    // Call this after start, since it needs the harness. It only stores the settings word; the
    // block rendered by the next play takes it up.
    void useMpe()
    {
        MpeSettings settings;
        settings.enabled = true;
        settings.lowerMembers = 15;
        host->engine.storeMpeSettingsWord (packMpeSettings (settings));
    }

    std::unique_ptr<BlockHarness> host;
};

TEST_F (NoteFollowers, KeyPriorityChoosesTheNoteAndFallsBackWhenItIsReleased)
{
    struct Case
    {
        int priority, first, second, chosen, afterRelease;
    };
    // With priority 0 the newer 48 wins over 60. With 1 the older but lower 48 wins, and with 2
    // the older but higher 60. Releasing the winner has to bring back the other note, which is
    // still held.
    for (const auto& c : {Case{0, 60, 48, 48, 60}, Case{1, 48, 60, 48, 60}, Case{2, 60, 48, 60, 48}})
    {
        start (midiInPatch (c.priority));
        play ({{0x90, c.first, 100}, {0x90, c.second, 127}});
        EXPECT_TRUE (follower().gate);
        EXPECT_EQ (follower().note, c.chosen) << "priority " << c.priority;

        play ({{0x80, c.chosen, 0}});
        EXPECT_EQ (follower().note, c.afterRelease) << "priority " << c.priority;

        play ({{0x80, c.afterRelease, 0}});
        EXPECT_FALSE (follower().gate);
        EXPECT_EQ (follower().note, c.afterRelease); // the last note stays for the release
    }
}

TEST_F (NoteFollowers, TheGateRiseMarksANewNoteAndBendIsTwoSemitones)
{
    // A playing MIDI In consumes the mark at once; bypassed, it leaves the mark for the test to see.
    auto patch = midiInPatch (0);
    for (auto& module : patch.modules)
        module.bypassed = module.bypassed || module.id == midiInId;
    start (patch);
    play ({{0x90, 60, 127}, {0xe0, 0x7f, 0x7f}});
    EXPECT_TRUE (follower().noteStarted);
    EXPECT_FLOAT_EQ (follower().velocity, 1.0f);
    play ({{0x91, 62, 100}});                        // the bend is read when notes are published
    EXPECT_NEAR (follower().pitchBend, 0.0f, 1e-6f); // channel 2 is not bent
    // Releasing 62 brings back note 60 and with it the bend of channel 1. The data bytes 0x7f,
    // 0x7f make 16383, which is 8191 above the centre of 8192, so the bend ends just short of two
    // semitones.
    play ({{0x81, 62, 0}});
    EXPECT_NEAR (follower().pitchBend, 2.0f * 8191.0f / 8192.0f, 1e-5f);
}

TEST_F (NoteFollowers, AChannelSettingHearsOnlyItsChannel)
{
    start (midiInPatch (0, 2));
    play ({{0x90, 60, 100}});
    EXPECT_FALSE (follower().gate);
    // The low half of the status byte counts channels from 0, so 0x91 is channel 2, the one the
    // module is set to.
    play ({{0x91, 64, 100}});
    EXPECT_TRUE (follower().gate);
    EXPECT_EQ (follower().channel, 2);
    EXPECT_EQ (follower().note, 64);
}

TEST_F (NoteFollowers, PolyphonicVoicesFollowTheirVoiceRecords)
{
    start (midiInPatch (0, 0, 4));
    play ({{0x90, 60, 100}, {0x90, 62, 50}});
    EXPECT_TRUE (follower (0).gate);
    EXPECT_EQ (follower (0).note, 60);
    EXPECT_TRUE (follower (1).gate);
    EXPECT_EQ (follower (1).note, 62);
    EXPECT_NEAR (follower (1).velocity, 50.0f / 127.0f, 1e-6f);
    EXPECT_FALSE (follower (2).gate);

    // Voices keep their notes: releasing 60 closes voice 0, and 62 stays on voice 1 instead of
    // moving down.
    play ({{0x80, 60, 0}});
    EXPECT_FALSE (follower (0).gate);
    EXPECT_TRUE (follower (1).gate);
}

TEST_F (NoteFollowers, AnMpeNoteShownByAMonophonicMidiInStaysInUseUntilKilled)
{
    start (midiInPatch (0));
    useMpe();
    play ({{0x91, 60, 100}, {0xe1, 0x7f, 0x7f}});
    EXPECT_NE (follower().expression.identity, 0u);
    // A full upward bend has to reach 48 within 0.0001. Scaling by 8191/8192, as for the ordinary
    // bend above, would give about 47.994 and fail.
    EXPECT_NEAR (follower().pitchBend, 48.0f, 1e-4f);

    play ({{0x81, 60, 0}});
    EXPECT_FALSE (follower().gate);
    // The gate is down, but the follower still shows the note, so its record is kept as released.
    EXPECT_EQ (host->engine.midiInputState().releasedNoteCount(), 1);

    // Controller 120 is All Sound Off, sent here on channel 1, the manager of the lower zone. It
    // ends the released note, and the follower's identity returns to 0.
    play ({{0xb0, 120, 0}});
    EXPECT_EQ (follower().expression.identity, 0u);
}

TEST_F (NoteFollowers, ANewVoiceCountSeatsTheNewestHeldNotes)
{
    start (midiInPatch (0, 0, 1));
    play ({{0x90, 60, 100}, {0x90, 62, 100}, {0x90, 64, 100}});
    // With one voice, held notes do not occupy a voice record, so the rebuild has to seat them
    // from the list of held notes.
    EXPECT_FALSE (host->engine.voiceRecords()[0].active);

    host->rebuild (midiInPatch (0, 0, 2));
    host->render (8);
    const auto& voices = host->engine.voiceRecords();
    EXPECT_TRUE (voices[0].active);
    // Two voices cannot take three notes, so the oldest, 60, is left out. The other two are seated
    // in the order they were played: 62 on voice 0 and 64 on voice 1.
    EXPECT_EQ (voices[0].note, 62);
    EXPECT_TRUE (voices[1].active);
    EXPECT_EQ (voices[1].note, 64);
    EXPECT_EQ (follower (1).note, 64);
}
} // namespace
} // namespace tessivane::test::note_followers
