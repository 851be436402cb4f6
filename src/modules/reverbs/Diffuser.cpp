/*
 * Builds a stereo reverb tail by feeding two all-passes per channel into four cross-coupled delay
 * lines. processDiffuser gathers the controls for each sample and hands them to
 * DiffuserState::process, which calls check every 32nd sample to derive new targets and then
 * glides towards them. All four lines are read before they are written back through the mixing
 * matrix. Freeze works by blending loop gain and damping towards lossless while closing the input.
 * After the samples, processDiffuser updates the panel's peaks and live values.
 */
#include "modules/reverbs/Diffuser.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "dsp/SmallMaths.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::diffuser::input;
namespace parameter = positions::diffuser::parameter;

// The size control scales these by 0.35 to 2.0. Their unequal lengths keep the echoes of the four
// loops from coinciding.
constexpr std::array<double, DiffuserState::lines> loopSeconds{0.0297, 0.0371, 0.0411, 0.0437};
constexpr std::array<double, 4> allPassSeconds{0.0031, 0.0048, 0.0065, 0.0082};
constexpr float allPassGain = 0.6f;

// Below this, the loops' state is flushed to zero.
constexpr float flushThreshold = 1.0e-20f;

std::vector<float> zeros (double samples)
{
    return std::vector<float> ((size_t)samples, 0.0f);
}
} // namespace

DiffuserState::DiffuserState (double rate)
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // The one-pole step moves about 63% of the way to a target in 20 ms.
    smoothing = (float)(1.0 - std::exp (-1.0 / (0.02 * sampleRate)));
    for (auto& line : loop)
        line.ring = zeros (std::ceil (0.1 * sampleRate) + 4.0);
    // Each all-pass ring is sized from its own time: 3.1 ms at 48000 Hz is 148.8 samples, so 149
    // plus 1.
    for (size_t i = 0; i < allPasses.size(); ++i)
        allPasses[i].ring = zeros (std::ceil (allPassSeconds[i] * sampleRate) + 1.0);
}

void DiffuserState::setDelay (Line& line, float samples) noexcept
{
    // The rings hold 0.1 s; the longest loop (size 1) is 87.4 ms.
    samples = std::clamp (samples, 1.0f, (float)line.ring.size() - 2.0f);
    // A delay of 100.25 samples gives whole 101 and fraction 0.75, so read takes a quarter of the
    // sample 101 back and three quarters of the one 100 back.
    line.whole = (std::int32_t)std::ceil (samples);
    line.fraction = (float)line.whole - samples;
}

// Must run before this sample's write, since the offset counts back from the slot about to be
// overwritten. At a delay of 1 the newer point is that old slot, but its weight is then 0.
float DiffuserState::read (const Line& line) const noexcept
{
    const auto size = (std::int32_t)line.ring.size();
    auto older = line.write - line.whole;
    if (older < 0)
        older += size;
    const auto newer = older + 1 < size ? older + 1 : 0;
    const float x0 = line.ring[(size_t)older];
    return x0 + line.fraction * (line.ring[(size_t)newer] - x0);
}

// Derives the targets and, on the first call, also sets the gliding values to them so that nothing
// sweeps in from zero. Width and mix are left out of the comparison because process glides them
// straight from the controls.
void DiffuserState::check (const DiffuserControls& controls) noexcept
{
    const bool first = !initialised;
    if (!first && controls.size == checked.size && controls.decay == checked.decay &&
        controls.damping == checked.damping && controls.freeze == frozen)
        return;

    // Lengths are rounded only on entering freeze. Size changes made while frozen wait until
    // release, when the targets are computed from size again.
    const bool engaging = controls.freeze && !frozen;
    const double scale = 1.65 * controls.size + 0.35;
    for (int k = 0; k < lines; ++k)
    {
        // A frozen loop keeps its lengths, on whole samples, so the held tail never smears.
        if (first || !controls.freeze)
            delayTarget[(size_t)k] = (float)(sampleRate * loopSeconds[(size_t)k] * scale);
        if (controls.freeze && (first || engaging))
            delayTarget[(size_t)k] = std::round (delayTarget[(size_t)k]);
        // exp(-6.907755) is about 0.001, so the loop falls 60 dB over the decay time whatever its
        // length. At size 0.6 the first line lasts 39.8 ms, and a 3 s decay gives it a gain of
        // about 0.912.
        gainTarget[(size_t)k] = (float)std::exp (-6.907755 * delayTarget[(size_t)k] / (sampleRate * controls.decay));
    }
    // Damping 0 gives 16000 Hz, 0.45 about 3364 Hz and 1 gives 500 Hz, held below 0.45 of the
    // sample rate.
    const double cutoff = std::min (0.45 * sampleRate, 500.0 * std::exp2 (5.0 * (1.0 - controls.damping)));
    dampingTarget = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * cutoff / sampleRate));
    checked = controls;
    frozen = controls.freeze;

    if (first)
    {
        delay = delayTarget;
        gain = gainTarget;
        dampingCoefficient = dampingTarget;
        width = controls.width;
        mix = controls.mix;
        for (int k = 0; k < lines; ++k)
            setDelay (loop[(size_t)k], delay[(size_t)k]);
        initialised = true;
    }
}

