/*
 * Turns sample material of various shapes into frames of 2048 samples. Ready-made frames are
 * copied or resampled one by one, while a recording is cut either at its detected periods or, when
 * no steady period is found, into faded windows. The recording path runs in stages: level
 * statistics give a crossing threshold, crossings give cycles, the cycles are filtered by their
 * median length, and the survivors are resampled. No state is shared between calls; the normaliser
 * works in place and the static expansion replaces the vector it is given.
 */
#include "wavetables/FrameConversion.h"

#include "wavetables/Wavetable.h"
#include "wavetables/WavetableTransforms.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;

// Treats the source as a closed cycle, so the stretch after its last sample runs back towards the
// first: with size 3, index 2047 reads position 2.9985, between source[2] and source[0].
void stretchLinearly (const float* source, int size, float* out) noexcept
{
    for (int index = 0; index < frameLength; ++index)
    {
        const auto scaled = (juce::int64)index * size;
        const auto position = (float)scaled * (1.0f / (float)frameLength);
        const auto base = std::min ((int)position, size - 1);
        const auto fraction = position - (float)base;
        out[index] = source[base] + (source[(base + 1) % size] - source[base]) * fraction;
    }
}

// Carries harmonics 0 to min(size / 2, 1023) over with unchanged amplitudes; the source's own
// Nyquist bin is shared between its two mirror positions, hence half the scale.
class SpectralStretch
{
public:
    explicit SpectralStretch (int sourceSize)
        : size (sourceSize)
        , forward (transforms.forSize (sourceSize))
        , inverse (transforms.forSize (frameLength))
        , input ((size_t)sourceSize)
        , sourceSpectrum ((size_t)sourceSize)
        , spectrum ((size_t)frameLength)
        , output ((size_t)frameLength)
    {
    }

    void convert (const float* source, float* out)
    {
        for (int index = 0; index < size; ++index)
            input[(size_t)index] = {source[index], 0.0f};
        forward.perform (input.data(), sourceSpectrum.data(), false);

        // The forward sums grow with the source size and the inverse divides by 2048, so this
        // ratio restores the amplitude: 8 for a 256-sample source.
        const auto scale = (float)frameLength / (float)size;
        std::fill (spectrum.begin(), spectrum.end(), WavetableComplex{});
        spectrum[0] = sourceSpectrum[0] * scale;
        const auto highest = std::min (size / 2, frameLength / 2 - 1);
        for (int bin = 1; bin <= highest; ++bin)
        {
            // With 256 samples, bin 128 is written at 128 and 1920 with scale 4 each, and the two
            // add up to the original amplitude.
            const auto value = sourceSpectrum[(size_t)bin] * (bin == size / 2 ? scale * 0.5f : scale);
            spectrum[(size_t)bin] = value;
            // The conjugate mirror makes the inverse real, so keeping only the real part below
            // loses nothing.
            spectrum[(size_t)(frameLength - bin)] = std::conj (value);
        }
        inverse.perform (spectrum.data(), output.data(), true);
        for (int index = 0; index < frameLength; ++index)
            out[index] = output[(size_t)index].real();
    }

private:
    int size;
    // Must stay declared before the two references: members are initialised in declaration order
    // and both are obtained from it.
    WavetableTransforms transforms;
    juce::dsp::FFT& forward;
    juce::dsp::FFT& inverse;
    std::vector<WavetableComplex> input, sourceSpectrum, spectrum, output;
};

// Linear interpolation at `position`, clamped to the last sample; used to read cycles and windows.
float readLinear (const float* samples, size_t count, double position) noexcept
{
    // Needs a count of at least 1. Past the end both indices become the last sample, so their
    // difference is zero and the size of the fraction no longer matters.
    position = std::max (0.0, position);
    const auto index = std::min ((size_t)position, count - 1);
    const auto next = std::min (index + 1, count - 1);
    return samples[index] + (samples[next] - samples[index]) * (float)(position - (double)index);
}
} // namespace

