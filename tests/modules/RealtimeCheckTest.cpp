// The real-time sanitizer build (scripts/sanitize --realtime) proves the rendering path clean only if
// its check is live: a processor that allocates, rendered through the engine's block entry, must be
// reported and stop the program. Other builds have no such check and skip the test.

#include "support/ModuleSweep.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::sweep
{
namespace
{
#if defined(__has_feature)
#if __has_feature(realtime_sanitizer)
#define TESSIVANE_REALTIME_CHECKED 1
#endif
#endif

[[maybe_unused]] void allocateWhileRendering (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    const auto scratch = std::make_unique<float[]> ((std::size_t)count);
    for (int position = start; position < start + count; ++position)
        node.output (0)[position] = scratch[(std::size_t) (position - start)];
}

TEST (RealtimeCheck, AnAllocationInsideTheBlockEntryIsReported)
{
#ifndef TESSIVANE_REALTIME_CHECKED
    GTEST_SKIP() << "built without the real-time sanitizer";
#else
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH (
        {
            auto table = tableWithFeeder (kinds::audioInput);
            auto rows = table->allRows();
            rows[(std::size_t)kinds::audioInput].process = &allocateWhileRendering;
            const ProcessorTable allocating (rows);
            juce::Random random (1);
            GraphEngine engine (allocating, Edition::effect);
            GraphEngine::ReleasedRuntimes released;
            engine.prepare (released, singleModulePatch (kinds::vca, 1, random), true, 48000.0);
            juce::AudioBuffer<float> output (2, blockLength);
            const std::vector<float> silence ((std::size_t)blockLength, 0.0f);
            BlockInputs inputs;
            inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = silence.data();
            const juce::MidiBuffer midi;
            HostTransport transport;
            ExtraOutputChannels extras{};
            SnapshotRecallExchange recall;
            engine.process (output, midi, -1, nullptr, transport, inputs, extras, nullptr, false, recall);
        },
        "RealtimeSanitizer");
#endif
}
} // namespace
} // namespace tessivane::sweep