std::pair<float, float> DiffuserState::process (const DiffuserControls& controls, float left, float right) noexcept
{
    // The countdown of 31 spaces the checks 32 samples apart, so a new size, decay or damping can
    // wait up to 31 samples. The first call always checks, which sets the line delays before they
    // are read.
    if (checkCountdown <= 0)
    {
        check (controls);
        checkCountdown = 31;
        // These flags stay fixed until the next check, letting a settled network skip the glides
        // below.
        delaysMoving = delay != delayTarget;
        anythingMoving = delaysMoving || gain != gainTarget || dampingCoefficient != dampingTarget;
    }
    else
        --checkCountdown;

    freezeAmount = glideToward (freezeAmount, controls.freeze ? 1.0f : 0.0f, smoothing);
    width = glideToward (width, controls.width, smoothing);
    mix = glideToward (mix, controls.mix, smoothing);
    if (anythingMoving)
    {
        dampingCoefficient = glideToward (dampingCoefficient, dampingTarget, smoothing);
        for (int k = 0; k < lines; ++k)
        {
            gain[(size_t)k] = glideToward (gain[(size_t)k], gainTarget[(size_t)k], smoothing);
            if (!delaysMoving)
                continue;
            const float moved = glideToward (delay[(size_t)k], delayTarget[(size_t)k], smoothing);
            // The split into whole and fractional samples is redone only if the glide changed the
            // delay.
            if (moved != delay[(size_t)k])
                setDelay (loop[(size_t)k], delay[(size_t)k] = moved);
        }
    }

    const float f = freezeAmount;
    std::array<float, lines> a{};
    // At full freeze the coefficient is 1, so the filter passes its input unchanged, and the gain
    // below also reaches 1. Blending by f avoids a jump on the way in or out.
    const float damping = dampingCoefficient + f * (1.0f - dampingCoefficient);
    for (int k = 0; k < lines; ++k)
    {
        auto& line = loop[(size_t)k];
        line.damped = flushedBelow (line.damped + damping * (read (line) - line.damped), flushThreshold);
        a[(size_t)k] = line.damped * (gain[(size_t)k] + f * (1.0f - gain[(size_t)k]));
    }

    // The left channel passes through the 3.1 and 6.5 ms all-passes, the right through 4.8 and 8.2
    // ms. They keep running during a freeze; only their feed into the loops is closed.
    const float diffusedLeft = allPasses[2].process (allPasses[0].process (left, allPassGain), allPassGain);
    const float diffusedRight = allPasses[3].process (allPasses[1].process (right, allPassGain), allPassGain);
    const float input = 0.25f * (1.0f - f);
    // The matrix is orthogonal, so it spreads the signal between the lines without changing its
    // total energy. Decay therefore comes from the gains and the damping alone, and a frozen tail
    // holds its level.
    const std::array<float, lines> written{0.5f * (a[0] + a[1] + a[2] + a[3]) + input * diffusedLeft,
                                           0.5f * (a[0] - a[1] + a[2] - a[3]) + input * diffusedRight,
                                           0.5f * (a[0] + a[1] - a[2] - a[3]) - input * diffusedLeft,
                                           0.5f * (a[0] - a[1] - a[2] + a[3]) - input * diffusedRight};
    for (int k = 0; k < lines; ++k)
    {
        auto& line = loop[(size_t)k];
        // Bounded so that a frozen or unstable loop cannot grow without limit (a NaN becomes silence).
        line.ring[(size_t)line.write] =
            std::clamp (finiteOrZero (flushedBelow (written[(size_t)k], flushThreshold)), -8.0f, 8.0f);
        if (++line.write >= (std::int32_t)line.ring.size())
            line.write = 0;
    }

    // At width 1 the left output is a[0] + a[2] and the right a[1] + a[3], the lines fed from the
    // same side. At width 0 both get the same mid signal.
    const float mid = 0.5f * (a[0] + a[1] + a[2] + a[3]);
    const float side = 0.5f * ((a[0] + a[2]) - (a[1] + a[3])) * width;
    return {(mid + side) * mix + left * (1.0f - mix), (mid - side) * mix + right * (1.0f - mix)};
}

