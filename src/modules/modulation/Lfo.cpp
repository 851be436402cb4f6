#include "modules/modulation/Lfo.h"

#include "catalogue/KindPositions.h"
#include "dsp/OscillatorWave.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tessivane
{
namespace
{
namespace parameter = positions::lfo::parameter;
namespace input = positions::lfo::input;

// sin (2 pi phase) for a phase in [0, 1), within 1e-9 of the exact value before the rounding to float:
// the quarter cycle around 0 or 0.5 that holds the phase, through the odd Taylor polynomial up to the
// 13th power (its error is below (pi / 2)^15 / 15!). The library's sine costs several times as much.
float lfoSine (double phase) noexcept
{
    // The differences are exact for phases in these ranges.
    const double t = phase < 0.25 ? phase : (phase < 0.75 ? 0.5 - phase : phase - 1.0);
    const double x = 2.0 * std::numbers::pi * t;
    const double x2 = x * x;
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0;
    return (float)(x + x * x2 * (c3 + x2 * (c5 + x2 * (c7 + x2 * (c9 + x2 * (c11 + x2 * c13))))));
}

// lfoSine of `count` phases, four at a time where the processor has AVX2 (a clone chosen when the
// program loads), else two: each lane takes lfoSine's steps in the same order (AVX2 alone brings no fused
// multiply-add), so each value is lfoSine's to the bit.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void lfoSines (const double* phases, float* out, int count) noexcept
{
    using Doubles = double __attribute__ ((vector_size (32)));
    using Floats = float __attribute__ ((vector_size (16)));
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0;
    int i = 0;
    for (; i + 3 < count; i += 4)
    {
        Doubles phase;
        std::memcpy (&phase, phases + i, sizeof (phase));
        const Doubles t = phase < 0.25 ? phase : (phase < 0.75 ? 0.5 - phase : phase - 1.0);
        const Doubles x = (2.0 * std::numbers::pi) * t;
        const Doubles x2 = x * x;
        const Doubles series = c3 + x2 * (c5 + x2 * (c7 + x2 * (c9 + x2 * (c11 + x2 * c13))));
        const Floats sines = __builtin_convertvector(x + x * x2 * series, Floats);
        std::memcpy (out + i, &sines, sizeof (sines));
    }
    for (; i < count; ++i)
        out[i] = lfoSine (phases[i]);
}
// A free-running run whose rate, levels and RESET no cable moves: the waves into an array, then the
// three outputs from it. Stretches in which the phase does not wrap (and the saw and the square take no
// correction) step without the general sample's tests; the sine and the triangle are worked out from
// the run's phases in a loop of their own. The same values, to the bit, as the general loop gives (also in
// the AVX2 clone, which brings no fused multiply-add).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void renderSteadyFreeRun (const BlockContext& context, ModuleNode& node, LfoState& state, int shape, double rate,
                          double width, float amount, float offset, bool reset, int start, int count) noexcept
{
    const bool rising = reset && !state.previousReset;
    state.previousReset = reset;
    if (rising)
        state.phase = 0.0;
    const double increment = rate / context.sampleRate;
    const double firstPhase = state.phase;
    double phase = firstPhase;
    const auto wrappedStep = [increment] (double from)
    {
        const double next = from + increment;
        return next < 2.0 ? (next >= 1.0 ? next - 1.0 : next) : next - std::floor (next);
    };
    float waves[maxRunLength];
    double phases[maxRunLength];
    if (shape == sineWave || shape == triangleWave)
    {
        for (int i = 0; i < count;)
        {
            // (Unrolled: the adds follow one another, so the loop's own steps are what can be saved.)
#pragma GCC unroll 4
            for (const int end = i + stepsBelow (1.0, phase, increment, count - i); i < end; ++i)
            {
                phases[i] = phase;
                phase += increment;
            }
            if (i < count)
            {
                phases[i++] = phase;
                phase = wrappedStep (phase);
            }
        }
        if (shape == sineWave)
            lfoSines (phases, waves, count);
        else
            for (int i = 0; i < count; ++i)
                waves[i] = (float)(1.0 - 4.0 * std::abs (phases[i] - 0.5));
    }
    else
        for (int i = 0; i < count;)
        {
            const auto quiet = quietStretch (shape, phase, width, 0.5f);
            const int end = i + stepsBelow (quiet.end, phase, increment, count - i);
            if (shape == sawWave)
#pragma GCC unroll 4
                for (; i < end; ++i)
                {
                    phases[i] = phase;
                    waves[i] = (float)(2.0 * phase - 1.0);
                    phase += increment;
                }
            else
#pragma GCC unroll 4
                for (; i < end; ++i)
                {
                    phases[i] = phase;
                    waves[i] = quiet.level;
                    phase += increment;
                }
            if (i < count)
            {
                phases[i] = phase;
                waves[i++] = oscillatorWaveSample (shape, phase, width, 0.5f);
                phase = wrappedStep (phase);
            }
        }
    const double lastPhase = count > 0 ? phases[count - 1] : firstPhase; // (the caller has count > 0)
    state.phase = phase;

    // The display phase as advanceDisplayPhase moves it sample by sample: the phase of the run's last
    // sample up to 6 Hz, a 6 Hz motion from the first sample's (or from the phase a RESET restarts) above.
    double displayPhase = state.displayPhase;
    if (rate <= 6.0)
        displayPhase = lastPhase;
    else
        for (int i = 0; i < count; ++i)
            displayPhase = rising && i == 0 ? firstPhase
                                            : advanceDisplayPhase (displayPhase, firstPhase, rate, context.sampleRate);
    state.displayPhase = displayPhase;

    // The waves become MIX in place. Finite levels on the waves (all finite) give numbers, held to -1 .. 1
    // as the sample step holds them; a level that is not a number makes every MIX 0, as there.
    float* const mixes = waves;
    if (std::isfinite (amount) && std::isfinite (offset))
        for (int i = 0; i < count; ++i)
            mixes[i] = std::min (std::max (amount * waves[i] + offset, -1.0f), 1.0f);
    else
        std::fill_n (mixes, count, 0.0f);
    const float mix = mixes[count - 1];
    const auto outputs = lfoOutputsToWrite (node);
    using Output = positions::lfo::output::Position;
    const auto lanesOf = [&node] (int port) { return std::array{node.output (port), node.companion (port)}; };
    if ((outputs & (1u << Output::mix)) != 0)
        for (auto* lane : lanesOf (Output::mix))
            std::copy_n (mixes, count, lane + start);
    if ((outputs & (1u << Output::positive)) != 0)
        for (auto* lane : lanesOf (Output::positive))
            for (int i = 0; i < count; ++i)
                lane[start + i] = mixes[i] > 0.0f ? mixes[i] : 0.0f;
    if ((outputs & (1u << Output::negative)) != 0)
        for (auto* lane : lanesOf (Output::negative))
            for (int i = 0; i < count; ++i)
                lane[start + i] = mixes[i] < 0.0f ? mixes[i] : 0.0f;
    if (context.isLastSample (start + count - 1))
        writeSplitOutputs (node, start + count - 1, mix);
    if (context.isLastSample (start + count - 1) && node.display.hasDisplay)
    {
        auto& display = node.runtime->display;
        display.phase = state.phase;
        display.secondPhase = state.displayPhase;
        display.lfoValue = mix;
        display.value = (float)rate;
        display.level = amount;
        display.gain = offset;
    }
}
} // namespace

