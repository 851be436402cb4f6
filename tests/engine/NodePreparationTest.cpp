// What the block loop prepares on every node before a block's first sample: the display data the
// editor wants, the metering lists, the synced rates at the block's tempo, and the values the stereo
// effects and mixers show.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::test::node_preparation
{
namespace
{
constexpr std::int32_t filterId = 1;
constexpr std::int32_t phaserId = 2;
constexpr std::int32_t mixerId = 3;
constexpr std::int32_t outputId = 4;

struct Preparation : ::testing::Test
{
    Preparation()
        : harness (makePatch(), 48000.0)
        , preview (std::make_unique<PreviewState>())
    {
        harness.preview = preview.get();
    }

    static Patch makePatch()
    {
        Patch patch;
        patch.bpm = 90.0f;
        addModule (patch, filterId, kinds::multimodeFilter);
        auto& phaser = addModule (patch, phaserId, kinds::phaser);
        phaser.parameters[6] = 1.0f; // synced
        phaser.parameters[7] = 8.0f; // "1/4"
        addModule (patch, mixerId, kinds::mixer);
        addModule (patch, outputId, kinds::audioOutput);
        connect (patch, filterId, 0, phaserId, 0);
        connect (patch, phaserId, 0, mixerId, 0);
        connect (patch, mixerId, 0, outputId, 0);
        return patch;
    }

    GraphEngine::ModuleNode& node (std::int32_t id) { return *harness.playingNode (id); }
    const GraphEngine::CompiledGraph& graph() { return *harness.engine.latestGraph(); }

    // The editor names the meters it wants of one module (the directory's last entry), and no stream.
    void showMeters (std::int32_t moduleId, std::uint64_t outputMask)
    {
        preview->directory.back() = {moduleId, 0, outputMask};
        preview->directoryGeneration.store (2);
    }

    BlockHarness harness;
    std::unique_ptr<PreviewState> preview;
};

TEST_F (Preparation, WithoutDisplayDemandNothingIsShownClaimedOrMetered)
{
    showMeters (filterId, 0b1);
    harness.render (64);
    for (const auto id : {filterId, phaserId, mixerId, outputId})
    {
        EXPECT_FALSE (node (id).display.hasDisplay) << id;
        EXPECT_EQ (node (id).display.meters->count, 0) << id;
    }
    EXPECT_TRUE (graph().meteredNodes.empty());
    EXPECT_EQ (preview->streams[(size_t)node (filterId).placement].ownerId, 0);
}

TEST_F (Preparation, WithoutStreamSelectionEveryModuleGetsEveryStream)
{
    preview->displayWanted.store (1);
    harness.render (64);
    for (const auto id : {filterId, phaserId, mixerId, outputId})
    {
        EXPECT_EQ (node (id).display.streamMask, NodeDisplay::allStreams) << id;
        EXPECT_TRUE (node (id).display.hasDisplay) << id;
        EXPECT_TRUE (node (id).display.hasBusMeters) << id;
    }
    // The filter draws the slot's single stream; the others do not.
    EXPECT_TRUE (node (filterId).display.singleStream);
    EXPECT_FALSE (node (mixerId).display.singleStream);
    EXPECT_EQ (preview->streams[(size_t)node (filterId).placement].ownerId, filterId);
    EXPECT_EQ (preview->streams[(size_t)node (mixerId).placement].ownerId, 0);

    // When the editor stops asking, the stream is given up.
    preview->displayWanted.store (0);
    harness.render (64);
    preview->displayWanted.store (1);
    preview->streamSelection.store (1);
    harness.render (64);
    EXPECT_EQ (preview->streams[(size_t)node (filterId).placement].ownerId, 0);
    EXPECT_FALSE (node (filterId).display.hasDisplay);
}

TEST_F (Preparation, TheOutputsTheEditorNamesAreMeteredFromSilence)
{
    preview->displayWanted.store (1);
    preview->streamSelection.store (1);
    showMeters (mixerId, 0b1 | NodeDisplay::busMeterBit);
    harness.render (64);

    const auto& mixer = node (mixerId);
    ASSERT_EQ (mixer.display.meters->count, 1);
    EXPECT_EQ (mixer.display.meters->outputs[0], 0);
    ASSERT_EQ (graph().meteredNodes.size(), 1u);
    EXPECT_EQ (graph().meteredNodes[0], &mixer);
    // The bus meter bit is no output; only output kinds take it as their bus meters.
    EXPECT_FALSE (mixer.display.hasBusMeters);
    EXPECT_FALSE (mixer.display.hasDisplay);
    EXPECT_EQ (node (filterId).display.meters->count, 0);

    // The list is made afresh every block.
    showMeters (filterId, 0b1);
    preview->directoryGeneration.store (4);
    harness.render (64);
    ASSERT_EQ (graph().meteredNodes.size(), 1u);
    EXPECT_EQ (graph().meteredNodes[0], &node (filterId));
}

TEST_F (Preparation, SyncedRatesFollowTheBlockTempo)
{
    harness.transport.tempo = 120.0;
    harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.syncedRate, 2.0); // "1/4" at 120 BPM
    EXPECT_DOUBLE_EQ (node (phaserId).sync.lastTempo, 120.0);

    // A host without a tempo plays the patch's own.
    harness.transport.tempo = 0.0;
    harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.syncedRate, 1.5);

    harness.transport.tempo = 60.0;
    harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.syncedRate, 1.0);
}

// Blocks without a display at one tempo leave every node as it was: what they skip must still follow
// a tempo change and a display that is wanted again, however long the nodes have rested.
TEST_F (Preparation, NodesThatRestFollowANewTempoAndWakeWithTheDisplay)
{
    harness.transport.tempo = 120.0;
    for (int block = 0; block < 4; ++block)
        harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.syncedRate, 2.0);
    EXPECT_TRUE (node (filterId).display.resting);

    harness.transport.tempo = 60.0;
    harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.syncedRate, 1.0);
    harness.render (64);
    EXPECT_DOUBLE_EQ (node (phaserId).sync.lastTempo, 60.0);

    preview->displayWanted.store (1);
    harness.render (64);
    for (const auto id : {filterId, phaserId, mixerId, outputId})
    {
        EXPECT_FALSE (node (id).display.resting) << id;
        EXPECT_TRUE (node (id).display.hasDisplay) << id;
    }
    EXPECT_EQ (preview->streams[(size_t)node (filterId).placement].ownerId, filterId);
}

TEST_F (Preparation, ShownEffectsShowTheirControlsAndMixersStartTheirLightsDark)
{
    harness.render (64);
    node (mixerId).runtime->activity.fill (0.5f);
    preview->displayWanted.store (1);
    harness.render (64);
    // The block starts from the first eight parameters; the phaser itself then shows what it plays in
    // place of its rate (synced: the division), depth and feedback.
    const auto& phaser = node (phaserId);
    EXPECT_EQ (phaser.runtime->liveValues[0], 8.0f);
    for (size_t i = 1; i < 8; ++i)
        EXPECT_EQ (phaser.runtime->liveValues[i], phaser.parameters[i]) << i;
    for (const float light : node (mixerId).runtime->activity)
        EXPECT_EQ (light, 0.0f);
}
} // namespace
} // namespace tessivane::test::node_preparation
