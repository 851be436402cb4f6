// Offline renders at 48 kHz in blocks of 64, flat out:
// - the standalone instrument's starting patch with every voice playing, one voice and sixteen;
// - one voice built the way a plain dataflow patcher builds it (the peer patch scripts/bench renders
//   beside it): a 110 Hz saw into a band-pass filter whose centre a 0.5 Hz LFO sweeps, a VCA opened by
//   an attack-decay envelope retriggered twice a second, and a modulated feedback echo. Each
//   iteration renders `TESSIVANE_BENCH_SECONDS` of audio (default 120), so its time compares directly
//   with the peer's for the same length.
// - the peer's voice with the first-level instruction or data cache emptied before every block, beside
//   the emptying alone: what a block pays for caches that hold none of its code or data.
// `realtime` is seconds of audio rendered per second of processor time. With TESSIVANE_COUNT_KINDS set,
// the voices call every kind through a function of its own, for an instruction count by kind.

#include "KindCounting.h"
#include "support/InstrumentPatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tessivane::test
{
namespace
{
constexpr double benchRate = 48000.0;
constexpr int benchBlock = 64;

void countSamples (benchmark::State& state, std::int64_t samplesPerIteration)
{
    const double samples = (double)state.iterations() * (double)samplesPerIteration;
    state.SetItemsProcessed ((std::int64_t)samples);
    state.counters["per_sample"] =
        benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (samples / benchRate, benchmark::Counter::kIsRate);
}

void renderInstrument (benchmark::State& state)
{
    const int voices = (int)state.range (0);
    InstrumentPlayer player (benchRate, voices, benchBlock);
    player.startVoices (voices);
    const juce::MidiBuffer none;
    for (auto _ : state)
        player.renderBlock (none);
    countSamples (state, benchBlock);
}

BENCHMARK (renderInstrument)->Arg (1)->Arg (16);

// Adds a module of `kind` with id `id` and the given parameters (plain values in the catalogue's
// units) to `patch`; returns the id.
std::int32_t addModule (Patch& patch, std::int32_t id, Kind kind, std::initializer_list<std::pair<int, float>> values)
{
    auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
    module.instanceToken = (std::uint64_t)id;
    for (const auto& [index, value] : values)
        module.parameters[(size_t)index] = value;
    patch.modules.push_back (std::move (module));
    return id;
}

// The peer's voice in modules.
void buildPeerVoice (Patch& patch)
{
    patch = {};
    patch.voices = 1;
    std::int32_t nextId = 1;
    const auto add = [&] (Kind kind, std::initializer_list<std::pair<int, float>> values)
    { return addModule (patch, nextId++, kind, values); };
    const auto cable = [&patch] (std::int32_t from, int output, std::int32_t to, int input) {
        patch.cables.push_back ({{from, output, true}, {to, input, false}, false});
    };

    const auto saw = add (kinds::oscillator, {{0, 2.0f}, {1, -15.0f}}); // saw, C4 - 15 semitones = 110 Hz
    const auto sweep = add (kinds::lfo, {{0, 0.5f}});
    const auto filter = add (kinds::multimodeFilter, {{0, 900.0f}, {1, 0.6f}, {2, 1.0f}}); // band pass 12
    const auto retrigger = add (kinds::lfo, {{0, 2.0f}, {2, 3.0f}});                       // square
    const auto envelope = add (kinds::dahdEnvelope, {{0, 0.025f}, {1, 0.0f}, {2, 0.475f}});
    const auto vca = add (kinds::vca, {});
    const auto echo = add (kinds::tapeEcho, {{0, 0.3f}, {1, 0.5f}, {2, 0.5f}});
    const auto output = add (kinds::audioOutput, {});
    cable (saw, 0, filter, 0);
    cable (sweep, 0, filter, 1);
    cable (filter, 0, vca, 0);
    cable (retrigger, 0, envelope, 0);
    cable (envelope, 0, vca, 1);
    cable (vca, 0, echo, 0);
    cable (echo, 0, output, 0);
    cable (echo, 0, output, 1);
}

// The same voice with equal work in the plainest kinds: the filter swept over the peer's 300-1500 Hz
// (FREQ adds four octaves per unit: 670.8 Hz times 2^(4 x 0.2902 x sine)), the resonance at the top of
// the range that keeps the filter out of self-oscillation, and a mono Digital Delay with plain feedback
// in place of the tape, its 300 ms time wobbling by 2 ms at 0.3 Hz as the peer's does.
void buildEqualVoice (Patch& patch)
{
    buildPeerVoice (patch);
    const auto module = [&patch] (Kind kind) -> Module&
    {
        return *std::find_if (patch.modules.begin(), patch.modules.end(),
                              [kind] (const Module& m) { return m.kind == kind; });
    };
    auto& filter = module (kinds::multimodeFilter);
    filter.parameters[0] = 670.8f;
    filter.parameters[1] = 0.9f;
    module (kinds::lfo).parameters[1] = 0.2902f; // the first LFO is the sweep

    patch.modules.erase (std::find_if (patch.modules.begin(), patch.modules.end(),
                                       [] (const Module& m) { return m.kind == kinds::tapeEcho; }));
    const auto echoId = addModule (patch, 100, kinds::digitalDelay, {{0, 0.3f}, {1, 0.5f}, {2, 0.5f}});
    const auto wobble = addModule (patch, 101, kinds::lfo, {{0, 0.3f}, {1, 0.0096f}}); // 2^0.0096 x 300 ms = 302 ms
    const auto id = [&] (Kind kind) { return module (kind).id; };
    const auto vcaId = id (kinds::vca);
    const auto outputId = id (kinds::audioOutput);
    std::erase_if (patch.cables, [&] (const Cable& c) { return c.from.module == vcaId || c.to.module == outputId; });
    const auto cable = [&patch] (std::int32_t from, int output, std::int32_t to, int input) {
        patch.cables.push_back ({{from, output, true}, {to, input, false}, false});
    };
    cable (vcaId, 0, echoId, 0);
    cable (wobble, 0, echoId, 2);
    cable (echoId, 0, outputId, 0);
    cable (echoId, 0, outputId, 1);
}

int benchSeconds()
{
    const char* text = std::getenv ("TESSIVANE_BENCH_SECONDS");
    const int seconds = text != nullptr ? std::atoi (text) : 0;
    return seconds > 0 ? seconds : 120;
}

// With TESSIVANE_COUNT_KINDS naming a file, the voice renders through the counting table
// (KindCounting.h) and the kinds' names go to that file, for scripts/bench --instructions.
const ProcessorTable& voiceProcessors()
{
    const char* names = std::getenv ("TESSIVANE_COUNT_KINDS");
    if (names == nullptr || *names == 0)
        return moduleProcessors();
    bench::writeKindNames (names);
    return bench::countingProcessors();
}

// The voices' block length: 64 as the peer renders, or TESSIVANE_BENCH_BLOCK (8 to 512), so that two
// lengths tell a block's fixed cost from a sample's.
int voiceBlock()
{
    const char* text = std::getenv ("TESSIVANE_BENCH_BLOCK");
    const int length = text != nullptr ? std::atoi (text) : 0;
    return length >= 8 && length <= 512 ? length : benchBlock;
}

void renderVoice (benchmark::State& state, void (*build) (Patch&), void (*betweenBlocks)() = nullptr)
{
    const int blockLength = voiceBlock();
    InstrumentPlayer player (benchRate, 1, blockLength, build, voiceProcessors());
    const juce::MidiBuffer none;
    const auto blocks = (std::int64_t) (benchSeconds() * benchRate) / blockLength;
    // A voice that stays silent would be measured doing nothing: one second must sound.
    const auto firstSecond = player.play ((int)benchRate, none);
    float peak = 0.0f;
    for (const float sample : firstSecond)
        peak = std::max (peak, std::abs (sample));
    if (!(peak > 0.01f))
    {
        state.SkipWithError ("the voice is silent");
        return;
    }
    for (auto _ : state)
        for (std::int64_t block = 0; block < blocks; ++block)
        {
            player.renderBlock (none);
            benchmark::DoNotOptimize (player.output.getReadPointer (0));
            if (betweenBlocks != nullptr)
                betweenBlocks();
        }
    countSamples (state, blocks * blockLength);
    state.counters["audio_seconds"] = (double)blocks * blockLength / benchRate;
}

// The instrument's starting patch with `voices` voices playing, for `TESSIVANE_BENCH_SECONDS` of audio
// (through the counting table when asked), so that callgrind's counts of two lengths give its
// instructions per sample.
void renderInstrumentFor (benchmark::State& state)
{
    const int voices = (int)state.range (0);
    InstrumentPlayer player (benchRate, voices, benchBlock, {}, voiceProcessors());
    player.startVoices (voices);
    const juce::MidiBuffer none;
    const auto blocks = (std::int64_t) (benchSeconds() * benchRate) / benchBlock;
    for (auto _ : state)
        for (std::int64_t block = 0; block < blocks; ++block)
        {
            player.renderBlock (none);
            benchmark::DoNotOptimize (player.output.getReadPointer (0));
        }
    countSamples (state, blocks * benchBlock);
}

void renderPeerVoice (benchmark::State& state)
{
    renderVoice (state, buildPeerVoice);
}

void renderEqualVoice (benchmark::State& state)
{
    renderVoice (state, buildEqualVoice);
}

// What the first-level caches' contents are worth to the peer voice: the voice with its code (or its
// data) evicted before every block, beside the eviction alone. The voice's time with the eviction, less
// the voice alone and the eviction alone, is what fetching a block's whole code (or data) afresh costs,
// so no code or data layout can gain more than that. The names stay clear of scripts/bench's filters.
#if defined(__x86_64__) && defined(__GNUC__)
// 64 KB of straight-line code, one instruction in each 64-byte line: twice the instruction cache.
extern "C" void tessivaneBenchEvictCode();
asm(".text\n"
    ".p2align 6\n"
    ".globl tessivaneBenchEvictCode\n"
    ".type tessivaneBenchEvictCode, @function\n"
    "tessivaneBenchEvictCode:\n"
    ".rept 1024\n"
    ".p2align 6\n"
    "addq $1, %rax\n"
    ".endr\n"
    "ret\n"
    ".size tessivaneBenchEvictCode, .-tessivaneBenchEvictCode\n");

void evictCode()
{
    tessivaneBenchEvictCode();
}

// One load in each line of 64 KB: twice the data cache.
void evictData()
{
    static std::vector<std::int64_t> lines (8192, 1);
    std::int64_t sum = 0;
    for (size_t i = 0; i < lines.size(); i += 8)
        sum += lines[i];
    benchmark::DoNotOptimize (sum);
}

void peerVoiceCodeEvicted (benchmark::State& state)
{
    renderVoice (state, buildPeerVoice, evictCode);
}

void peerVoiceDataEvicted (benchmark::State& state)
{
    renderVoice (state, buildPeerVoice, evictData);
}

// The eviction alone, as often as the voices' blocks.
void evictionAlone (benchmark::State& state, void (*evict)())
{
    const auto blocks = (std::int64_t) (benchSeconds() * benchRate) / voiceBlock();
    for (auto _ : state)
        for (std::int64_t block = 0; block < blocks; ++block)
            evict();
    state.counters["evictions"] = (double)blocks;
}

void codeEvictionAlone (benchmark::State& state)
{
    evictionAlone (state, evictCode);
}

void dataEvictionAlone (benchmark::State& state)
{
    evictionAlone (state, evictData);
}

BENCHMARK (peerVoiceCodeEvicted)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (codeEvictionAlone)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (peerVoiceDataEvicted)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (dataEvictionAlone)->Unit (benchmark::kMillisecond)->Iterations (1);
#endif

BENCHMARK (renderPeerVoice)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (renderEqualVoice)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (renderInstrumentFor)->Arg (1)->Arg (16)->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace
} // namespace tessivane::test

BENCHMARK_MAIN();