void makeLfoState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<LfoState>();
}

double lfoRate (const BlockContext& context, ModuleNode& node, float control, double& cachedRate, bool& synced,
                double& beats) noexcept
{
    synced = node.parameters[parameter::sync] > 0.5f;
    double rate = node.sync.syncedRate;
    beats = node.sync.syncedBeats;
    if (synced && control != 0.0f)
    {
        const auto shifted =
            shiftedDivision (control, node.parameters[parameter::division], context.transport.blockTempo);
        rate = shifted.rate;
        beats = shifted.beats;
    }
    else if (!synced && control != 0.0f)
    {
        if (!(node.sync.cachedControl == control))
        {
            node.sync.cachedControl = control;
            cachedRate = std::clamp (exponentialRate (node.parameters[parameter::rate], control, 12.0), 0.001, 20000.0);
        }
        rate = cachedRate;
    }
    return std::clamp (finiteOrZero (rate), 0.0, 0.45 * context.sampleRate);
}

void writeSplitOutputs (ModuleNode& node, int position, float mix, std::uint32_t outputs) noexcept
{
    mix = finiteOrZero (mix);
    if ((outputs & 1u) != 0)
        writeMono (node, 0, position, mix);
    if ((outputs & 2u) != 0)
        writeMono (node, 1, position, mix > 0.0f ? mix : 0.0f);
    if ((outputs & 4u) != 0)
        writeMono (node, 2, position, mix < 0.0f ? mix : 0.0f);
}

