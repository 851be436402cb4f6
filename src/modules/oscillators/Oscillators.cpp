#include "modules/oscillators/Oscillators.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "dsp/RunScans.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/oscillators/OscillatorSteps.h"
#include "modules/oscillators/SawLanes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessivane
{
namespace
{
using namespace oscillator_steps;

constexpr float sourcePeak = 0.4f;
namespace output = positions::oscillator::output;

namespace oscillatorInput = positions::oscillator::input;
namespace simpleInput = positions::simple_oscillator::input;
namespace complexInput = positions::complex_oscillator::input;

void silence (ModuleNode& node, int start, int count) noexcept
{
    for (int port = 0; port < node.outputCount; ++port)
        for (int position = start; position < start + count; ++position)
            writeMono (node, port, position, 0.0f);
}

// A run with no cable into the oscillator: one pitch throughout, the wave into the output. Stretches in
// which neither phase wraps and the saw or the square takes no correction step without the general
// sample's tests. The same values, to the bit, as the general loop gives (also in the AVX2 clone, which
// brings no fused multiply-add).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void renderFreeRun (const BlockContext& context, ModuleNode& node, OscillatorState& state, int shape, float note,
                    float fine, float width, int start, int count) noexcept
{
    const float clamped = state.pitch.follow (note, context.sampleRate);
    const double increment = state.pitch.increment;
    const double displayIncrement = state.pitch.displayIncrement;
    const double correction = std::abs (increment);
    const float pulseWidth = std::clamp (width, 0.05f, 0.95f);
    float* const out = node.output (output::wave);
    double phase = state.phase, displayPhase = state.displayPhase;
    const bool corrected = shape == sawWave || shape == squareWave;
    double phases[maxRunLength];
    for (int position = start, end = start + count; position < end;)
    {
        const auto quiet = corrected ? quietStretch (shape, phase, correction, pulseWidth) : QuietStretch{1.0, 0.0f};
        const int limit = end - position;
        const int steps = std::min (stepsBelow (quiet.end, phase, increment, limit),
                                    stepsBelow (1.0, displayPhase, displayIncrement, limit));
        const int stretchEnd = position + steps;
        // The phases step by step first (each sum as the sample step makes it), then the waves of them
        // in a loop the compiler can vectorise.
        const auto stretch = [&] (auto&& valueAt)
        {
            const int from = position;
            for (; position < stretchEnd; ++position)
            {
                phases[position - start] = phase;
                phase += increment;
                displayPhase += displayIncrement;
            }
            for (int at = from; at < stretchEnd; ++at)
                out[at] = valueAt (phases[at - start]);
        };
        if (shape == sawWave)
            stretch ([] (double at) { return sourcePeak * (float)(2.0 * at - 1.0); });
        else if (shape == squareWave)
            stretch ([level = sourcePeak * quiet.level] (double) { return level; });
        else
            stretch ([shape] (double at) { return sourcePeak * oscillatorWaveSample (shape, at, 0.0, 0.5f); });
        if (position < end)
        {
            out[position++] = finiteOrZero (sourcePeak * oscillatorWaveSample (shape, phase, correction, pulseWidth));
            phase = wrapPhase (phase + increment);
            displayPhase = wrapPhase (displayPhase + displayIncrement);
        }
    }
    state.phase = phase;
    state.displayPhase = displayPhase;
    std::copy_n (out + start, count, node.companion (output::wave) + start);
    if (context.isLastSample (start + count - 1))
    {
        state.displayPitch = clamped - 60.0f - fine;
        state.displayWidth = pulseWidth;
    }
}

int pmInputOf (Kind kind) noexcept
{
    return kind == kinds::oscillator          ? oscillatorInput::pm
           : kind == kinds::simpleOscillator  ? simpleInput::pm
           : kind == kinds::complexOscillator ? complexInput::pm
                                              : -1;
}
} // namespace

void OscillatorState::reset() noexcept
{
    phase = displayPhase = 0.0;
    previousPm = previousIncrement = 0.0;
    pmHistoryValid = false;
    syncHigh = false;
}

void makeOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<OscillatorState>();
}

void prepareOscillatorNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<OscillatorState> (node);
    if (state == nullptr)
        return;
    // The outputs with cables, those the editor meters and, for the panel, the first.
    state->outputsToCompute = (std::uint32_t)node.outputsInUse |
                              (std::uint32_t) (node.display.outputMask & 0xffffffffu) |
                              (node.display.hasDisplay ? 1u : 0u);
    if (!inputPatched (node, pmInputOf (node.kind)))
        state->pmHistoryValid = false;
}

void publishOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<OscillatorState> (module);
    record.displayPhase = state != nullptr ? (float)state->displayPhase : 0.0f;
    record.kindValues = {};
    if (state != nullptr)
    {
        record.kindValues[0] = state->displayPitch;
        record.kindValues[1] = state->displayWidth;
    }
    // The Oscillator's display draws the pulse width in effect whether PWM has a cable or not.
    if (module.shown != nullptr && module.shown->kind == kinds::oscillator)
        showInputInEffect (record, live_values::in_effect::oscillatorPulseWidth,
                           state != nullptr ? state->displayWidth
                                            : module.shown->parameters[positions::oscillator::parameter::width]);
}

void publishComplexOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<ComplexOscillatorState> (module);
    record.displayPhase = state != nullptr ? (float)state->displayPhase : 0.0f;
    record.kindValues = {};
    if (state != nullptr)
        record.kindValues = {state->displayPitch,    state->displayModulatorPitch, state->displayFold,
                             state->displaySymmetry, state->displayOrder,          state->displayIndex};
    // The display draws the shape in effect whether the shape inputs have cables or not.
    if (module.shown == nullptr)
        return;
    namespace parameter = positions::complex_oscillator::parameter;
    namespace in_effect = live_values::in_effect;
    const auto& p = module.shown->parameters;
    showInputInEffect (record, in_effect::complexFold, state != nullptr ? state->displayFold : p[parameter::timbre]);
    showInputInEffect (record, in_effect::complexSymmetry,
                       state != nullptr ? state->displaySymmetry : p[parameter::symmetry]);
    showInputInEffect (record, in_effect::complexOrder, state != nullptr ? state->displayOrder : p[parameter::order]);
}

namespace
{
// The Oscillator's settings, as a run reads them.
struct OscillatorSettings
{
    int shape = 0;
    float tune = 0.0f, fine = 0.0f, width = 0.5f, pwmDepth = 0.0f;

    explicit OscillatorSettings (const ModuleNode& node) noexcept
    {
        const auto& p = node.parameters;
        shape = std::clamp (choiceIndex (p[positions::oscillator::parameter::wave]), 0, 3);
        tune = finiteOrZero (p[positions::oscillator::parameter::tune]);
        fine = finiteOrZero (p[positions::oscillator::parameter::fine]) / 100.0f;
        width = finiteOr (p[positions::oscillator::parameter::width], 0.5f);
        pwmDepth = finiteOrZero (p[positions::oscillator::parameter::pwm]);
    }
};

// Whether the run (of at least one sample) plays as a free run: no cable but PITCH, and a pitch that
// holds all run (a note between two MIDI events; an unpatched PITCH reads C4 throughout). Its note goes
// to `note`; PITCH's run is read either way when it has a cable, to `pitches` (in place where its
// source's lane can be read as it is, else into `scratch`).
[[gnu::always_inline]] inline bool freeRunNote (const BlockContext& context, const ModuleNode& node,
                                                const OscillatorSettings& settings, int start, int count,
                                                float* scratch, const float*& pitches, float& note) noexcept
{
    const bool onlyPitch = !inputPatched (node, oscillatorInput::fm) && !inputPatched (node, oscillatorInput::pwm) &&
                           !inputPatched (node, oscillatorInput::pm) && !inputPatched (node, oscillatorInput::sync);
    if (!inputPatched (node, oscillatorInput::pitch))
    {
        note = settings.tune + 60.0f + settings.fine;
        return onlyPitch;
    }
    pitches = readPitchRun (context.nodes, node, oscillatorInput::pitch, context.voiceFor (node), context.at (start),
                            count, scratch);
    note = settings.tune + pitches[0] + settings.fine;
    return onlyPitch && (count == 1 || allEqualTo (pitches, count, pitches[0]));
}

// The general run: every input read sample by sample (`pitches`: PITCH's run, when it has a cable).
void processOscillatorWith (BlockContext& context, ModuleNode& node, OscillatorState* state,
                            const OscillatorSettings& settings, int start, int count, const float* pitches) noexcept
{
    const auto [shape, tune, fine, width, pwmDepth] = settings;
    const bool fmPatched = inputPatched (node, oscillatorInput::fm);
    const bool pwmPatched = inputPatched (node, oscillatorInput::pwm);
    const bool pmPatched = inputPatched (node, oscillatorInput::pm);
    const bool pitchPatched = inputPatched (node, oscillatorInput::pitch);
    const int voice = context.voiceFor (node);

    // Looked up once: the compiler cannot tell the loop's writes from the node's fields, so it would look
    // the bindings up again at every sample.
    const auto& fm = node.input (oscillatorInput::fm);
    const auto& pm = node.input (oscillatorInput::pm);
    const auto& pwm = node.input (oscillatorInput::pwm);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const bool wasReset = applySync (context, node, *state, oscillatorInput::sync, voice, at);

        const float pitch = pitchPatched ? pitches[position - start] : 60.0f;
        float note = tune + pitch + fine;
        if (fmPatched)
            note += 12.0f * readInput (context.nodes, voice, fm, 0.0f, at);
        const float clamped = state->pitch.follow (note, context.sampleRate);
        const double increment = state->pitch.increment;

        const float phaseShift = pmPatched ? readInput (context.nodes, voice, pm, 0.0f, at) : 0.0f;
        const auto read = phaseModulated (*state, state->phase, increment, pmPatched, phaseShift, wasReset);

        float pulseWidth = width;
        if (pwmPatched)
            pulseWidth += pwmDepth * readInput (context.nodes, voice, pwm, 0.0f, at) * 0.45f;
        pulseWidth = std::clamp (pulseWidth, 0.05f, 0.95f);

        if (context.isLastSample (position))
        {
            state->displayPitch = clamped - 60.0f - fine;
            state->displayWidth = pulseWidth;
        }

        writeMono (node, 0, position, sourcePeak * oscillatorWaveSample (shape, read.phase, read.width, pulseWidth));
        advance (*state, increment);
    }
}

