#include "catalogue/KindPositions.h"
#include "dsp/EnvelopeCurve.h"
#include "dsp/FillRun.h"
#include "dsp/RunScans.h"
#include "modules/NodeAccess.h"
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::adsr::input;
namespace parameter = positions::adsr::parameter;
constexpr int envelopeOutput = 0; // ENV, the kind's one output

bool timesDiffer (const AdsrState& core, const ModuleNode& node) noexcept
{
    const auto& p = node.parameters;
    return p[positions::adsr::parameter::attack] != core.attackTime ||
           p[positions::adsr::parameter::decay] != core.decayTime ||
           p[positions::adsr::parameter::sustain] != core.sustainLevel ||
           p[positions::adsr::parameter::release] != core.releaseTime;
}

template <typename Parameters>
void takeTimes (AdsrState& core, const Parameters& p, double sampleRate) noexcept
{
    const auto at = [&p] (size_t i) { return i < p.size() ? finiteOrZero (p[i]) : 0.0f; };
    core.setParameters (at (0), at (1), std::clamp (at (2), 0.0f, 1.0f), at (3), sampleRate);
}

void followGate (AdsrEnvelopeState& state, bool gate) noexcept
{
    auto& core = state.core;
    if (gate && !state.previousGate)
    {
        // The attack continues from wherever the level is: no jump to 0.
        state.attackStartShaped = state.lastShaped;
        state.attackStartLinear = core.level;
        if (core.attackRate > 0.0f)
            core.stage = AdsrState::attack;
        else if (core.decayRate > 0.0f)
        {
            core.level = 1.0f;
            core.stage = AdsrState::decay;
        }
        else
        {
            core.level = core.sustainLevel;
            core.stage = AdsrState::sustain;
        }
        state.segment = AdsrEnvelopeState::attackSegment;
    }
    else if (!gate && state.previousGate)
    {
        state.releaseStartShaped = state.lastShaped;
        state.releaseStartLinear = core.level;
        if (core.stage == AdsrState::idle)
            state.segment = AdsrEnvelopeState::none;
        else if (core.releaseTime > 0.0f)
        {
            // The release takes its whole time from wherever the level is.
            core.releaseRate = (float)((double)core.level / ((double)core.releaseTime * core.sampleRate));
            core.stage = AdsrState::release;
            state.segment = AdsrEnvelopeState::releaseSegment;
        }
        else
        {
            core.level = 0.0f;
            core.stage = AdsrState::idle;
            state.segment = AdsrEnvelopeState::none;
        }
    }
    state.previousGate = gate;
}

void stepLinear (AdsrState& core) noexcept
{
    switch (core.stage)
    {
        case AdsrState::attack:
            core.level += core.attackRate;
            if (core.level >= 1.0f)
            {
                core.level = 1.0f;
                core.stage = core.decayRate > 0.0f ? AdsrState::decay : AdsrState::sustain;
            }
            break;
        case AdsrState::decay:
            core.level -= core.decayRate;
            if (core.level <= core.sustainLevel)
            {
                core.level = core.sustainLevel;
                core.stage = AdsrState::sustain;
            }
            break;
        case AdsrState::sustain:
            core.level = core.sustainLevel;
            break;
        case AdsrState::release:
            core.level -= core.releaseRate;
            if (core.level <= 0.0f)
            {
                core.level = 0.0f;
                core.stage = AdsrState::idle;
            }
            break;
        default:
            break;
    }
}

