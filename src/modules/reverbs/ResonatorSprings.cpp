// The Resonator's "Springs" material: four dispersive lines mixed by rotations, and a bank of eight
// resonant body modes driven by the band-passed output.

#include "dsp/SmallMaths.h"
#include "modules/reverbs/Resonator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr std::array<float, Resonator::springLines> lineMs{39.0f, 42.8f, 46.1f, 50.4f};
// Where the swirled tap of each line starts, as a share of its main delay.
constexpr std::array<float, Resonator::springLines> modulatedShare{0.84f, 0.852f, 0.864f, 0.876f};
constexpr std::array<float, Resonator::bodyModes> bodyHz{96.5f, 134.0f, 176.3f, 234.0f, 348.0f, 476.0f, 618.0f, 870.0f};
constexpr std::array<float, Resonator::bodyModes> bodySeconds{1.1f, 1.55f, 1.35f, 1.9f, 2.15f, 1.85f, 1.5f, 1.05f};
constexpr std::array<float, Resonator::bodyModes> bodySigns{0.42f, 0.82f, -0.48f, 1.0f, -0.76f, 0.88f, -0.55f, 0.32f};
// The left share of each mode's power; springSample uses the square roots of this share and its
// remainder as gains.
constexpr std::array<float, Resonator::bodyModes> bodyPans{0.82f, 0.28f, 0.66f, 0.18f, 0.75f, 0.34f, 0.58f, 0.12f};

// One-pole coefficient for a cutoff: 1050 Hz at 44100 Hz gives 1 - exp(-0.1496), about 0.139.
float cutoffCoefficient (float hz, double sampleRate) noexcept
{
    return (float)(1.0 - std::exp (-2.0 * std::numbers::pi * hz / sampleRate));
}
} // namespace

void Resonator::updateSprings (float size, float density, float brightness) noexcept
{
    // Lets one call in eight through: the counter is set to 7, seven calls return, and the next
    // finds 0. Control changes can therefore take up to eight samples to arrive.
    if (springCache.countdown-- > 0)
        return;
    springCache.countdown = 7;
    if (springCache.valid && size == springCache.size && density == springCache.density &&
        brightness == springCache.brightness)
        return;
    springCache.valid = true;
    springCache.size = size;
    springCache.density = density;
    springCache.brightness = brightness;

    const float b2 = brightness * brightness;
    const float sr = (float)sampleRate;
    springCache.inputLowPass = cutoffCoefficient (7600.0f * b2 + 3300.0f, sampleRate);
    springCache.loopLowPass = cutoffCoefficient (6400.0f * b2 + 1050.0f, sampleRate);
    springCache.outputLowPass = cutoffCoefficient (1900.0f * b2 + 1050.0f, sampleRate);
    const float lengthScale = 1.28f * size + 0.72f;
    const float t60 = 3.0f * size + 5.0f;
    // From 0.1 to 0.78 radians, just under an eighth of a turn, where a rotation blends its two
    // inputs equally. More density thus spreads energy faster between the lines.
    const float angle = 0.68f * density + 0.1f;
    springCache.cosine = std::cos (angle);
    springCache.sine = std::sin (angle);
    springCache.injection = {0.16f * density + 0.5f, 0.18f * density + 0.68f, 1.0f, 0.35f * density + 0.55f};
    springCache.injectionScale = 0.025f * density + 0.25f;
    for (size_t i = 0; i < (size_t)springLines; ++i)
    {
        springCache.delay[i] = lineMs[i] * lengthScale * 0.001f * sr;
        // Same 60 dB rule as for the modal lines: at size 1 the first line is 78 ms and the decay
        // 8 s, giving about 0.935. The upper limit keeps the loop gain below 1.
        springCache.feedback[i] = std::clamp (std::pow (0.001f, springCache.delay[i] / (t60 * sr)), 0.0f, 0.9985f);
        // The coefficients fall along the chain from about 0.985 to 0.64, 63 being the last stage
        // index. They must stay below 1, or the recursive all-passes become unstable.
        for (int j = 0; j < springStages; ++j)
            springCoefficients[i][(size_t)j] = std::clamp (
                0.985f - 0.345f * (float)j / 63.0f + 0.01f * (float)i + 0.025f * (density - 0.58f), 0.54f, 0.992f);
    }
}

