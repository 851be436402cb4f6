// The Arpeggiator and Random Notes: held keys played in patterns, and seeded random notes.

#include "PatchPlayer.h"
#include "SequencerPlayback.h"

#include "modules/sequencing/RandomNotes.h"

#include <gtest/gtest.h>

namespace tessivane::test::note_generators
{
namespace
{
constexpr std::int32_t moduleId = 1;
constexpr int stepSamples = 6000; // 8 Hz at 48 kHz

// The value of a recording in the middle of each of `steps` steps.
std::vector<float> perStep (const std::vector<float>& signal, int steps)
{
    std::vector<float> values;
    // Step 2 is read at 2 * 6000 + 1500 = 13500, well away from both step edges, so a boundary
    // that falls a sample early or late does not change the result. The signal must reach past the
    // last read position, as nothing checks its length.
    for (int step = 0; step < steps; ++step)
        values.push_back (signal[(size_t)(step * stepSamples + stepSamples / 4)]);
    return values;
}

// Puts every key at sample 0 on channel 1. Events at the same position keep the order they were
// added in, so the list order is the order of pressing.
juce::MidiBuffer keysDown (std::initializer_list<int> notes)
{
    juce::MidiBuffer midi;
    for (const int note : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)100), 0);
    return midi;
}

// Sets the arpeggiator to run at 8 Hz without sync or host, which is what makes a step last
// stepSamples. It watches output 0 only; a test that reads the gate has to watch output 1 as well,
// before start().
PatchPlayer& freeArpeggiator (PatchPlayer& player)
{
    player.add (moduleId, kinds::arpeggiator);
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "rate", 8.0f);
    player.set (moduleId, "host", 0.0f);
    player.watch (moduleId, 0);
    return player;
}

TEST (Arpeggiator, PatternsOverHeldKeys)
{
    struct Case
    {
        const char* name;
        // Direction 0 goes up, 1 up and down, 2 down. Order 0 sorts the keys by pitch and 1 keeps
        // them as pressed.
        float direction, octaves, order;
        std::vector<int> keys;
        std::vector<float> notes;
    };
    // Up and down does not repeat its end notes: 79 is followed by 76, and the low 60 by 64, so
    // three keys over two octaves repeat every 10 steps. The list of 12 notes runs past that turn.
    const std::vector<Case> cases{
        {"up and down over two octaves",
         1.0f,
         2.0f,
         0.0f,
         {60, 64, 67},
         {60, 64, 67, 72, 76, 79, 76, 72, 67, 64, 60, 64}},
        {"up", 0.0f, 1.0f, 0.0f, {67, 60, 64}, {60, 64, 67, 60}},
        {"play order", 0.0f, 1.0f, 1.0f, {67, 60, 64}, {67, 60, 64, 67}},
        {"down", 2.0f, 2.0f, 0.0f, {60, 64}, {76, 72, 64, 60, 76}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player;
        freeArpeggiator (player);
        player.set (moduleId, "direction", c.direction);
        player.set (moduleId, "octaves", c.octaves);
        player.set (moduleId, "order", c.order);
        player.start();
        juce::MidiBuffer midi;
        for (const int key : c.keys) // pressed in this order, before the first step
            midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8)100), 0);
        const int steps = (int)c.notes.size();
        EXPECT_EQ (perStep (player.record (moduleId, 0, steps * stepSamples, midi), steps), c.notes);
    }
}

TEST (Arpeggiator, GateFollowsTheStepWidthOnlyWhileKeysAreHeld)
{
    PatchPlayer player;
    freeArpeggiator (player);
    player.watch (moduleId, 1);
    player.start();
    player.record (moduleId, 0, 2 * stepSamples);
    EXPECT_TRUE (risingEdges (player.heard (moduleId, 1, 0)).empty());

    player.record (moduleId, 0, 2 * stepSamples, keysDown ({60}));
    const auto& gate = player.heard (moduleId, 1, 0);
    const auto edges = risingEdges (gate);
    // Has to stop the test here, because edges[0] is used below. Two steps are recorded so that a
    // whole step still fits after the first edge.
    ASSERT_FALSE (edges.empty());
    // "Gate" 0.8 of each step (the phase sums 1/6000 a sample, so the last sample may fall either side).
    EXPECT_NEAR (std::count (gate.begin() + edges[0], gate.begin() + edges[0] + stepSamples, 1.0f), 4800, 1);
}