float shapedLevel (AdsrEnvelopeState& state, const ModuleNode& node) noexcept
{
    const auto& core = state.core;
    const float level = core.level;
    const float sustain = core.sustainLevel;

    if (state.segment == AdsrEnvelopeState::attackSegment && level < 1.0f && core.stage == AdsrState::attack)
    {
        const float x = std::clamp (
            (level - state.attackStartLinear) / std::max (1.0f - state.attackStartLinear, 1.0e-6f), 0.0f, 1.0f);
        state.progress = x;
        return state.attackStartShaped +
               (1.0f - state.attackStartShaped) * envelopeCurveValue (node, 0, parameter::attackCurve, x);
    }
    if (state.segment == AdsrEnvelopeState::attackSegment || state.segment == AdsrEnvelopeState::decaySegment)
        state.segment = level > sustain ? AdsrEnvelopeState::decaySegment : AdsrEnvelopeState::sustainSegment;

    switch (state.segment)
    {
        case AdsrEnvelopeState::decaySegment:
        {
            const float x = std::clamp ((1.0f - level) / std::max (1.0f - sustain, 1.0e-6f), 0.0f, 1.0f);
            state.progress = x;
            return 1.0f + (sustain - 1.0f) * envelopeCurveValue (node, 1, parameter::attackCurve + 1, x);
        }
        case AdsrEnvelopeState::sustainSegment:
            state.progress = 0.5f;
            return sustain;
        case AdsrEnvelopeState::releaseSegment:
        {
            const float x = std::clamp (1.0f - level / std::max (state.releaseStartLinear, 1.0e-6f), 0.0f, 1.0f);
            state.progress = x;
            const float shaped =
                state.releaseStartShaped * (1.0f - envelopeCurveValue (node, 2, parameter::attackCurve + 2, x));
            if (level <= 0.0f)
                state.segment = AdsrEnvelopeState::none;
            return shaped;
        }
        default:
            state.progress = 0.0f;
            return 0.0f;
    }
}
// How many of the `count` gate values from `gates` on are high (> 0.5) if `high`, low if not. A gate
// mostly holds all run: the run is tested in lanes first, and counted one by one only where it moves.
int samplesWithGate (const float* gates, int count, bool high) noexcept
{
    if (allOnOneSide (gates, count, 0.5f, high))
        return count;
    int samples = 0;
    while (samples < count && (gates[samples] > 0.5f) == high)
        ++samples;
    return samples;
}

// How many samples from `gates` on the envelope holds still (adsrRestsAt, and no gate edge). Each such
// sample's shaped level is `held`.
int heldSamples (const AdsrEnvelopeState& state, float amountTarget, const float* gates, int count,
                 float& held) noexcept
{
    if (!adsrRestsAt (state, amountTarget, held))
        return 0;
    return samplesWithGate (gates, count, state.previousGate);
}

// A held stretch of output ENV from run position `start`: what the sample step gives there, value by
// value, without its stage tests.
void renderHeld (AdsrEnvelopeState& state, ModuleNode& node, float shaped, const float* amounts, int start,
                 int count) noexcept
{
    const float rested = state.amount.ramp.value();
    if (amounts == nullptr)
    {
        const float amount = std::clamp (finiteOrZero (rested), 0.0f, 1.0f);
        const float value = finiteOrZero (amount * shaped);
        fillRun (node.output (envelopeOutput) + start, count, value);
        fillRun (node.companion (envelopeOutput) + start, count, value);
        state.displayAmount = amount;
    }
    else
    {
        float amount = 0.0f;
        float values[maxRunLength];
        for (int i = 0; i < count; ++i)
        {
            amount = std::clamp (finiteOrZero (rested + amounts[i]), 0.0f, 1.0f);
            values[i] = finiteOrZero (amount * shaped);
        }
        writeMonoRun (node, 0, start, count, values);
        state.displayAmount = amount;
    }
    takeHeldRun (state, shaped);
}
} // namespace

bool adsrRestsAt (const AdsrEnvelopeState& state, float amountTarget, float& held) noexcept
{
    const auto& core = state.core;
    if (core.stage == AdsrState::sustain && state.segment == AdsrEnvelopeState::sustainSegment)
        held = core.sustainLevel;
    else if (core.stage == AdsrState::idle && state.segment == AdsrEnvelopeState::none)
        held = 0.0f;
    else
        return false;
    const auto& ramp = state.amount.ramp;
    const float target = std::isfinite (amountTarget) ? amountTarget : 0.0f;
    return state.amount.initialised && ramp.steps == 0 && !rampTargetsDiffer (target, ramp.target);
}

