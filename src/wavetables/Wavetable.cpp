/*
 * Builds the band-limited levels of a wavetable and reads them back. The constructor transforms
 * each frame once and uses that spectrum for all levels and for the formant taps. Reads then pick
 * a level, blend two neighbouring frames and interpolate between four stored points, without
 * allocating or changing anything.
 */
#include "wavetables/Wavetable.h"

#include "wavetables/FormantResponse.h"
#include "wavetables/WavetableTransforms.h"

#include <cmath>

namespace tessivane
{
namespace
{
// Writes one frame's band-limited copy into every level: the frame's Fourier series cut to the
// level's harmonic limit, evaluated at the level's own sample count, framed by guard samples.
class LevelWriter
{
public:
    explicit LevelWriter (WavetableTransforms& transformsToUse)
        : transforms (transformsToUse)
        , bins ((size_t)Wavetable::frameLength)
        , values ((size_t)Wavetable::frameLength)
    {
    }

    void write (const WavetableComplex* spectrum, int frame, Wavetable::Level& level, int harmonicLimit)
    {
        const auto n = level.samplesPerFrame;
        // The spectrum comes from 2048 points and the inverse divides by n, so this ratio keeps
        // amplitudes equal in all levels.
        const auto scale = (float)n / (float)Wavetable::frameLength;
        std::fill_n (bins.begin(), n, WavetableComplex{});
        // Starting at 1 leaves bin 0 empty, so the levels carry no offset.
        for (int harmonic = 1; harmonic <= harmonicLimit; ++harmonic)
        {
            const auto bin = spectrum[harmonic] * scale;
            bins[(size_t)harmonic] = bin;
            bins[(size_t)(n - harmonic)] = std::conj (bin);
        }
        transforms.forSize (n).perform (bins.data(), values.data(), true);

        auto* out = level.data.data() + (size_t)frame * (size_t)(n + Wavetable::guardSamples);
        // The guards repeat the cycle's ends, which lets a read at the last sample take its
        // neighbours from consecutive memory.
        out[0] = values[(size_t)(n - 1)].real();
        for (int index = 0; index < n; ++index)
            out[index + 1] = values[(size_t)index].real();
        for (int index = 0; index < 3; ++index)
            out[n + 1 + index] = values[(size_t)index].real();
    }

private:
    WavetableTransforms& transforms;
    std::vector<WavetableComplex> bins, values;
};

double wrapPhase (double phase) noexcept
{
    if (!std::isfinite (phase))
        return 0.0;
    if (phase >= 0.0 && phase < 1.0)
        return phase;
    const auto wrapped = phase - std::floor (phase);
    // A tiny negative phase such as -1e-20 rounds to exactly 1 here and becomes 0, which keeps the
    // result below 1.
    return wrapped < 1.0 ? wrapped : 0.0;
}
} // namespace

int Wavetable::harmonicLimit (int level) noexcept
{
    level = juce::jlimit (0, levelCount - 1, level);
    // Level 0 stops at 1023 because bin 1024 of 2048 is its own mirror. Level 3 keeps 128
    // harmonics and level 10 only the fundamental.
    return std::min (std::max (1024 >> level, 1), 1023);
}

int Wavetable::levelSamplesPerFrame (int level) noexcept
{
    level = juce::jlimit (0, levelCount - 1, level);
    // Levels 0 and 1 both use 2048 samples, level 2 uses 1024, and from level 6 on the floor of 64
    // applies. The harmonic limit stays below half the sample count, so a bin never meets its
    // mirror.
    return std::max (std::min (frameLength, 4096 >> level), 64);
}

Wavetable::Wavetable (juce::String tableName, std::vector<float> frameSamples)
    : name (std::move (tableName))
    , samples (std::move (frameSamples))
{
    const auto frames = (size_t)frameCount();
    for (int index = 0; index < levelCount; ++index)
    {
        auto& level = levels[(size_t)index];
        level.samplesPerFrame = levelSamplesPerFrame (index);
        level.data.assign (frames * (size_t)(level.samplesPerFrame + guardSamples), 0.0f);
    }
    formants.resize (frames);

    // Declared before the two helpers that keep using it, so it outlives them.
    WavetableTransforms transforms;
    LevelWriter levelWriter (transforms);
    FormantResponse formantResponse (transforms);
    auto& forward = transforms.forSize (frameLength);
    std::vector<WavetableComplex> input ((size_t)frameLength), spectrum ((size_t)frameLength);

    for (size_t frame = 0; frame < frames; ++frame)
    {
        const auto* source = samples.data() + frame * (size_t)frameLength;
        for (size_t index = 0; index < (size_t)frameLength; ++index)
            input[index] = {source[index], 0.0f};
        forward.perform (input.data(), spectrum.data(), false);

        for (int index = 0; index < levelCount; ++index)
            levelWriter.write (spectrum.data(), (int)frame, levels[(size_t)index], harmonicLimit (index));
        formants[frame] = formantResponse.fromSpectrum (spectrum.data());
    }
}

float Wavetable::readLevel (int level, int frame, float blend, double phase) const noexcept
{
    const auto frames = frameCount();
    if (frames <= 0)
        return 0.0f;
    const auto& source = levels[(size_t)juce::jlimit (0, levelCount - 1, level)];
    const auto n = source.samplesPerFrame;
    const auto stride = (size_t)(n + guardSamples);
    frame = juce::jlimit (0, frames - 1, frame);

    const auto position = (double)n * wrapPhase (phase);
    // Guards against a product that rounds up to n.
    const auto index = std::min ((int)position, n - 1);
    const auto fraction = (float)(position - index);

    // The leading guard shifts the frame by one, so a[0] is the sample before index and a[1] the
    // sample at it. At index n - 1, a[2] and a[3] are the guard copies of y(0) and y(1).
    const auto* a = source.data.data() + (size_t)frame * stride + (size_t)index;
    float y0 = a[0], y1 = a[1], y2 = a[2], y3 = a[3];
    blend = blend > 0.0f ? std::min (blend, 1.0f) : 0.0f; // also turns NaN into 0
    // The last frame has no successor, so any blend is ignored there. Blending the points first
    // gives the same result as blending two interpolated values, since the interpolation is linear
    // in its points.
    if (blend != 0.0f && frame + 1 < frames)
    {
        const auto* b = a + stride;
        y0 += blend * (b[0] - y0);
        y1 += blend * (b[1] - y1);
        y2 += blend * (b[2] - y2);
        y3 += blend * (b[3] - y3);
    }
    return catmullRom (y0, y1, y2, y3, fraction);
}

float Wavetable::readCubic (double phase) const noexcept
{
    // Three frames give position 1, the middle frame alone; four give 1.5, an even blend of frames
    // 1 and 2. An empty table ends in readLevel's zero.
    const auto position = (float)(frameCount() - 1) * 0.5f;
    const auto frame = (int)position;
    return readLevel (0, frame, position - (float)frame, phase);
}

WavetablePtr makeWavetable (juce::String name, std::vector<float> samples)
{
    return std::make_shared<const Wavetable> (std::move (name), std::move (samples));
}
} // namespace tessivane
