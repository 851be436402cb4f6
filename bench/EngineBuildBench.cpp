// A graph build runs on the message thread after almost every edit while the patch plays, so its cost
// decides how quickly the sound follows a knob. Each patch is measured twice: an edit, where every
// module keeps its runtime, and a fresh build after preparing, where every runtime is made anew.
// The patches: the instrument's, the largest of plain voices, and the largest of every kind with a
// processor at sixteen voices (support/EveryKindPatch.h), whose fresh build makes every kind's state.

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"
#include "support/EveryKindPatch.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace
{
using namespace tessivane;

void giveInstanceTokens (Patch& patch)
{
    for (auto& module : patch.modules)
        module.instanceToken = (std::uint64_t)module.id;
}

// The largest patch a build accepts: 31 voices of oscillator, filter, VCA and envelope, three LFOs
// and the output, 124 cables.
Patch largestPatch()
{
    Patch patch;
    std::int32_t id = 1;
    const auto add = [&patch, &id] (Kind kind)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, 0.0f, 0.0f));
        return id++;
    };
    const auto cable = [&patch] (std::int32_t from, int output, std::int32_t to, int input) {
        patch.cables.push_back ({{from, output, true}, {to, input, false}, false});
    };

    const auto out = add (kinds::audioOutput);
    for (int voice = 0; voice < 31; ++voice)
    {
        const auto oscillator = add (kinds::oscillator);
        const auto filter = add (kinds::multimodeFilter);
        const auto vca = add (kinds::vca);
        const auto envelope = add (kinds::adsrEnvelope);
        cable (oscillator, 0, filter, 0);
        cable (filter, 0, vca, 0);
        cable (envelope, 0, vca, 1);
        cable (vca, 0, out, 0);
    }
    for (int lfo = 0; lfo < 3; ++lfo)
        add (kinds::lfo);
    giveInstanceTokens (patch);
    return patch;
}

Patch instrumentPatch()
{
    auto patch = makeInstrumentPatch();
    giveInstanceTokens (patch);
    return patch;
}

// The process's resident memory in MB (/proc/self/statm), 0 where the system does not say.
double residentMegabytes()
{
    std::ifstream statm ("/proc/self/statm");
    double size = 0.0, resident = 0.0;
    if (!(statm >> size >> resident))
        return 0.0;
    return resident * (double)::sysconf (_SC_PAGESIZE) / 1.0e6;
}

void measureBuild (benchmark::State& state, Patch patch)
{
    const bool fresh = state.range (0) != 0;
    GraphEngine engine{moduleProcessors()};
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);
    engine.takePendingGraph();

    for (auto _ : state)
    {
        // Each round stands for one edit; the build itself never compares patches.
        patch.modules.back().x += 1.0f;
        if (fresh)
            engine.prepare (released, patch, false, 48000.0);
        else
            engine.build (released, patch, false, std::nullopt);
        benchmark::DoNotOptimize (engine.takePendingGraph());

        state.PauseTiming();
        engine.collectRetired (released);
        released.clear();
        state.ResumeTiming();
    }
    // What the process holds with the last graph built and the one before it given back.
    engine.collectRetired (released);
    released.clear();
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["modules"] = (double)patch.modules.size();
    state.counters["nodes"] = (double)engine.latestGraph()->nodes.size();
}

void BM_BuildInstrumentPatch (benchmark::State& state)
{
    measureBuild (state, instrumentPatch());
}
BENCHMARK (BM_BuildInstrumentPatch)->ArgName ("fresh")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_BuildLargestPatch (benchmark::State& state)
{
    measureBuild (state, largestPatch());
}
BENCHMARK (BM_BuildLargestPatch)->ArgName ("fresh")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_BuildEveryKindPatch (benchmark::State& state)
{
    measureBuild (state, test::everyKindPatch (16));
}
BENCHMARK (BM_BuildEveryKindPatch)->ArgName ("fresh")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
