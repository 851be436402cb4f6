// The modal network of the Resonator: every material but "Springs".

#include "dsp/SmallMaths.h"
#include "modules/reverbs/Resonator.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// The material table (the body high-pass frequencies are with the resonator's prepared coefficients).
struct Material
{
    // Decay and damping values are scaled further in updateModal. periodMs is the loop time at a
    // size scale of 1, which itself runs from 0.52 at size 0 to 2.67 at size 1.
    float periodMs, decaySeconds, dampingScale, outputScale, decaySizeSlope, excitationSmoothing, dispersion, coupling;
};

// The row order is shared with ratios, materialGains and MaterialIndex, so a material has to keep
// the same position in all four.
constexpr std::array<Material, resonatorMaterials> materials{{
    {7.8f, 3.2f, 0.72f, 0.74f, 0.62f, 1.0f, 0.0f, 0.0f},     // Pipes
    {3.7f, 5.2f, 0.58f, 0.84f, 0.62f, 1.0f, 0.0f, 0.0f},     // Plate
    {2.65f, 3.6f, 1.17f, 0.82f, 0.6f, 1.0f, 0.0f, 0.0f},     // Glass
    {5.4f, 1.3f, 0.36f, 0.68f, 0.38f, 1.0f, 0.0f, 0.0f},     // Wood
    {6.2f, 2.15f, 0.31f, 0.78f, 0.42f, 0.78f, 0.0f, 0.03f},  // Stone
    {7.4f, 12.0f, 0.54f, 1.08f, 0.78f, 0.32f, 0.14f, 0.12f}, // Gong
    {14.5f, 3.4f, 0.7f, 0.94f, 0.65f, 0.65f, 0.72f, 0.18f},  // Springs
    {4.6f, 2.15f, 0.38f, 0.96f, 0.52f, 0.46f, 0.0f, 0.05f},  // Membrane
    {2.85f, 3.1f, 0.91f, 0.86f, 0.5f, 0.88f, 0.0f, 0.12f},   // Ceramic
}};

constexpr std::array<std::array<float, Resonator::modeLines>, resonatorMaterials> ratios{{
    {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f},
    {1, 1.173f, 1.414f, 1.731f, 2.047f, 2.389f, 2.807f, 3.117f, 3.571f, 3.929f, 4.337f, 4.891f},
    {1, 1.287f, 1.618f, 1.931f, 2.414f, 2.771f, 3.236f, 3.687f, 4.121f, 4.669f, 5.113f, 5.703f},
    {1, 1.122f, 1.337f, 1.587f, 1.887f, 2.244f, 2.669f, 3.071f, 3.557f, 4.031f, 4.607f, 5.203f},
    {1, 1.257f, 1.529f, 1.903f, 2.317f, 2.833f, 3.277f, 3.797f, 4.421f, 5.033f, 5.687f, 6.347f},
    {1, 1.114f, 1.302f, 1.547f, 1.824f, 2.137f, 2.486f, 2.872f, 3.301f, 3.779f, 4.313f, 4.911f},
    {1, 1.027f, 1.061f, 1.103f, 1.157f, 1.223f, 1.301f, 1.393f, 1.499f, 1.621f, 1.759f, 1.913f},
    {1, 1.594f, 2.136f, 2.296f, 2.653f, 2.918f, 3.155f, 3.501f, 3.6f, 3.652f, 4.06f, 4.154f},
    {1, 1.331f, 1.729f, 2.187f, 2.741f, 3.113f, 3.809f, 4.237f, 4.981f, 5.557f, 6.293f, 7.087f},
}};

constexpr std::array<float, resonatorMaterials> materialGains{1.0f,  1.0f, 1.1885f, 1.0f,   1.0f,
                                                              1.24f, 1.0f, 1.34f,   1.2589f};

// Rows that updateModal or modalSample treat specially; the values must follow the table order.
enum MaterialIndex
{
    stone = 4,
    gong = 5,
    membrane = 7
};

// Stone's grain taps: base and density slope (ms), phase offset, weight, and stereo gains.
struct GrainTap
{
    float baseMs, slopeMs, phase, weight, left, right;
};
// Each left and right pair has squares that sum to about 1 (0.9055 and 0.4243 give 0.82 + 0.18),
// so panning leaves a tap's power unchanged.
constexpr std::array<GrainTap, Resonator::stoneTaps> grainTaps{{
    {9.3f, 0.64f, 3.462f, 0.94f, 0.9055f, 0.4243f},
    {16.4f, 1.28f, 5.193f, 0.88f, 0.4690f, 0.8832f},
    {25.3f, 1.92f, 6.924f, 0.82f, 0.8124f, 0.5831f},
    {36.0f, 2.56f, 8.655f, 0.76f, 0.5657f, 0.8246f},
    {48.5f, 3.2f, 10.386f, 0.7f, 0.7211f, 0.6928f},
}};

// One first-order all-pass section: out = s - a in; s = in + a out.
float allPass (float& state, float a, float in) noexcept
{
    // The output needs the old state and the new state needs this output, so the order matters.
    // The gain is 1 at all frequencies for |a| < 1; a positive a delays low frequencies more than
    // high ones.
    const float out = state - a * in;
    state = in + a * out;
    return out;
}
} // namespace

