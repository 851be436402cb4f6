/*
 * Runs four peaking filters in series on a stereo signal, sample by sample, with gliding settings
 * and control inputs. Configuration records which control inputs have cables, the parameter step
 * hands new targets to the state, and the audio step calls follow before the filters so that the
 * coefficients fit the current sample. design turns a band's glides and controls into coefficients
 * and marks the band active or idle; idle bands are skipped. Until the first targets arrive, the
 * input passes through.
 */
#include "modules/tone/ParametricEq.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/tone/BandStates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace tessivane
{
namespace
{
// The band controls follow the L and R inputs.
constexpr int firstControlInput = positions::stereo_pair::input::count;

using Shape = GlideRamp<float>::Shape;

// One unit of control is one octave: 1 gives 2, -2 gives 0.25. Zero skips exp2, and the limit of
// 16 octaves keeps the factor finite.
float octaveFactor (float control) noexcept
{
    return control == 0.0f ? 1.0f : std::exp2 (std::clamp (control, -16.0f, 16.0f));
}
} // namespace

// Solves both integrators for this sample without a delayed feedback loop; u1 is the band output
// and u2 the low output. The bell is the input plus m times the band output, so m = 0 returns x
// unchanged.
double ParametricEqBand::process (std::array<double, 2>& state, double x) const noexcept
{
    const double u3 = x - state[1];
    const double u1 = a1 * state[0] + a2 * u3;
    const double u2 = state[1] + a2 * state[0] + a3 * u3;
    // The states advance after u1 and u2 have used their old values.
    state[0] = 2.0 * u1 - state[0];
    state[1] = 2.0 * u2 - state[1];
    return x + m * (double)(float)u1;
}

ParametricEqState::ParametricEqState (double rate) noexcept
    : sampleRate (rate)
{
    for (auto& band : bands)
    {
        band.frequency.shape = band.q.shape = Shape::geometric;
        band.frequency.setLength (0.015, rate);
        band.q.setLength (0.015, rate);
        band.gain.setLength (0.015, rate);
        band.weight.setLength (0.005, rate);
        // A geometric glide works by ratios, so it needs a positive start; the first targets
        // replace this 1.
        band.frequency.jumpTo (1.0f);
        band.q.jumpTo (1.0f);
    }
}

void ParametricEqState::setTargets (const float* parameters) noexcept
{
    for (size_t index = 0; index < bands.size(); ++index)
    {
        auto& band = bands[index];
        const float* p = parameters + positions::parametric_eq::band::count * index;
        const float frequency =
            std::clamp (finiteOr (p[positions::parametric_eq::band::frequency], 1000.0f), 20.0f, 20000.0f);
        const float gain = std::clamp (finiteOrZero (p[positions::parametric_eq::band::gain]), -24.0f, 24.0f);
        const float q = std::clamp (finiteOr (p[positions::parametric_eq::band::q], 1.0f), 0.1f, 10.0f);
        const float bypass = std::clamp (
            std::nearbyint (finiteOrZero (parameters[positions::parametric_eq::firstBypass + index])), 0.0f, 1.0f);
        const float weight = bypass == 1.0f ? 0.0f : 1.0f;
        if (!initialised)
        {
            band.frequency.jumpTo (frequency);
            band.q.jumpTo (q);
            band.gain.jumpTo (gain);
            band.weight.jumpTo (weight);
            rampsRunning = true; // the first sample designs every band
            continue;
        }
        // The single | runs all four retargets; || would stop at the first reported change and
        // leave the rest on old targets.
        const bool changed = band.frequency.retarget (frequency) | band.q.retarget (q) | band.gain.retarget (gain) |
                             band.weight.retarget (weight);
        rampsRunning = rampsRunning || changed;
    }
    // Set after the loop so that all four bands jump on the first call.
    initialised = true;
}

void ParametricEqState::design (ParametricEqBand& band, const float* controls, bool gainPatched) noexcept
{
    // Stays below half the sample rate, where tan would blow up: 32000 Hz gives 15200, 48000 Hz
    // gives 20000.
    const double upper = std::min (0.475 * sampleRate, 20000.0);
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires.
    const float frequency =
        (float)std::clamp ((double)band.frequency.current * octaveFactor (controls[0]), std::min (20.0, upper), upper);
    const float gain = std::clamp (band.gain.current + 12.0f * controls[1], -24.0f, 24.0f);
    const float q = std::clamp (band.q.current * octaveFactor (controls[2]), 0.1f, 10.0f);

    // A cabled GAIN keeps the band running at 0 dB, so its states survive a modulation that
    // crosses zero.
    const bool runs = band.weight.current > 0.0f && (gain != 0.0f || gainPatched);
    if (!runs)
    {
        // Going idle clears the states, so a later start does not replay old signal.
        if (band.active)
            band.states = {};
        band.active = false;
        band.liveFrequency = frequency;
        band.liveGain = gain;
        band.liveQ = q;
        return;
    }
    // An idle band stores its live values without updating g and a, so a band that wakes must
    // compute both even if nothing moved.
    if (!band.active || frequency != band.liveFrequency)
        band.g = std::tan (std::numbers::pi * (double)frequency / sampleRate);
    if (!band.active || gain != band.liveGain)
        band.a = std::pow (10.0, (double)gain / 40.0);
    band.active = true;
    band.liveFrequency = frequency;
    band.liveGain = gain;
    band.liveQ = q;
    band.k = 1.0 / (band.a * (double)q);
    // The band output peaks at 1 / k, so the gain at the centre is 1 + (a * a - 1) * weight. At 12
    // dB a is about 1.995, giving about 3.98 at full weight and 2.49 at half.
    band.m = band.k * (band.a * band.a - 1.0) * (double)band.weight.current;
    band.a1 = 1.0 / (band.g * (band.g + band.k) + 1.0);
    band.a2 = band.g * band.a1;
    band.a3 = band.g * band.a2;
}

void ParametricEqState::follow (const std::array<float, 12>& controls, const ParametricEqSettings& settings) noexcept
{
    // The step that ends a glide clears rampsRunning, yet its final values still need a design.
    const bool rampsRan = rampsRunning;
    if (rampsRunning)
    {
        rampsRunning = false;
        for (auto& band : bands)
        {
            band.frequency.advance();
            band.q.advance();
            band.gain.advance();
            band.weight.advance();
            rampsRunning = rampsRunning || band.frequency.running() || band.q.running() || band.gain.running() ||
                           band.weight.running();
        }
    }
    activeBands = 0;
    for (int index = 0; index < 4; ++index)
    {
        const auto* bandControls = controls.data() + 3 * index;
        const auto* lastBandControls = lastControls.data() + 3 * index;
        const bool controlsMoved = !std::equal (bandControls, bandControls + 3, lastBandControls);
        // A new or removed cable can change whether the band runs even when the control values
        // stay equal. A cable on FREQ of band 1 sets bit 3, which reads as 1 here.
        const bool patchingChanged = (lastPatched >> (3 * index) & 7) != settings.bandControls (index);
        auto& band = bands[(size_t)index];
        if (rampsRan || controlsMoved || patchingChanged)
            design (band, bandControls, settings.gainPatched (index));
        activeBands += band.active ? 1 : 0;
    }
    // Stored after the loop, since the bands compare against the previous sample's controls.
    lastControls = controls;
    lastPatched = settings.patchedControls;
}

std::array<double, 2> ParametricEqState::process (std::array<double, 2> x) noexcept
{
    for (auto& band : bands)
        if (band.active)
            for (size_t channel = 0; channel < 2; ++channel)
                x[channel] = band.process (band.states[channel], x[channel]);
    return finiteOrCleared (bands, x);
}

// initialised stays set, so later targets still glide instead of jumping.
void ParametricEqState::reset() noexcept
{
    clearBandStates (bands);
}

void configureParametricEq (ModuleNode& node, const SettingsContext&)
{
    auto settings = std::make_shared<ParametricEqSettings>();
    for (int control = 0; control < 12; ++control)
        if (inputPatched (node, firstControlInput + control))
            settings->patchedControls |= (std::uint16_t) (1u << control);
    node.settings = std::move (settings);
}

void makeParametricEqState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<ParametricEqState> (context.sampleRate);
}

