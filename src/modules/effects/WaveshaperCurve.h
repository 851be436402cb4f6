#pragma once

// The Waveshaper's transfer curve: a tanh saturator blended with a sine folder, symmetric or with
// asymmetric (even) harmonics, and its antiderivative for first-order antiderivative anti-aliasing.
namespace tessivane
{
struct WaveshaperCurve
{
    float d = 0.0f;           // drive, 0..1
    float k = 1.0f;           // 10^(1.2 d): 0 to 24 dB of gain into the tanh
    float n = 1.0f;           // tanh k: normalises the saturator's peak
    float s = 0.0f;           // fold share, smoothstep of the fold amount
    float m = 0.0f;           // the shaped share, max (s, d)
    float omega = 1.5707964f; // the folder's frequency
    float c = 0.0f;           // makes both halves of the asymmetric antiderivative meet at 0

    // The constants for a drive and a fold amount (each clamped to 0..1).
    static WaveshaperCurve make (float drive, float fold) noexcept;
};

float waveshaperTransfer (const WaveshaperCurve& curve, bool asymmetric, float x) noexcept;
float waveshaperAntiderivative (const WaveshaperCurve& curve, bool asymmetric, float x) noexcept;
} // namespace tessivane
