#pragma once

#include "wavetables/Wavetable.h"
#include "wavetables/WavetableTransforms.h"

#include <array>

namespace tessivane
{
// The 64-tap minimum-phase filter whose magnitude follows a frame's smoothed harmonic envelope,
// normalised so its loudest frequency has gain 1. A frame without harmonics gives 64 zeros.
class FormantResponse
{
public:
    using Taps = std::array<float, Wavetable::formantTapCount>;

    explicit FormantResponse (WavetableTransforms& transforms);

    // `spectrum` is the unscaled 2048-point forward transform of the frame.
    Taps fromSpectrum (const WavetableComplex* spectrum);

    static constexpr int bandCount = 33;

    // The band envelope E[0..32]: the loudest harmonic of each band, band 0 (the offset) always 0.
    static std::array<float, bandCount> bandEnvelope (const WavetableComplex* spectrum) noexcept;

private:
    static constexpr int size = 256;

    juce::dsp::FFT& transform;
    std::vector<WavetableComplex> bufferA, bufferB;
};
} // namespace tessivane
