#include "canvas/geometry/CableLayout.h"
#include "catalogue/Kinds.h"

#include "model/DefaultPatches.h"

#include <benchmark/benchmark.h>

// The canvas's cable layout cache on the largest patch: 128 modules and 256 cables. Every paint and
// timer tick asks it for an unchanged patch; a module drag asks for a geometry pass on every pointer
// move; a new cable asks for a structural pass. Goals: under 0.5 ms for a move, nothing measurable
// for an unchanged tick.
namespace
{
using namespace tessivane;

// Oscillators and VCAs in a 16-column grid, each output feeding two inputs further on.
Patch largestPatch()
{
    Patch patch;
    for (int i = 0; i < 128; ++i)
        patch.modules.push_back (makeCatalogueModule (i + 1, i % 2 == 0 ? kinds::oscillator : kinds::vca,
                                                      400.0f * (float)(i % 16), 420.0f * (float)(i / 16)));
    for (int k = 0; k < 256; ++k)
    {
        const auto source = k % 128;
        auto destination = (source + 1 + 2 * (k / 128)) % 128;
        const auto destinationPort = patch.modules[(size_t)destination].kind == kinds::vca ? k / 128 : 1 + k / 128;
        patch.cables.push_back ({{source + 1, 0, true}, {destination + 1, destinationPort, false}, false});
    }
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
