// What the block loop adds to the modules' own work. A chain of N modules (Audio Input, N - 2 modules
// of one kind in a row, Audio Output) renders blocks of 64 at 48 kHz two ways, taking turns on the
// same compiled graph, so both see the same inputs and carry on the same state:
// - through the engine's block entry (GraphEngine::process, with no editor and no MIDI);
// - directly: each run of the block calls every node's processor in order in a plain loop, after the
//   block-rate hooks of the kinds that have them, and writes the output bus run to the buffer.
// The turns alternate within every iteration, so load on the machine reaches both alike.
// `overhead_pct` is the engine's time over the direct time, minus one, in percent.
//
// `stillPatch` is the engine's cost where nothing moves: the standalone's five modules (MIDI In into an
// ADSR, a Multimode Filter with no input into a VCA the ADSR opens, the VCA into an Audio Output) with
// no note played, in blocks of 256 with an editor that shows every module, as the standalone renders
// them with its window open. Per sample (items) and per block (`block_us`).

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
using namespace tessivane;

constexpr double rate = 48000.0;
constexpr int blockSize = 64;
constexpr int blocksPerTurn = 32;

Patch chainPatch (Kind kind, int modules)
{
    Patch patch;
    const auto add = [&patch] (Kind moduleKind)
    {
        const auto id = (std::int32_t)patch.modules.size() + 1;
        patch.modules.push_back (makeCatalogueModule (id, moduleKind, 0.0f, 0.0f));
        patch.modules.back().instanceToken = (std::uint64_t)id;
        return id;
    };
    auto previous = add (kinds::audioInput);
    for (int i = 0; i < modules - 2; ++i)
    {
        const auto next = add (kind);
        patch.cables.push_back ({{previous, 0, true}, {next, 0, false}, false});
        previous = next;
    }
    const auto output = add (kinds::audioOutput);
    patch.cables.push_back ({{previous, 0, true}, {output, 0, false}, false});
    patch.cables.push_back ({{previous, 0, true}, {output, 1, false}, false});
    return patch;
}

class ChainRenderer
{
public:
    ChainRenderer (Kind kind, int modules)
        : output (2, blockSize)
        , engine (moduleProcessors())
        , input ((size_t)blockSize)
    {
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = 0.5f * std::sin (0.05f * (float)i);
        inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = input.data();
        transport.tempo = 120.0;
        engine.prepare (released, chainPatch (kind, modules), true, rate);
        renderThroughEngine(); // takes the graph
        // The bench owns the engine and renders on one thread: the direct turns may write the graph
        // the engine plays, as its own block loop does.
        graph = const_cast<GraphEngine::CompiledGraph*> (engine.latestGraph());
        std::fill (wet.begin(), wet.end(), 1.0f);
    }

    bool accepted() const { return graph != nullptr; }

    void renderThroughEngine()
    {
        engine.process (output, midi, -1, nullptr, transport, inputs, extras, nullptr, false, recall);
    }

    void renderDirectly()
    {
        const ProcessorTable& processors = moduleProcessors();
        auto blockTransport = engine.lastBlockTransport();
        const auto targets = outputBusTargets (output, extras);
        const BlockGestures gestures{};
        const MotionReading motion{};
        BlockPreparation preparation{targets, blockTransport, gestures, motion};
        preparation.sampleRate = rate;
        preparation.blockLength = blockSize;
        for (auto& node : graph->nodes)
            if (const auto prepare = processors[node.kind].prepareBlock)
                prepare (preparation, node);

        BlockContext context{graph->nodes, engine.voiceRecords(), blockTransport, buses,    hostInputs,
                             rate,         Edition::effect,       false,          blockSize};
        context.previousRunEnd = graph->previousRunEnd;
        for (int start = 0; start < blockSize; start += maxRunLength)
        {
            const int count = std::min (maxRunLength, blockSize - start);
            context.runStart = start;
            context.runLength = count;
            std::copy_n (input.begin() + start, count, hostInputs.main.left.begin());
            std::copy_n (input.begin() + start, count, hostInputs.main.right.begin());
            auto& nodes = graph->nodes;
            for (int index = 0; index < (int)nodes.size(); ++index)
            {
                context.nodeIndex = index;
                if (auto& node = nodes[(size_t)index]; node.process != nullptr)
                    node.process (context, node, 0, count);
            }
            context.previousRunEnd = count - 1;
            // Leaves the bus sums at 0 for the next run, as the engine's loop relies on.
            writeOutputBusRun (targets, buses, start, count, wet.data(), hostInputs.alignedMain(), {});
        }
        graph->previousRunEnd = context.previousRunEnd;
    }

