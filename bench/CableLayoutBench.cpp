#include "canvasgeometry/CableLayout.h"
#include "catalogue/Kinds.h"

#include "support/LargestCanvasPatch.h"

#include <benchmark/benchmark.h>

// The canvas's cable layout cache on the largest patch: 128 modules and 256 cables. Every paint and
// timer tick asks it for an unchanged patch; a module drag asks for a geometry pass on every pointer
// move; a new cable asks for a structural pass. Goals: under 0.5 ms for a move, nothing measurable
// for an unchanged tick.
namespace
{
using namespace tessivane;

Patch largestPatch()
{
    auto patch = test::largestCanvasPatch();
    patch.voices = 4;
    return patch;
}

CablePathOptions options()
{
    return {};
}

void layOut (CableLayoutCache& cache, const Patch& patch)
{
    cache.run (cache.choosePass (patch, false, nullptr), patch, options());
}

void cableLayoutUnchangedTick (benchmark::State& state)
{
    const auto patch = largestPatch();
    CableLayoutCache cache;
    layOut (cache, patch);
    for (auto _ : state)
        benchmark::DoNotOptimize (cache.choosePass (patch, false, nullptr));
}
BENCHMARK (cableLayoutUnchangedTick);

void cableLayoutMove (benchmark::State& state)
{
    auto patch = largestPatch();
    CableLayoutCache cache;
    layOut (cache, patch);
    auto& dragged = patch.modules[40];
    const auto home = dragged.x;
    int step = 0;
    for (auto _ : state)
    {
        dragged.x = home + 16.0f * (float)(++step % 8);
        layOut (cache, patch);
    }
}
BENCHMARK (cableLayoutMove)->Unit (benchmark::kMicrosecond);

void cableLayoutNewCable (benchmark::State& state)
{
    auto patch = largestPatch();
    CableLayoutCache cache;
    layOut (cache, patch);
    for (auto _ : state)
    {
        patch.cables.back().feedback = !patch.cables.back().feedback;
        layOut (cache, patch);
    }
}
BENCHMARK (cableLayoutNewCable)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
