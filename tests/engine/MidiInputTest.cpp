// MIDI reaching the engine through its blocks: plain channel notes and controllers into the held-note
// table, the input channel, the voices polyphonic graphs follow, the wheels and the MPE settings.

#include "BlockTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tessivane::test::midi_input
{
namespace
{
class MidiThroughEngine : public testing::Test
{
protected:
    explicit MidiThroughEngine (int voices = 1)
        : host (patchWithVoices (voices))
    {
        // One block is rendered before any events, so that a graph is playing when they arrive;
        // without a graph, MIDI has no effect on the note table.
        host.render (8);
    }

    // Static because the constructor calls it while initialising host, before the fixture is
    // complete.
    static Patch patchWithVoices (int voices)
    {
        auto patch = audioThroughPatch();
        patch.voices = voices;
        return patch;
    }

    // Each event is a raw message: status byte, then two data bytes. The low half of the status is
    // the channel minus one, so 0x91 is a note-on for channel 2.
    void play (std::initializer_list<std::array<int, 3>> events, int samples = 8) { host.play (events, samples); }

    // Takes channels as 1 to 16, while the table counts from 0. The subscript is unchecked, so
    // channel 0 would read outside it.
    const HeldNote& key (int channel, int note) const
    {
        return host.engine.noteTable().keys[(size_t)channel - 1][(size_t)note];
    }
    // Not the same as key().held: a key let go under the sustain pedal is no longer held but still
    // sounds.
    bool sounding (int channel, int note) const
    {
        return host.engine.noteTable().held[(size_t)channel - 1].test ((size_t)note);
    }
    const ChannelControllers& controllers() const { return host.engine.midiInputState().channelControllers(); }

    BlockHarness host;
};

TEST_F (MidiThroughEngine, NotesEnterAndLeaveTheHeldNoteTable)
{
    // The second event is a note-on with velocity 0, which MIDI defines as a note-off, so note 40
    // never sounds.
    play ({{0x91, 64, 127}, {0x91, 40, 0}});
    EXPECT_TRUE (sounding (2, 64));
    EXPECT_TRUE (key (2, 64).held);
    EXPECT_FLOAT_EQ (key (2, 64).velocity, 1.0f);
    EXPECT_NE (key (2, 64).serial, 0u);
    EXPECT_FALSE (sounding (2, 40));

    // The release velocity of 30 is not kept; the key's velocity goes to 0.
    play ({{0x81, 64, 30}});
    EXPECT_FALSE (sounding (2, 64));
    EXPECT_FALSE (key (2, 64).held);
    EXPECT_FLOAT_EQ (key (2, 64).velocity, 0.0f);
}

TEST_F (MidiThroughEngine, AnEventIsTakenAtItsSampleOrNotAtAll)
{
    const std::uint8_t on[] = {0x90, 60, 100};
    host.midi.addEvent (on, 3, 7);
    host.render (4); // the event lies past this block
    EXPECT_FALSE (sounding (1, 60));
    host.midi.clear();
    // Offset 3 is the last sample of a 4-sample block, whereas the earlier offset of 7 lay outside
    // it.
    host.midi.addEvent (on, 3, 3);
    host.render (4);
    EXPECT_TRUE (sounding (1, 60));
}

TEST_F (MidiThroughEngine, TheInputChannelFiltersPlainNotes)
{
    host.channelFilter = 3;
    // The filter counts channels from 1: with 3 set, 0x93 (channel 4) is dropped and 0x92 (channel
    // 3) passes.
    play ({{0x93, 60, 100}, {0x92, 62, 100}});
    EXPECT_FALSE (sounding (4, 60));
    EXPECT_TRUE (sounding (3, 62));

    // Another input channel starts the notes over.
    host.channelFilter = -1;
    // An empty block is enough for the new input channel to be noticed. The entry's serial returns
    // to 0, so the note is wiped and not just released.
    play ({});
    EXPECT_FALSE (sounding (3, 62));
    EXPECT_EQ (key (3, 62).serial, 0u);
}

TEST_F (MidiThroughEngine, SustainKeepsReleasedKeysSoundingUntilThePedalLifts)
{
    // The pedal comes first in the block, so it is already down when note 60 is released.
    play ({{0xb0, 64, 127}, {0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}});
    EXPECT_TRUE (sounding (1, 60));
    EXPECT_FALSE (key (1, 60).held);

    play ({{0xb0, 64, 0}});
    EXPECT_FALSE (sounding (1, 60));
    EXPECT_TRUE (sounding (1, 62)); // still down
}

TEST_F (MidiThroughEngine, AllNotesOffAndAllSoundOffEmptyTheirChannel)
{
    // Controller 120 is all sound off and 123 all notes off. Both clear the entry down to its
    // serial, and only on the channel they arrive on.
    for (const int controller : {120, 123})
    {
        play ({{0x90, 60, 100}, {0x91, 61, 100}, {0xb0, controller, 0}});
        EXPECT_FALSE (sounding (1, 60)) << controller;
        EXPECT_EQ (key (1, 60).serial, 0u);
        EXPECT_TRUE (sounding (2, 61));
    }
}

TEST_F (MidiThroughEngine, ControllersAreKeptPerChannelAndForAnyChannel)
{
    // Bend is indexed from 0, so 0xe2 lands in bend[2]. Pressure and modulation keep slot 0 for
    // any channel, so channel 3 is pressure[3]. The 14-bit bend 0x7f, 0x7f is 16383, and (16383 -
    // 8192) / 8192 gives 8191 / 8192.
    play ({{0xe2, 0x7f, 0x7f}, {0xe3, 0, 0}, {0xd2, 127, 0}, {0xb4, 1, 127}});
    EXPECT_FLOAT_EQ (controllers().bend[2], 8191.0f / 8192.0f);
    EXPECT_FLOAT_EQ (controllers().bend[3], -1.0f);
    EXPECT_FLOAT_EQ (controllers().pressure[3], 1.0f);
    EXPECT_FLOAT_EQ (controllers().pressure[0], 1.0f);
    EXPECT_FLOAT_EQ (controllers().modulation[5], 1.0f);
    EXPECT_FLOAT_EQ (controllers().modulation[0], 1.0f);

    // Controller 121 resets the controllers of channel 5, and the any-channel modulation follows
    // it down.
    play ({{0xb4, 121, 0}});
    EXPECT_FLOAT_EQ (controllers().modulation[5], 0.0f);
    EXPECT_FLOAT_EQ (controllers().modulation[0], 0.0f);
    EXPECT_FLOAT_EQ (controllers().pressure[3], 1.0f); // another channel's

    host.engine.setPitchWheel (0);
    host.engine.setModulationWheel (127);
    // The wheels set from outside are checked after another block. They reach every channel: wheel
    // 0 gives a bend of -1 on all sixteen.
    play ({});
    for (int c = 0; c < 16; ++c)
        EXPECT_FLOAT_EQ (controllers().bend[(size_t)c], -1.0f);
    EXPECT_FLOAT_EQ (controllers().modulation[9], 1.0f);
}

TEST_F (MidiThroughEngine, AMonophonicGraphAssignsNoVoices)
{
    play ({{0x90, 60, 100}});
    // The fixture defaults to one voice; a serial of 0 shows that the first record was never
    // assigned.
    EXPECT_EQ (host.engine.voiceRecords()[0].serial, 0u);
}

TEST_F (MidiThroughEngine, WithoutAGraphMidiDrivesNothing)
{
    // Never prepared, so it has no graph to play; process must still cope with the block and leave
    // the note table empty.
    GraphEngine engine{moduleProcessors()};
    juce::AudioBuffer<float> output (2, 8);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    ExtraOutputChannels extra{};
    SnapshotRecallExchange recall;
    engine.process (output, midi, -1, nullptr, HostTransport{}, BlockInputs{}, extra, nullptr, false, recall);
    EXPECT_FALSE (engine.noteTable().held[0].test (60));
}

class Voices : public MidiThroughEngine
{
protected:
    Voices()
        : MidiThroughEngine (4)
    {
    }

    // Looks at active records only, so a voice whose note has ended gives -1 even if its record
    // still names that note.
    int voiceOf (int channel, int note) const
    {
        const auto& voices = host.engine.voiceRecords();
        for (int i = 0; i < 4; ++i)
            if (voices[(size_t)i].active && voices[(size_t)i].channel == channel && voices[(size_t)i].note == note)
                return i;
        return -1;
    }
};

TEST_F (Voices, TheFifthNoteStealsTheOldestAndAFreedVoiceIsTakenFirst)
{
    play ({{0x90, 60, 100}, {0x90, 62, 100}, {0x90, 64, 100}, {0x90, 65, 100}});
    EXPECT_EQ (voiceOf (1, 60), 0);
    EXPECT_EQ (voiceOf (1, 65), 3);

    // All four voices are busy, so note 67 takes voice 0 from note 60, the oldest.
    play ({{0x90, 67, 100}});
    EXPECT_EQ (voiceOf (1, 67), 0);
    EXPECT_EQ (voiceOf (1, 60), -1);

    play ({{0x80, 64, 0}});
    EXPECT_EQ (voiceOf (1, 64), -1);
    // Releasing 64 freed voice 2. Note 69 takes it, although 62 on voice 1 is now the oldest note.
    play ({{0x90, 69, 100}}); // the free voice, though older notes play elsewhere
    EXPECT_EQ (voiceOf (1, 69), 2);
}

TEST_F (Voices, RetriggeringAKeyKeepsItsVoice)
{
    play ({{0x90, 60, 100}, {0x90, 62, 100}});
    // The second note-on for 60 reuses voice 0; taking a new one would have made voice 2 active.
    play ({{0x90, 60, 90}});
    EXPECT_EQ (voiceOf (1, 60), 0);
    EXPECT_EQ (voiceOf (1, 62), 1);
    EXPECT_FALSE (host.engine.voiceRecords()[2].active);
}

TEST_F (Voices, EachMpeNoteTakesItsOwnVoiceAndAllSoundOffReleasesThem)
{
    MpeSettings settings;
    settings.enabled = true;
    // Fifteen members make channel 1 the master and channels 2 to 16 the note channels, so the
    // same key can sound on 2 and 3 at once.
    settings.lowerMembers = 15;
    host.engine.storeMpeSettingsWord (packMpeSettings (settings));
    play ({{0x91, 60, 100}, {0x92, 60, 100}, {0xe1, 0x7f, 0x7f}});
    ASSERT_TRUE (host.engine.mpeZoneState().enabled);

    // A reference, so the checks after the next block read the updated records.
    const auto& voices = host.engine.voiceRecords();
    EXPECT_EQ (voiceOf (2, 60), 0);
    EXPECT_EQ (voiceOf (3, 60), 1);
    EXPECT_NE (voices[0].expression.identity, voices[1].expression.identity);
    // A full upward bend reaches 48 semitones within 1e-4. The plain channels' scale of 8191 /
    // 8192 would give about 47.994 and fail. Channel 3 stays at 0, as the bend belongs to channel
    // 2 alone.
    EXPECT_NEAR (voices[0].expression.pitch, 48.0f, 1e-4f);
    EXPECT_NEAR (voices[1].expression.pitch, 0.0f, 1e-6f);

    // Sent on the master channel, 120 ends the notes of both member channels.
    play ({{0xb0, 120, 0}});
    EXPECT_TRUE (voices[0].released);
    EXPECT_TRUE (voices[1].released);
    EXPECT_FALSE (voices[0].active);
}

TEST_F (Voices, ANewMpeLayoutSilencesTheOldZones)
{
    MpeSettings settings;
    settings.enabled = true;
    settings.lowerMembers = 15;
    host.engine.storeMpeSettingsWord (packMpeSettings (settings));
    play ({{0x91, 60, 100}});
    ASSERT_EQ (voiceOf (2, 60), 0);

    // Seven members still cover channels 2 to 8, so the note on channel 2 would fit the new zone.
    // It ends because the layout changed, not because its channel dropped out.
    settings.lowerMembers = 7;
    host.engine.storeMpeSettingsWord (packMpeSettings (settings));
    play ({});
    EXPECT_EQ (host.engine.mpeZoneState().lowerMembers, 7);
    EXPECT_TRUE (host.engine.voiceRecords()[0].released);
    EXPECT_FALSE (host.engine.midiInputState().mpeNote (2, 60).sounding);
}
} // namespace
} // namespace tessivane::test::midi_input
