#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace tessivane
{
namespace
{
namespace input = positions::dahd::input;
namespace parameter = positions::dahd::parameter;

// Samples of a stage of `seconds`: rounded half away from zero, at least one for a stage that must run.
std::int64_t stageSamples (float seconds, double rate, bool atLeastOne) noexcept
{
    if (!(seconds > 0.0f))
        return atLeastOne ? 1 : 0;
    const double samples = std::round (std::min ((double)seconds * rate, 1.0e15));
    return std::max<std::int64_t> (1, (std::int64_t)samples);
}

void enter (DahdEnvelopeState& state, std::int32_t stage, std::int64_t length) noexcept
{
    state.stage = stage;
    state.counter = 0;
    state.stageLength = length;
}

// The stage that follows a finished one.
void finishStage (DahdEnvelopeState& state) noexcept
{
    switch (state.stage)
    {
        case DahdEnvelopeState::attack:
            if (state.holdLength >= 1)
                enter (state, DahdEnvelopeState::hold, state.holdLength);
            else
                enter (state, DahdEnvelopeState::decay, state.decayLength);
            break;
        case DahdEnvelopeState::hold:
            enter (state, DahdEnvelopeState::decay, state.decayLength);
            break;
        default:
            enter (state, DahdEnvelopeState::idle, 0);
            break;
    }
}

// A stage's curve as envelopeCurveValue reads it, looked up once a run.
struct StageCurve
{
    const kelvane::EnvelopeCurve* table = nullptr;
    float amount = 0.0f;

    StageCurve (const ModuleNode& node, int index, int parameter) noexcept
    {
        const float asked = node.parameters[(size_t)parameter];
        amount = std::isfinite (asked) ? std::clamp (asked, -1.0f, 1.0f) : 0.0f;
        static const kelvane::EnvelopeCurve straight{};
        const auto* settings = node.settingsAs<EnvelopeCurveSettings>();
        table = settings != nullptr ? &settings->curves[(size_t)index] : &straight;
    }
};

// out[j] = from + y_j x scale for j < count, y_j = (first + j) / length held to 0 .. 1: a straight stage,
// four samples a step (in one register where the processor has AVX2, a clone chosen when the program
// loads). Each lane takes the single sample's steps (first + j is a whole number, exact either way; no
// fused multiply-add), so every value is the same to the bit.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void renderStraightStage (float* __restrict out, int count, double first, double length, float from,
                          float scale) noexcept
{
    using Doubles = double __attribute__ ((vector_size (32)));
    using Floats = float __attribute__ ((vector_size (16)));
    int j = 0;
    for (const Doubles steps{0.0, 1.0, 2.0, 3.0}; j + 3 < count; j += 4)
    {
        Floats progress = __builtin_convertvector((first + ((double)j + steps)) / length, Floats);
        progress = progress > 0.0f ? progress : 0.0f;
        progress = progress < 1.0f ? progress : 1.0f;
        const Floats values = from + progress * scale;
        std::memcpy (out + j, &values, sizeof (values));
    }
    for (; j < count; ++j)
        out[j] = from + std::clamp ((float)((first + (double)j) / length), 0.0f, 1.0f) * scale;
}

// out[j] = from + y_j x scale for j < count, y_j the curve's value at the progress (counter + 1 + j) /
// length of the stage (the straight line, progress itself, in a loop of its own).
void renderStage (float* out, int count, std::int64_t counter, std::int64_t stageLength, const StageCurve& curve,
                  float from, float scale) noexcept
{
    const auto length = (double)std::max<std::int64_t> (stageLength, 1);
    const auto first = (double)(counter + 1);
    if (curve.amount == 0.0f)
        renderStraightStage (out, count, first, length, from, scale);
    else
        for (int j = 0; j < count; ++j)
            out[j] = from +
                     evaluateEnvelopeCurve (*curve.table, (float)((first + (double)j) / length), curve.amount) * scale;
}

// `count` samples of the stage the envelope is in (count no more than the stage has left), into `out`;
// the stage that follows starts where this one ends.
void renderSegment (DahdEnvelopeState& state, const StageCurve& attackCurve, const StageCurve& decayCurve, float* out,
                    int count) noexcept
{
    const bool ends = state.counter + count >= state.stageLength;
    switch (state.stage)
    {
        case DahdEnvelopeState::delay:
            std::fill_n (out, count, state.output);
            state.counter += count;
            if (ends)
                enter (state, DahdEnvelopeState::attack, state.attackLength);
            return;
        case DahdEnvelopeState::attack:
        {
            const float from = state.startValue;
            renderStage (out, count, state.counter, state.stageLength, attackCurve, from, 1.0f - from);
            state.counter += count;
            if (ends)
                finishStage (state);
            break;
        }
        case DahdEnvelopeState::hold:
            std::fill_n (out, count, 1.0f);
            state.counter += count;
            if (ends)
                finishStage (state);
            break;
        case DahdEnvelopeState::decay:
            // 1 + y x -1 is 1 - y to the bit.
            renderStage (out, count, state.counter, state.stageLength, decayCurve, 1.0f, -1.0f);
            state.counter += count;
            if (ends)
            {
                finishStage (state);
                out[count - 1] = 0.0f; // the cycle ends on exactly 0
            }
            break;
        default:
            std::fill_n (out, count, 0.0f);
            break;
    }
    state.output = out[count - 1];
}

// Samples the stage the envelope is in still has (an idle envelope, any number).
std::int64_t samplesLeft (const DahdEnvelopeState& state) noexcept
{
    return state.stage == DahdEnvelopeState::idle ? std::numeric_limits<std::int64_t>::max()
                                                  : std::max<std::int64_t> (state.stageLength - state.counter, 1);
}
} // namespace