void takeHeldRun (AdsrEnvelopeState& state, float shaped) noexcept
{
    if (state.core.stage == AdsrState::sustain)
        state.core.level = state.core.sustainLevel;
    state.progress = state.core.stage == AdsrState::sustain ? 0.5f : 0.0f;
    state.lastShaped = shaped;
}

float envelopeCurveValue (const ModuleNode& node, int index, int parameter, float x) noexcept
{
    const float asked = node.parameters[(size_t)parameter];
    const float amount = std::isfinite (asked) ? std::clamp (asked, -1.0f, 1.0f) : 0.0f;
    const auto* settings = node.settingsAs<EnvelopeCurveSettings>();
    if (settings == nullptr)
        return evaluateEnvelopeCurve ({}, x, amount);
    return evaluateEnvelopeCurve (settings->curves[(size_t)index], x, amount);
}

void AdsrEnvelopeState::reset() noexcept
{
    core.stage = AdsrState::idle;
    core.level = 0.0f;
    segment = none;
    lastShaped = progress = 0.0f;
    attackStartShaped = attackStartLinear = releaseStartShaped = releaseStartLinear = 0.0f;
    previousGate = false;
}

void makeAdsrState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<AdsrEnvelopeState>();
    takeTimes (state.core, context.module.parameters, context.sampleRate);
    state.amount.setLength (0.005, context.sampleRate);
}

void prepareAdsrNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<AdsrEnvelopeState> (node);
    if (state != nullptr && timesDiffer (state->core, node))
        takeTimes (state->core, node.parameters, state->core.sampleRate);
}

void publishAdsrDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<AdsrEnvelopeState> (module);
    record.status = state != nullptr ? state->segment : 0;
    record.envelopeValue = state != nullptr ? state->lastShaped : 0.0f;
    record.displayValue = state != nullptr ? state->displayAmount : 0.0f;
}

void processAdsrEnvelope (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<AdsrEnvelopeState> (node);
    const int voice = context.voiceFor (node);
    if (state == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeMono (node, 0, position,
                       readInput (context.nodes, voice, node.input (input::gate), 0.0f, context.at (position)));
        return;
    }

    // The inputs' runs read into arrays first, each with its way of reading chosen once.
    const bool amountPatched = inputPatched (node, input::amount);
    float gates[maxRunLength], amounts[maxRunLength];
    if (amountPatched)
        RunInput (context.nodes, node.input (input::amount), voice, 0.0f, context.at (start))
            .values (start, count, amounts);
    const float amountTarget = node.parameters[parameter::amount];
    const auto holdStill = [&] (int position, int held, float shaped)
    {
        const float displayed = state->displayAmount;
        renderHeld (*state, node, shaped, amountPatched ? amounts + (position - start) : nullptr, position, held);
        if (!context.isLastSample (position + held - 1))
            state->displayAmount = displayed;
    };
    // An envelope at rest whose gate stays where it was all run holds still without its gate's values.
    const RunInput gate (context.nodes, node.input (input::gate), voice, 0.0f, context.at (start));
    if (float shapedHeld = 0.0f; count > 0 && adsrRestsAt (*state, amountTarget, shapedHeld) &&
                                 gate.holdsOneSide (start, count, state->previousGate))
        return holdStill (start, count, shapedHeld);
    gate.values (start, count, gates);
    for (int position = start; position < start + count; ++position)
    {
        float shapedHeld = 0.0f;
        if (const int held =
                heldSamples (*state, amountTarget, gates + (position - start), start + count - position, shapedHeld);
            held > 0)
        {
            holdStill (position, held, shapedHeld);
            position += held - 1;
            continue;
        }
        followGate (*state, gates[position - start] > 0.5f);

        float amount = state->amount.next (amountTarget);
        if (amountPatched)
            amount += amounts[position - start];
        amount = std::clamp (finiteOrZero (amount), 0.0f, 1.0f);

        stepLinear (state->core);
        const float shaped = shapedLevel (*state, node);
        state->lastShaped = shaped;
        if (context.isLastSample (position))
            state->displayAmount = amount;
        writeMono (node, 0, position, amount * shaped);
    }
}
} // namespace tessivane
