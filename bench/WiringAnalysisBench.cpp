// The canvas analyses the wiring again whenever it refreshes its guidance overlays for a changed
// patch, on the message thread, so even the largest patch must take a small part of a frame.

#include "model/DefaultPatches.h"
#include "model/PatchLimits.h"
#include "model/WiringAnalysis.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
using namespace tessivane;

// A rack of 128 modules in rows of eight: note sources, oscillators, filters, VCAs, envelopes,
// effects, clocks, mixers and outputs, so every kind of link has candidates.
Patch largestRack()
{
    constexpr std::array<Kind, 16> kindCycle{
        kinds::midiIn,        kinds::oscillator,         kinds::multimodeFilter, kinds::vca,
        kinds::adsrEnvelope,  kinds::tapeEcho,           kinds::audioOutput,     kinds::clockUtilities,
        kinds::stepSequencer, kinds::granularOscillator, kinds::quadPeakFilter,  kinds::lfo,
        kinds::mixer,         kinds::stereoMixer,        kinds::visualizer,      kinds::audioMultiOut};
    Patch patch;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kindCycle[(size_t)(id - 1) % kindCycle.size()],
                                                      (float)((id - 1) % 8) * 640, (float)((id - 1) / 8) * 800));
    return patch;
}

void runAnalysis (benchmark::State& state, const Patch& patch)
{
    state.counters["proposals"] = (double)analyseWiring (patch).size();
    for (auto _ : state)
    {
        auto cables = analyseWiring (patch);
        benchmark::DoNotOptimize (cables);
    }
}

// Nothing patched yet: every pair of modules is a candidate.
void BM_AnalyseUnpatchedLargestRack (benchmark::State& state)
{
    runAnalysis (state, largestRack());
}
BENCHMARK (BM_AnalyseUnpatchedLargestRack)->Unit (benchmark::kMicrosecond);

// Half the rack already patched: the applied suggestion of its first 64 modules.
void BM_AnalyseHalfPatchedLargestRack (benchmark::State& state)
{
    auto patch = largestRack();
    Patch firstHalf;
    firstHalf.modules.assign (patch.modules.begin(), patch.modules.begin() + maxModulesPerPatch / 2);
    patch.cables = analyseWiring (firstHalf);
    runAnalysis (state, patch);
}
BENCHMARK (BM_AnalyseHalfPatchedLargestRack)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
