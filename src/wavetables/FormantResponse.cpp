/*
 * Turns a harmonic spectrum into a short filter that follows its loudness envelope. The peaks of
 * 32 bands become a log-magnitude curve, which passes through the cepstrum to a minimum-phase
 * impulse response; this is cut, faded and scaled to a peak gain of 1. Both buffers are scratch
 * space reused by each step, so one object must not serve two calls at once.
 */
#include "wavetables/FormantResponse.h"

#include <cmath>

namespace tessivane
{
namespace
{
// The spectrum passed in must hold entries up to this index.
constexpr int highestHarmonic = 1023;
constexpr float silentEnvelope = 0.000001f;
// Keeps the logarithm finite for empty bands.
constexpr float envelopeFloor = 0.01f;

// Bands 1 to 16 are single harmonics; above them each band spans 3/8 of an octave more.
int lastHarmonicOfBand (int band) noexcept
{
    if (band <= 16)
        return band;
    // Band 17 ends at 21 and band 24 at 128.
    return (int)std::lround (16.0 * std::pow (2.0, 0.375 * (band - 16)));
}

float tapWindow (int tap) noexcept
{
    if (tap < 48)
        return 1.0f;
    // A cosine fade from 1 at tap 48 through 0.5 at tap 56, so that the cut makes no sudden step.
    return (float)(0.5 + 0.5 * std::cos (juce::MathConstants<double>::pi * (tap - 48) / 16.0));
}
} // namespace

FormantResponse::FormantResponse (WavetableTransforms& transforms)
    : transform (transforms.forSize (size))
    , bufferA ((size_t)size)
    , bufferB ((size_t)size)
{
}

std::array<float, FormantResponse::bandCount> FormantResponse::bandEnvelope (const WavetableComplex* spectrum) noexcept
{
    // Band 0 stays zero, as the loop starts at 1 and skips the constant part of the wave.
    std::array<float, bandCount> envelope{};
    int firstHarmonic = 1;
    for (int band = 1; band < bandCount; ++band)
    {
        const auto last = lastHarmonicOfBand (band);
        if (firstHarmonic > highestHarmonic || firstHarmonic > last)
            continue;
        const auto end = std::min (last, highestHarmonic);
        float loudest = 0.0f;
        // Taking the loudest harmonic keeps wide bands from gaining level merely by holding more
        // of them.
        for (int harmonic = firstHarmonic; harmonic <= end; ++harmonic)
            loudest = std::max (loudest, std::abs (spectrum[harmonic]));
        envelope[(size_t)band] = loudest;
        firstHarmonic = end + 1;
    }
    return envelope;
}

FormantResponse::Taps FormantResponse::fromSpectrum (const WavetableComplex* spectrum)
{
    Taps taps{};
    auto envelope = bandEnvelope (spectrum);
    const auto peak = *std::max_element (envelope.begin(), envelope.end());
    // A silent spectrum gives all-zero taps and avoids dividing by its peak.
    if (peak < silentEnvelope)
        return taps;
    for (auto& value : envelope)
        value = std::sqrt (value / peak);

    // Log magnitude on a 256-point grid: a real, even spectrum.
    constexpr int half = size / 2;
    for (int bin = 0; bin <= half; ++bin)
    {
        // Four bins span one band, so bin 6 lies at 1.5, midway between bands 1 and 2. The last
        // bin lies on band 32, where the clamped neighbour keeps the read in range.
        const auto position = (float)bin * 32.0f / (float)half;
        const auto band = (int)position;
        const auto next = envelope[(size_t)(std::min (band, 31) + 1)];
        const auto value = envelope[(size_t)band] + (next - envelope[(size_t)band]) * (position - (float)band);
        bufferA[(size_t)bin] = {std::log (std::max (value, envelopeFloor)), 0.0f};
    }
    for (int bin = 1; bin < half; ++bin)
        bufferA[(size_t)(size - bin)] = bufferA[(size_t)bin];

    // Folding the real cepstrum onto its causal half turns the magnitude into a minimum-phase spectrum.
    transform.perform (bufferA.data(), bufferB.data(), true);
    // Entry 0 and the middle one are their own mirror images, so they are neither doubled nor
    // cleared.
    for (int index = 1; index < half; ++index)
        bufferB[(size_t)index] *= 2.0f;
    for (int index = half + 1; index < size; ++index)
        bufferB[(size_t)index] = {};

    transform.perform (bufferB.data(), bufferA.data(), false);
    // The complex exponential undoes the logarithm and turns the imaginary part into phase.
    for (auto& value : bufferA)
        value = std::exp (value);

    transform.perform (bufferA.data(), bufferB.data(), true);
    for (int tap = 0; tap < Wavetable::formantTapCount; ++tap)
        taps[(size_t)tap] = tapWindow (tap) * bufferB[(size_t)tap].real();

    // Cutting and fading changed the response, so the padded taps are transformed again to measure
    // their real gain.
    std::fill (bufferA.begin(), bufferA.end(), WavetableComplex{});
    for (int tap = 0; tap < Wavetable::formantTapCount; ++tap)
        bufferA[(size_t)tap] = {taps[(size_t)tap], 0.0f};
    transform.perform (bufferA.data(), bufferB.data(), false);
    float gain = 0.0f;
    // Real taps have a mirrored spectrum, so half of the bins suffice.
    for (int bin = 0; bin <= half; ++bin)
        gain = std::max (gain, std::abs (bufferB[(size_t)bin]));
    if (gain > 0.0f)
        for (auto& tap : taps)
            tap /= gain;
    return taps;
}
} // namespace tessivane
