// Snapshot recalls that a Snapshot Switch asks for on the audio thread: handed over through the
// mailbox, applied by the housekeeping tick only when the document is still the one the request saw.

#include "ProcessorTestSupport.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

namespace tessivane::snapshot_recall_test
{
namespace
{
constexpr int outputId = 2; // Audio Output of the effect's default patch
constexpr int gainIndex = 0;

// Publishing replaces whatever is waiting, so slot 5 wins over slot 3, and taking empties the
// mailbox. Checking all five fields shows that no part of the older request is mixed in.
TEST (SnapshotRecallMailboxTest, OnlyTheLatestCompleteRequestIsTakenOnce)
{
    SnapshotRecallMailbox mailbox;
    EXPECT_FALSE (mailbox.take());
    mailbox.publish ({3, 1, 42, 7, 99});
    mailbox.publish ({5, 2, 43, 8, 100});
    const auto request = mailbox.take();
    ASSERT_TRUE (request);
    EXPECT_EQ (request->slot, 5);
    EXPECT_EQ (request->requestKind, 2);
    EXPECT_EQ (request->moduleId, 43);
    EXPECT_EQ (request->generation, 8u);
    EXPECT_EQ (request->token, 100u);
    EXPECT_FALSE (mailbox.take());

    // Clearing does not leave the mailbox empty: the next take still yields a request, with noSlot
    // as its slot. A taker therefore has to test the slot as well as the optional.
    mailbox.clear();
    EXPECT_EQ (mailbox.take()->slot, SnapshotRecallMailbox::noSlot);
}

class SnapshotRecallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (48000.0, 256);
        switchId = document.add (kinds::snapshotSwitch, {400.0f, 0.0f}, std::nullopt, false, 0, false);
        ASSERT_NE (switchId, 0);
        // The capture of slot 2 comes last because capturing also selects the slot. The live gain
        // is then moved to -3, which no slot holds, so a recall of any of them shows in gain().
        for (const auto& [slot, gain] : {std::pair{0, -6.0f}, std::pair{1, -12.0f}, std::pair{2, -9.0f}})
        {
            document.setParameter (outputId, gainIndex, gain);
            document.captureSnapshot (slot, {});
        }
        document.setParameter (outputId, gainIndex, -3.0f); // slot 2 stays selected
    }

    // A request as the block hands it over: made against the document the engine was last given.
    void request (int slot)
    {
        // The token is dereferenced unchecked, so the switch module must still exist when a
        // request is made.
        processor.getRecallMailbox().publish (
            {slot, 1, switchId, document.publishedVersion.load(), *document.moduleInstanceToken (switchId)});
    }

    float gain() const { return findModule (document.currentState().patch, outputId)->parameters[gainIndex]; }
    int selected() const { return document.currentState().selectedSnapshot; }

    // The order of these members matters: processor is initialised from fixture, and document from
    // processor.
    test::ProcessorFixture fixture{Edition::effect};
    TessivaneAudioProcessor& processor = fixture.make();
    PatchDocument& document = processor.getDocument();
    int switchId = 0;
};

TEST_F (SnapshotRecallTest, OfTwoRequestsInOneTickOnlyTheSecondIsRecalled)
{
    request (0);
    request (1);
    processor.runHousekeeping();
    EXPECT_EQ (selected(), 1);
    EXPECT_EQ (gain(), -12.0f);

    const int undo = document.undoDepth();
    processor.runHousekeeping(); // taken once
    EXPECT_EQ (document.undoDepth(), undo);
}

TEST_F (SnapshotRecallTest, ARequestMadeBeforeAnUndoIsDroppedButNotOneBeforeAParameterEdit)
{
    // The undo takes back the edit to -3, so the gain returns to -9. Had the request been applied,
    // it would be -6 with slot 0 selected.
    request (0);
    document.undo();
    processor.runHousekeeping();
    EXPECT_EQ (selected(), 2); // nothing was recalled
    EXPECT_EQ (gain(), -9.0f);

    request (0);
    document.setParameter (outputId, gainIndex, -1.0f);
    processor.runHousekeeping();
    EXPECT_EQ (selected(), 0);
    EXPECT_EQ (gain(), -6.0f);
}

TEST_F (SnapshotRecallTest, ARequestFromAModuleThatIsGoneOrForTheSelectedSlotIsDropped)
{
    // Slot 2 holds -9, so a recall that went through would move the gain away from -3.
    request (2); // selected since its capture
    processor.runHousekeeping();
    EXPECT_EQ (gain(), -3.0f);

    request (0);
    document.removeModules ({switchId}, false);
    processor.runHousekeeping();
    EXPECT_EQ (gain(), -3.0f);
}

TEST (SnapshotRecallSamplePlayerTest, AStartEqualToTheEndIsMovedJustBelowIt)
{
    test::ProcessorFixture fixture (Edition::standalone);
    auto& processor = fixture.make();
    auto& document = processor.getDocument();

    DocumentState state;
    auto player = makeCatalogueModule (1, kinds::samplePlayer, 0.0f, 0.0f);
    // The snapshot finds its module by this key, so it is set before the player is copied into the
    // patch.
    player.snapshotKey = juce::Uuid();
    player.parameters[3] = 0.1f;
    player.parameters[4] = 0.9f;
    const auto& parameters = definitionOf (player).parameters;
    auto snapshot = std::make_shared<SnapshotParameters>();
    auto& stored = snapshot->moduleParameters[player.snapshotKey];
    stored[parameters[3].id] = 0.5f;
    stored[parameters[4].id] = 0.5f;
    state.patch.modules.push_back (player);
    state.snapshots[0] = snapshot;
    document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);

    // Called directly, without mailbox or tick, so the result can be read at once.
    processor.recallSnapshotFromAudioThread (0, document.version.load(), std::nullopt);
    const auto live = document.currentState();
    const auto& recalled = findModule (live.patch, 1)->parameters;
    EXPECT_FLOAT_EQ (recalled[4], 0.5f);
    // The gap of 0.000001 is about 34 float steps below 0.5, well outside the four that
    // EXPECT_FLOAT_EQ tolerates, so an unmoved start would fail here.
    EXPECT_FLOAT_EQ (recalled[3], 0.5f - 0.000001f);
    EXPECT_EQ (document.currentState().selectedSnapshot, 0);
}
} // namespace
} // namespace tessivane::snapshot_recall_test