// Turns the four controls into per-line delays, gains and loop coefficients, which modalSample
// then reads for each sample. Size must not be negative, because it is raised to a fractional
// power.
void Resonator::updateModal (int index, float size, float density, float brightness) noexcept
{
    // Exact comparison is enough to skip the work while the controls rest. The sample rate is not
    // part of the key, so changing it requires modal.valid to be reset.
    if (modal.valid && modal.material == index && modal.size == size && modal.density == density &&
        modal.brightness == brightness)
        return;
    modal.valid = true;
    modal.material = index;
    modal.size = size;
    modal.density = density;
    modal.brightness = brightness;

    const auto& table = materials[(size_t)index];
    const float sr = (float)sampleRate;
    // The line count is fractional so that density can fade lines in: density 0.5 gives 7.5, hence
    // eight running lines with the last one at partial weight.
    const float nf = std::clamp (3.0f + 9.0f * density, 3.0f, 12.0f);
    modal.lineCount = nf;
    modal.lines = std::clamp ((int)std::ceil (nf), 3, modeLines);
    const float sizeScale = 2.15f * std::pow (size, 1.35f) + 0.52f;
    // Dividing by the root of the line count keeps the total level from growing as lines are
    // added.
    modal.inputGain = (0.14f * density + 0.34f) / std::sqrt (nf);
    // A one-pole coefficient: higher values let more treble survive each pass. Glass at brightness
    // 1 would reach 1.3 * 1.17 = 1.52 and is held at 0.94.
    modal.damping = std::clamp ((1.12f * brightness * brightness + 0.18f) * table.dampingScale, 0.018f, 0.94f);
    const float basePeriod = table.periodMs * 0.001f * sr * sizeScale;
    const float t60 = (size * table.decaySizeSlope + 0.7f) * table.decaySeconds * (0.22f * density + 0.88f);
    const float detune = 0.0065f * density;
    const float couplingAmount = index == stone ? 0.24f * density + 0.08f : table.coupling;
    const float longest = (float)modes[0].line.buffer.size() - 3.0f;

    for (int k = 0; k < modal.lines; ++k)
    {
        const auto i = (size_t)k;
        const float ratio =
            ratios[(size_t)index][i] * (1.0f + detune * std::sin (2.173f * (float)(k + 1) + (float)index));
        // Position along the bank, from 0 at the first line. It can slightly exceed 1 on a line
        // still fading in: 7 / 6.5 = 1.08 at a count of 7.5.
        const float x = (float)k / std::max (nf - 1.0f, 1.0f);
        float factor = 1.0f, decayScale = 1.0f, excitationGain = 1.0f, outputGain = 1.0f;
        // The arrays outlive a material change, so a tap flag left by Stone has to be cleared
        // here.
        modal.tapped[i] = false;
        if (index == membrane)
        {
            decayScale = 1.0f - 0.46f * x;
            excitationGain = 1.52f - 0.52f * x;
            outputGain = 1.62f - 0.72f * x;
        }
        else if (index == gong)
        {
            decayScale = 1.0f - 0.24f * x;
            excitationGain = 1.62f - 0.62f * x;
            outputGain = 1.48f - 0.48f * x;
        }
        else if (index == stone)
        {
            const int group = k < 3 ? 0 : (k - 3) / 2 + 1;
            const float j = (float)group;
            const float q =
                group == 0 ? 0.0f
                           : smoothstep (5.0f * density + 1.0f - j) * smoothstep ((density - 0.08f) / 0.92f) * j / 5.0f;
            const float wobble = std::sin (1.731f * (j + 1.0f) + 4.13f * density);
            factor = (1.0f - 0.42f * q) * (1.0f + (0.013f * j + 0.025f) * density * wobble);
            decayScale = 1.0f - 0.58f * q;
            excitationGain = 0.52f * q + 0.88f;
            outputGain = 0.42f * q + 0.86f;
            if (group >= 1)
            {
                modal.tapped[i] = true;
                // Gives the same times as grainTaps: group 1 starts from 4 + 4.4 + 0.9 = 9.3 ms,
                // with the same density slope and wobble. Change both together, or the delayed
                // lines and the direct grains drift apart.
                modal.tapDelay[i] =
                    (4.0f + 4.4f * j + 0.9f * j * j + 3.2f * (j / 5.0f) * density + 1.1f * wobble) * 0.001f * sr;
            }
        }
        // The newest line enters and leaves through this weight, so a changing line count does not
        // switch it abruptly.
        modal.weight[i] = smoothstep (nf - (float)k);
        modal.excitationGain[i] = excitationGain;
        modal.outputGain[i] = outputGain;
        modal.delay[i] = std::clamp (factor * ratio * basePeriod, 2.0f, longest);
        // Loop gain for a fall of 60 dB in the decay time. A 441-sample delay at 44100 Hz and 3.2
        // s gives 0.001^(0.01 / 3.2), about 0.979. It uses the clamped delay, so the decay time
        // still holds when the length was limited.
        modal.feedback[i] = std::pow (0.001f, modal.delay[i] / (decayScale * t60 * sr));
        modal.dispersion[i] =
            table.dispersion > 0.0f ? std::clamp ((0.018f * (float)k + 0.76f) * table.dispersion, 0.05f, 0.88f) : 0.0f;
        modal.coupling[i] = couplingAmount;
    }

    if (index == stone)
    {
        const float g = (0.06f * density + 0.22f) / std::sqrt (5.0f);
        for (size_t t = 0; t < grainTaps.size(); ++t)
        {
            const auto& tap = grainTaps[t];
            modal.grainDelay[t] =
                (tap.baseMs + tap.slopeMs * density + 1.1f * std::sin (tap.phase + 4.13f * density)) * 0.001f * sr;
            // Taps enter one after another with density: tap 3 starts at 0.6 and is full at 0.8.
            modal.grainGain[t] = g * tap.weight * smoothstep (5.0f * density - (float)t);
        }
    }
}

