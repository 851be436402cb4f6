// The canvas's spectrum analyser: one update with a new frame (copy, window, transform, 128 bands and
// smoothing), one with the frame it already took (smoothing only), and the decay without live data.

#include "ui/displays/SpectrumAnalyser.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
using namespace tessivane;

std::unique_ptr<DisplayStream> sineRing()
{
    auto ring = std::make_unique<DisplayStream>();
    // At the 48000.0 rate the benchmarks pass, 0.07 radians a sample is a tone of about 535 Hz
    // (0.07 * 48000 / 2 pi), peaking at 0.5.
    for (int i = 0; i < displayStreamLength; ++i)
        ring->ring[(size_t)i] = 0.5f * std::sin (0.07f * (float)i);
    // Id and token must match the 1 and 11 that the benchmarks hand to updateSpectrumDisplay along
    // with this ring.
    ring->ownerId = 1;
    ring->ownerToken = 11;
    ring->publishedCount = displayStreamLength;
    ring->writerIdentity = 5;
    return ring;
}

void BM_SpectrumUpdateWithNewFrame (benchmark::State& state)
{
    auto ring = sineRing();
    auto analyser = std::make_unique<SpectrumDisplay>();
    double now = 0.0;
    for (auto _ : state)
    {
        // Moving the sequence on makes the unchanged samples count as a new frame; a step of two
        // keeps its parity.
        ring->sequence.fetch_add (2);
        now += 33.0;
        benchmark::DoNotOptimize (updateSpectrumDisplay (*analyser, {}, 1, true, ring.get(), 11, 48000.0, now));
    }
}
BENCHMARK (BM_SpectrumUpdateWithNewFrame);

void BM_SpectrumUpdateWithSameFrame (benchmark::State& state)
{
    auto ring = sineRing();
    auto analyser = std::make_unique<SpectrumDisplay>();
    double now = 0.0;
    // The sequence stays put here, so only the first pass can meet a frame not yet taken.
    for (auto _ : state)
    {
        now += 33.0;
        benchmark::DoNotOptimize (updateSpectrumDisplay (*analyser, {}, 1, true, ring.get(), 11, 48000.0, now));
    }
}
BENCHMARK (BM_SpectrumUpdateWithSameFrame);

void BM_SpectrumDecayWithoutLiveData (benchmark::State& state)
{
    auto analyser = std::make_unique<SpectrumDisplay>();
    analyser->levels.fill (1.0f);
    double now = 0.0;
    for (auto _ : state)
    {
        now += 33.0;
        benchmark::DoNotOptimize (updateSpectrumDisplay (*analyser, {}, 1, false, nullptr, 11, 48000.0, now));
        // Lifting one band back to full after each update leaves something to decay in every pass,
        // however long the run; the other bands keep falling from their initial 1.0.
        analyser->levels[0] = 1.0f;
    }
}
BENCHMARK (BM_SpectrumDecayWithoutLiveData);
} // namespace

BENCHMARK_MAIN();
