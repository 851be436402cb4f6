/*
 * Turns knob and input values into smoothed shift settings, one sample at a time, and blends the
 * shifted sound with the dry. makePitchShifterState picks the engine when a runtime is made;
 * processPitchShifter then gathers the controls and hands them to PitchShifterState::process. The
 * live engine returns a whole shifted signal, whereas the spectral engine returns only its
 * difference from the dry signal, so the dry signal runs through a ring as long as that engine's
 * latency. A state keeps its mode for life, so a change of mode needs a new state.
 */
#include "modules/effects/PitchShifter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "dsp/SharedTables.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
namespace parameter = positions::pitch_shifter::parameter;
namespace inputs = positions::pitch_shifter::input;

constexpr int preserveMode = 2;
} // namespace

std::shared_ptr<const QualityPitchShifter::Setup> sharedPitchShifterSetup (int mode, double sampleRate)
{
    using Setups = SharedTables<QualityPitchShifter::Setup, std::pair<int, double>>;
    // The key goes through rateFor, so sample rates that it maps to one value share a set-up.
    return Setups::obtain (std::pair{mode, QualityPitchShifter::Setup::rateFor (sampleRate)},
                           [&] { return std::make_shared<const QualityPitchShifter::Setup> (mode, sampleRate); });
}

int pitchShifterMode (float value) noexcept
{
    // The negated comparison also sends NaN to mode 0.
    if (!(value >= 0.5f))
        return 0;
    return value < 1.5f ? QualityPitchShifter::qualityMode : QualityPitchShifter::balancedMode;
}

// Members are initialised in declaration order, so smoothing sees the checked sampleRate. It is
// the one-pole step for 5 ms: at 48000 Hz, 1 - exp(-1 / 240) is about 0.0042.
PitchShifterState::PitchShifterState (double rate, int shifterMode)
    : mode (std::clamp (shifterMode, 0, 2))
    , sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
    , smoothing ((float)(1.0 - std::exp (-1.0 / (0.005 * sampleRate))))
{
    live.prepare (sampleRate);
    if (mode != 0)
    {
        setup = sharedPitchShifterSetup (mode, sampleRate);
        // The length of this ring is what latency() reports, and process indexes it in the
        // spectral modes, so it must be sized before the first sample.
        dry.assign ((size_t)setup->latency(), Frame{});
        spectral.prepare (setup);
    }
}

void PitchShifterState::reset() noexcept
{
    live.clear();
    if (setup != nullptr)
        spectral.clear();
    std::fill (dry.begin(), dry.end(), Frame{});
    dryIndex = 0;
    // Makes the next sample jump to its targets instead of gliding from the last note's values.
    started = false;
}

