#include "engine/DisplayStreams.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tessivane::display_streams_test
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
        preview->directory[125] = {3, 0b11, 0b100};
        preview->directory[126] = {8, 0b1, 0};
        preview->directory[127] = {20, 0b10, std::uint64_t{1} << 63};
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
    EXPECT_EQ (cache.find (20)->outputMask, std::uint64_t{1} << 63);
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
        pushDisplayValue (*stream, 500, (float)i);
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

// Silence appended at once leaves the stream as appending its zeros one by one leaves it, to the byte,
// whatever the stream held before; once the ring is silent throughout, more silence writes no value.
TEST (DisplayStreamSilence, LeavesTheStreamAsZerosAppendedOneByOne)
{
    struct Case
    {
        const char* name;
        int sounding; // values of 1 appended first
        int silent;   // then zeros
        std::int64_t writer = 500;
    };
    const Case cases[] = {
        {"an empty stream", 0, 0},
        {"a few values", 5, 0},
        {"a full ring that sounds", displayStreamLength + 7, 0},
        {"a ring nearly silent", displayStreamLength + 7, displayStreamLength - 10},
        {"a ring silent throughout", 3, displayStreamLength},
        {"a ring silent throughout, its write position near the end", displayStreamLength - 3, displayStreamLength + 1},
        {"another writer", 40, 40, 777},
    };
    for (const auto& c : cases)
        for (const int count : {1, 36, 64, displayStreamLength + 5})
        {
            SCOPED_TRACE (::testing::Message() << c.name << ", " << count << " values");
            auto oneByOne = std::make_unique<DisplayStream>();
            auto atOnce = std::make_unique<DisplayStream>();
            for (auto* stream : {oneByOne.get(), atOnce.get()})
            {
                claimDisplayStream (*stream, 5, 50, 500);
                for (int i = 0; i < c.sounding; ++i)
                    pushDisplayValue (*stream, 500, 1.0f);
            }
            for (int i = 0; i < c.silent; ++i)
                pushDisplayValue (*oneByOne, 500, 0.0f);
            for (int done = 0; done < c.silent; done += 64) // as runs append it
                pushDisplaySilence (*atOnce, 500, std::min (64, c.silent - done));

            for (int i = 0; i < count; ++i)
                pushDisplayValue (*oneByOne, c.writer, 0.0f);
            pushDisplaySilence (*atOnce, c.writer, count);
            EXPECT_EQ (std::memcmp (atOnce->ring.data(), oneByOne->ring.data(), sizeof (oneByOne->ring)), 0);
            EXPECT_EQ (atOnce->writePosition, oneByOne->writePosition);
            EXPECT_EQ (atOnce->count, oneByOne->count);
            EXPECT_EQ (atOnce->historyWriterIdentity, oneByOne->historyWriterIdentity);

            // A value after the silence lands where it lands one by one.
            pushDisplayValue (*oneByOne, c.writer, 2.0f);
            pushDisplayValue (*atOnce, c.writer, 2.0f);
            EXPECT_EQ (std::memcmp (atOnce->ring.data(), oneByOne->ring.data(), sizeof (oneByOne->ring)), 0);
            EXPECT_EQ (atOnce->writePosition, oneByOne->writePosition);
        }
}

TEST (DisplayStreamSilence, ARingSilentThroughoutIsNotWrittenAgain)
{
    auto stream = std::make_unique<DisplayStream>();
    claimDisplayStream (*stream, 5, 50, 500);
    pushDisplayValue (*stream, 500, 1.0f);
    pushDisplaySilence (*stream, 500, displayStreamLength);
    // A value slipped into the ring behind the writer's back stays: silence throughout is not rewritten.
    stream->ring[7] = 3.0f;
    pushDisplaySilence (*stream, 500, 64);
    EXPECT_EQ (stream->ring[7], 3.0f);
    EXPECT_EQ (stream->count, displayStreamLength);
    EXPECT_EQ (stream->writePosition, (1 + displayStreamLength + 64) % displayStreamLength);
    // A value that sounds ends it.
    pushDisplayValue (*stream, 500, 1.0f);
    pushDisplaySilence (*stream, 500, 64);
    EXPECT_EQ (stream->ring[(size_t)((stream->writePosition + displayStreamLength - 1) % displayStreamLength)], 0.0f);
}
} // namespace
} // namespace tessivane::display_streams_test
