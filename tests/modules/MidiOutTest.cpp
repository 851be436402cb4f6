// MIDI Out and the block loop's MIDI output: every note the patch holds goes out once, every note-on
// is matched by a note-off, whatever happens to the graph.

#include "PatchPlayer.h"

#include "engine/interface/MidiOutputNotes.h"
#include "modules/midi/MidiOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace tessivane::test::midi_out
{
namespace
{
constexpr std::int32_t midiId = 1;
constexpr std::int32_t outId = 2;

int countOf (const juce::MidiBuffer& buffer, bool noteOn)
{
    int count = 0;
    for (const auto metadata : buffer)
        count += (noteOn ? metadata.getMessage().isNoteOn() : metadata.getMessage().isNoteOff()) ? 1 : 0;
    return count;
}

TEST (MidiOutputNotes, ABudgetOfOneSendsTheSecondNoteOnInTheNextCall)
{
    MidiNoteState state;
    state.noteOnLimit = 1;
    state.beginBlock();
    state.want (0, 60, 100);
    state.want (0, 64, 90);
    juce::MidiBuffer first, second, third;
    emitNoteOffs (state, first, 0);
    EXPECT_EQ (countOf (first, true), 1);
    emitNoteOffs (state, second, 1);
    EXPECT_EQ (countOf (second, true), 0); // the block's budget is spent

    state.beginBlock(); // the next block wants both again and refills the budget
    state.want (0, 60, 100);
    state.want (0, 64, 90);
    emitNoteOffs (state, third, 0);
    ASSERT_EQ (countOf (third, true), 1);
    EXPECT_EQ ((*third.begin()).getMessage().getNoteNumber(), 64);
    EXPECT_EQ ((*third.begin()).getMessage().getVelocity(), 90);
}

TEST (MidiOutputNotes, NoteOffsAreNeverLimitedAndTheLargerVelocityWins)
{
    MidiNoteState state;
    state.beginBlock();
    for (int n = 0; n < 128; ++n)
        state.want (3, n, 10);
    state.want (3, 60, 120);
    state.want (3, 60, 30);
    juce::MidiBuffer on, off;
    emitNoteOffs (state, on, 0);
    EXPECT_EQ (countOf (on, true), 128);
    for (const auto metadata : on)
    {
        if (metadata.getMessage().getNoteNumber() == 60)
        {
            EXPECT_EQ (metadata.getMessage().getVelocity(), 120);
        }
    }
    state.noteOnLimit = 0;
    state.beginBlock();
    emitNoteOffs (state, off, 5);
    EXPECT_EQ (countOf (off, false), 128);
    EXPECT_FALSE (state.anySent());
}

TEST (MidiOut, VelocityScalesToSevenBitsAndZeroSendsNothing)
{
    EXPECT_EQ (midiOutVelocity (1.0f), 127);
    EXPECT_EQ (midiOutVelocity (0.8f), 102);
    EXPECT_EQ (midiOutVelocity (0.0f), 0);
    EXPECT_EQ (midiOutVelocity (2.0f), 127);
    EXPECT_EQ (midiOutVelocity (std::nanf ("")), 0);
}

// MIDI In playing MIDI Out, the notes sent collected with their sample positions.
struct MidiThrough : PatchPlayer
{
    juce::MidiBuffer outputBlock;
    std::vector<std::pair<int, juce::MidiMessage>> sent;
    int rendered = 0;

    MidiThrough()
    {
        add (midiId, kinds::midiIn);
        add (outId, kinds::midiOut);
        set (outId, "channel", 3.0f);
        connect (midiId, 0, outId, 0);
        connect (midiId, 1, outId, 1);
        connect (midiId, 2, outId, 2);
        midiOutput = &outputBlock;
        midiOutputLive = true;
        start();
    }

    void play (int samples, const juce::MidiBuffer& midi = {})
    {
        const int blockSize = output.getNumSamples();
        for (int start = 0; start < samples; start += blockSize)
        {
            juce::MidiBuffer blockMidi;
            blockMidi.addEvents (midi, start, blockSize, -start);
            outputBlock.clear();
            renderBlock (blockMidi);
            for (const auto metadata : outputBlock)
                sent.emplace_back (rendered + metadata.samplePosition, metadata.getMessage());
            rendered += blockSize;
        }
    }

    // Whether every note-on was followed by its note-off, and nothing is left on.
    bool balanced() const
    {
        std::map<std::pair<int, int>, int> on;
        for (const auto& [at, message] : sent)
        {
            const auto key = std::pair{message.getChannel(), message.getNoteNumber()};
            if (message.isNoteOn())
            {
                if (on[key]++ != 0)
                    return false; // a second note-on before the note-off
            }
            else if (message.isNoteOff() && on[key]-- != 1)
                return false; // a note-off without a note-on
        }
        for (const auto& [key, count] : on)
            if (count != 0)
                return false;
        return true;
    }
};

juce::MidiBuffer noteOnAt (int at, int note, int velocity = 127)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)velocity), at);
    return midi;
}

