#pragma once

#include "dsp/QualityPitchShifterSetup.h"
#include "dsp/RadixTwoFft.h"

#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

// The Pitch Shifter's "Quality" and "Balanced" engine: every hop, a windowed frame of both channels is
// transformed at once, its spectral peaks are found, followed from frame to frame by their phase and
// moved by the transposition ratio with their surrounding bins, and the inverse transform is
// overlap-added as the difference between the shifted and the original sound. The output lags the
// input by the set-up's latency.
namespace tessivane
{
class SpectralPitchShifter
{
public:
    using Frame = std::array<float, 2>;
    using Complex = std::complex<float>;

    // Sizes every buffer for the set-up (message thread).
    void prepare (std::shared_ptr<const QualityPitchShifter::Setup> setup);
    void clear() noexcept;

    // One sample in; the difference signal for this sample out (add it to the input delayed by the
    // latency).
    Frame process (Frame in, float semitones, float formantShift, bool preserve) noexcept;

private:
    struct Bin
    {
        Complex current, previous;
        float power = 0.0f;
    };

    struct Peak
    {
        std::int32_t bin = 0;
        float frequency = 0.0f; // in bins
        float phase = 0.0f;     // synthesis rotation
    };

    struct Channel
    {
        std::vector<Bin> bins;
        std::vector<Peak> peaks, previousPeaks;
        std::vector<double> prefix; // prefix sums of power: prefix[k] = sum of bins below k
        float previousTotal = 0.0f, floor = 0.0f, width = 0.0f, transient = 0.0f;
        double windowedEnergy = 0.0, loudestChunk = 0.0;
    };

    // A frame's copy into the transform buffer starts at the half-hop with the samples already in the
    // ring and ends at the hop boundary, in the same order as one pass over the whole window, so that
    // no single sample carries the whole frame's work.
    void startWindowing() noexcept;
    // Windows the coming frame's samples `from` .. `to` - 1 (0 its oldest, at ring index `oldest`)
    // into the transform buffer and adds them to the channels' energy measures.
    void windowInput (int from, int to, int oldest) noexcept;
    void runFrame (float semitones, float formantShift, bool preserve) noexcept;
    void analyse (Channel& channel) noexcept;
    void synthesise (Channel& channel, std::vector<Complex>& out) noexcept;
    double meanPower (const Channel& channel, double position, double radius) const noexcept;
    double envelopeAt (const Channel& channel, double position) const noexcept;
    void scatter (std::vector<Complex>& out, double at, Complex value) const noexcept;

    std::shared_ptr<const QualityPitchShifter::Setup> setup;
    RadixTwoFft fft;
    int hop = 1, latency = 1, window = 2, lead = 1, size = 2, half = 1, synthesisLength = 1, chunk = 1;
    std::vector<Frame> input;  // the last W samples, a ring
    std::vector<Frame> output; // L samples of overlap-add, a ring
    std::int32_t inputWrite = 0, outputRead = 0, hopCounter = 0;
    int windowed = 0;                    // samples of the coming frame already in the transform buffer
    std::array<double, 2> chunkEnergy{}; // of the chunk the copy stopped in
    int frames = 0, frameLimit = 4;
    std::vector<Complex> buffer;
    std::array<Channel, 2> channels;
    std::array<std::vector<Complex>, 2> spectra;
    double ratio = 1.0, previousRatio = 1.0, omega = 0.0;
    float formantFactor = 1.0f, hzPerBin = 1.0f;
    int regionHalfWidth = 1;
    bool preserving = false, moving = false;
};
} // namespace tessivane
