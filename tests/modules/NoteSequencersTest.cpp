// The Step and Euclidean Sequencers on their step clock: tempo-synced and host-following steps, the
// hits of the ring, and the RANDOM input's redraw reaching the document.

#include "PatchPlayer.h"
#include "SequencerPlayback.h"

#include "engine/PreviewState.h"
#include "engine/SequencerReports.h"
#include "model/SequenceSteps.h"
#include "modules/sequencing/NoteSequencers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tessivane::test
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
    const auto expectedNote = [] (double position) { return 40.0f + (float)((int)std::floor (position * 4.0 + 1e-9) % 16); };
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
} // namespace
} // namespace tessivane::test