// A saw's free run that renders in a lane: its pitch followed and the panel's values taken as the free
// run takes them, the phases left to the lanes.
SawLaneRun sawLaneRun (const BlockContext& context, ModuleNode& node, OscillatorState& state,
                       const OscillatorSettings& settings, float note, int start, int count) noexcept
{
    const float clamped = state.pitch.follow (note, context.sampleRate);
    if (context.isLastSample (start + count - 1))
    {
        state.displayPitch = clamped - 60.0f - settings.fine;
        state.displayWidth = std::clamp (settings.width, 0.05f, 0.95f);
    }
    return {&state, node.output (output::wave) + start, node.companion (output::wave) + start};
}
} // namespace

void processOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<OscillatorState> (node);
    if (state == nullptr || node.bypassed)
        return silence (node, start, count);
    if (count <= 0)
        return;
    const OscillatorSettings settings (node);
    float scratch[maxRunLength], note = 0.0f;
    const float* pitches = scratch;
    if (freeRunNote (context, node, settings, start, count, scratch, pitches, note))
        return renderFreeRun (context, node, *state, settings.shape, note, settings.fine, settings.width, start, count);
    processOscillatorWith (context, node, state, settings, start, count, pitches);
}

void processOscillatorVoices (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept
{
    // The voices whose runs are saws at a held pitch go through the lanes eight at a time; the others
    // render alone.
    std::array<SawLaneRun, sawLanes> lanes;
    int size = 0;
    for (int k = 0; k < voices.count; ++k)
    {
        auto& node = *voices.nodes[(size_t)k];
        auto* state = kindStateOf<OscillatorState> (node);
        float scratch[maxRunLength], note = 0.0f;
        const float* pitches = scratch;
        if (state == nullptr || node.bypassed || count <= 0)
        {
            processOscillator (context, node, start, count);
            continue;
        }
        const OscillatorSettings settings (node);
        if (!freeRunNote (context, node, settings, start, count, scratch, pitches, note))
        {
            processOscillatorWith (context, node, state, settings, start, count, pitches);
            continue;
        }
        if (settings.shape != sawWave)
        {
            renderFreeRun (context, node, *state, settings.shape, note, settings.fine, settings.width, start, count);
            continue;
        }
        lanes[(size_t)size++] = sawLaneRun (context, node, *state, settings, note, start, count);
        if (size == sawLanes)
        {
            renderSawLanes (lanes.data(), size, count);
            size = 0;
        }
    }
    if (size > 0)
        renderSawLanes (lanes.data(), size, count);
}

void processSimpleOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<OscillatorState> (node);
    if (state == nullptr || node.bypassed)
        return silence (node, start, count);

    const auto& p = node.parameters;
    const float tune = finiteOrZero (p[positions::simple_oscillator::parameter::tune]);
    const float fine = finiteOrZero (p[positions::simple_oscillator::parameter::fine]) / 100.0f;
    const bool pmPatched = inputPatched (node, simpleInput::pm);
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const bool wasReset = applySync (context, node, *state, simpleInput::sync, voice, at);

        const float note = tune + readPitchInput (context.nodes, node, simpleInput::pitch, voice, at) + fine;
        const float clamped = state->pitch.follow (note, context.sampleRate);
        const double increment = state->pitch.increment;

        const float pm = pmPatched ? readInput (context.nodes, voice, node.input (simpleInput::pm), 0.0f, at) : 0.0f;
        const auto read = phaseModulated (*state, state->phase, increment, pmPatched, pm, wasReset);

        // Only the outputs with cables are computed, and all of them for the panel at the block's end.
        const bool lastSample = context.isLastSample (position);
        const std::uint32_t outputs = lastSample ? 0b1111u : state->outputsToCompute;
        if (lastSample)
        {
            state->displayPitch = clamped - 60.0f - fine;
            state->displayWidth = 0.5f;
        }
        for (int port = 0; port < 4 && port < node.outputCount; ++port)
            if ((outputs >> port) & 1u)
                writeMono (node, port, position,
                           sourcePeak * oscillatorWaveSample (port, read.phase, read.width, 0.5f));
        advance (*state, increment);
    }
}
} // namespace tessivane