void refreshParametricEq (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<ParametricEqState> (node))
        state->setTargets (node.parameters.data());
}

void processParametricEq (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    static const ParametricEqSettings unpatched;
    const auto* settings = node.settingsAs<ParametricEqSettings>();
    const auto& patched = settings != nullptr ? *settings : unpatched;
    const int voice = context.voiceFor (node);
    processStereoSamples<ParametricEqState, showsStreams> (
        context, node, start, count, 0, 1,
        [&] (ParametricEqState& state, CablePosition at, float l, float r)
        {
            // No targets yet, so there is nothing to design from.
            if (!state.initialised)
                return std::pair{l, r};
            // Uncabled controls stay 0, which means a factor of 1 for frequency and Q and no added
            // gain.
            std::array<float, 12> controls{};
            if (patched.patchedControls != 0)
                for (int control = 0; control < 12; ++control)
                    controls[(size_t)control] = finiteOrZero (
                        readInput (context.nodes, voice, node.input (firstControlInput + control), 0.0f, at));
            state.follow (controls, patched);
            if (state.activeBands == 0)
                return std::pair{l, r};
            const auto y = state.process ({(double)l, (double)r});
            // A finite double can still overflow to infinity as a float, hence the check after the
            // conversion.
            return std::pair{finiteOrZero ((float)y[0]), finiteOrZero ((float)y[1])};
        });
}

void publishParametricEqDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<ParametricEqState> (module);
    // Before the first targets the live values are still their initial zeros, so nothing is shown.
    if (state == nullptr || !state->initialised)
        return;
    for (int band = 0; band < 4; ++band)
    {
        const auto& values = state->bands[(size_t)band];
        const int first = 3 * band;
        showInputInEffect (record, live_values::in_effect::parametricEqBandValue (first), values.liveFrequency);
        showInputInEffect (record, live_values::in_effect::parametricEqBandValue (first + 1), values.liveGain);
        showInputInEffect (record, live_values::in_effect::parametricEqBandValue (first + 2), values.liveQ);
    }
}
} // namespace tessivane
