// What the editor sees of a playing patch: the block loop publishes every module's record at the end of
// each block, under the preview's sequence counters, and only while the editor wants display data.

#include "BlockTestSupport.h"

#include "engine/PreviewState.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace tessivane::test::preview_publication
{
namespace
{
constexpr std::int32_t inputId = 1;  // Audio Input
constexpr std::int32_t outputId = 2; // Audio Output

std::unique_ptr<PreviewState> previewMetering (std::initializer_list<PreviewDirectoryEntry> entries)
{
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    // Entries sorted by module id, unused ones first.
    auto slot = preview->directory.size() - entries.size();
    for (const auto& entry : entries)
        preview->directory[slot++] = entry;
    preview->directoryGeneration.store (2);
    return preview;
}

const ModulePreviewRecord* recordOf (const PreviewState& preview, std::int32_t moduleId)
{
    for (const auto& record : preview.records)
        if (record.moduleId == moduleId)
            return &record;
    return nullptr;
}

class PreviewPublication : public ::testing::Test
{
protected:
    std::unique_ptr<PreviewState> preview = previewMetering ({{inputId, NodeDisplay::allStreams, 0b1}});
    BlockHarness harness{audioThroughPatch(), 48000.0};

    void SetUp() override { harness.preview = preview.get(); }
};

TEST_F (PreviewPublication, PeakHoldFallsByAbout0_9425Per512SampleBlockAt48kHz)
{
    harness.setMainInput (1.0f, 1.0f);
    harness.render (512);
    const auto* record = recordOf (*preview, inputId);
    ASSERT_NE (record, nullptr);
    EXPECT_FLOAT_EQ (record->peakLevel[0], 1.0f);
    EXPECT_EQ (record->meteredMask, 1u);

    harness.setMainInput (0.0f, 0.0f);
    harness.render (512);
    EXPECT_NEAR (record->peakLevel[0], std::exp (-512.0 / (48000.0 * 0.18)), 1e-6);
    EXPECT_NEAR (record->peakLevel[0], 0.9425, 1e-4);
    harness.render (512);
    EXPECT_NEAR (record->peakLevel[0], 0.9425 * 0.9425, 1e-4);
    EXPECT_EQ (preview->sequence.load() % 2, 0);
}

TEST_F (PreviewPublication, RmsRisesWithTheAttackAndMetersOnlyTheOutputsAsked)
{
    harness.setMainInput (0.5f, 0.25f);
    harness.render (512);
    const auto* record = recordOf (*preview, inputId);
    ASSERT_NE (record, nullptr);
    const double attack = std::exp (-512.0 / (48000.0 * 0.018));
    EXPECT_NEAR (record->rmsLevel[0], 0.5 * std::sqrt (1.0 - attack), 1e-5);
    EXPECT_EQ (record->peakLevel[1], 0.0f); // output 1 was not asked for
}

TEST_F (PreviewPublication, NothingIsWrittenWhileNoDisplayIsWanted)
{
    preview->displayWanted.store (0);
    preview->morphProgress.store (77);
    harness.setMainInput (1.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        harness.render (64);
    EXPECT_EQ (preview->sequence.load(), 0);
    EXPECT_EQ (preview->sampleRate.load(), 0.0);
    for (size_t slot = 0; slot < preview->records.size(); ++slot)
    {
        EXPECT_EQ (preview->records[slot].moduleId, 0);
        EXPECT_EQ (preview->records[slot].peakLevel[0], 0.0f);
        EXPECT_EQ (preview->streams[slot].sequence.load(), 0);
        for (const auto& stream : preview->groupStreams[slot])
            EXPECT_EQ (stream.sequence.load(), 0);
    }
    EXPECT_EQ (preview->morphProgress.load(), 0u); // the morph word is written every block

    preview->displayWanted.store (1);
    harness.render (64);
    EXPECT_EQ (preview->sequence.load(), 2);
    EXPECT_NE (recordOf (*preview, inputId), nullptr);
}

TEST_F (PreviewPublication, ANewModuleInASlotStartsFromZeroAndLosesTheOldRequests)
{
    harness.setMainInput (1.0f, 1.0f);
    harness.render (256);
    const auto* record = recordOf (*preview, inputId);
    ASSERT_NE (record, nullptr);
    const auto slot = (size_t)(record - preview->records.data());
    preview->records[slot].outputRequestMask = 0b10;

    // Another Audio Input takes the first place; the editor asks for its first output too.
    auto patch = audioThroughPatch();
    moduleWithId (patch, inputId).instanceToken = 5;
    harness.rebuild (patch);
    harness.setMainInput (0.0f, 0.0f);
    harness.render (256);
    EXPECT_EQ (preview->records[slot].instanceToken, 5);
    EXPECT_EQ (preview->records[slot].outputRequestMask, 0u);
    EXPECT_EQ (preview->records[slot].peakLevel[0], 0.0f);
    EXPECT_EQ (preview->records[slot].peakLevel[1], 0.0f);
}

// The editor copies the records only when their counter moved, so a patch where nothing moves costs it
// nothing: blocks that change nothing it is shown leave the counter alone, and the first change moves
// it again. The heartbeat word is set in every block.
TEST_F (PreviewPublication, BlocksThatChangeNothingShownLeaveTheCounterWhereItWas)
{
    harness.render (256);
    const auto published = preview->sequence.load();
    EXPECT_GT (published, 0);
    for (int block = 0; block < 8; ++block)
    {
        preview->changed.store (0);
        harness.render (256);
        EXPECT_EQ (preview->changed.load(), 1) << "block " << block;
    }
    EXPECT_EQ (preview->sequence.load(), published) << "silence changes nothing the editor is shown";

    harness.setMainInput (0.5f, 0.5f);
    harness.render (256);
    EXPECT_EQ (preview->sequence.load(), published + 2);
    ModulePreviewRecord copy;
    ASSERT_TRUE (readUnderSequence (preview->sequence, *recordOf (*preview, inputId), copy));
    EXPECT_FLOAT_EQ (copy.peakLevel[0], 0.5f);

    // The peak hold falls from block to block: each block is news again.
    harness.setMainInput (0.0f, 0.0f);
    harness.render (256);
    harness.render (256);
    EXPECT_EQ (preview->sequence.load(), published + 6);
    EXPECT_LT (recordOf (*preview, inputId)->peakLevel[0], 0.5f);
}

TEST_F (PreviewPublication, SlotsPastTheLastModuleAreEmptiedAndTheirStreamsReleased)
{
    harness.render (64);
    const auto* record = recordOf (*preview, outputId);
    ASSERT_NE (record, nullptr);
    const auto slot = (size_t)(record - preview->records.data());
    auto& stream = preview->groupStreams[slot][3];
    stream.ownerId = outputId;
    stream.count = 300;

    Patch patch;
    addModule (patch, inputId, kinds::audioInput);
    harness.rebuild (patch);
    harness.render (64);
    EXPECT_EQ (preview->records[slot].moduleId, 0);
    EXPECT_EQ (stream.ownerId, 0);
    EXPECT_EQ (stream.count, 0);
    EXPECT_EQ (stream.sequence.load() % 2, 0);
    EXPECT_EQ (preview->sequence.load() % 2, 0);
}

TEST_F (PreviewPublication, APreviewNewToThePublisherHasEverySlotPastThePatchEmptiedOnItsFirstBlock)
{
    harness.render (64);
    // Another editor's preview, with what an earlier, larger patch left far past this one's modules.
    auto other = previewMetering ({});
    other->records[100].moduleId = 77;
    other->streams[100].ownerId = 77;
    other->groupStreams[100][2].ownerId = 77;
    harness.preview = other.get();
    harness.render (64);
    EXPECT_EQ (other->records[100].moduleId, 0);
    EXPECT_EQ (other->streams[100].ownerId, 0);
    EXPECT_EQ (other->groupStreams[100][2].ownerId, 0);
    EXPECT_NE (recordOf (*other, outputId), nullptr);
}

// A stand-in voice kind whose voice v outputs 0.1 x (4 - v): voice 0 is the loudest.
void voiceLevel (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    for (int position = start; position < start + count; ++position)
        node.output (0)[position] = node.companion (0)[position] = 0.1f * (float)(4 - node.voiceIndex);
}

const ProcessorTable& voiceLevelTable()
{
    static const auto table = []
    {
        ProcessorTable::Rows rows = moduleProcessors().allRows();
        rows[kinds::vca] = {};
        rows[kinds::vca].process = &voiceLevel;
        return std::make_unique<ProcessorTable> (rows);
    }();
    return *table;
}

TEST (PreviewPublicationVoices, APolyphonicModuleMetersItsLoudestVoice)
{
    constexpr std::int32_t vcaId = 5;
    Patch patch;
    patch.voices = 4;
    addModule (patch, vcaId, kinds::vca).voiceMode = VoiceMode::polyphonic;
    auto preview = previewMetering ({{vcaId, NodeDisplay::allStreams, 0b1}});
    BlockHarness harness (patch, 48000.0, Edition::effect, 2, 4096, voiceLevelTable());
    harness.preview = preview.get();
    harness.play ({{0x90, 60, 100}, {0x90, 62, 100}, {0x90, 64, 100}, {0x90, 65, 100}}, 512);

    const auto* record = recordOf (*preview, vcaId);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->voiceCount, 4);
    EXPECT_FLOAT_EQ (record->peakLevel[0], 0.4f);
    // The record shows the voice that took the last note, which is not the loudest.
    EXPECT_FLOAT_EQ (record->outputValues[0], 0.1f);
    for (int voice = 0; voice < 4; ++voice)
    {
        EXPECT_FLOAT_EQ (record->voiceOutput[(size_t)voice], 0.1f * (float)(4 - voice));
        EXPECT_EQ (record->voiceState[(size_t)voice], 3);
    }
}

// The MIDI In's display names the note played last, whatever its octave setting.
TEST (PreviewPublicationNotes, MidiInPublishesTheLastNotePlayed)
{
    constexpr std::int32_t midiInId = 7;
    auto patch = audioThroughPatch();
    addModule (patch, midiInId, kinds::midiIn).parameters[0] = 12.0f; // octave up
    auto preview = previewMetering ({{midiInId, NodeDisplay::allStreams, 0}});
    BlockHarness harness (patch);
    harness.preview = preview.get();
    harness.play ({{0x90, 64, 100}}, 64);
    const auto* record = recordOf (*preview, midiInId);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->note, 64);
    harness.play ({{0x80, 64, 0}, {0x90, 57, 90}}, 64);
    EXPECT_EQ (record->note, 57);
}

// The editor copies the records while blocks run: every copy it accepts is whole. Each block writes
// one value everywhere the record shows the Audio Input's outputs, so a copy that mixes two blocks
// breaks the record's invariant.
TEST_F (PreviewPublication, AReaderCopyingWhileBlocksRunNeverSeesATornRecord)
{
    harness.render (32); // the graph plays, and the record exists
    constexpr size_t copied = 2;
    using Records = std::array<ModulePreviewRecord, copied>;
    const auto& source = *reinterpret_cast<const Records*> (preview->records.data());
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::atomic<int> torn{0};

    std::thread reader (
        [&]
        {
            auto copy = std::make_unique<Records>();
            while (!stop.load())
            {
                if (!readUnderSequence (preview->sequence, source, *copy))
                    continue;
                for (const auto& record : *copy)
                {
                    if (record.moduleId != inputId)
                        continue;
                    const float value = record.outputValues[0];
                    if (record.outputValues[1] != value || record.outputValue != value ||
                        record.voiceOutput[0] != value || record.displayValue != 0.0f)
                        torn.fetch_add (1);
                }
                accepted.fetch_add (1);
            }
        });

    for (int blockIndex = 1; blockIndex <= 4000 || (accepted.load() < 50 && blockIndex < 400000); ++blockIndex)
    {
        const float value = (float)(blockIndex % 1000) / 1000.0f;
        harness.setMainInput (value, value);
        harness.render (32);
    }
    stop.store (true);
    reader.join();
    EXPECT_GT (accepted.load(), 0);
    EXPECT_EQ (torn.load(), 0);
}
} // namespace
} // namespace tessivane::test::preview_publication