bool normaliseWavetableSamples (float* first, float* last) noexcept
{
    // Starting at 1 keeps quiet samples at their level, while a peak of 2 halves everything. The
    // scan finishes before the first write, so a late non-finite sample still leaves the range
    // untouched.
    float peak = 1.0f;
    for (auto* sample = first; sample != last; ++sample)
    {
        if (!std::isfinite (*sample))
            return false;
        peak = std::max (peak, std::abs (*sample));
    }
    if (peak > 1.0f)
        for (auto* sample = first; sample != last; ++sample)
            *sample /= peak;
    return true;
}

std::vector<float> resampleWavetableFrames (std::span<const float> source, int frameCount, int frameSize)
{
    frameCount = std::max (frameCount, 0);
    std::vector<float> result ((size_t)frameCount * frameLength, 0.0f);
    if (frameSize <= 0)
        return result;

    // Counts whole frames only: 5000 samples at size 2048 with 3 frames requested give 2, and the
    // third keeps its initial zeros.
    const auto available = (int)std::min<size_t> (source.size() / (size_t)frameSize, (size_t)frameCount);
    // One converter serves the whole call, so its transforms and buffers are set up once, not per
    // frame.
    std::unique_ptr<SpectralStretch> spectral;
    if (frameSize != frameLength && WavetableTransforms::isSupportedSize (frameSize))
        spectral = std::make_unique<SpectralStretch> (frameSize);

    for (int frame = 0; frame < available; ++frame)
    {
        const auto* in = source.data() + (size_t)frame * (size_t)frameSize;
        auto* out = result.data() + (size_t)frame * frameLength;
        if (frameSize == frameLength)
            std::copy_n (in, frameLength, out);
        else if (spectral != nullptr)
            spectral->convert (in, out);
        else
            stretchLinearly (in, frameSize, out);
    }
    return result;
}

bool expandStaticWavetable (std::vector<float>& frames)
{
    // A partial frame at the end is ignored. Returning false leaves the vector as it was.
    const auto frameCount = frames.size() / frameLength;
    if (frameCount == 0)
        return false;

    const auto* middle = frames.data() + (frameCount / 2) * frameLength;
    if (frameCount >= 2)
    {
        double energy = 0.0;
        for (int index = 0; index < frameLength; ++index)
            energy += (double)middle[index] * (double)middle[index];
        // Both sums cover the same number of samples, so comparing squares with 0.06 squared
        // matches the RMS rule without roots. A silent middle frame allows no difference at all.
        const auto allowed = energy * 0.06 * 0.06;

        for (size_t frame = 0; frame < frameCount; ++frame)
        {
            const auto* other = frames.data() + frame * frameLength;
            double difference = 0.0;
            for (int index = 0; index < frameLength; ++index)
            {
                const auto delta = other[index] - middle[index];
                difference += (double)delta * (double)delta;
            }
            if (difference > allowed)
                return false;
        }
    }

    // A slow sinusoidal time warp of ±3.5 % of the cycle: its slope stays far below 1, so every
    // read position lies inside the frame.
    std::vector<float> expanded ((size_t)3 * frameLength);
    std::copy_n (middle, frameLength, expanded.data() + frameLength);
    const auto readWrapped = [middle] (double position)
    {
        // Keeps the index at 2047 or below, while positions beyond 2047 still blend towards sample
        // 0.
        position = juce::jlimit (0.0, (double)frameLength - 1.0e-9, position);
        const auto index = (int)position;
        const auto next = (index + 1) % frameLength;
        return middle[index] + (middle[next] - middle[index]) * (float)(position - index);
    };
    for (int index = 0; index < frameLength; ++index)
    {
        // 71.68 is 3.5 % of 2048. At index 512 the sine is 1, so the first frame reads position
        // 440.32 and the third 583.68.
        const auto warp = 71.68 * std::sin (juce::MathConstants<double>::twoPi * index / frameLength);
        expanded[(size_t)index] = readWrapped (index - warp);
        expanded[(size_t)(2 * frameLength + index)] = readWrapped (index + warp);
    }
    // The middle pointer refers into the old vector, so the replacement has to wait until all
    // three frames are written.
    frames = std::move (expanded);
    return true;
}

