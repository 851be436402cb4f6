#pragma once

#include "engine/PreviewState.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/NoteState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The end of every block: what the editor shows of the modules is copied into the preview record,
// under its sequence counters. Audio thread.
namespace tessivane
{
// The block as the publication needs it.
struct PublishedBlock
{
    int length = 0;
    double sampleRate = 44100.0;
    bool positionValid = false;
    bool playing = false;
    double tempo = 0.0;
    std::uint64_t morphProgress = 0;
    std::int32_t quality = 1;
    std::int32_t focusVoice = 0;
    int lastPosition = 0;                 // run position of the block's last sample in the output lanes
    std::uint32_t busChannelsPresent = 0; // bit 2 x bus (left) and 2 x bus + 1 (right): the host has it
};

// The graph as the publication reads it.
struct PublishedGraph
{
    const NodeList& nodes;                             // modules in order, a module's voices together
    const std::vector<std::int64_t>& randomValueNodes; // voice-0 nodes whose runtimes hold random steps
    const std::array<VoiceRecord, 16>& voices;
    const ProcessorTable& processors;
};

class PreviewPublisher
{
public:
    // Message thread: the working records are made here, never on the audio thread.
    PreviewPublisher();

    // Publishes the block into `preview`. The morph word is written every block and the random
    // values whenever `randomValuesChanged` is set (then cleared); the rest only while the editor
    // wants display data, and only where it changed: each module's record is worked out in the
    // publisher's own copy, and the preview's records and their sequence counter move only in a block
    // that changed something in them (`changed` is set in every block). Remembers whether this block
    // published, so the next one can continue held values.
    void publish (PreviewState& preview, const PublishedBlock& block, const PublishedGraph& graph,
                  bool& randomValuesChanged) noexcept;

    // A block that published nothing (no graph, or a failed block): held values start over after it.
    void skipBlock() noexcept
    {
        publishedLastBlock = false;
        lastPreview = nullptr;
    }

    // The morph word alone, for a block without a graph.
    static void publishMorphWord (PreviewState& preview, std::uint64_t word) noexcept;

private:
    // The slot's working record, which holds what the preview's record holds (taken from it first when
    // it may not).
    ModulePreviewRecord& workingRecord (const PreviewState& preview, int slot) noexcept;

    // What a slot's record was worked out from, kept when the publication found the record unchanged:
    // while its module and the module's sources rest and nothing else it is made of moves, the next
    // publication knows the record is unchanged again without working it out.
    struct StillRecord
    {
        const ModuleNode* head = nullptr; // the module's node (the graph it belongs to)
        std::uint64_t movedRuns = 0;      // the sum of the module's and its sources' ModuleNode::movedRuns
        std::int32_t streamMask = 0;      // the display the editor asked of it
        std::uint64_t outputMask = 0;
    };
    // The block's values that every record is worked out from.
    struct BlockKey
    {
        int length = 0;
        double sampleRate = 0.0;
        std::int32_t quality = 0, focusVoice = 0;
        int lastPosition = 0;
        std::uint32_t busChannelsPresent = 0;
        std::array<VoiceRecord, 16> voices{};
    };
    // Whether the module's record can be left as the last publication left it (see StillRecord); when
    // it cannot, `key` is what it is worked out from now (valid when the module rests).
    bool recordStaysStill (int slot, const ModulePreviewRecord& record, const NodeList& nodes, std::size_t index,
                           int count, const ProcessorTable& processors, StillRecord& key) const noexcept;

    bool publishedLastBlock = false;
    std::unique_ptr<BlockKey> lastBlock; // of the last publication
    bool sameBlock = false;              // this block's key is the last publication's
    std::array<StillRecord, previewModuleSlots> stillRecords{};
    std::array<bool, previewModuleSlots> stillKnown{};
    // What the publication works out for each slot, the audio thread's alone; `working[slot]` holds what
    // the preview's record holds where `workingHolds[slot]` is set.
    std::unique_ptr<std::array<ModulePreviewRecord, previewModuleSlots>> working;
    std::array<bool, previewModuleSlots> workingHolds{};
    // The preview the last publication filled, and how many of its slots it filled (those past them
    // were emptied).
    const PreviewState* lastPreview = nullptr;
    int filledSlots = 0;
};
} // namespace tessivane
