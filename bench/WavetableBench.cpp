// Table building is message-thread work (import, patch reading, first use of a factory table);
// these figures show what one build costs. Reading is what the audio thread does per sample.

#include "wavetables/FactoryWavetables.h"
#include "wavetables/Wavetable.h"
#include "wavetables/WavetableImport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace
{
using tessivane::Wavetable;

std::vector<float> movingFrames (int frames)
{
    std::vector<float> samples ((size_t)frames * Wavetable::frameLength);
    for (int frame = 0; frame < frames; ++frame)
        for (int index = 0; index < Wavetable::frameLength; ++index)
        {
            // Dividing by frameLength rather than frameLength - 1 leaves out the end point, which
            // equals the next cycle's first sample, so the frame loops without a doubled sample.
            const auto phase = juce::MathConstants<double>::twoPi * index / Wavetable::frameLength;
            samples[(size_t)(frame * Wavetable::frameLength + index)] =
                (float)(0.6 * std::sin (phase) + 0.3 * std::sin ((frame % 40 + 2) * phase));
        }
    return samples;
}

// A tagged 32-bit float WAV of the given frames, as the import reads it.
juce::MemoryBlock taggedWav (const std::vector<float>& samples)
{
    const std::string tag = "<!>2048 10000000 wavetable (Tessivane)";
    juce::MemoryOutputStream out;
    // Four bytes for each mono float sample.
    const auto dataBytes = (int)(samples.size() * 4);
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, then
    // two 8-byte chunk headers with their bodies. The tag is 38 bytes, an even length, so it needs
    // no pad byte; a tag of odd length would need one, counted here as well.
    out.writeInt (4 + 24 + 8 + (int)tag.size() + 8 + dataBytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    // Format 3 is IEEE float, followed by one channel.
    out.writeShort (3);
    out.writeShort (1);
    out.writeInt (44100);
    // Bytes per second: 44100 frames of 4 bytes each.
    out.writeInt (176400);
    out.writeShort (4);
    out.writeShort (32);
    // This chunk starts at byte 36, after the 12-byte form header and the 24-byte format chunk.
    // importFromAudio relies on that offset.
    out.write ("clm ", 4);
    out.writeInt ((int)tag.size());
    out.write (tag.data(), tag.size());
    out.write ("data", 4);
    out.writeInt (dataBytes);
    for (auto sample : samples)
        out.writeFloat (sample);
    return out.getMemoryBlock();
}

// The samples are made before the timed loop, so only makeWavetable and the release of its table
// are measured.
void buildTable (benchmark::State& state)
{
    const auto frames = (int)state.range (0);
    const auto samples = movingFrames (frames);
    for (auto _ : state)
    {
        auto table = tessivane::makeWavetable ("Bench", samples);
        benchmark::DoNotOptimize (table->levels[10].data.data());
    }
    // Counts frames rather than tables, so the rates for 1, 17 and 256 frames can be compared.
    state.SetItemsProcessed (state.iterations() * frames);
    state.SetLabel ("frames built");
}
BENCHMARK (buildTable)->Arg (1)->Arg (17)->Arg (256)->Unit (benchmark::kMillisecond);

void importRepeatedly (benchmark::State& state, const juce::MemoryBlock& file, int mode)
{
    for (auto _ : state)
    {
        // The stream refers to the block without copying it. A new one for each pass starts
        // reading at byte 0 again.
        juce::MemoryInputStream input (file, false);
        tessivane::WavetablePtr table;
        bool centre = false;
        const auto message = tessivane::importWavetableFile (input, "Bench", table, mode, centre);
        // An empty message means the import succeeded; anything else marks the run as failed
        // instead of passing off its time as a result.
        if (message.isNotEmpty())
            state.SkipWithError (message.toRawUTF8());
        benchmark::DoNotOptimize (table.get());
    }
}

void importTaggedWav (benchmark::State& state)
{
    importRepeatedly (state, taggedWav (movingFrames ((int)state.range (0))), 0);
}
BENCHMARK (importTaggedWav)->Arg (256)->Unit (benchmark::kMillisecond);

void importFromAudio (benchmark::State& state)
{
    // Two seconds of a drifting 110 Hz tone, analysed into single cycles.
    std::vector<float> sound (88200);
    // The inner sine shifts the phase by up to 0.3 radians over about 20944 samples, so the pitch
    // drifts by roughly 0.6 Hz around 110 Hz. A cycle lasts about 400.9 samples, not a whole
    // number.
    for (size_t index = 0; index < sound.size(); ++index)
        sound[index] = (float)(0.7 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * (double)index / 44100.0 +
                                               0.3 * std::sin (0.0003 * (double)index)));
    const auto wav = taggedWav (sound);
    // Drop the tag: rewrite its id so the chunk is skipped and the analysis runs.
    juce::MemoryBlock untagged (wav);
    // Only the four id bytes change; the chunk's size field stays, so a reader still steps over it
    // to the data chunk.
    std::memcpy (static_cast<char*> (untagged.getData()) + 36, "junk", 4);
    importRepeatedly (state, untagged, -1);
}
BENCHMARK (importFromAudio)->Unit (benchmark::kMillisecond);

void factoryTableGeneration (benchmark::State& state)
{
    std::vector<float> frame ((size_t)Wavetable::frameLength);
    for (auto _ : state)
        for (int type = 0; type < tessivane::wavetableBankCount; ++type)
        {
            tessivane::renderFactoryWavetableFrame (type, 25, 7, frame.data(), Wavetable::frameLength);
            benchmark::DoNotOptimize (frame.data());
        }
    // One item is one rendered frame, and each pass renders one for every type.
    state.SetItemsProcessed (state.iterations() * tessivane::wavetableBankCount);
}
BENCHMARK (factoryTableGeneration);

// A running phase in [0, 1), as an oscillator advances it.
struct PhaseRamp
{
    double phase = 0.0;
    double increment = 0.0;

    // Returns the phase before advancing it, so the first call gives the starting phase. One
    // subtraction is enough to wrap as long as the increment stays below 1: 0.998 + 0.00458
    // becomes 0.00258.
    double next() noexcept
    {
        const auto current = phase;
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;
        return current;
    }
};

void readCubicThroughput (benchmark::State& state)
{
    const auto table = tessivane::makeWavetable ("Bench", movingFrames ((int)state.range (0)));
    constexpr int block = 512;
    // The ramp lives outside the timed loop, so the phase runs on from block to block. At 220 Hz a
    // cycle takes about 218 samples, and a block covers some 2.3 cycles.
    PhaseRamp ramp{0.0, 220.0 / 48000.0};
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int index = 0; index < block; ++index)
            sum += table->readCubic (ramp.next());
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * block);
}
BENCHMARK (readCubicThroughput)->Arg (2)->Arg (3);

// The engine's path: two adjacent levels, each blending two frames.
void readTwoLevelsBlended (benchmark::State& state)
{
    const auto table = tessivane::makeWavetable ("Bench", movingFrames (64));
    constexpr int block = 512;
    PhaseRamp ramp{0.0, 1760.0 / 48000.0};
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int index = 0; index < block; ++index)
        {
            const auto phase = ramp.next();
            // Both levels are read at the same phase, so the crossfade below mixes the same point
            // of the wave: 0.7 of the low level and 0.3 of the high one.
            const auto low = table->readLevel (3, 20, 0.4f, phase);
            const auto high = table->readLevel (4, 20, 0.4f, phase);
            sum += low + (high - low) * 0.3f;
        }
        benchmark::DoNotOptimize (sum);
    }
    state.SetItemsProcessed (state.iterations() * block);
}
BENCHMARK (readTwoLevelsBlended);
} // namespace

BENCHMARK_MAIN();