namespace
{
// Both values are in samples and may be fractional, because crossings are interpolated.
struct Cycle
{
    double start = 0.0;
    double length = 0.0;
};

void removeMean (float* frame) noexcept
{
    float sum = 0.0f;
    for (int index = 0; index < frameLength; ++index)
        sum += frame[index];
    const auto mean = sum * (1.0f / (float)frameLength);
    for (int index = 0; index < frameLength; ++index)
        frame[index] -= mean;
}

// Rising crossings of the mean, confirmed only once the signal has been below mean − T and then
// reaches mean + T, so noise around the mean cannot split a period.
struct CycleDetection
{
    std::vector<Cycle> cycles;
    // Also counts periods whose length was out of range, so steadyCycles can judge what share of
    // the sound agrees.
    int measuredPeriods = 0;
};

CycleDetection detectCycles (const float* x, size_t count, double mean, float threshold, double sampleRate)
{
    CycleDetection result;
    const auto low = mean - threshold;
    const auto high = mean + threshold;
    // At 48000 Hz this accepts 12 to about 2667 samples. A rate of 0 puts the longest below the
    // shortest, so no cycle is accepted.
    const auto shortest = std::max (8.0, sampleRate / 4000.0);
    const auto longest = std::min (8192.0, sampleRate / 18.0);

    bool armed = x[0] <= low;
    bool pending = false;
    double pendingPosition = 0.0;
    bool confirmed = false;
    double confirmedPosition = 0.0;

    for (size_t index = 1; index < count; ++index)
    {
        const auto previous = (double)x[index - 1];
        const auto current = (double)x[index];
        if (current <= low)
        {
            // Sinking to the low mark again cancels a crossing that never reached the high mark.
            armed = true;
            pending = false;
        }
        if (armed && previous < mean && mean <= current)
        {
            pending = true;
            // The divisor is positive because previous lies below the mean and current does not.
            // With mean 0, a step from -0.2 at sample 9 to 0.6 at sample 10 gives 9.25.
            pendingPosition = (double)(index - 1) + (double)(float)((mean - previous) / (current - previous));
        }
        // Tested after the crossing, so a rise from the low to the high mark within one step is
        // confirmed at once.
        if (armed && pending && current >= high)
        {
            // The first confirmed crossing only marks a start; a period needs two.
            if (confirmed)
            {
                const auto length = pendingPosition - confirmedPosition;
                ++result.measuredPeriods;
                if (length >= shortest && length <= longest)
                    result.cycles.push_back ({confirmedPosition, length});
            }
            confirmed = true;
            confirmedPosition = pendingPosition;
            armed = false;
            pending = false;
        }
    }
    return result;
}

// The cycles whose length agrees with the median, or nothing when too few periods agree.
std::vector<Cycle> steadyCycles (const CycleDetection& detection)
{
    const auto& cycles = detection.cycles;
    if (cycles.size() < 3)
        return {};
    std::vector<double> lengths;
    lengths.reserve (cycles.size());
    for (const auto& cycle : cycles)
        lengths.push_back (cycle.length);
    const auto middle = lengths.begin() + (std::ptrdiff_t) (lengths.size() / 2);
    std::nth_element (lengths.begin(), middle, lengths.end());
    const auto median = *middle;
    // At a median of 100 samples the tolerance is 3.5; below about 29 samples the floor of one
    // sample takes over.
    const auto tolerance = std::max (0.035 * median, 1.0);

    std::vector<Cycle> agreeing;
    for (const auto& cycle : cycles)
        if (std::abs (cycle.length - median) <= tolerance)
            agreeing.push_back (cycle);
    // At least three cycles and half of the measured periods must agree: 10 measured periods need
    // 5.
    if (agreeing.size() < 3 || 2 * (juce::int64)agreeing.size() < (juce::int64)detection.measuredPeriods)
        return {};
    return agreeing;
}

constexpr int maxExtractedFrames = 128;

std::vector<float> cycleFrames (const float* x, size_t count, const std::vector<Cycle>& cycles)
{
    const auto cycleCount = (int)cycles.size();
    const auto frames = std::min (cycleCount, maxExtractedFrames);
    std::vector<float> result ((size_t)frames * frameLength);
    for (int frame = 0; frame < frames; ++frame)
    {
        // Spreads the frames over all cycles, first and last included: with 255 cycles, frame 1
        // takes cycle 2 and frame 127 cycle 254. The divisor is not zero because steadyCycles
        // returns either nothing or at least three.
        const auto chosen = (int)std::nearbyint ((double)frame / (frames - 1) * (cycleCount - 1));
        const auto& cycle = cycles[(size_t)juce::jlimit (0, cycleCount - 1, chosen)];
        auto* out = result.data() + (size_t)frame * frameLength;
        for (int index = 0; index < frameLength; ++index)
            out[index] = readLinear (x, count, cycle.start + index * cycle.length / frameLength);
        removeMean (out);
    }
    return result;
}

float windowFade (int index) noexcept
{
    // The ramp covers 256 samples at each end: 0 at indices 0 and 2047, 0.5 at 128, and 1 from 256
    // to 1791.
    const auto edge = std::min ((float)std::min (index, frameLength - 1 - index) / 256.0f, 1.0f);
    return (3.0f - 2.0f * edge) * edge * edge;
}

std::vector<float> uniformWindows (const float* x, size_t count)
{
    const auto window = std::min<size_t> (count, frameLength);
    // Rounds up, so the windows overlap rather than leave a remainder: 5000 samples give 3
    // windows, starting at 0, 1476 and 2952. Beyond 128 windows the cap leaves gaps instead.
    const auto available = (count - 1) / window + 1;
    const auto frames = (int)std::min<size_t> (available, maxExtractedFrames);
    std::vector<float> result ((size_t)frames * frameLength);
    for (int frame = 0; frame < frames; ++frame)
    {
        const auto start = frames == 1 ? 0.0 : (double)frame / (frames - 1) * (double)(count - window);
        auto* out = result.data() + (size_t)frame * frameLength;
        for (int index = 0; index < frameLength; ++index)
            out[index] = readLinear (x, count, start + index * (double)window / frameLength);
        removeMean (out);
        // Fading follows the mean removal so that both ends stay at exactly zero and the frame
        // repeats without a jump.
        for (int index = 0; index < frameLength; ++index)
            out[index] *= windowFade (index);
    }
    return result;
}
} // namespace