// Retunes the eight body modes without touching their ringing state, so they glide when the
// envelope or a control moves.
void Resonator::updateBody (float size, float density, float brightness, float envelope) noexcept
{
    const float b = 0.58f * brightness + 0.62f;
    const std::array<float, bodyModes> weights{
        1.0f,
        1.0f,
        1.0f,
        1.0f,
        0.58f + 0.42f * smoothstep ((density - 0.05f) / 0.53f),
        0.4f + 0.6f * smoothstep ((density - 0.12f) / 0.6f),
        0.22f + 0.78f * smoothstep ((density - 0.28f) / 0.6f),
        0.12f + 0.88f * smoothstep ((density - 0.42f) / 0.56f),
    };
    // Neutral at size 0.55; size 1 lowers the modes to about 0.8 times and size 0 raises them to
    // about 1.32. A loud signal adds up to 10.5 percent.
    const float tuning = std::exp2 (0.72f * (0.55f - size)) * (1.0f + 0.105f * envelope);
    for (size_t k = 0; k < (size_t)bodyModes; ++k)
    {
        auto& mode = body[k];
        float hz = std::min (bodyHz[k] * tuning, 2600.0f);
        if (hz < 45.0f)
            hz = 45.0f;
        const double omega = 2.0 * std::numbers::pi * hz / sampleRate;
        mode.cosine = (float)std::cos (omega);
        mode.sine = (float)std::sin (omega);
        const float seconds = bodySeconds[k] * (0.58f * size + 0.72f) * (0.16f * density + 0.88f) *
                              (1.0f + (0.22f * (float)k / 7.0f) * brightness);
        // Per-sample decay that reaches -60 dB after the given time; 6.907755 is the natural
        // logarithm of 1000.
        mode.radius = (float)std::exp (-6.907755 / (seconds * sampleRate));
        // Offsets the energy a slowly decaying mode would gather, so long decays do not simply
        // sound louder. The maximum guards the root against a negative argument.
        mode.inputScale = 0.34f * std::sqrt (std::max (0.0f, 1.0f - mode.radius * mode.radius));
        // The exponent grows with the mode number, so brightness tilts the bank: at brightness 0
        // the top mode gets 0.62^1.45, about 0.5, while mode 0 stays unchanged.
        mode.gain = bodySigns[k] * weights[k] * std::pow (b, 1.45f * (float)k / 7.0f);
    }
}

