#include "catalogue/Kinds.h"
#include "engine/DisplayStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tessivane
{
namespace
{
class DisplayDirectory : public ::testing::Test
{
protected:
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    PreviewDirectoryCache cache;

    void SetUp() override
    {
        preview->displayWanted.store (1);
        // Sorted by module id, unused entries first.
        preview->directory[125] = { 3, 0b11, 0b100 };
        preview->directory[126] = { 8, 0b1, 0 };
        preview->directory[127] = { 20, 0b10, std::uint64_t { 1 } << 63 };
        preview->directoryGeneration.store (2);
    }
};

TEST_F (DisplayDirectory, ModulesGetTheirEntryOrEveryStreamWhenTheEditorDoesNotChoose)
{
    EXPECT_TRUE (cache.refresh (preview.get()));
    auto masks = displayMasksFor (cache, preview.get(), 3, 30, 7, 0);
    EXPECT_EQ (masks.streamMask, NodeDisplayMasks::allStreams);
    EXPECT_EQ (masks.outputMask, 0b100u);

    preview->streamSelection.store (1);
    masks = displayMasksFor (cache, preview.get(), 3, 30, 7, 0);
    EXPECT_EQ (masks.streamMask, 0b11);
    masks = displayMasksFor (cache, preview.get(), 5, 50, 7, 0); // not listed
    EXPECT_EQ (masks.streamMask, 0);
    EXPECT_EQ (masks.outputMask, 0u);
}

TEST_F (DisplayDirectory, NoDemandMeansNoStreamsAndNoMeters)
{
    preview->displayWanted.store (0);
    cache.refresh (preview.get());
    const auto masks = displayMasksFor (cache, preview.get(), 3, 30, 7, 0);
    EXPECT_EQ (masks.streamMask, 0);
    EXPECT_EQ (masks.outputMask, 0u);
    EXPECT_TRUE (cache.displayWantedBefore());
}

TEST_F (DisplayDirectory, TheRecordsOwnRequestAddsMetersOnlyForItsModule)
{
    cache.refresh (preview.get());
    auto& record = preview->records[4];
    record.moduleId = 8;
    record.instanceToken = 80;
    record.kind = kinds::mixer;
    record.outputRequestMask = 0b1000;
    EXPECT_EQ (displayMasksFor (cache, preview.get(), 8, 80, 7, 4).outputMask, 0b1000u);
    EXPECT_EQ (displayMasksFor (cache, preview.get(), 8, 81, 7, 4).outputMask, 0u); // another instance
}

TEST_F (DisplayDirectory, ADirectoryBeingWrittenIsNotTaken)
{
    cache.refresh (preview.get());
    preview->directory[127].outputMask = 0b1;
    preview->directoryGeneration.store (3); // odd: the editor is writing
    cache.refresh (preview.get());
    EXPECT_EQ (cache.find (20)->outputMask, std::uint64_t { 1 } << 63);
    preview->directoryGeneration.store (4);
    cache.refresh (preview.get());
    EXPECT_EQ (cache.find (20)->outputMask, 1u);
    EXPECT_EQ (cache.find (4), nullptr);
}

TEST (DisplayStreamOwnership, AClaimedStreamIsVisibleOnlyAfterPublication)
{
    auto stream = std::make_unique<DisplayStream>();
    DisplayStreamCopy copy;

    claimDisplayStream (*stream, 5, 50, 500);
    for (int i = 0; i < 10; ++i)
        pushDisplayValue (*stream, 500, (float) i);
    EXPECT_FALSE (readDisplayStream (*stream, copy)) << "odd while the block writes";
    publishDisplayStream (*stream);
    ASSERT_TRUE (readDisplayStream (*stream, copy));
    EXPECT_EQ (copy.ownerId, 5);
    EXPECT_EQ (copy.count, 10);
    EXPECT_EQ (copy.writePosition, 10);
    EXPECT_EQ (copy.ring[9], 9.0f);

    // The same owner keeps its history across blocks; a new writer starts over.
    claimDisplayStream (*stream, 5, 50, 500);
    EXPECT_EQ (stream->count, 10);
    publishDisplayStream (*stream);
    claimDisplayStream (*stream, 5, 50, 501);
    EXPECT_EQ (stream->count, 0);
    publishDisplayStream (*stream);
    EXPECT_EQ (stream->sequence.load() % 2, 0);
}

TEST (DisplayStreamOwnership, ReleasingEmptiesTheStreamAndLeavesItEven)
{
    auto stream = std::make_unique<DisplayStream>();
    claimDisplayStream (*stream, 5, 50, 500);
    pushDisplayValue (*stream, 500, 1.0f);
    publishDisplayStream (*stream);
    const auto before = stream->sequence.load();
    releaseDisplayStream (*stream);
    EXPECT_EQ (stream->sequence.load(), before + 2);
    EXPECT_EQ (stream->ownerId, 0);
    EXPECT_EQ (stream->publishedCount, 0);
    releaseDisplayStream (*stream); // nothing to release
    EXPECT_EQ (stream->sequence.load(), before + 2);
}

TEST (DisplayStreamOwnership, ValuesWrapAroundTheRingAndStayFinite)
{
    auto stream = std::make_unique<DisplayStream>();
    claimDisplayStream (*stream, 5, 50, 500);
    for (int i = 0; i < displayStreamLength + 3; ++i)
        pushDisplayValue (*stream, 500, i == displayStreamLength + 2 ? std::nanf ("") : 1.0f);
    EXPECT_EQ (stream->count, displayStreamLength);
    EXPECT_EQ (stream->writePosition, 3);
    EXPECT_EQ (stream->ring[2], 0.0f);
    // Another runtime writing restarts the history.
    pushDisplayValue (*stream, 777, 0.5f);
    EXPECT_EQ (stream->count, 1);
}
} // namespace
} // namespace tessivane
