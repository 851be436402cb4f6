#include "modules/effects/WaveshaperCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// ln cosh y without overflow.
float lnCosh (float y) noexcept
{
    const float a = std::abs (y);
    return a + std::log1p (std::exp (-2.0f * a)) - std::numbers::ln2_v<float>;
}

// The even-harmonic term's weight.
float evenWeight (const WaveshaperCurve& curve) noexcept
{
    return 0.32f * curve.m * (0.6f * curve.d + 0.4f);
}
} // namespace

WaveshaperCurve WaveshaperCurve::make (float drive, float fold) noexcept
{
    WaveshaperCurve curve;
    curve.d = std::clamp (drive, 0.0f, 1.0f);
    const float f = std::clamp (fold, 0.0f, 1.0f);
    curve.k = std::pow (10.0f, 1.2f * curve.d);
    curve.n = std::max (std::tanh (curve.k), 0.001f);
    curve.s = f * f * (3.0f - 2.0f * f);
    curve.m = std::max (curve.s, curve.d);
    curve.omega = (3.0f * f + 1.0f) * curve.k * std::numbers::pi_v<float> / 2.0f;
    curve.c = -curve.s * curve.m / curve.omega;
    return curve;
}

float waveshaperTransfer (const WaveshaperCurve& curve, bool asymmetric, float x) noexcept
{
    const float k = curve.k, n = curve.n, s = curve.s, m = curve.m, w = curve.omega;
    if (!asymmetric)
        return (1.0f - m) * x + m * ((1.0f - s) * std::tanh (k * x) / n + s * std::sin (w * x));

    const float sigma = x >= 0.0f ? 1.0f : -1.0f;
    const float t = 1.0f + sigma * 0.65f * m;
    const float xt = t * x;
    const float b = 1.0f + sigma * (0.25f * curve.d + 0.65f * m);
    return (1.0f - m) * xt + m * ((1.0f - s) * std::tanh (k * xt) / n + s * std::sin (w * xt)) +
           (1.0f - s) * m * (std::tanh (k * b * x) - std::tanh (k * xt)) / n +
           evenWeight (curve) * (1.0f - std::exp (-k * std::abs (x)));
}

float waveshaperAntiderivative (const WaveshaperCurve& curve, bool asymmetric, float x) noexcept
{
    const float k = curve.k, n = curve.n, s = curve.s, m = curve.m, w = curve.omega;
    if (!asymmetric)
        return (1.0f - s) * m * lnCosh (k * x) / (k * n) + (1.0f - m) * x * x / 2.0f - m * s * std::cos (w * x) / w;

    const float sigma = x >= 0.0f ? 1.0f : -1.0f;
    const float t = 1.0f + sigma * 0.65f * m;
    const float xt = t * x;
    const float b = 1.0f + sigma * (0.25f * curve.d + 0.65f * m);
    const float ax = std::abs (x);
    return (1.0f - s) * m * (lnCosh (k * b * x) / (n * k * b) - lnCosh (k * t * x) / (n * k * t)) +
           ((1.0f - s) * m * lnCosh (k * xt) / (k * n) + (1.0f - m) * xt * xt / 2.0f - s * m * std::cos (w * xt) / w -
            curve.c) /
               t +
           sigma * evenWeight (curve) * (ax + (std::exp (-k * ax) - 1.0f) / k);
}
} // namespace tessivane
