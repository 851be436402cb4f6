#pragma once

#include "dsp/QualityPitchShifter.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <vector>

namespace tessivane
{
// The spectral shifter's constant part for one mode and sample rate: frame sizes, the transform and
// the windows. Immutable once made, so one object serves every shifter that the audio thread runs.
//
// Frames of W input samples are analysed every H samples; each frame's synthesis overlap-adds its
// samples E = W - L to L - 1 (2L - W of them), so the output lags the input by L samples.
class QualityPitchShifter::Setup
{
public:
    // The highest rate the tables are made for; a faster device gets the tables of this rate rather
    // than transforms of absurd size.
    static constexpr double maxSampleRate = 768000.0;

    // The rate a set-up made for `sampleRate` runs at (see usableSampleRate, held to maxSampleRate).
    static double rateFor (double sampleRate) noexcept;

    // `mode` is qualityMode or balancedMode; any other mode gets the shortest latency.
    Setup (int mode, double sampleRate);

    Setup (const Setup&) = delete;
    Setup& operator= (const Setup&) = delete;

    double sampleRate() const noexcept { return rate; }
    int mode() const noexcept { return shifterMode; }
    // H, L, W, E = W - L, N (a power of two) and 2L - W, in samples.
    int hop() const noexcept { return hopSize; }
    int latency() const noexcept { return latencySamples; }
    int windowLength() const noexcept { return analysisLength; }
    int lead() const noexcept { return analysisLength - latencySamples; }
    int fftSize() const noexcept { return transformSize; }
    int synthesisLength() const noexcept { return 2 * latencySamples - analysisLength; }

    const juce::dsp::FFT& fft() const noexcept { return transform; }

    // W values: the Hann window over the analysis frame.
    const std::vector<float>& analysisWindow() const noexcept { return analysis; }
    // 2L - W values: a Hann window scaled so that it, times the analysis window from E on,
    // overlap-adds to one at hop H.
    const std::vector<float>& synthesisWindow() const noexcept { return synthesis; }
    // 2L - W values: the synthesis window times the analysis window from E on.
    const std::vector<float>& windowProduct() const noexcept { return product; }
    // ceil(12 N / W) values: the power of the analysis window's side lobes by distance in bins
    // (entry 0 is 0), which decides whether a weak peak is only a lobe of a strong neighbour.
    const std::vector<float>& sideLobeTable() const noexcept { return sideLobes; }

private:
    double rate;
    int shifterMode;
    int hopSize;
    int latencySamples;
    int analysisLength;
    int transformSize;
    juce::dsp::FFT transform;
    std::vector<float> analysis;
    std::vector<float> synthesis;
    std::vector<float> product;
    std::vector<float> sideLobes;
};
} // namespace tessivane
