#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <complex>
#include <memory>
#include <vector>

namespace tessivane
{
using WavetableComplex = juce::dsp::Complex<float>;

// One transform object per power-of-two size from 2 to 4096, made on first use and reused for
// every frame of one table build or conversion. Forward transforms are unscaled; inverse ones
// are scaled by 1/size (the framework's convention).
class WavetableTransforms
{
public:
    static constexpr int maxOrder = 12;

    juce::dsp::FFT& forSize (int size);

    // Whether a size is a power of two the transforms above cover.
    static bool isSupportedSize (int size) noexcept;

private:
    std::array<std::unique_ptr<juce::dsp::FFT>, maxOrder + 1> transforms;
};
} // namespace tessivane
