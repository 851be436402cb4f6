#pragma once

#include <span>
#include <vector>

namespace tessivane
{
// False, changing nothing, when any sample is not finite; otherwise true after dividing every
// sample by the peak magnitude when that peak exceeds 1. An empty range gives true.
bool normaliseWavetableSamples (float* first, float* last) noexcept;

// Converts `frameCount` frames of `frameSize` samples to 2048-sample frames: copied at 2048,
// spectrally interpolated for other powers of two, linearly (wrapping) for any other size.
// Frames the source does not hold completely come out silent.
std::vector<float> resampleWavetableFrames (std::span<const float> source, int frameCount, int frameSize);

// Gives a static single cycle some movement: when every frame stays within 6 % RMS of the middle
// frame, the frames become three (the middle frame warped back, as it is, warped forward).
bool expandStaticWavetable (std::vector<float>& frames);

// Cuts a recorded mono sound into 1 to 128 single-cycle frames of 2048 samples; without a steady
// pitch it takes evenly spread, faded windows instead.
std::vector<float> extractWavetableFromAudio (const float* first, const float* last, double sampleRate);
} // namespace tessivane