TEST (MidiOut, HeldNotesGoOutOnItsChannelAndEndWithTheGate)
{
    MidiThrough player;
    auto midi = noteOnAt (40, 64, 100);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 200);
    player.play (512, midi);
    ASSERT_GE (player.sent.size(), 2u);
    const auto& [onAt, on] = player.sent.front();
    EXPECT_TRUE (on.isNoteOn());
    EXPECT_EQ (on.getChannel(), 3);
    EXPECT_EQ (on.getNoteNumber(), 64);
    EXPECT_EQ (on.getVelocity(), 100);
    EXPECT_GE (onAt, 40);
    EXPECT_LE (onAt, 41);
    // The note-off goes out at the sample the gate falls, like the note-on.
    EXPECT_TRUE (player.sent.back().second.isNoteOff());
    EXPECT_GE (player.sent.back().first, 200);
    EXPECT_LE (player.sent.back().first, 201);
    EXPECT_TRUE (player.balanced());
}

// A gate that falls inside a block ends its note at that sample, not at the start of the next block.
TEST (MidiOut, NoteOffsGoOutAtTheirOwnSample)
{
    MidiThrough player;
    auto midi = noteOnAt (0, 60);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 4810);
    player.play (4864 + 64, midi);
    ASSERT_EQ (player.sent.size(), 2u);
    EXPECT_TRUE (player.sent.back().second.isNoteOff());
    EXPECT_GE (player.sent.back().first, 4810);
    EXPECT_LE (player.sent.back().first, 4811);
}

// PITCH is a note number as it stands: a plain value of 64 plays note 64 (not 60 + 12 x 64).
TEST (MidiOut, APlainPitchValueIsTheNoteNumber)
{
    constexpr std::int32_t sourceId = 3;
    PatchPlayer player;
    player.add (sourceId, kinds::audioInput);
    player.add (outId, kinds::midiOut);
    player.connect (sourceId, 0, outId, 0);
    player.connect (sourceId, 1, outId, 1);
    juce::MidiBuffer sent;
    player.midiOutput = &sent;
    player.midiOutputLive = true;
    player.start();
    for (const float pitch : {64.0f, 0.4f})
    {
        player.hostLeft.assign (32, pitch);
        player.hostRight.assign (32, 1.0f); // GATE high
        sent.clear();
        player.feedHostInput (0, 32);
        player.renderBlock();
        std::vector<int> notesOn;
        for (const auto metadata : sent)
            if (metadata.getMessage().isNoteOn())
                notesOn.push_back (metadata.getMessage().getNoteNumber());
        EXPECT_EQ (notesOn, (std::vector<int>{(int)std::lround (pitch)})) << pitch;
    }
}

TEST (MidiOut, ThePanelCountsTheNotesSentInTheBlock)
{
    MidiThrough through;
    through.showPanels();
    through.play (64, noteOnAt (0, 64, 100));
    EXPECT_EQ (through.panelOf (outId).liveValues[0], 1.0f);

    juce::MidiBuffer release;
    release.addEvent (juce::MidiMessage::noteOff (1, 64), 0);
    through.play (64, release);
    EXPECT_EQ (through.panelOf (outId).liveValues[0], 0.0f);
}

TEST (MidiOut, RemovingTheModuleOrReplacingTheGraphEndsItsNotes)
{
    MidiThrough player;
    player.play (128, noteOnAt (10, 60));
    ASSERT_EQ (player.sent.size(), 1u);

    // The same patch again, on another channel: the old note ends, the new one starts.
    player.set (outId, "channel", 5.0f);
    player.rebuild();
    player.play (128);
    EXPECT_TRUE (player.sent.back().second.isNoteOn());
    EXPECT_EQ (player.sent.back().second.getChannel(), 5);

    // Without the module: everything it held ends.
    player.patch.cables.clear();
    player.patch.modules.pop_back();
    player.rebuild();
    player.play (128);
    EXPECT_TRUE (player.sent.back().second.isNoteOff());
    EXPECT_TRUE (player.balanced());
}

TEST (MidiOut, TurningOutputOffEndsTheNotesItSent)
{
    MidiThrough player;
    player.play (64, noteOnAt (0, 72));
    player.midiOutputLive = false;
    player.play (64);
    EXPECT_TRUE (player.balanced());
    EXPECT_EQ (player.sent.size(), 2u);
}
} // namespace
} // namespace tessivane::test::midi_out
