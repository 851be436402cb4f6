#pragma once

#include "dsp/ShifterSincTable.h"
#include "dsp/SmallMaths.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The Pitch Shifter's "Live" engine: a tap that moves through a short history at 1 - ratio samples per
// sample, spliced back with a crossfade at the position whose waveform best matches (searched on a
// low-passed copy), read through windowed-sinc kernels; and a bank of band filters that moves or
// keeps the formants.
namespace tessivane
{
class LivePitchShifter
{
public:
    using Frame = std::array<float, 2>;

    static constexpr int taps = shifterSincTaps;
    static constexpr int centreTap = 15;
    static constexpr float shortestDelay = 15.0f;
    static constexpr int maxBands = 22;

    void prepare (double sampleRate);
    void clear() noexcept;

    // One sample: the input pair, the smoothed semitones and formant shift, and whether formants are
    // preserved against the transposition. Returns the engine output.
    Frame process (Frame in, float semitones, float formantShift, bool preserve) noexcept;

    // The stereo value of the ring at a fractional delay, read with sinc row `row` (and towards the next
    // row by `rowFraction`).
    Frame readTable (double delay, int row, float rowFraction) const noexcept;

    double longestDelay() const noexcept { return maxDelay; }
    int ringSize() const noexcept { return size; }
    int analysisGuard() const noexcept { return guard; }
    int bandCount() const noexcept { return bands; }
    double readDelay() const noexcept { return delay; }
    float engageGain() const noexcept { return engage; }

private:
    struct Search
    {
        std::array<Frame, 16> reference{};
        double energy = 0.0;
        double low = 0.0, high = 0.0, nominal = 0.0;
        double best = 0.0, bestScore = 0.0;
    };

    struct BandPass
    {
        float b0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        std::array<float, 2> x1{}, x2{}, y1{}, y2{};
        // Inline: the bank runs four of these per band and sample.
        float process (float x, size_t channel) noexcept
        {
            // b1 = 0, b2 = -b0
            const float y = b0 * (x - x2[channel]) + a1 * y1[channel] + a2 * y2[channel];
            x2[channel] = x1[channel];
            x1[channel] = x;
            y2[channel] = y1[channel];
            y1[channel] = flushedBelow (y, 1.0e-20f);
            return y;
        }
        void clear() noexcept { x1 = x2 = y1 = y2 = {}; }
    };

    struct Band
    {
        BandPass analysis, correction;
        float energy = 0.0f, target = 0.0f, gain = 0.0f;
    };

    Frame analysisAt (double at) const noexcept;
    void score (Search& search, double candidate) const noexcept;
    void planSplice (double ratio) noexcept;
    // The band bank on `x`, its band energies measured on the input `in`.
    Frame formants (Frame x, Frame in, float semitones, float formantShift, bool preserve) noexcept;

    double sampleRate = 44100.0;
    std::vector<Frame> ring, analysis;
    std::int32_t size = 64, mask = 63, write = 0, guard = 1;
    float lowPassCoefficient = 0.0f;
    Frame lowPass1{}, lowPass2{};
    double maxDelay = 79.0, delay = 15.0, fadingDelay = 15.0, change = 0.0, step = 1.0;
    int row = 12;
    float rowFraction = 0.0f;
    float lastSemitones = 0.0f;
    bool ratioValid = false;
    double ratio = 1.0;
    std::int32_t countdown = 0, fadeLength = 0, fadeLeft = 0;
    bool firstGrain = true;
    float engage = 0.0f, engageStep = 1.0f;
    bool engageStarted = false;

    std::array<Band, maxBands> bank{};
    int bands = 0;
    float energyCoefficient = 0.0f, gainCoefficient = 0.0f;
    std::int32_t bankCounter = 0, holdLength = 1, holdLeft = 0;

    const ShifterSincTable* sinc = nullptr;
};
} // namespace tessivane
