// The audio thread never allocates: once an engine is prepared, rendering blocks (including the
// blocks that take over a new graph, fade, glide through a snapshot morph, prepare display data for an
// editor and meet malformed MIDI) makes no allocation at all.
// Allocations are counted per thread (support/AllocationCounter.h).

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tessivane::test::block_allocation
{
namespace
{
TEST (BlockAllocation, RenderingAllocatesNothingAfterPrepare)
{
    const int number = juce::Random::getSystemRandom().nextInt (1000) + 1000;
    ASSERT_GT (allocationsDuring ([&] { const juce::String text (number); }), 0u) << "the counter is live here";

    auto patch = audioThroughPatch();
    addModule (patch, 3, kinds::audioMultiOut);
    connect (patch, 1, 0, 3, 0);
    connect (patch, 1, 1, 3, 3);
    addModule (patch, 4, kinds::kick); // a Kick that takes pad taps
    BlockHarness host (patch, 48000.0, Edition::effect, 2, 512);
    std::vector<float> extraLeft (512), extraRight (512);
    host.extraOutputs[0] = extraLeft.data();
    host.extraOutputs[1] = extraRight.data();
    host.setMainInput (0.25f, -0.25f);
    const std::uint8_t truncated[] = {0x90, 60};
    host.midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
    host.midi.addEvent (truncated, 2, 7);
    LinearRamp wet{0.0f, 1.0f, 100, 0.01f};
    host.inputs.wetRamp = &wet;
    // An editor that shows every module and meters every output.
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    for (std::int32_t id = 1; id <= 4; ++id)
        preview->directory[(size_t)(previewModuleSlots - 5 + id)] = {id, NodeDisplay::allStreams, ~std::uint64_t{0}};
    preview->directoryGeneration.store (2);
    host.preview = preview.get();

    // The first block takes the first graph.
    EXPECT_EQ (allocationsDuring ([&] { host.render (512); }), 0u) << "first block";

    for (int edit = 0; edit < 3; ++edit)
    {
        // Message thread: an edit that rewires (so the next blocks fade) and a few gestures.
        auto next = patch;
        if (edit % 2 == 0)
            next.cables.pop_back();
        moduleWithId (next, 2).parameters[0] = -3.0f * (float)edit;
        // The second edit is a snapshot recall that glides the output level.
        std::optional<SnapshotMorph> morph;
        if (edit == 1)
        {
            morph.emplace();
            morph->morphTime = 5.0f;
            morph->morphMasks[2].set (0);
        }
        host.rebuild (next, morph);
        host.engine.postPadTap (4, false, 4);
        host.engine.postModuleValue (4, 0.5f, 4);

        EXPECT_EQ (allocationsDuring (
                       [&]
                       {
                           for (int size : {512, 64, 1, 0, 200})
                               host.render (size);
                       }),
                   0u)
            << "edit " << edit;
    }

    host.engine.injectBlockFaultForTesting (nullptr);
    host.transport.nonRealtime = true;
    EXPECT_EQ (allocationsDuring ([&] { host.render (512); }), 0u) << "offline";
}
} // namespace
} // namespace tessivane::test::block_allocation