// Runs one sample through the bank: each line is read, dispersed, damped and written back, then
// added to the stereo sum. It relies on updateModal having filled the cache.
std::array<float, 2> Resonator::modalSample (float m, float mix, float swirl, const Harmonics& h) noexcept
{
    const int lines = modal.lines;
    const float ms = 0.001f * (float)sampleRate;
    float left = 0.0f, right = 0.0f, couplingSum = 0.0f;
    for (int k = 0; k < lines; ++k)
    {
        const auto i = (size_t)k;
        auto& mode = modes[i];
        const float excitation = modal.tapped[i] ? excitationLine.read (modal.tapDelay[i]) : m;
        const float a = modal.dispersion[i];
        // Two sections in series, the second weaker. Each of the three reads has its own pair of
        // states, since sharing them would mix the histories of different signals.
        const auto disperse = [&] (float value, size_t pair)
        {
            if (a <= 0.0f)
                return value;
            return allPass (mode.allPass[pair + 1], 0.71f * a, allPass (mode.allPass[pair], a, value));
        };
        const float y = disperse (mode.line.read (modal.delay[i]), 0);
        std::array<float, 2> offsets{};
        if (swirl != 0.0f)
        {
            // sin (2 phi + alpha_k) and sin (phi + 0.7303 k) from the phasor and the line's phase tables.
            const float wide = h.sine[2] * linePhases[3][i] + h.cosine[2] * linePhases[2][i];
            // With both sines within -1 to 1, the left read trails the main one by 6 to 22 ms and
            // the right by 0 to 9 ms. Only the difference from the main read is kept, and it goes
            // to the output alone, so swirl does not alter the recirculating signal.
            const float near = h.sine[1] * linePhases[1][i] + h.cosine[1] * linePhases[0][i];
            const float l = disperse (mode.line.read (modal.delay[i] + ms * (14.0f + 8.0f * wide)), 2);
            const float r = disperse (mode.line.read (modal.delay[i] + ms * (4.5f + 4.5f * near)), 4);
            offsets = {swirl * (l - y), swirl * (r - y)};
        }
        mode.damped += modal.damping * (y - mode.damped);
        mode.excitation += materials[(size_t)modal.material].excitationSmoothing * (excitation - mode.excitation);
        const float sign = (k & 1) == 0 ? 1.0f : -1.0f;
        const float w = modal.weight[i];
        const float c = modal.coupling[i];
        // The write comes after the line's reads. The coupling share replaces part of the line's
        // own signal rather than adding to it: Gong feeds back 0.88 of its own and 0.12 of the
        // common sum.
        mode.line.push (w * (sign * modal.excitationGain[i] * mode.excitation * modal.inputGain +
                             modal.feedback[i] * ((1.0f - c) * mode.damped + c * sign * coupling)));
        const float heard = w * modal.outputGain[i];
        left += spreadLeft[(size_t)lines][i] * heard * (mode.damped + offsets[0]);
        right += spreadRight[(size_t)lines][i] * heard * (mode.damped + offsets[1]);
        couplingSum += w * sign * mode.damped;
    }
    // Stored only after the loop, so every line used the previous sample's sum and the result does
    // not depend on line order.
    coupling = couplingSum / modal.lineCount;

    std::array<float, 2> grain{};
    if (modal.material == stone)
        for (size_t t = 0; t < grainTaps.size(); ++t)
        {
            const float tap = modal.grainGain[t] * excitationLine.read (modal.grainDelay[t]);
            grain[0] += grainTaps[t].left * tap;
            grain[1] += grainTaps[t].right * tap;
        }

    // Raises the drive as the mix goes from 0.4 to 0.5, from 1 to 3 times, and levels out the line
    // count and material.
    const float drive = (1.0f + 2.0f * std::clamp ((mix - 0.4f) / 0.1f, 0.0f, 1.0f)) *
                        materials[(size_t)modal.material].outputScale * materialGains[(size_t)modal.material] /
                        normalisation[(size_t)lines];
    // The grains are added after the drive, so it does not scale them; tanh then bounds each side
    // to within 1.
    return {std::tanh (drive * left + grain[0]), std::tanh (drive * right + grain[1])};
}
} // namespace tessivane