std::uint32_t lfoOutputsToWrite (const ModuleNode& node) noexcept
{
    return (std::uint32_t) ((node.outputsInUse | node.display.outputMask) & 0b111u);
}

double advanceDisplayPhase (double displayPhase, double phase, double rate, double sampleRate) noexcept
{
    if (rate <= 6.0)
        return phase;
    return wrapPhase (displayPhase + 6.0 / sampleRate);
}

namespace
{
// What the rate control makes of the run's motion: the rate, whether it follows the beat (and the
// division), and the square's width.
struct Motion
{
    float control = 0.0f;
    bool synced = false;
    double beats = 1.0;
    double rate = 0.0;
    double width = 0.0;
};

Motion motionFor (const BlockContext& context, ModuleNode& node, LfoState& state, float control) noexcept
{
    Motion motion;
    motion.control = control;
    motion.rate = lfoRate (context, node, control, state.cachedRate, motion.synced, motion.beats);
    const double width = std::max (motion.rate / context.sampleRate, std::min (0.0015 * motion.rate, 0.02));
    motion.width = std::min (width, 0.45);
    return motion;
}

// The amount and the offset the knobs and their controls give.
std::pair<float, float> levelsFor (const ModuleNode& node, float amountControl, float offsetControl) noexcept
{
    const float amount = std::clamp (node.parameters[parameter::depth] + amountControl, -1.0f, 1.0f);
    const float offset = std::clamp (node.parameters[parameter::offset] + offsetControl, -1.0f, 1.0f);
    return {amount, offset};
}

// The LFO whose inputs have no cable: its motion and levels follow from the parameters, the rate the
// block's preparation set and the sample rate alone, so they are worked out again only when one of
// those changed (every run while a morph glides, since a morph moves parameters between the serial's
// steps). Returns false when the run takes the general path (a synced LFO).
bool renderUnpatchedRun (BlockContext& context, ModuleNode& node, LfoState& state, int start, int count) noexcept
{
    auto& steady = state.unpatched;
    const bool gliding = node.morph.isGliding();
    if (gliding || !steady.known || steady.serial != node.parameterSerial ||
        !(steady.syncedRate == node.sync.syncedRate) || !(steady.sampleRate == context.sampleRate))
    {
        // An input without a cable reads 0.
        const auto motion = motionFor (context, node, state, 0.0f);
        const auto [amount, offset] = levelsFor (node, 0.0f, 0.0f);
        steady = {};
        steady.known = !gliding;
        steady.free = !motion.synced;
        steady.serial = node.parameterSerial;
        steady.syncedRate = node.sync.syncedRate;
        steady.sampleRate = context.sampleRate;
        steady.shape = std::clamp (choiceIndex (node.parameters[parameter::wave]), 0, 3);
        steady.rate = motion.rate;
        steady.width = motion.width;
        steady.amount = amount;
        steady.offset = offset;
    }
    if (!steady.free)
        return false;
    renderSteadyFreeRun (context, node, state, steady.shape, steady.rate, steady.width, steady.amount, steady.offset,
                         voiceGateHigh (context, node, input::reset, start), start, count);
    return true;
}
} // namespace