std::pair<float, float> PitchShifterState::process (const PitchShifterControls& c, float left, float right) noexcept
{
    // An input of 1 adds an octave: a knob at 7 gives 19, while a knob at 20 would give 32 and is
    // held to 24.
    const float transpose =
        std::clamp (finiteOrZero (c.transpose) + 12.0f * finiteOrZero (c.transposeInput), -24.0f, 24.0f);
    const float fine = std::clamp (finiteOrZero (c.fine) + 100.0f * finiteOrZero (c.fineInput), -100.0f, 100.0f);
    // Fine tuning is added after both limits, so the sum can reach 25 semitones either way.
    const float semitonesTarget = transpose + 0.01f * fine;
    const float mixTarget = std::clamp (finiteOrZero (c.mix) + finiteOrZero (c.mixInput), 0.0f, 1.0f);
    const int formants = std::clamp ((int)std::nearbyint (finiteOrZero (c.formantMode)), 0, 2);
    // With formants off the target is zero, so a shift in progress glides out rather than stopping
    // dead. Both other modes honour the shift.
    const float shiftTarget =
        formants != 0 ? std::clamp (finiteOrZero (c.formantShift) + 12.0f * finiteOrZero (c.shiftInput), -12.0f, 12.0f)
                      : 0.0f;
    shownTranspose = transpose;
    shownFine = fine;
    shownMix = mixTarget;
    shownFormantShift = shiftTarget;
    if (!started)
    {
        semitones = semitonesTarget;
        mix = mixTarget;
        formantShift = shiftTarget;
        started = true;
    }
    semitones = glideToward (semitones, semitonesTarget, smoothing);
    mix = glideToward (mix, mixTarget, smoothing);
    formantShift = glideToward (formantShift, shiftTarget, smoothing);
    // An exact zero lets the spectral engine leave out its formant work, and rest altogether when
    // semitones is zero too.
    if (shiftTarget == 0.0f && std::abs (formantShift) < 0.001f)
        formantShift = 0.0f;

    const Frame in{finiteOrZero (left), finiteOrZero (right)};
    // The engines hear the input held to +-32, so that no band energy or frame power can overflow.
    const Frame held{std::clamp (in[0], -32.0f, 32.0f), std::clamp (in[1], -32.0f, 32.0f)};
    if (mode == 0)
    {
        const auto shifted = live.process (held, semitones, formantShift, formants == preserveMode);
        return {in[0] + (shifted[0] - in[0]) * mix, in[1] + (shifted[1] - in[1]) * mix};
    }
    // The spectral modes: the dry signal delayed by the engine's latency plus the engine's difference.
    const auto difference = spectral.process (held, semitones, formantShift, formants == preserveMode);
    // Reading the slot before overwriting it gives a delay of exactly dry.size() samples.
    const auto delayed = dry[dryIndex];
    dry[dryIndex] = in;
    if (++dryIndex >= dry.size())
        dryIndex = 0;
    // The engine has already run by now, so its rings and phases keep up while the mix is at zero.
    if (mix == 0.0f)
        return {delayed[0], delayed[1]};
    return {delayed[0] + mix * finiteOrZero (difference[0]), delayed[1] + mix * finiteOrZero (difference[1])};
}

void makePitchShifterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return;
    sharedShifterSincTable(); // built here, on the message thread
    runtime.makeKindState<PitchShifterState> (context.sampleRate,
                                              pitchShifterMode (context.node.parameters[parameter::mode]));
}

void processPitchShifter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    processStereoSamples<PitchShifterState, showsStreams> (
        context, node, start, count, inputs::left, inputs::right,
        [&] (PitchShifterState& state, CablePosition at, float l, float r)
        {
            const auto input = [&] (int index)
            { return readInput (context.nodes, voice, node.input (index), 0.0f, at); };
            PitchShifterControls controls;
            controls.transpose = p[parameter::transpose];
            controls.transposeInput = input (inputs::transpose);
            controls.fine = p[parameter::fine];
            controls.fineInput = input (inputs::fine);
            controls.formantMode = p[parameter::formantMode];
            controls.mix = p[parameter::mix];
            controls.mixInput = input (inputs::mix);
            controls.formantShift = p[parameter::formantShift];
            controls.shiftInput = input (inputs::shift);
            const auto out = state.process (controls, l, r);
            auto& live = node.runtime->liveValues;
            // The panel's values are copied once a block, at its last sample, and only for a node
            // with a display.
            if (node.display.hasDisplay && context.isLastSample (at.sample))
            {
                live[parameter::transpose] = state.shownTranspose;
                live[parameter::fine] = state.shownFine;
                live[parameter::mix] = state.shownMix;
                live[parameter::formantShift] = state.shownFormantShift;
            }
            showLiveValue (node, live_values::pitch_shifter::semitones, state.semitones);
            showLiveValue (node, live_values::pitch_shifter::processingTimeMs,
                           (float)(1000.0 * state.latency() / state.sampleRate));
            return out;
        });
}

std::int32_t pitchShifterLatency (const Module& module, double sampleRate) noexcept
{
    // Works from the parameters alone, so no state has to exist yet. At 48000 Hz, "Quality" gives
    // 2304 samples and "Balanced" 1152.
    const int mode = pitchShifterMode (module.parameters[parameter::mode]);
    if (mode == 0)
        return 0;
    const double seconds = mode == QualityPitchShifter::qualityMode ? 0.048 : 0.024;
    return std::max ((std::int32_t)std::nearbyint (seconds * sampleRate), 64);
}

bool pitchShifterKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept
{
    // Compares the modes, not the raw values: 0.6 and 1.4 both mean "Quality" and keep the
    // runtime.
    return pitchShifterMode (candidate.parameters[parameter::mode]) ==
           pitchShifterMode (previous.parameters[parameter::mode]);
}
} // namespace tessivane
