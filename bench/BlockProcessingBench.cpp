// The block loop runs on the audio thread for every block the host asks for, so its cost per sample
// bounds how large a patch can play. Measured per sample (items): the effect's default patch (Audio
// Input to Audio Output) at several block sizes, a patch of 128 modules where one Audio Input feeds
// 127 Audio Outputs (every cable read and every bus sum at every sample), and the instrument patch.
// With TESSIVANE_BENCH_BLOCKS set, every case renders exactly that many blocks, so that an instruction
// count (callgrind around GraphEngine::process) covers the same blocks in every build.

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "model/PatchLimits.h"
#include "modules/ProcessorTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
using namespace tessivane;

Patch fanOutPatch()
{
    Patch patch;
    patch.modules.push_back (makeCatalogueModule (1, kinds::audioInput, 0.0f, 0.0f));
    for (std::int32_t id = 2; id <= maxModulesPerPatch; ++id)
    {
        patch.modules.push_back (makeCatalogueModule (id, kinds::audioOutput, 0.0f, 0.0f));
        patch.modules.back().parameters[0] = -42.0f; // keeps the sum of 127 outputs below full scale
        patch.cables.push_back ({{1, 0, true}, {id, 0, false}, false});
        patch.cables.push_back ({{1, 1, true}, {id, 1, false}, false});
    }
    return patch;
}

// Renders blocks of `blockSize` samples of `patch` at 48 kHz with a sine on the main input.
void renderBlocks (benchmark::State& state, const Patch& patch, int blockSize)
{
    GraphEngine engine{moduleProcessors()};
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);

    juce::AudioBuffer<float> output (2, blockSize);
    std::vector<float> input ((size_t)blockSize);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.5f * std::sin (0.05f * (float)i);
    BlockInputs inputs;
    inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = input.data();
    const juce::MidiBuffer midi;
    HostTransport transport;
    transport.tempo = 120.0;
    ExtraOutputChannels extra{};
    SnapshotRecallExchange recall;

    for (auto _ : state)
    {
        engine.process (output, midi, -1, nullptr, transport, inputs, extra, nullptr, false, recall);
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void defaultPatch (benchmark::State& state)
{
    renderBlocks (state, makeDefaultPatch(), (int)state.range (0));
}

void fanOutOf128Modules (benchmark::State& state)
{
    renderBlocks (state, fanOutPatch(), 512);
}

void instrumentPatch (benchmark::State& state)
{
    renderBlocks (state, makeInstrumentPatch(), 512);
}

// The blocks each case renders: TESSIVANE_BENCH_BLOCKS, else 0 for as many as the timing asks.
benchmark::IterationCount fixedBlocks()
{
    const char* text = std::getenv ("TESSIVANE_BENCH_BLOCKS");
    return text != nullptr ? std::max (0LL, std::atoll (text)) : 0;
}

void registerCases()
{
    const auto blocks = fixedBlocks();
    const auto fixed = [blocks] (benchmark::internal::Benchmark* bench)
    { return blocks > 0 ? bench->Iterations (blocks) : bench; };
    fixed (benchmark::RegisterBenchmark ("defaultPatch", defaultPatch)->Arg (32)->Arg (64)->Arg (256)->Arg (1024));
    fixed (benchmark::RegisterBenchmark ("fanOutOf128Modules", fanOutOf128Modules));
    fixed (benchmark::RegisterBenchmark ("instrumentPatch", instrumentPatch));
}
} // namespace

int main (int argc, char** argv)
{
    registerCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