// Order matters here: coefficients, input shaping, all four line reads, the rotations, the writes,
// then the envelope and body that depend on the line outputs.
std::array<float, 2> Resonator::springSample (float m, float swirl, const Harmonics& h, float size, float density,
                                              float brightness) noexcept
{
    updateSprings (size, density, brightness);
    auto& cache = springCache;
    springIn += cache.inputLowPass * (m - springIn);
    springInSmooth += c115 * (springIn - springInSmooth);
    // Subtracting the slower low-pass removes the lowest frequencies, and tanh limits the drive to
    // within 2.
    const float drive = 2.0f * std::tanh (0.44f * (springIn - springInSmooth));

    const float ms = 0.001f * (float)sampleRate;
    std::array<float, springLines> taps{}, h4{};
    for (size_t i = 0; i < (size_t)springLines; ++i)
    {
        auto& spring = springs[i];
        float value = spring.line.read (cache.delay[i]);
        // sin ((i + 1) phi + 1.3703 i)
        const float wobble = h.sine[i + 1] * springCosine[i] + h.cosine[i + 1] * springSine[i];
        // Read straight from the line, so this tap skips the all-pass chain. At full swirl it lies
        // 1 to 17 ms beyond its starting share.
        const float modulated =
            spring.line.read (modulatedShare[i] * cache.delay[i] + swirl * ms * (9.0f + 8.0f * wobble));
        auto& states = springStates[i];
        const auto& coefficients = springCoefficients[i];
        // Each stage's output is the next one's input. Together the 64 stages delay low
        // frequencies more than high ones, which smears an impulse into a chirp.
        for (size_t j = 0; j < (size_t)springStages; ++j)
        {
            const float out = states[j] - coefficients[j] * value;
            states[j] = value + coefficients[j] * out;
            value = out;
        }
        taps[i] = 0.9f * value + 0.1f * modulated;
        spring.lowPass += cache.loopLowPass * (value - spring.lowPass);
        spring.lowPass48 += c48 * (spring.lowPass - spring.lowPass48);
        // The difference of the two low-passes blocks constant offsets, which could otherwise
        // build up in a loop with gain near 1.
        h4[i] = spring.lowPass - spring.lowPass48;
    }

    const float c = cache.cosine, s = cache.sine;
    const std::array<float, 4> a{c * h4[0] + s * h4[1], c * h4[1] - s * h4[0], c * h4[2] + s * h4[3],
                                 c * h4[3] - s * h4[2]};
    const std::array<float, 4> rotated{c * a[0] + s * a[2], c * a[1] + s * a[3], c * a[2] - s * a[0],
                                       c * a[3] - s * a[1]};
    const float e = drive * cache.injectionScale;
    for (size_t i = 0; i < (size_t)springLines; ++i)
    {
        const float injected = (i % 2 == 0 ? e : -e) * cache.injection[i];
        // Nearly linear for small values and bounded to within 2, so a loud input cannot make the
        // network run away.
        springs[i].line.push (2.0f * std::tanh (0.5f * (rotated[i] * cache.feedback[i] + injected)));
    }

    const float o = 0.36f * taps[0] - 0.24f * taps[1] + 0.31f * taps[2] - 0.19f * taps[3];
    springOut += cache.outputLowPass * (o - springOut);
    springOut52 += c52 * (springOut - springOut52);
    const float band = springOut - springOut52;
    // Reaches full level once the band exceeds 1/7, about 0.143.
    const float level = std::min (1.0f, 7.0f * std::abs (band));
    springEnvelope += (level > springEnvelope ? envelopeAttack : envelopeRelease) * (level - springEnvelope);
    const float envelope = std::sqrt (std::min (1.0f, springEnvelope));

    // Refreshes the costly mode coefficients once every 16 samples, with the envelope just
    // computed.
    if (bodyCountdown-- <= 0)
    {
        updateBody (size, density, brightness, envelope);
        bodyCountdown = 15;
    }
    const float x = band * (0.62f * envelope + 0.88f);
    float bodyLeft = 0.0f, bodyRight = 0.0f;
    for (size_t k = 0; k < (size_t)bodyModes; ++k)
    {
        auto& mode = body[k];
        // A decaying rotation of the pair (re, im). Both new values must come from the old pair,
        // hence the temporaries before storing.
        const float re = mode.radius * (mode.cosine * mode.re - mode.sine * mode.im) + mode.inputScale * x;
        const float im = mode.radius * (mode.sine * mode.re + mode.cosine * mode.im);
        mode.re = re;
        mode.im = im;
        bodyLeft += mode.gain * im * std::sqrt (bodyPans[k]);
        bodyRight += mode.gain * im * std::sqrt (1.0f - bodyPans[k]);
    }

    const float bodyWeight = 2.75f * (1.0f - 0.16f * density);
    // The two sides weigh and sign the same taps differently, which gives the stereo width; the
    // final factor keeps each side below about 0.708.
    return {0.7079458f *
                std::tanh (0.92f * (5.0f * (0.46f * taps[0] + 0.5f * taps[1] - 0.42f * taps[2] + 0.47f * taps[3]) +
                                    bodyWeight * bodyLeft)),
            0.7079458f *
                std::tanh (0.92f * (5.0f * (0.34f * taps[0] - 0.47f * taps[1] + 0.62f * taps[2] + 0.43f * taps[3]) +
                                    bodyWeight * bodyRight))};
}
} // namespace tessivane
