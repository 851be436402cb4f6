#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tessivane::test::hand_over_stress
{
namespace
{
// The message thread publishes graph after graph while a second thread plays the audio role: it adopts
// whatever is pending at each "block" and writes into the nodes and runtimes of the graph it plays, as
// the block loop does. Run under the thread and address sanitizers, this shows that graphs and
// runtimes pass between the threads without races, leaks or use after free.
TEST (GraphHandOver, HundredThousandGraphsReachTheAudioThreadIntact)
{
    constexpr int graphCount = 100000;

    Patch patch;
    addModule (patch, 1, kinds::oscillator);
    addModule (patch, 2, kinds::adsrEnvelope);
    addModule (patch, 3, kinds::audioOutput);
    connect (patch, 1, 0, 3, 0);
    connect (patch, 2, 0, 3, 2);

    GraphEngine engine{moduleProcessors()};
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);

    std::atomic<bool> running{true};
    std::atomic<std::int64_t> adoptedGraphs{0};
    std::atomic<std::int64_t> brokenGraphs{0};

    std::thread audio (
        [&]
        {
            const GraphEngine::CompiledGraph* playing = nullptr;
            std::int64_t blocks = 0;
            while (running.load (std::memory_order_relaxed))
            {
                auto* graph = engine.takePendingGraph();
                if (graph == nullptr)
                    continue;
                if (graph != playing)
                {
                    playing = graph;
                    adoptedGraphs.fetch_add (1, std::memory_order_relaxed);
                }
                // What a block does to its graph: outputs and runtime state are the audio thread's.
                for (auto& node : graph->nodes)
                {
                    if (node.runtime == nullptr || node.inputs.size() != (size_t)node.inputCount)
                        brokenGraphs.fetch_add (1, std::memory_order_relaxed);
                    node.output (0)[0] = (float)blocks;
                    node.runtime->lastNoteSerial = (std::uint64_t)blocks;
                    node.runtime->liveValues[0] += 0.001f;
                }
                ++blocks;
            }
        });

    for (int i = 0; i < graphCount; ++i)
    {
        // Every other edit replaces the oscillator, so runtimes are both kept and made anew.
        auto& oscillator = patch.modules[0];
        oscillator.parameters[1] = (float)(i % 24); // tune
        if (i % 2 == 0)
            oscillator.instanceToken = (std::uint64_t) (1000 + i);
        engine.collectRetired (released);
        engine.build (released, patch, false, std::nullopt);
        released.clear();
    }

    // Let the audio thread adopt the last graph before stopping it.
    while (engine.pendingGraph() != nullptr)
        std::this_thread::yield();
    running.store (false);
    audio.join();
    engine.collectRetired (released);

    EXPECT_EQ (brokenGraphs.load(), 0);
    EXPECT_GT (adoptedGraphs.load(), 0);
    EXPECT_LE (adoptedGraphs.load(), graphCount + 1);
    ASSERT_NE (engine.latestGraph(), nullptr);
    EXPECT_EQ (engine.latestGraph()->nodes[0].parameters[1], (float)((graphCount - 1) % 24));
}
} // namespace
} // namespace tessivane::test::hand_over_stress