void processLfo (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<LfoState> (node);
    if (state == nullptr)
        return;
    if (node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeSplitOutputs (node, position, 0.0f);
        return;
    }
    if (count > 0 && !inputPatched (node, input::rate) && !inputPatched (node, input::amount) &&
        !inputPatched (node, input::offset) && !inputPatched (node, input::reset) &&
        renderUnpatchedRun (context, node, *state, start, count))
        return;
    const int voice = context.voiceFor (node);
    const int shape = std::clamp (choiceIndex (node.parameters[parameter::wave]), 0, 3);
    const RunInput rateControl (context.nodes, node.input (input::rate), voice, 0.0f, context.at (start));
    const RunInput amountControl (context.nodes, node.input (input::amount), voice, 0.0f, context.at (start));
    const RunInput offsetControl (context.nodes, node.input (input::offset), voice, 0.0f, context.at (start));
    const RunInput resetControl (context.nodes, node.input (input::reset), voice, 0.0f, context.at (start));
    // What an input without a cable gives is the same for the whole run: worked out once.
    const auto motionAt = [&] (int position) { return motionFor (context, node, *state, rateControl (position)); };
    const auto levelsAt = [&] (int position)
    { return levelsFor (node, amountControl (position), offsetControl (position)); };
    const bool steadyRate = rateControl.isConstant();
    const bool steadyLevels = amountControl.isConstant() && offsetControl.isConstant();
    const auto steadyMotion = steadyRate ? motionAt (start) : Motion{};
    const auto steadyLevelPair = steadyLevels ? levelsAt (start) : std::pair{0.0f, 0.0f};
    const bool steadyReset = resetControl.isConstant() && voiceGateHigh (context, node, input::reset, start);
    if (steadyRate && !steadyMotion.synced && steadyLevels && resetControl.isConstant() && count > 0)
    {
        renderSteadyFreeRun (context, node, *state, shape, steadyMotion.rate, steadyMotion.width, steadyLevelPair.first,
                             steadyLevelPair.second, steadyReset, start, count);
        return;
    }

    const auto outputs = lfoOutputsToWrite (node);
    constexpr std::uint32_t allOutputs = 0b111;
    for (int position = start; position < start + count; ++position)
    {
        const auto motion = steadyRate ? steadyMotion : motionAt (position);
        const auto& [control, synced, beats, rate, width] = motion;
        const auto [amount, offset] = steadyLevels ? steadyLevelPair : levelsAt (position);

        const bool reset = resetControl.isConstant() ? steadyReset : resetControl (position) > 0.5f;
        const bool rising = reset && !state->previousReset;
        state->previousReset = reset;

        if (synced)
        {
            const double cycles = followedBeatPosition (context, position) / beats;
            if (rising)
                state->phaseOffset = -cycles;
            else if (followsHost (context) && context.transport.transportJump && context.isFirstSample (position))
                state->phaseOffset = 0.0;
            state->phase = snappedFraction (cycles + state->phaseOffset);
        }
        else if (rising)
            state->phase = 0.0;

        const float wave =
            shape == sineWave ? lfoSine (state->phase) : oscillatorWaveSample (shape, state->phase, width, 0.5f);
        const float mix = std::clamp (amount * wave + offset, -1.0f, 1.0f);
        writeSplitOutputs (node, position, mix, context.isLastSample (position) ? allOutputs : outputs);

        state->displayPhase =
            rising ? state->phase : advanceDisplayPhase (state->displayPhase, state->phase, rate, context.sampleRate);
        if (!synced)
        {
            const double next = state->phase + rate / context.sampleRate;
            state->phase = next < 2.0 ? (next >= 1.0 ? next - 1.0 : next) : next - std::floor (next);
        }
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            auto& display = node.runtime->display;
            // The panel's moving dot follows the display phase (the second one of an LFO's two).
            display.phase = state->phase;
            display.secondPhase = state->displayPhase;
            display.lfoValue = mix;
            display.value =
                synced ? (float)shiftedDivisionIndex (control, node.parameters[parameter::division]) : (float)rate;
            display.level = amount;
            display.gain = offset;
        }
    }
}

void publishLfoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (module.shown == nullptr || module.shown->runtime == nullptr)
        return;
    const auto& display = module.shown->runtime->display;
    showInputInEffect (record, live_values::in_effect::lfoAmount, display.level);
    showInputInEffect (record, live_values::in_effect::lfoOffset, display.gain);
}
} // namespace tessivane
