// The cost of every kind that has a processor: one module alone in a patch, fed
// noise, at 48 kHz in blocks of 64, with one voice and with sixteen, after a quarter
// of a second of warming up. The figure includes the engine's pass and the feeder
// module; compare kinds against each other and against an empty row. Then all of
// them at once: the 128-module patch of every kind (support/EveryKindPatch.h) with
// sixteen voices playing; `realtime` is seconds of audio per second of processor time.

#include "support/EveryKindPatch.h"
#include "support/InstrumentPatch.h"
#include "support/ModuleSweep.h"

#include "catalogue/ModuleCatalogue.h"

#include <benchmark/benchmark.h>

namespace tessivane::sweep
{
namespace
{
constexpr double rate = 48000.0;
constexpr int benchBlock = 64;

void renderKind (benchmark::State& state, Kind kind, int voices)
{
    juce::Random random (kind);
    SweepHost host (kind, voices, rate, random, benchBlock, false);
    if (!host.accepted())
    {
        state.SkipWithError ("the engine refused the patch");
        return;
    }
    FeederSignal::current().fill (Signal::noise, rate, 1);
    // A quarter of a second first, so kinds that build up (grains, reverb tails, voices' envelopes)
    // are timed in their steady state.
    for (int block = 0; block < (int)(0.25 * rate) / benchBlock; ++block)
        host.renderBlock();
    for (auto _ : state)
        host.renderBlock();
    state.SetItemsProcessed (state.iterations() * benchBlock);
    state.counters["per_sample"] = benchmark::Counter ((double)state.iterations() * benchBlock,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void renderEveryKind (benchmark::State& state)
{
    const int voices = (int)state.range (0);
    const auto patch = test::everyKindPatch (voices);
    if (!test::acceptedByRules (patch))
    {
        state.SkipWithError ("the patch rules refused the patch");
        return;
    }
    test::InstrumentPlayer player (rate, voices, benchBlock, [&patch] (Patch& edited) { edited = patch; });
    player.startVoices (voices);
    const juce::MidiBuffer none;
    for (auto _ : state)
        player.renderBlock (none);
    const double samples = (double)state.iterations() * benchBlock;
    state.SetItemsProcessed ((std::int64_t)samples);
    state.counters["per_sample"] =
        benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (samples / rate, benchmark::Counter::kIsRate);
    state.counters["modules"] = (double)patch.modules.size();
    state.counters["kinds"] = (double)test::kindCount (patch);
    state.counters["nodes"] = (double)player.engine.latestGraph()->nodes.size();
}
BENCHMARK (renderEveryKind)->Name ("everyKindPatch")->ArgName ("voices")->Arg (1)->Arg (16);

const bool registered = []
{
    for (const auto& definition : moduleCatalogue())
    {
        if (!hasProcessor (definition.kind))
            continue;
        for (const int voices : {1, 16})
            if (voices == 1 || !isOncePerPatchKind (definition.kind))
                benchmark::RegisterBenchmark ((definition.id + "/voices:" + juce::String (voices)).toRawUTF8(),
                                              [kind = definition.kind, voices] (benchmark::State& state)
                                              { renderKind (state, kind, voices); });
    }
    return true;
}();
} // namespace
} // namespace tessivane::sweep

BENCHMARK_MAIN();