void makeDiffuserState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // The state is not created here while bypassed, so code that uses it has to allow for its
    // absence.
    if (context.module.bypassed)
        return; // a bypassed module passes its input and needs no buffers
    runtime.makeKindState<DiffuserState> (context.sampleRate);
}

void processDiffuser (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    const int voice = context.voiceFor (node);
    float inputPeak = 0.0f;
    processStereoSamples<DiffuserState> (
        context, node, start, count, input::left, input::right,
        [&] (DiffuserState& state, CablePosition at, float l, float r)
        {
            // Peaks are gathered across the whole call and published after the loop; a non-finite
            // input counts as 0.
            inputPeak = std::max ({inputPeak, std::abs (finiteOrZero (l)), std::abs (finiteOrZero (r))});
            DiffuserControls controls;
            const float sizeIn = readInput (context.nodes, voice, node.input (input::size), 0.0f, at);
            controls.size = std::clamp (finiteOr (p[parameter::size] + sizeIn, 0.6f), 0.0f, 1.0f);
            const float decayIn = readInput (context.nodes, voice, node.input (input::decay), 0.0f, at);
            // The input shifts the decay by 3 octaves per unit: 3 s with an input of 0.5 becomes
            // about 8.5 s, while an input of 1 would give 24 s and is held to 20.
            controls.decay =
                state.decayCache.get (p[parameter::decay], decayIn,
                                      [] (float decay, float in)
                                      {
                                          const float octaves = std::clamp (3.0f * in, -4.0f, 4.0f);
                                          return std::clamp (finiteOr (decay, 3.0f) * std::exp2 (octaves), 0.2f, 20.0f);
                                      });
            controls.damping = std::clamp (finiteOr (p[parameter::damping], 0.45f), 0.0f, 1.0f);
            controls.width = std::clamp (finiteOr (p[parameter::width], 1.0f), 0.0f, 1.0f);
            controls.mix = std::clamp (finiteOr (p[parameter::mix], 0.3f), 0.0f, 1.0f);
            // Either the parameter or a high gate freezes, so the gate cannot release a freeze set
            // on the panel.
            controls.freeze = p[parameter::freeze] > 0.5f ||
                              readInput (context.nodes, voice, node.input (input::freeze), 0.0f, at) > 0.5f;

            // Each sample overwrites these slots, so after the loop they hold the last sample's
            // values, which the copy at the end relies on.
            auto& live = node.runtime->liveValues;
            live[0] = controls.size;
            live[1] = controls.decay;
            live[2] = controls.damping;
            live[3] = controls.width;
            live[4] = controls.mix;
            live[5] = controls.freeze ? 1.0f : 0.0f;
            return state.process (controls, l, r);
        });
    // The panel's peaks: the outputs, and the inputs (which a bypassed node passes on unchanged).
    if (node.display.hasDisplay && node.lanes != nullptr)
    {
        auto& peaks = node.display.peaks;
        for (int position = start; position < start + count; ++position)
        {
            raisePeak (peaks[0], node.output (positions::stereo_pair::output::left)[position]);
            raisePeak (peaks[1], node.output (positions::stereo_pair::output::right)[position]);
            if (node.bypassed)
                inputPeak =
                    std::max ({inputPeak, std::abs (node.output (positions::stereo_pair::output::left)[position]),
                               std::abs (node.output (positions::stereo_pair::output::right)[position])});
        }
        raisePeak (peaks[2], inputPeak);
    }
    // The panel's copy of the block's last size, decay and freeze.
    if (count > 0 && context.isLastSample (start + count - 1) && node.display.hasDisplay && !node.bypassed &&
        node.runtime != nullptr)
    {
        // Slots 10 to 12 change only when the block's last sample has been processed, unlike slots
        // 0 to 5, which change during it.
        auto& live = node.runtime->liveValues;
        live[10] = live[0];
        live[11] = live[1];
        live[12] = live[5];
    }
}
} // namespace tessivane
