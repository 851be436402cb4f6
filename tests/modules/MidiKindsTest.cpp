// MIDI In, MPE Controls and the MIDI tools played end to end: MIDI bytes into the engine, module outputs
// measured.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "engine/MpeSettings.h"
#include "modules/midi/MidiTools.h"

#include <gtest/gtest.h>

namespace tessivane::test::midi_kinds
{
namespace
{
// Builds small patches on PatchPlayer, sends raw MIDI bytes through the engine and compares the
// samples that come out of single module outputs. A test adds modules, sets parameters and cables,
// watches outputs and calls start; then it fills a Midi buffer and passes it to record, which
// returns one output. Other outputs or voices of that same recording are read with heard, and they
// are watched before start. MpePlayer does the setup for the MPE tests in its constructor. The
// transposition table and the tuning offsets are checked by direct calls, without an engine.
constexpr std::int32_t midiId = 1;
constexpr std::int32_t otherId = 2;
namespace port
{
// Output numbers of MIDI In only; outputs of other modules are given below as plain numbers.
constexpr int note = 0, gate = 1, velocity = 2, pressure = 3, slide = 4, glide = 5, trigger = 8;
}

// Takes ints because expressions such as 0x90 | (channel - 1) are ints and would not narrow to
// bytes inside braces. The vector ends with the call, which does no harm because juce::MidiMessage
// copies the bytes.
juce::MidiMessage message (std::initializer_list<int> bytes)
{
    std::vector<std::uint8_t> data;
    for (const int b : bytes)
        data.push_back ((std::uint8_t)b);
    return {data.data(), (int)data.size()};
}

// Collects the events for one record call. Positions count in samples from the start of that
// recording, so a second recording takes a fresh Midi that begins at 0 again. Channels are 1 to 16
// here and 0 to 15 in the status byte, hence the channel - 1 throughout.
struct Midi
{
    juce::MidiBuffer buffer;
    void noteOn (int at, int channel, int note, int velocity = 100)
    {
        buffer.addEvent (message ({0x90 | (channel - 1), note, velocity}), at);
    }
    void noteOff (int at, int channel, int note) { buffer.addEvent (message ({0x80 | (channel - 1), note, 0}), at); }
    void controller (int at, int channel, int number, int value)
    {
        buffer.addEvent (message ({0xb0 | (channel - 1), number, value}), at);
    }
    // The value has 14 bits, 0 to 16383 with the centre at 8192, and goes out low seven bits
    // first: 8192 becomes 0, 64 and 16383 becomes 127, 127.
    void bend (int at, int channel, int value)
    {
        buffer.addEvent (message ({0xe0 | (channel - 1), value & 0x7f, value >> 7}), at);
    }
};

// The value of a recorded output at the end of the recording.
float last (const std::vector<float>& recorded)
{
    // The recording must not be empty: back() has no defined result then.
    return recorded.back();
}

TEST (VoiceStealing, AFifthNoteOnFourVoicesTakesTheOldestAndARepeatedNoteKeepsItsVoice)
{
    PatchPlayer player;
    player.patch.voices = 4;
    player.add (midiId, kinds::midiIn).voiceMode = VoiceMode::polyphonic;
    player.watch (midiId, port::note);
    player.start();

    Midi midi;
    // The notes start 32 samples apart, so their ages differ and 60 is clearly the oldest when the
    // fifth note arrives.
    for (int i = 0; i < 4; ++i)
        midi.noteOn (32 * i, 1, 60 + 2 * i); // voices 0..3 take 60, 62, 64, 66
    midi.noteOn (256, 1, 70);                // steals the oldest: voice 0
    (void)player.record (midiId, port::note, 320, midi.buffer);
    // One recording covers all voices; heard picks each voice's samples out of it.
    std::array<float, 4> notes{};
    for (int v = 0; v < 4; ++v)
        notes[(size_t)v] = player.heard (midiId, port::note, v).back();
    EXPECT_EQ (notes, (std::array<float, 4>{70.0f, 62.0f, 64.0f, 66.0f}));

    // 64 again while held: the same voice plays it, nothing else moves.
    Midi again;
    again.noteOn (0, 1, 64);
    (void)player.record (midiId, port::note, 64, again.buffer);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ (player.heard (midiId, port::note, v).back(), notes[(size_t)v]) << "voice " << v;
    // Voice 2 got 64 as the third note. Its serial must equal the one the key table holds for key
    // 64 on the first channel, so the voice and the table still mean the same note-on after the
    // repeat.
    EXPECT_EQ (player.engine.voiceRecords()[2].note, 64);
    EXPECT_EQ (player.engine.voiceRecords()[2].serial, player.engine.noteTable().keys[0][64].serial);
}

TEST (MidiIn, LegatoChangesTheNoteWithoutTriggerAndWithoutItTheGateDropsOnce)
{
    for (const bool legato : {true, false})
    {
        SCOPED_TRACE (legato);
        PatchPlayer player;
        player.add (midiId, kinds::midiIn);
        player.set (midiId, "legato", legato ? 1.0f : 0.0f);
        player.watch (midiId, port::gate);
        player.watch (midiId, port::trigger);
        player.watch (midiId, port::note);
        player.start();
        Midi midi;
        midi.noteOn (10, 1, 60);
        // The second note starts while 60 is still held, since no note-off is sent; that overlap
        // is what legato acts on.
        midi.noteOn (100, 1, 67);
        const auto note = player.record (midiId, port::note, 256, midi.buffer);
        const auto& gate = player.heard (midiId, port::gate, 0);
        const auto& trigger = player.heard (midiId, port::trigger, 0);
        // Counts samples, not pulses: the result is 1 or 2 only if each trigger lasts exactly one
        // sample.
        EXPECT_EQ (std::count (trigger.begin(), trigger.end(), 1.0f), legato ? 1 : 2);
        // Counting begins after the first note-on at sample 10, so the low gate before it is left
        // out. Without legato the gate must be low for exactly one sample.
        EXPECT_EQ (std::count (gate.begin() + 11, gate.end(), 0.0f), legato ? 0 : 1);
        EXPECT_EQ (gate[9], 0.0f);
        EXPECT_EQ (gate[50], 1.0f);
        EXPECT_EQ (note[50], 60.0f);
        EXPECT_EQ (note.back(), 67.0f);
    }
}

// A player with MIDI In, MPE Controls and an enabled lower zone, already started when the
// constructor returns. Tests therefore go straight to recording and change the zone only through
// the arguments.
struct MpePlayer : PatchPlayer
{
    explicit MpePlayer (int lowerMembers = 15, int noteBend = 48, int managerBend = 2)
    {
        MpeSettings settings;
        settings.enabled = true;
        settings.lowerMembers = lowerMembers;
        settings.lowerNoteBend = noteBend;
        settings.lowerManagerBend = managerBend;
        // Stored before start, so the zone is in force from the first block.
        engine.storeMpeSettingsWord (packMpeSettings (settings));
        add (midiId, kinds::midiIn);
        add (otherId, kinds::mpeControls);
        // Watches every output the MPE tests read, so they need no watch calls of their own.
        for (int output = 0; output < 9; ++output)
            watch (midiId, output);
        for (int output = 0; output < 5; ++output)
            watch (otherId, output);
        start();
    }
};

TEST (MpeEndToEnd, MemberAndManagerBendsMoveTheNoteByTheirRanges)
{
    struct Case
    {
        int channel, value, range;
        float semitones;
    };
    // Channel 2 is a member with a range of 48 semitones, channel 1 the manager with 2. The top
    // value 16383 has to reach the full 48: dividing its distance from the centre, 8191, by 8192
    // would give 47.994 and miss the tolerance, so the upward half needs its own divisor.
    for (const auto& c :
         {Case{2, 16383, 48, 48.0f}, Case{1, 0, 2, -2.0f}, Case{2, 0, 48, -48.0f}, Case{1, 8192, 2, 0.0f}})
    {
        SCOPED_TRACE (::testing::Message() << "channel " << c.channel << " bend " << c.value);
        MpePlayer player (15, 48, 2);
        Midi midi;
        // The note is on channel 2 in all cases, so the cases with a bend on channel 1 show that
        // the manager's bend reaches a member's note.
        midi.noteOn (0, 2, 60);
        midi.bend (40, c.channel, c.value);
        const auto note = player.record (midiId, port::note, 96, midi.buffer);
        EXPECT_NEAR (last (note), 60.0f + c.semitones, 1e-3f);
    }
}

TEST (MpeEndToEnd, ATimbreControllerGivesSlideFromMinusOneToOne)
{
    // The centre is 64, which leaves 64 steps below it and 63 above. Both ends must still reach
    // full depth; (127 - 64) / 64 would stop at 0.984.
    for (const auto& [value, slide] : {std::pair{0, -1.0f}, std::pair{64, 0.0f}, std::pair{127, 1.0f}})
    {
        SCOPED_TRACE (value);
        MpePlayer player;
        Midi midi;
        midi.noteOn (0, 3, 60);
        midi.controller (40, 3, 74, value);
        const auto midiSlide = player.record (midiId, port::slide, 96, midi.buffer);
        EXPECT_NEAR (last (midiSlide), slide, 1e-6f);
        // MPE Controls reads the same note at the next block's start: its SLIDE agrees, at full depth.
        const auto controlsSlide = player.record (otherId, 2, 32);
        EXPECT_NEAR (last (controlsSlide), slide, 1e-6f);
    }
}

TEST (MpeEndToEnd, AConfigurationMessageForSixteenMembersIsIgnored)
{
    MpePlayer player (7);
    Midi midi;
    // RPN 6 on the manager channel with 16 members: more than a zone can have.
    midi.controller (0, 1, 101, 0);
    // Controllers 101 and 100 select the parameter, here 0 and 6, and controller 6 then delivers
    // its value. The selection has to come first, or the 16 would not belong to it.
    midi.controller (1, 1, 100, 6);
    midi.controller (2, 1, 6, 16);
    midi.noteOn (10, 2, 60);
    midi.bend (20, 2, 16383);
    const auto note = player.record (midiId, port::note, 64, midi.buffer);
    EXPECT_EQ (player.engine.mpeZoneState().lowerMembers, 7);
    // 60 plus the default member range of 48 gives 108.
    EXPECT_NEAR (last (note), 108.0f, 1e-3f); // channel 2 still bends its note by the member range
}

TEST (MpeEndToEnd, ASustainedNoteEndsOnlyWhenThePedalGoesUp)
{
    MpePlayer player;
    Midi midi;
    // The pedal goes down on channel 1 while the note plays on channel 2, so only a pedal that
    // acts on the whole zone can hold it.
    midi.controller (0, 1, 64, 127); // the manager's sustain pedal holds the zone
    midi.noteOn (10, 2, 60);
    midi.noteOff (100, 2, 60);
    const auto held = player.record (midiId, port::gate, 256, midi.buffer);

    // Sample 50 lies before the note-off at 100 and the last sample, 255, after it; a gate still
    // at 1 there is held by the pedal alone.
    EXPECT_EQ (held[50], 1.0f);
    EXPECT_EQ (last (held), 1.0f);
    Midi release;
    release.controller (10, 1, 64, 0);
    const auto released = player.record (midiId, port::gate, 64, release.buffer);
    // Positions count from the start of this second recording: sample 5 comes before the pedal is
    // released at 10, the last sample after it.
    EXPECT_EQ (released[5], 1.0f);
    EXPECT_EQ (last (released), 0.0f);
}

TEST (MpeEndToEnd, MidiInAndMpeControlsAgreeOnPressure)
{
    MpePlayer player;
    Midi midi;
    midi.noteOn (0, 4, 60, 127);
    // Channel pressure has one data byte and no helper in Midi. 0xd3 is 0xd0 with channel index 3,
    // the channel the note plays on.
    midi.buffer.addEvent (message ({0xd3, 96}), 40); // channel pressure on channel 4
    const auto press = player.record (midiId, port::pressure, 96, midi.buffer);
    const auto controls = player.record (otherId, 3, 32);
    EXPECT_NEAR (last (press), 96.0f / 127.0f, 1e-6f);
    EXPECT_NEAR (last (controls), 96.0f / 127.0f, 1e-6f);
    const auto strike = player.record (otherId, 0, 32);
    // Output 0 follows the strike velocity: 127 / 127 is 1.
    EXPECT_NEAR (last (strike), 1.0f, 1e-6f);
}

TEST (MpeControls, OutputsZeroWithoutMpe)
{
    PatchPlayer player;
    player.add (otherId, kinds::mpeControls);
    player.watch (otherId, 0);
    player.start();
    Midi midi;
    // The same velocity gives a strike of 1 in the MPE test above, so the 0 comes from the absent
    // zone and not from a soft note.
    midi.noteOn (0, 1, 60, 127);
    const auto strike = player.record (otherId, 0, 96, midi.buffer);
    EXPECT_EQ (last (strike), 0.0f);
}

TEST (MidiTranspose, ShiftsByWholeSemitonesWithinTheMidiRange)
{
    struct Case
    {
        float note, shift, expected;
    };
    // The note keeps its fraction, 60.25 + 2 = 62.25, while the shift is rounded to whole
    // semitones with halves away from zero: 2.5 acts as 3 and -2.5 as -3. The sum is then limited
    // to 0 to 127, so 120.5 + 12 gives 127 and 3 - 12 gives 0.
    for (const auto& c : {Case{120.5f, 12.0f, 127.0f}, Case{60.25f, 2.0f, 62.25f}, Case{3.0f, -12.0f, 0.0f},
                          Case{60.0f, 2.5f, 63.0f}, Case{60.0f, -2.5f, 57.0f}})
        EXPECT_FLOAT_EQ (transposedNote (c.note, c.shift), c.expected) << c.note << " by " << c.shift;
}

TEST (MidiTranspose, ShiftsTheNoteOfMidiInAndDefaultsToMiddleC)
{
    PatchPlayer player;
    player.add (midiId, kinds::midiIn);
    player.add (otherId, kinds::midiTranspose);
    // This one gets no cable, so it transposes its default note: 60 - 5 = 55. The cabled one gives
    // 64 + 12 = 76.
    player.add (3, kinds::midiTranspose);
    player.connect (midiId, port::note, otherId, 0);
    player.set (otherId, "transpose", 12.0f);
    player.set (3, "transpose", -5.0f);
    player.watch (otherId, 0);
    player.start();
    Midi midi;
    midi.noteOn (0, 1, 64);
    EXPECT_EQ (last (player.record (otherId, 0, 64, midi.buffer)), 76.0f);
    EXPECT_EQ (last (player.record (3, 0, 32)), 55.0f);
}

// MIDI In's NOTE, GATE and VEL into a MIDI Range.
void midiRangeAfterMidiIn (PatchPlayer& player)
{
    // Only adds and cables the modules; the caller still sets the parameters, watches outputs and
    // calls start.
    player.add (midiId, kinds::midiIn);
    player.add (otherId, kinds::midiRange);
    player.connect (midiId, port::note, otherId, 0);
    player.connect (midiId, port::gate, otherId, 1);
    player.connect (midiId, port::velocity, otherId, 2);
}

TEST (MidiRange, LimitHoldsTheNoteAndFilterRejectsIt)
{
    for (const bool filter : {false, true})
    {
        SCOPED_TRACE (filter);
        PatchPlayer player;
        midiRangeAfterMidiIn (player);
        player.set (otherId, "noteMin", 48.0f);
        player.set (otherId, "noteMax", 72.0f);
        player.set (otherId, "mode", filter ? 1.0f : 0.0f);
        player.watch (otherId, 0);
        player.start();
        Midi midi;
        midi.noteOn (0, 1, 60);
        // 60 ends before 84 begins at sample 64, so the second note is judged on its own, not as a
        // change of a held one.
        midi.noteOff (40, 1, 60);
        midi.noteOn (64, 1, 84);
        const auto note = player.record (otherId, 0, 128, midi.buffer);
        EXPECT_EQ (note[20], 60.0f);
        // 84 is above the range: held to 72 by Limit, refused by Filter (the last passed note stays).
        EXPECT_EQ (last (note), filter ? 60.0f : 72.0f);
    }
}

TEST (MidiRange, TheKeyboardKeepsOrRejectsPitchClassesInEveryOctave)
{
    struct Case
    {
        std::vector<int> keysOn;
        bool reject;
        int note;
        bool passes;
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<int> allButD{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // A note counts by its remainder after division by 12: 62 and 74 both give 2, the D key, and
    // 63 gives 3. An empty keyboard lets nothing through in either selection, although a plain
    // inversion under reject would pass every note.
    for (const auto& c : {Case{all, false, 62, true}, Case{allButD, false, 62, false}, Case{allButD, false, 74, false},
                          Case{allButD, false, 63, true}, Case{{2}, true, 62, false}, Case{{2}, true, 63, true},
                          Case{{}, true, 63, false}, Case{{}, false, 63, false}})
    {
        SCOPED_TRACE (::testing::Message()
                      << "note " << c.note << ", keys on " << c.keysOn.size() << (c.reject ? ", reject" : ", keep"));
        PatchPlayer player;
        midiRangeAfterMidiIn (player);
        // Switches all keys off first, so a case does not depend on the module's defaults.
        for (int key = 0; key < 12; ++key)
            player.set (otherId, ("key" + std::to_string (key)).c_str(), 0.0f);
        for (const int key : c.keysOn)
            player.set (otherId, ("key" + std::to_string (key)).c_str(), 1.0f);
        player.set (otherId, "selection", c.reject ? 1.0f : 0.0f);
        player.watch (otherId, 0);
        player.watch (otherId, 2);
        player.start();
        Midi midi;
        midi.noteOn (0, 1, c.note);
        const auto note = player.record (otherId, 0, 64, midi.buffer);
        const auto velocity = player.heard (otherId, 2, 0);
        // A refused note leaves NOTE at C4, where it starts, and VEL at 0.
        EXPECT_EQ (last (note), c.passes ? (float)c.note : 60.0f);
        // A passing note cannot give a VEL of 0 by itself, since noteOn sends a velocity of 100 by
        // default.
        EXPECT_EQ (last (velocity) > 0.0f, c.passes);
    }
}

// MIDI Transpose and MIDI Range read their inputs as the cables carry them: a plain value is a note
// number as it stands (64, not 60 + 12 x 64).
TEST (MidiTools, APlainValueIsTheNoteNumberItself)
{
    constexpr std::int32_t sourceId = 3, rangeId = 4;
    PatchPlayer player;
    player.add (sourceId, kinds::audioInput);
    player.add (otherId, kinds::midiTranspose);
    player.add (rangeId, kinds::midiRange);
    player.set (otherId, "transpose", 2.0f);
    player.connect (sourceId, 0, otherId, 0);
    player.connect (sourceId, 0, rangeId, 0);
    player.connect (sourceId, 1, rangeId, 1);
    player.watch (otherId, 0);
    player.watch (rangeId, 0);
    player.watch (rangeId, 1);
    // The left channel carries the note value and the right one a steady high gate, one value for
    // each of the 64 recorded samples. Transpose must give 64 + 2 = 66, and the range passes 64
    // and the gate unchanged.
    player.hostLeft.assign (64, 64.0f);
    player.hostRight.assign (64, 1.0f);
    player.start();
    EXPECT_EQ (last (player.record (otherId, 0, 64)), 66.0f);
    EXPECT_EQ (last (player.heard (rangeId, 0, 0)), 64.0f);
    EXPECT_EQ (last (player.heard (rangeId, 1, 0)), 1.0f);
}

// A one-voice module hears a polyphonic source by the type of its own input: a mixer's audio input
// sums the voices, whether the cable comes from an oscillator's audio or MIDI In's control outputs.
TEST (PolyphonicSources, AOneVoiceMixerHearsTheSumOfTheVoices)
{
    constexpr std::int32_t oscillatorId = 5, mixerId = 6;
    PatchPlayer player;
    player.patch.voices = 3;
    player.add (midiId, kinds::midiIn);
    player.add (oscillatorId, kinds::oscillator);
    player.add (mixerId, kinds::passiveMixer).voiceMode = VoiceMode::mono;
    player.connect (midiId, port::note, oscillatorId, 0);
    player.connect (oscillatorId, 0, mixerId, 0);
    player.connect (midiId, port::velocity, mixerId, 1);
    player.watch (oscillatorId, 0);
    player.watch (mixerId, 0);
    player.start();
    Midi midi;
    // The velocities differ so that a mixer hearing just one voice would be noticed: 20 + 40 + 60
    // = 120, which arrives as 120 / 127.
    midi.noteOn (0, 1, 48, 20);
    midi.noteOn (0, 1, 55, 40);
    midi.noteOn (0, 1, 64, 60);
    const float mixed = last (player.record (mixerId, 0, 256, midi.buffer));
    // Adds the last sample of each oscillator voice from the same recording the mixer's sample
    // came from, so both sides describe the same moment.
    float voices = 0.0f;
    for (int voice = 0; voice < 3; ++voice)
        voices += last (player.heard (oscillatorId, 0, voice));
    EXPECT_NEAR (mixed, voices + 120.0f / 127.0f, 1e-5f);
}

// A voice of MIDI In that idled until its first note plays that note as a note number: the oscillator
// it drives sounds at the note's pitch (220 Hz for A3), not at a control value of 57 octaves.
TEST (PolyphonicSources, AVoiceThatIdledPlaysItsFirstNoteAtItsPitch)
{
    constexpr std::int32_t oscillatorId = 5;
    PatchPlayer player;
    player.patch.voices = 2;
    player.add (midiId, kinds::midiIn);
    player.add (oscillatorId, kinds::oscillator);
    player.set (oscillatorId, "wave", 0.0f); // sine
    player.connect (midiId, port::note, oscillatorId, 0);
    player.watch (oscillatorId, 0);
    player.start();
    Midi midi;
    midi.noteOn (0, 1, 69);
    midi.noteOn (960, 1, 57); // the second voice, idle until now
    // The second voice starts at sample 960, which leaves it 4800 samples or 100 ms, about 22
    // periods at 220 Hz.
    player.record (oscillatorId, 0, 4800 + 960, midi.buffer);
    EXPECT_NEAR (measures::crossingFrequency (player.heard (oscillatorId, 0, 0), 48000.0), 440.0, 1.0);
    EXPECT_NEAR (measures::crossingFrequency (player.heard (oscillatorId, 0, 1), 48000.0), 220.0, 1.0);
}

TEST (MidiIn, AnActiveTuningMasterOffsetsTheNoteByItsChannel)
{
    std::array<float, 128> graphOffsets{};
    graphOffsets[60] = 0.25f;
    std::array<std::array<float, 128>, 16> masterOffsets{};
    masterOffsets[0][60] = -0.5f;
    masterOffsets[2][60] = 0.75f;
    masterOffsets[15][127] = 0.125f;
    masterOffsets[0][0] = -0.125f;

    // Holds pointers to the two tables, so the arrays must outlive it.
    NoteInputs notes;
    notes.tuningOffsets = &graphOffsets;
    EXPECT_EQ (notes.tuningOffset (3, 60), 0.25f) << "without a master the graph's tuning holds on every channel";

    notes.channelTuningOffsets = &masterOffsets;
    struct Case
    {
        int channel, note;
        float expected;
    };
    // Channels count from 1, so channel 3 reads row 2. Channel 2 gives 0 and not the graph's 0.25:
    // an active master replaces the graph's tuning even where its own offset is 0. Values out of
    // range go to the nearest end: channel 16 with note 200 reads note 127, and channel 0 with
    // note -5 reads channel 1, note 0.
    for (const auto& c : {Case{1, 60, -0.5f}, Case{3, 60, 0.75f}, Case{2, 60, 0.0f}, Case{16, 200, 0.125f},
                          Case{0, -5, -0.125f}, Case{40, 60, 0.0f}})
        EXPECT_EQ (notes.tuningOffset (c.channel, c.note), c.expected) << c.channel << "/" << c.note;
}
} // namespace
} // namespace tessivane::test::midi_kinds
