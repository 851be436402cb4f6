// The standalone instrument's starting patch with every voice playing, at 48 kHz in blocks of 64: one
// voice, and sixteen.

#include "support/InstrumentPatch.h"

#include <benchmark/benchmark.h>

namespace tessivane::test
{
namespace
{
constexpr int benchBlock = 64;

void renderInstrument (benchmark::State& state)
{
    const int voices = (int)state.range (0);
    InstrumentPlayer player (48000.0, voices, benchBlock);
    juce::MidiBuffer notes, none;
    for (int voice = 0; voice < voices; ++voice)
        notes.addEvent (juce::MidiMessage::noteOn (1, 48 + voice, (juce::uint8)100), 0);
    player.renderBlock (notes);
    for (auto _ : state)
        player.renderBlock (none);
    state.SetItemsProcessed (state.iterations() * benchBlock);
    state.counters["per_sample"] = benchmark::Counter ((double)state.iterations() * benchBlock,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (renderInstrument)->Arg (1)->Arg (16);
} // namespace
} // namespace tessivane::test

BENCHMARK_MAIN();
