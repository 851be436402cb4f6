#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace tessivane
{
namespace
{
TEST (PreviewRecordLayout, FieldsFollowTheirPublishedOrder)
{
    const std::vector<std::size_t> order {
        offsetof (ModulePreviewRecord, moduleId),       offsetof (ModulePreviewRecord, status),
        offsetof (ModulePreviewRecord, note),           offsetof (ModulePreviewRecord, instanceToken),
        offsetof (ModulePreviewRecord, kind),           offsetof (ModulePreviewRecord, hasDisplay),
        offsetof (ModulePreviewRecord, randomIntegers), offsetof (ModulePreviewRecord, lfoTable),
        offsetof (ModulePreviewRecord, lfoDisplayValue), offsetof (ModulePreviewRecord, waveformReady),
        offsetof (ModulePreviewRecord, waveform),       offsetof (ModulePreviewRecord, voiceCount),
        offsetof (ModulePreviewRecord, voiceOutput),    offsetof (ModulePreviewRecord, voicePhase),
        offsetof (ModulePreviewRecord, voiceLfoValue),  offsetof (ModulePreviewRecord, voiceNote),
        offsetof (ModulePreviewRecord, voiceState),     offsetof (ModulePreviewRecord, randomValues),
        offsetof (ModulePreviewRecord, outputValues),   offsetof (ModulePreviewRecord, outputRequestMask),
        offsetof (ModulePreviewRecord, meteredMask),    offsetof (ModulePreviewRecord, rmsLevel),
        offsetof (ModulePreviewRecord, peakLevel),      offsetof (ModulePreviewRecord, kindValues),
        offsetof (ModulePreviewRecord, cvMixerFlaggedMask), offsetof (ModulePreviewRecord, liveValues),
        offsetof (ModulePreviewRecord, activity),       offsetof (ModulePreviewRecord, displayPhase),
        offsetof (ModulePreviewRecord, displayRms),     offsetof (ModulePreviewRecord, scopeHistory),
        offsetof (ModulePreviewRecord, busMeters),      offsetof (ModulePreviewRecord, hasBusMeters),
        offsetof (ModulePreviewRecord, busChannelPeaks), offsetof (ModulePreviewRecord, busChannelRms),
        offsetof (ModulePreviewRecord, grains)
    };
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT (order[i - 1], order[i]) << i;
    EXPECT_TRUE (std::is_trivially_copyable_v<ModulePreviewRecord>);
    EXPECT_EQ (offsetof (DisplayStream, ring), 0u); // the ring comes before its header
}

// A module with `voices` voices whose first output is metered.
struct MeteredModule
{
    std::vector<NodeMeters> meters;
    std::array<float, previewOutputs> outputs{};
    PublishedModule module;

    MeteredModule (int id, int voices) : meters ((size_t) voices)
    {
        for (auto& voice : meters)
            voice.restart (0b1, 4);
        module = { id, 1000 + id, 7, true, meters.data(), voices, outputs.data() };
    }
    void blockOf (int voice, float level, int length)
    {
        for (auto& m : meters)
            m.restart (0b1, 4);
        for (int i = 0; i < length; ++i)
            meters[(size_t) voice].add (0, i % 2 == 0 ? level : -level);
    }
};

class Publication : public ::testing::Test
{
protected:
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    PreviewPublisher publisher;
    PublishedBlock block { 512, 48000.0, true, true, 120.0, 0 };

    void SetUp() override { preview->displayWanted.store (1); }
};

TEST_F (Publication, PeakHoldFallsByAbout0_9425Per512SamplesAt48kHz)
{
    EXPECT_NEAR (MeterCoefficients::forBlock (512, 48000.0).peakDecay, 0.9425, 1e-4);

    MeteredModule module (5, 1);
    module.blockOf (0, 1.0f, 512);
    publisher.publish (*preview, block, &module.module, 1);
    EXPECT_FLOAT_EQ (preview->records[0].peakLevel[0], 1.0f);
    module.blockOf (0, 0.0f, 512);
    publisher.publish (*preview, block, &module.module, 1);
    EXPECT_NEAR (preview->records[0].peakLevel[0], 0.9425, 1e-4);
    EXPECT_EQ (preview->records[0].meteredMask, 1u);
}

TEST_F (Publication, APolyphonicModuleMetersItsLoudestVoice)
{
    MeteredModule module (5, 3);
    module.blockOf (1, 0.7f, 512);
    module.meters[2].add (0, 0.2f);
    publisher.publish (*preview, block, &module.module, 1);
    EXPECT_FLOAT_EQ (preview->records[0].peakLevel[0], 0.7f);
    // A steady 0.7 rises toward an RMS of 0.7 with the 18 ms attack.
    const auto c = MeterCoefficients::forBlock (512, 48000.0);
    EXPECT_NEAR (preview->records[0].rmsLevel[0], 0.7 * std::sqrt (1.0 - c.rmsAttack), 1e-5);
}

TEST_F (Publication, ANewModuleInASlotStartsItsMetersFromZero)
{
    MeteredModule first (5, 1), second (6, 1);
    first.blockOf (0, 1.0f, 512);
    publisher.publish (*preview, block, &first.module, 1);
    preview->records[0].outputRequestMask = 0b100;
    second.blockOf (0, 0.0f, 512);
    publisher.publish (*preview, block, &second.module, 1);
    EXPECT_EQ (preview->records[0].peakLevel[0], 0.0f);
    EXPECT_EQ (preview->records[0].outputRequestMask, 0u);
    EXPECT_EQ (preview->records[0].moduleId, 6);
}

TEST_F (Publication, NothingIsWrittenWhileNoDisplayIsWanted)
{
    preview->displayWanted.store (0);
    MeteredModule module (5, 1);
    module.blockOf (0, 1.0f, 512);
    block.morphProgress = 0x1234;
    publisher.publish (*preview, block, &module.module, 1);
    EXPECT_EQ (preview->sequence.load(), 0);
    EXPECT_EQ (preview->records[0].moduleId, 0);
    EXPECT_EQ (preview->records[0].peakLevel[0], 0.0f);
    EXPECT_EQ (preview->sampleRate.load(), 0.0);
    EXPECT_EQ (preview->morphProgress.load(), 0x1234u); // the morph word is written every block
}

TEST_F (Publication, SlotsPastTheLastModuleAreEmptiedAndTheirStreamsReleased)
{
    MeteredModule a (5, 1), b (6, 1);
    std::array<PublishedModule, 2> both { a.module, b.module };
    publisher.publish (*preview, block, both.data(), 2);
    preview->streams[1].ownerId = 6;
    preview->streams[1].count = 300;
    publisher.publish (*preview, block, both.data(), 1);
    EXPECT_EQ (preview->records[1].moduleId, 0);
    EXPECT_EQ (preview->streams[1].ownerId, 0);
    EXPECT_EQ (preview->streams[1].count, 0);
    EXPECT_EQ (preview->streams[1].sequence.load() % 2, 0);
    EXPECT_EQ (preview->sequence.load(), 4);
}

// The editor copies the records while blocks are published: every copy it accepts is whole.
TEST_F (Publication, AReaderNeverAcceptsATornRecord)
{
    constexpr int modules = 4;
    std::vector<MeteredModule> meteredModules;
    meteredModules.reserve (modules); // each module points into itself
    for (int i = 0; i < modules; ++i)
        meteredModules.emplace_back (i + 1, 1);
    std::array<PublishedModule, modules> published;
    std::atomic<bool> stop { false };
    std::atomic<int> accepted { 0 };
    std::atomic<int> torn { 0 };

    std::thread reader (
        [&]
        {
            using Records = std::array<ModulePreviewRecord, modules>;
            auto copy = std::make_unique<Records>();
            const auto& source = *reinterpret_cast<const Records*> (preview->records.data());
            while (!stop.load())
            {
                if (!readUnderSequence (preview->sequence, source, *copy))
                    continue;
                // Every block writes one value to every output of every module.
                const float value = (*copy)[0].outputValues[0];
                for (const auto& record : *copy)
                    for (const float v : record.outputValues)
                        if (v != value)
                            torn.fetch_add (1);
                accepted.fetch_add (1);
            }
        });

    for (int blockIndex = 1; blockIndex <= 20000 || accepted.load() < 50; ++blockIndex)
    {
        for (int i = 0; i < modules; ++i)
        {
            meteredModules[(size_t) i].outputs.fill ((float) blockIndex);
            published[(size_t) i] = meteredModules[(size_t) i].module;
        }
        publisher.publish (*preview, block, published.data(), modules);
        if (blockIndex > 2000000)
            break;
    }
    stop.store (true);
    reader.join();
    EXPECT_GT (accepted.load(), 0);
    EXPECT_EQ (torn.load(), 0);
}
} // namespace
} // namespace tessivane