std::vector<float> extractWavetableFromAudio (const float* first, const float* last, double sampleRate)
{
    const auto count = first != nullptr && last > first ? (size_t)(last - first) : (size_t)0;
    // Too short to analyse, so the whole input becomes one cycle. Empty input asks for one frame
    // of size 1 that the source cannot fill, which yields a silent frame.
    if (count <= 31)
        return resampleWavetableFrames ({first, count}, 1, std::max ((int)count, 1));

    double sum = 0.0;
    auto lowest = first[0], highest = first[0];
    for (size_t index = 0; index < count; ++index)
    {
        sum += first[index];
        lowest = std::min (lowest, first[index]);
        highest = std::max (highest, first[index]);
    }
    const auto mean = sum / (double)count;
    const auto threshold = (float)(std::max (mean - lowest, highest - mean) * 0.08);
    // Written as a negation so that a NaN threshold, like a constant or nearly silent signal, also
    // takes the windows.
    if (!(threshold > 0.000001))
        return uniformWindows (first, count);

    // A zero rate makes the detection accept no cycle, which leads to the windows; a NaN would
    // slip through its min and max limits.
    if (!std::isfinite (sampleRate))
        sampleRate = 0.0;
    const auto cycles = steadyCycles (detectCycles (first, count, mean, threshold, sampleRate));
    if (cycles.empty())
        return uniformWindows (first, count);
    return cycleFrames (first, count, cycles);
}
} // namespace tessivane