// The hold and channel switches act on the collected keys from the block after they change: turning
// hold off lets go of the keys already released, and a new channel starts with no keys at all.
TEST (Arpeggiator, HoldOffAndANewChannelLetGoOfTheKeys)
{
    struct Case
    {
        const char* name;
        bool releaseKey;
        const char* parameter;
        float before, after;
    };
    // With hold on, the key released at sample 100 must go on playing until hold is turned off. In
    // the channel case the key stays down, so only the switch from 0 to 2 can silence it.
    for (const auto& c :
         {Case{"hold off", true, "hold", 1.0f, 0.0f}, Case{"new channel", false, "channel", 0.0f, 2.0f}})
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player;
        freeArpeggiator (player);
        player.watch (moduleId, 1);
        player.set (moduleId, c.parameter, c.before);
        player.start();
        auto midi = keysDown ({60});
        if (c.releaseKey)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
        player.record (moduleId, 0, 2 * stepSamples, midi);
        EXPECT_FALSE (risingEdges (player.heard (moduleId, 1, 0)).empty()) << "the key plays";

        player.set (moduleId, c.parameter, c.after);
        // The changed parameter is taken into a rebuilt graph, and the next recording gets no new
        // MIDI, so a high gate could only come from keys kept across the rebuild.
        player.rebuild();
        player.record (moduleId, 0, 2 * stepSamples);
        const auto& gate = player.heard (moduleId, 1, 0);
        // Counting high samples also catches a gate that simply stays high from the recording
        // before.
        EXPECT_EQ (std::count (gate.begin(), gate.end(), 1.0f), 0) << "the gate stops at once";
    }
}

TEST (RandomNotes, TheSameSeedPlaysTheSameNotesAndSilenceOneNeverSounds)
{
    // Each call builds its own player, so nothing carries over and equal results can only come
    // from equal settings.
    const auto play = [] (float seed, float silence)
    {
        PatchPlayer player;
        player.add (moduleId, kinds::randomNotes);
        player.set (moduleId, "sync", 0.0f);
        player.set (moduleId, "rate", 8.0f);
        player.set (moduleId, "host", 0.0f);
        player.set (moduleId, "seed", seed);
        player.set (moduleId, "silence", silence);
        player.watch (moduleId, 0);
        player.watch (moduleId, 1);
        player.start();
        const auto notes = perStep (player.record (moduleId, 0, 16 * stepSamples), 16);
        return std::pair{notes, risingEdges (player.heard (moduleId, 1, 0)).size()};
    };
    const auto [first, firstGates] = play (7.0f, 0.0f);
    const auto [again, againGates] = play (7.0f, 0.0f);
    const auto [other, otherGates] = play (8.0f, 0.0f);
    EXPECT_EQ (first, again);
    EXPECT_NE (first, other);
    // One rising edge for each of the 16 steps means the gate also falls between neighbouring
    // notes.
    EXPECT_EQ (firstGates, 16u);
    for (const float note : first)
    {
        EXPECT_GE (note, 48.0f);
        EXPECT_LE (note, 84.0f);
    }
    EXPECT_EQ (play (7.0f, 1.0f).second, 0u);
}

TEST (RandomNotes, GeneratorsNeverStartAtZero)
{
    for (const std::uint32_t seed : {1u, 999u, 1640531527u, 0u})
    {
        const auto [a, b] = randomNotesGenerators (seed);
        EXPECT_NE (a, 0u) << seed;
        EXPECT_NE (b, 0u) << seed;
    }
    // Compares the pairs as a whole, so one differing half is enough.
    EXPECT_NE (randomNotesGenerators (1u), randomNotesGenerators (2u));
}

TEST (RandomNotes, NoKeyOnKeepsTheGateClosed)
{
    PatchPlayer player;
    // Has to be a reference, since the keys are switched off by writing to the module inside the
    // patch before start().
    auto& notes = player.add (moduleId, kinds::randomNotes);
    // The twelve key switches are parameters 7 to 18, reached by index, so this loop depends on
    // their place in the parameter list.
    for (int key = 0; key < 12; ++key)
        notes.parameters[(size_t)(7 + key)] = 0.0f;
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "rate", 8.0f);
    player.set (moduleId, "host", 0.0f);
    player.start();
    EXPECT_TRUE (risingEdges (player.record (moduleId, 1, 4 * stepSamples)).empty());
}
} // namespace
} // namespace tessivane::test::note_generators
