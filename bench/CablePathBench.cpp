#include "canvasgeometry/CablePath.h"
#include "catalogue/Kinds.h"

#include "model/ModuleGeometry.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tessivane;

// A grid of oscillators side by side; the cable runs from the first module to the last, so every
// module between them is tested against both ends.
Patch gridOfModules (int count)
{
    Patch patch;
    for (int i = 0; i < count; ++i)
    {
        Module module;
        module.id = i + 1;
        module.kind = kinds::oscillator;
        module.x = 320.0f * (float)(i % 16);
        module.y = 540.0f * (float)(i / 16);
        patch.modules.push_back (module);
    }
    return patch;
}

void cablePathOverModules (benchmark::State& state)
{
    const auto count = (int)state.range (0);
    const auto patch = gridOfModules (count);
    const auto& first = patch.modules.front();
    const auto& last = patch.modules.back();
    const auto start = juce::Point<float> (first.x, first.y) + socketPosition (first, 0, true);
    const auto end = juce::Point<float> (last.x, last.y) + socketPosition (last, 0, false);
    const CablePathOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize (makeCablePath (patch, first.id, last.id, start, end, options));
    state.SetComplexityN (count);
}
BENCHMARK (cablePathOverModules)->RangeMultiplier (2)->Range (8, 128)->Complexity (benchmark::oN);
} // namespace

BENCHMARK_MAIN();
