// The Step and Euclidean Sequencers on their step clock: tempo-synced and host-following steps, the
// hits of the ring, and the RANDOM input's redraw reaching the document.

#include "PatchPlayer.h"
#include "SequencerPlayback.h"

#include "engine/PreviewState.h"
#include "engine/SequencerReports.h"
#include "model/SequenceSteps.h"
#include "modules/sequencing/NoteSequencers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace tessivane::test::note_sequencers
{
namespace
{
constexpr std::int32_t sequencerId = 1;
constexpr std::int32_t sourceId = 2;

void setStepNotes (PatchPlayer& player, float first)
{
    for (int step = 0; step < 16; ++step)
        player.set (sequencerId, ("note" + std::to_string (step + 1)).c_str(), first + (float)step);
}

TEST (StepSequencer, SixteenthsAtOneHundredTwentyBeatsPerMinuteStepAtEightHertz)
{
    struct Case
    {
        const char* name;
        float sync, rate;
    };
    for (const auto& c : {Case{"synced 1/16", 1.0f, 0.02f}, Case{"free 8 Hz", 0.0f, 8.0f}})
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player;
        player.patch.bpm = 120.0f;
        player.add (sequencerId, kinds::stepSequencer);
        player.set (sequencerId, "sync", c.sync);
        player.set (sequencerId, "division", 14.0f);
        player.set (sequencerId, "rate", c.rate);
        player.set (sequencerId, "host", 0.0f);
        player.start();
        const auto clock = player.record (sequencerId, 2, 48000);
        EXPECT_EQ (risingEdges (clock), (std::vector<int>{0, 6000, 12000, 18000, 24000, 30000, 36000, 42000}));
    }
}

TEST (StepSequencer, FollowsTheHostsSongPositionAndRealignsAfterAJump)
{
    PatchPlayer player;
    player.add (sequencerId, kinds::stepSequencer);
    setStepNotes (player, 40.0f);
    player.start();

    HostPlayback host (player, 120.0, 3.1);
    const auto expectedNote = [] (double position)
    { return 40.0f + (float)((int)std::floor (position * 4.0 + 1e-9) % 16); };
    const auto checkBlocks = [&] (int blocks)
    {
        for (int block = 0; block < blocks; ++block)
        {
            const auto positions = host.renderBlock();
            const auto* node = player.node (sequencerId);
            for (int i = 0; i < (int)positions.size(); ++i)
                ASSERT_EQ (node->output (0)[i], expectedNote (positions[(size_t)i])) << "at " << positions[(size_t)i];
        }
    };
    checkBlocks (400);
    host.position = 1.0; // the host loops back
    checkBlocks (50);
}

TEST (EuclideanSequencer, EightStepsWithThreeHitsPlayStepsZeroThreeAndSix)
{
    PatchPlayer player;
    player.add (sequencerId, kinds::euclideanSequencer);
    player.set (sequencerId, "length", 8.0f);
    player.set (sequencerId, "hits", 3.0f);
    player.set (sequencerId, "rotate", 0.0f);
    player.set (sequencerId, "sync", 0.0f);
    player.set (sequencerId, "rate", 8.0f);
    player.set (sequencerId, "host", 0.0f);
    player.start();
    const auto gate = player.record (sequencerId, 0, 16 * 6000);
    std::vector<int> hitSteps;
    for (const int edge : risingEdges (gate))
        hitSteps.push_back (edge / 6000);
    EXPECT_EQ (hitSteps, (std::vector<int>{0, 3, 6, 8, 11, 14}));
}

TEST (EuclideanSequencer, HitsAreHeldToTheRing)
{
    const auto hitsOf = [] (int steps, int hits, int offset)
    {
        std::vector<int> played;
        for (int step = 0; step < steps; ++step)
            if (euclideanHit (step, steps, hits, offset))
                played.push_back (step);
        return played;
    };
    EXPECT_EQ (hitsOf (8, 0, 0), (std::vector<int>{}));
    EXPECT_EQ (hitsOf (4, 9, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ (hitsOf (8, 3, 1), (std::vector<int>{1, 4, 7}));
}

TEST (StepSequencer, RandomRewritesTheWorkingStepsAndTheDocumentTakesThemOver)
{
    PatchPlayer player;
    auto preview = std::make_unique<PreviewState>();
    player.preview = preview.get();
    player.add (sourceId, kinds::audioInput);
    player.add (sequencerId, kinds::stepSequencer);
    setStepNotes (player, 40.0f);
    player.set (sequencerId, "sync", 0.0f);
    player.set (sequencerId, "rate", 40.0f);
    player.set (sequencerId, "host", 0.0f);
    player.module (sequencerId).locks[(size_t)sequenceStepParameters (kinds::stepSequencer)[1]] = true;
    player.connect (sourceId, 0, sequencerId, 2);
    player.start();
    player.hostLeft.assign (4800, 0.0f);
    player.hostLeft.resize (9600, 1.0f); // RANDOM rises once, at 100 ms

    const auto notes = player.record (sequencerId, 0, 9600);
    const auto reports = readSequencerReports (*preview);
    ASSERT_EQ (reports.size(), 1u);
    const auto& [id, report] = reports.front();
    EXPECT_EQ (id, sequencerId);
    EXPECT_EQ (report.serial, 1u);
    EXPECT_EQ (report.steps[1], 41.0f); // locked
    int changed = 0;
    for (int step = 0; step < 32; ++step)
    {
        EXPECT_GE (report.steps[(size_t)step], 24.0f);
        EXPECT_LE (report.steps[(size_t)step], 96.0f);
        changed += step < 16 && report.steps[(size_t)step] != 40.0f + (float)step ? 1 : 0;
    }
    EXPECT_GT (changed, 10);
    // The steps played after the redraw are the published ones: 40 Hz steps of 1200 samples.
    EXPECT_EQ (notes[4799], 43.0f);
    EXPECT_EQ (notes[4800 + 1199], report.steps[4]);

    // The document takes the report over; the rebuilt graph keeps playing the same steps.
    auto& module = player.module (sequencerId);
    ASSERT_TRUE (isFreshReport (module, report));
    applySequencerReport (module, report);
    player.rebuild();
    const auto after = player.record (sequencerId, 0, 2400);
    EXPECT_EQ (after.back(), report.steps[9]); // step 9 from 10,800 samples on
    EXPECT_FALSE (isFreshReport (module, report));
}
const char* const twelveToneScale =
    "12-tone\n12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n2/1\n";

// Equal temperament with one note of every octave (0 = C) left unmapped by the keyboard mapping.
void tuneWithoutNote (Patch& patch, int leftOut)
{
    juce::String kbm = "12\n0\n127\n60\n69\n440.0\n12\n";
    for (int degree = 0; degree < 12; ++degree)
        kbm << (degree == leftOut ? juce::String ("x") : juce::String (degree)) << "\n";
    patch.tuning.enabled = true;
    patch.tuning.scl = twelveToneScale;
    patch.tuning.kbm = kbm;
}

// A free-running Step Sequencer at 8 Hz (6000 samples a step at 48 kHz) playing 60, 61, 62, ...
void addFreeSequencer (PatchPlayer& player, float firstNote = 60.0f)
{
    player.add (sequencerId, kinds::stepSequencer);
    setStepNotes (player, firstNote);
    player.set (sequencerId, "sync", 0.0f);
    player.set (sequencerId, "rate", 8.0f);
    player.set (sequencerId, "host", 0.0f);
}

// How many samples of each 6000-sample step of `signal` are high.
std::vector<long> highSamplesPerStep (const std::vector<float>& signal, int steps)
{
    std::vector<long> counts;
    for (int step = 0; step < steps; ++step)
        counts.push_back (std::count_if (signal.begin() + step * 6000, signal.begin() + (step + 1) * 6000,
                                         [] (float value) { return value > 0.5f; }));
    return counts;
}

// A key that the tuning leaves without a frequency has no pitch to play: the Step Sequencer's GATE
// stays low on it, and a Quantizer that lands on it fires no trigger.
TEST (StepSequencer, AKeyTheTuningLeavesUnmappedOpensNoGate)
{
    PatchPlayer player;
    tuneWithoutNote (player.patch, 1); // C#
    addFreeSequencer (player);
    player.watch (sequencerId, 0);
    player.watch (sequencerId, 1);
    player.start();
    const auto notes = player.record (sequencerId, 0, 3 * 6000);
    EXPECT_EQ (notes[6000 + 3000], 61.0f);
    const auto gates = highSamplesPerStep (player.heard (sequencerId, 1, 0), 3);
    EXPECT_GT (gates[0], 0);
    EXPECT_EQ (gates[1], 0) << "C# is unmapped";
    EXPECT_GT (gates[2], 0);
}

// Every step a hit: GATE opens on each step whose note the tuning maps, and on none of the others.
TEST (EuclideanSequencer, AKeyTheTuningLeavesUnmappedOpensNoGate)
{
    struct Case
    {
        float note;
        bool mapped;
    };
    for (const auto& c : {Case{62.0f, false}, Case{60.0f, true}})
    {
        SCOPED_TRACE (c.note);
        PatchPlayer player;
        tuneWithoutNote (player.patch, 2); // D, so key 62 has no frequency
        player.add (sequencerId, kinds::euclideanSequencer);
        player.set (sequencerId, "length", 16.0f);
        player.set (sequencerId, "hits", 16.0f);
        for (int step = 0; step < 16; ++step)
            player.set (sequencerId, ("note" + std::to_string (step + 1)).c_str(), c.note);
        player.set (sequencerId, "sync", 0.0f);
        player.set (sequencerId, "rate", 8.0f);
        player.set (sequencerId, "host", 0.0f);
        player.start();
        const auto gates = highSamplesPerStep (player.record (sequencerId, 0, 16 * 6000), 16);
        const auto open = std::count_if (gates.begin(), gates.end(), [] (long high) { return high > 0; });
        EXPECT_EQ (open, c.mapped ? 16 : 0);
    }
}

TEST (Quantizer, ANoteTheTuningLeavesUnmappedFiresNoTrigger)
{
    constexpr std::int32_t quantizerId = 3;
    PatchPlayer player (48000.0, 32, Edition::standalone, moduleProcessors());
    tuneWithoutNote (player.patch, 1); // C#
    addFreeSequencer (player);
    player.add (quantizerId, kinds::quantizer);
    player.set (quantizerId, "scale", 0.0f); // chromatic: every note passes as it is
    player.connect (sequencerId, 0, quantizerId, 0);
    player.start();
    const auto triggers = highSamplesPerStep (player.record (quantizerId, 1, 3 * 6000), 3);
    EXPECT_GT (triggers[0], 0);
    EXPECT_EQ (triggers[1], 0) << "C# is unmapped";
    EXPECT_GT (triggers[2], 0);
}

// While an external tuning master is active its offsets and left-out notes are the ones that count,
// by the channel the note plays on.
TEST (TunedNotes, ExternalTuningTakesThePlaceOfTheGraphsOnTheNotesChannel)
{
    std::array<float, 128> graphOffsets{};
    graphOffsets.fill (0.25f);
    std::array<double, 128> graphFrequencies{};
    graphFrequencies.fill (440.0);
    std::array<std::array<float, 128>, 16> channelOffsets{};
    std::array<std::array<double, 128>, 16> channelFrequencies{};
    for (auto& channel : channelFrequencies)
        channel.fill (440.0);
    channelOffsets[2][64] = -0.5f;
    channelFrequencies[2][65] = 0.0; // left out on channel 3

    NoteInputs notes;
    notes.tuningOffsets = &graphOffsets;
    notes.noteFrequencies = &graphFrequencies;
    EXPECT_EQ (tunedNote (notes, 64.0f, 3).pitch, 64.25f);
    EXPECT_TRUE (tunedNote (notes, 65.0f, 3).playable);

    notes.channelTuningOffsets = &channelOffsets;
    notes.channelNoteFrequencies = &channelFrequencies;
    EXPECT_EQ (tunedNote (notes, 64.0f, 3).pitch, 63.5f);
    EXPECT_EQ (tunedNote (notes, 64.0f, 1).pitch, 64.0f);
    EXPECT_FALSE (tunedNote (notes, 65.0f, 3).playable);
    EXPECT_TRUE (tunedNote (notes, 65.0f, 1).playable);
}

// An edited step sounds from the first sample of the new graph, not from the next step on.
TEST (StepSequencer, AnEditedStepSoundsAtOnce)
{
    PatchPlayer player;
    addFreeSequencer (player);
    player.set (sequencerId, "rate", 1.0f); // one step a second
    player.start();
    EXPECT_EQ (player.record (sequencerId, 0, 4800).back(), 60.0f);

    player.set (sequencerId, "note1", 67.0f);
    player.rebuild();
    EXPECT_EQ (player.record (sequencerId, 0, 32).front(), 67.0f);
}

// The editor's record carries the pitch the sequencer plays, to the nearest whole note with halves to
// the even neighbour: here step 1 plays E raised a quarter tone, 64.5.
TEST (StepSequencer, RecordNoteIsThePlayedPitchRoundedHalfToEven)
{
    for (const Kind kind : {kinds::stepSequencer, kinds::euclideanSequencer})
    {
        PatchPlayer player;
        player.patch.tuning.enabled = true;
        player.patch.tuning.scl =
            "quarter-tone E\n12\n100.\n200.\n300.\n450.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n2/1\n";
        player.add (sequencerId, kind);
        player.set (sequencerId, "note1", 64.0f);
        player.set (sequencerId, "sync", 0.0f);
        player.set (sequencerId, "rate", 1.0f);
        player.set (sequencerId, "host", 0.0f);
        player.showPanels();
        player.start();
        player.record (sequencerId, 0, 64);
        EXPECT_EQ (player.panelOf (sequencerId).note, 64) << kind;
    }
}
} // namespace
} // namespace tessivane::test::note_sequencers