    juce::AudioBuffer<float> output;

private:
    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
    std::vector<float> input;
    BlockInputs inputs;
    HostTransport transport;
    ExtraOutputChannels extras{};
    SnapshotRecallExchange recall;
    const juce::MidiBuffer midi;
    GraphEngine::CompiledGraph* graph = nullptr;
    RunBuses buses{};
    HostInputRuns hostInputs;
    std::array<float, (size_t)maxRunLength> wet{};
};

template <typename Render>
double timeBlocks (Render&& render, juce::AudioBuffer<float>& output)
{
    const auto begin = std::chrono::steady_clock::now();
    for (int block = 0; block < blocksPerTurn; ++block)
    {
        render();
        benchmark::DoNotOptimize (output.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - begin).count();
}

void measureChain (benchmark::State& state, Kind kind)
{
    const int modules = (int)state.range (0);
    ChainRenderer chain (kind, modules);
    if (!chain.accepted())
    {
        state.SkipWithError ("the engine refused the chain");
        return;
    }
    double engineSeconds = 0.0, directSeconds = 0.0;
    for (auto _ : state)
    {
        engineSeconds += timeBlocks ([&chain] { chain.renderThroughEngine(); }, chain.output);
        directSeconds += timeBlocks ([&chain] { chain.renderDirectly(); }, chain.output);
    }
    const double samples = (double)state.iterations() * blocksPerTurn * blockSize;
    state.counters["engine_ns"] = engineSeconds * 1e9 / samples;
    state.counters["direct_ns"] = directSeconds * 1e9 / samples;
    state.counters["overhead_pct"] = directSeconds > 0.0 ? (engineSeconds / directSeconds - 1.0) * 100.0 : 0.0;
    state.counters["modules"] = modules;
}

void vcaChain (benchmark::State& state)
{
    measureChain (state, kinds::vca);
}
BENCHMARK (vcaChain)->ArgName ("modules")->Arg (8)->Arg (128);

void filterChain (benchmark::State& state)
{
    measureChain (state, kinds::multimodeFilter);
}
BENCHMARK (filterChain)->ArgName ("modules")->Arg (8)->Arg (128);

Patch stillPatch()
{
    Patch patch;
    const auto add = [&patch] (std::int32_t id, Kind kind)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, 0.0f, 0.0f));
        patch.modules.back().instanceToken = (std::uint64_t)id;
    };
    add (1, kinds::midiIn);
    add (3, kinds::multimodeFilter);
    add (4, kinds::vca);
    add (6, kinds::adsrEnvelope);
    add (8, kinds::audioOutput);
    patch.cables = {{{1, 1, true}, {6, 0, false}, false},
                    {{3, 0, true}, {4, 0, false}, false},
                    {{6, 0, true}, {4, 1, false}, false},
                    {{4, 0, true}, {8, 0, false}, false},
                    {{4, 0, true}, {8, 1, false}, false}};
    return patch;
}

void stillPatch (benchmark::State& state)
{
    constexpr int stillBlock = 256;
    GraphEngine engine{moduleProcessors(), Edition::standalone};
    GraphEngine::ReleasedRuntimes released;
    const auto patch = stillPatch();
    engine.prepare (released, patch, true, rate);

    // The editor shows every module's panel, display and output meters.
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    preview->streamSelection.store (1);
    std::vector<std::int32_t> ids;
    for (const auto& module : patch.modules)
        ids.push_back (module.id);
    std::sort (ids.begin(), ids.end());
    const auto first = preview->directory.size() - ids.size();
    for (size_t i = 0; i < ids.size(); ++i)
        preview->directory[first + i] = {ids[i], ~0, ~std::uint64_t{0}};

    juce::AudioBuffer<float> output (2, stillBlock);
    std::vector<float> silence ((size_t)stillBlock, 0.0f);
    BlockInputs inputs;
    inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = silence.data();
    const juce::MidiBuffer midi;
    HostTransport transport;
    transport.tempo = 120.0;
    ExtraOutputChannels extras{};
    SnapshotRecallExchange recall;
    const auto render = [&]
    { engine.process (output, midi, -1, preview.get(), transport, inputs, extras, nullptr, false, recall); };
    // Past the graph's hand-over and its fade, so every timed block is a still one.
    for (int block = 0; block < 200; ++block)
        render();

    for (auto _ : state)
    {
        render();
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * stillBlock);
    state.counters["block_us"] = benchmark::Counter ((double)state.iterations() * 1.0e-6,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (stillPatch);
} // namespace

BENCHMARK_MAIN();