void DahdEnvelopeState::setTimes (float delaySeconds, float attackSeconds, float holdSeconds,
                                  float decaySeconds) noexcept
{
    const double rate = std::max (sampleRate, 1.0);
    delayLength = stageSamples (delaySeconds, rate, false);
    attackLength = stageSamples (attackSeconds, rate, true);
    holdLength = stageSamples (holdSeconds, rate, false);
    decayLength = stageSamples (decaySeconds, rate, true);
}

void DahdEnvelopeState::reset() noexcept
{
    stage = idle;
    counter = stageLength = 0;
    output = startValue = 0.0f;
    previousTrigger = false;
}

void makeDahdState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<DahdEnvelopeState>();
    state.sampleRate = std::max (context.sampleRate, 1.0);
    const auto& p = context.module.parameters;
    const auto at = [&p] (size_t i) { return i < p.size() ? p[i] : 0.0f; };
    state.setTimes (at (5), at (0), at (1), at (2));
}

void prepareDahdNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<DahdEnvelopeState> (node))
    {
        const auto& p = node.parameters;
        state->setTimes (p[positions::dahd::parameter::delay], p[positions::dahd::parameter::attack],
                         p[positions::dahd::parameter::hold], p[positions::dahd::parameter::decay]);
    }
}

void publishDahdDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<DahdEnvelopeState> (module);
    const bool running = state != nullptr && state->stage != DahdEnvelopeState::idle && state->stageLength > 0;
    record.status = state != nullptr ? state->stage : 0;
    record.envelopeValue = running ? (float)((double)state->counter / (double)state->stageLength) : 0.0f;
}

void processDahdEnvelope (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<DahdEnvelopeState> (node);
    const RunInput triggerSignal (context.nodes, node.input (input::trigger), context.voiceFor (node), 0.0f,
                                  context.at (start));
    if (state == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeMono (node, 0, position, triggerSignal (position));
        return;
    }
    if (count <= 0)
        return;

    float triggers[maxRunLength], out[maxRunLength];
    triggerSignal.values (start, count, triggers);
    // The samples at which a new trigger restarts the envelope, a bit each. A trigger that stays on one
    // side of the threshold through the run (the usual run) can rise at its first sample only.
    int highs = 0;
    for (int i = 0; i < count; ++i)
        highs += triggers[i] > 0.5f ? 1 : 0;
    std::uint64_t restarts = 0;
    bool previous = state->previousTrigger;
    if (highs == 0 || highs == count)
    {
        restarts = highs == count && !previous ? 1u : 0u;
        previous = highs == count;
    }
    else
        for (int i = 0; i < count; ++i)
        {
            const bool high = triggers[i] > 0.5f;
            restarts |= (std::uint64_t) (high && !previous) << i;
            previous = high;
        }
    if (context.restarted && triggers[0] > 0.5f)
        restarts |= 1u;
    state->previousTrigger = previous;

    const StageCurve attackCurve (node, 0, parameter::attackCurve), decayCurve (node, 1, parameter::decayCurve);
    for (int i = 0; i < count;)
    {
        if (((restarts >> i) & 1u) != 0)
        {
            // A new trigger restarts from the current output, without a jump.
            state->startValue = state->output;
            if (state->delayLength >= 1)
                enter (*state, DahdEnvelopeState::delay, state->delayLength);
            else
                enter (*state, DahdEnvelopeState::attack, state->attackLength);
        }
        // Up to the next restart or the end of the stage, whichever comes first.
        const std::uint64_t later = i + 1 < count ? restarts >> (i + 1) << (i + 1) : 0;
        const int untilRestart = later != 0 ? std::countr_zero (later) - i : count - i;
        const auto length = (int)std::min<std::int64_t> (untilRestart, samplesLeft (*state));
        renderSegment (*state, attackCurve, decayCurve, out + i, length);
        i += length;
    }
    writeMonoRun (node, 0, start, count, out);
}
} // namespace tessivane
