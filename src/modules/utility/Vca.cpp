#include "modules/utility/Vca.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tessivane
{
namespace
{
namespace parameter = positions::vca::parameter;
namespace input = positions::vca::input;
namespace output = positions::stereo_pair::output;

// Whether an input reads plain values only (never a flagged stereo pair or note): no cable, or one
// plain source read through its pointer.
bool readsPlainValues (const InputBinding& input) noexcept
{
    return input.count == 1 || (input.count == 0 && input.sources.empty());
}

// The values of an input that reads plain values only, from run position `start` on.
const float* plainValues (const InputBinding& input, int start) noexcept
{
    static constexpr std::array<float, (size_t)maxRunLength> silence{};
    return input.count == 1 ? input.value + start : silence.data() + start;
}

// The bits of eight floats (the lanes' magnitudes are their bits with the sign cleared).
using EightBits = std::uint32_t __attribute__ ((vector_size (32)));

// What one plain run needs: the gain ramp's values (or its resting value), the control values (or
// one factor), the two sides' values and the four lanes they go to.
struct PlainRun
{
    const float* ramped = nullptr; // null: every sample at restingGain
    float restingGain = 0.0f;
    const float* controls = nullptr; // null: every sample at constantFactor
    float constantFactor = 0.0f;
    bool exponential = false;
    const float* left = nullptr;
    const float* right = nullptr; // null: the right side is the left side's result
    float* lanes[4]{};            // left, its companion, right, its companion
};

// One step of the run over `Values` (a float or a vector of floats) at run position i: gain = factor x
// ramp, each side times the gain, a value that is not finite as 0 (its magnitude, the value with the
// sign bit cleared, beyond the largest float). The control is clamped as
// std::clamp (cv, 0, 1) clamps it and the selects are the same in every lane, so a vector step gives
// the scalar step's values to the bit.
// (No helper takes or returns a vector: a call passing an eight-float vector in code built without AVX is
// refused by clang, inlined or not.)
template <typename Values, bool ramping, bool controlled, bool squared, bool twoSides>
[[gnu::always_inline]] inline void amplifyStep (const PlainRun& run, int i) noexcept
{
    const Values zero{};
    Values factor = zero + run.constantFactor;
    if constexpr (controlled)
    {
        Values value;
        std::memcpy (&value, run.controls + i, sizeof (value));
        const Values above = value < zero ? zero : value;
        const Values cv = zero + 1.0f < above ? zero + 1.0f : above;
        factor = squared ? cv * cv : cv;
    }
    Values ramp = zero + run.restingGain;
    if constexpr (ramping)
        std::memcpy (&ramp, run.ramped + i, sizeof (ramp));
    const Values gain = factor * ramp;
    constexpr float largest = std::numeric_limits<float>::max();
    using Bits = std::conditional_t<std::is_same_v<Values, float>, std::uint32_t, EightBits>;
    Values left, magnitude;
    Bits bits;
    std::memcpy (&left, run.left + i, sizeof (left));
    left = left * gain;
    std::memcpy (&bits, &left, sizeof (bits));
    bits &= 0x7fffffffu;
    std::memcpy (&magnitude, &bits, sizeof (bits));
    left = magnitude <= largest ? left : zero;
    Values right = left;
    if constexpr (twoSides)
    {
        std::memcpy (&right, run.right + i, sizeof (right));
        right = right * gain;
        std::memcpy (&bits, &right, sizeof (bits));
        bits &= 0x7fffffffu;
        std::memcpy (&magnitude, &bits, sizeof (bits));
        right = magnitude <= largest ? right : zero;
    }
    std::memcpy (run.lanes[0] + i, &left, sizeof (left));
    std::memcpy (run.lanes[1] + i, &left, sizeof (left));
    std::memcpy (run.lanes[2] + i, &right, sizeof (right));
    std::memcpy (run.lanes[3] + i, &right, sizeof (right));
}

// Eight floats: two SSE registers, or one AVX register.
using EightFloats = float __attribute__ ((vector_size (32)));

template <bool ramping, bool controlled, bool squared, bool twoSides>
[[gnu::always_inline]] inline void amplifyRunCase (const PlainRun& shared, int count) noexcept
{
    // A copy of its own, which no store to the lanes can reach: its pointers and gains stay in registers.
    const PlainRun run = shared;
    int i = 0;
    for (; i + 8 <= count; i += 8)
        amplifyStep<EightFloats, ramping, controlled, squared, twoSides> (run, i);
    for (; i < count; ++i)
        amplifyStep<float, ramping, controlled, squared, twoSides> (run, i);
}

// The run's loop, one pass over every sample with its choices made for the whole run, eight values a
// step (in one register where the processor has AVX2, a clone chosen when the program loads).
// `choice`, worked out by the caller where the run's facts are at hand: 8 with a ramp, 4 with control
// values, 2 squared, 1 with a right side of its own.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void amplifyPlainRun (const PlainRun& run, int count, int choice) noexcept
{
    switch (choice)
    {
        case 0:
            amplifyRunCase<false, false, false, false> (run, count);
            break;
        case 1:
            amplifyRunCase<false, false, false, true> (run, count);
            break;
        case 2:
            amplifyRunCase<false, false, true, false> (run, count);
            break;
        case 3:
            amplifyRunCase<false, false, true, true> (run, count);
            break;
        case 4:
            amplifyRunCase<false, true, false, false> (run, count);
            break;
        case 5:
            amplifyRunCase<false, true, false, true> (run, count);
            break;
        case 6:
            amplifyRunCase<false, true, true, false> (run, count);
            break;
        case 7:
            amplifyRunCase<false, true, true, true> (run, count);
            break;
        case 8:
            amplifyRunCase<true, false, false, false> (run, count);
            break;
        case 9:
            amplifyRunCase<true, false, false, true> (run, count);
            break;
        case 10:
            amplifyRunCase<true, false, true, false> (run, count);
            break;
        case 11:
            amplifyRunCase<true, false, true, true> (run, count);
            break;
        case 12:
            amplifyRunCase<true, true, false, false> (run, count);
            break;
        case 13:
            amplifyRunCase<true, true, false, true> (run, count);
            break;
        case 14:
            amplifyRunCase<true, true, true, false> (run, count);
            break;
        default:
            amplifyRunCase<true, true, true, true> (run, count);
            break;
    }
}

// The gain of run position i, as amplifyStep works it out.
float plainGainAt (const PlainRun& run, int i) noexcept
{
    float factor = run.constantFactor;
    if (run.controls != nullptr)
    {
        const float cv = std::clamp (run.controls[i], 0.0f, 1.0f);
        factor = run.exponential ? cv * cv : cv;
    }
    return factor * (run.ramped != nullptr ? run.ramped[i] : run.restingGain);
}

// A run of plain values in (no stereo pair or note on a cable): plain values out, in one pass, with the
// gain ramp worked out once when it rests on its target. The same values, to the bit, as the general
// loop gives.
// `controls`: the control's values from the run's start, or null for a control that stays at
// `constantControl` all run.
void renderPlainRun (ModuleNode& node, VcaState& state, const float* controls, float constantControl, const float* left,
                     const float* right, float gainTarget, bool exponential, int start, int count) noexcept
{
    PlainRun run;
    float ramped[maxRunLength];
    const float target = std::isfinite (gainTarget) ? gainTarget : 0.0f;
    const auto& ramp = state.gain.ramp;
    // (A target equal to the ramp's, the usual case, needs no closer look.)
    if (state.gain.initialised && ramp.steps == 0 &&
        (target == ramp.target || !rampTargetsDiffer (target, ramp.target)))
        run.restingGain = ramp.value();
    else
    {
        for (int i = 0; i < count; ++i)
            ramped[i] = state.gain.next (gainTarget);
        run.ramped = ramped;
    }
    if (controls == nullptr)
    {
        const float cv = std::clamp (constantControl, 0.0f, 1.0f);
        run.constantFactor = exponential ? cv * cv : cv;
    }
    else
        run.controls = controls;
    run.exponential = exponential;
    run.left = left;
    run.right = right;
    run.lanes[0] = node.output (output::left) + start;
    run.lanes[1] = node.companion (output::left) + start;
    run.lanes[2] = node.output (output::right) + start;
    run.lanes[3] = node.companion (output::right) + start;

    amplifyPlainRun (run, count,
                     (run.ramped != nullptr ? 8 : 0) | (run.controls != nullptr ? 4 : 0) | (exponential ? 2 : 0) |
                         (right != nullptr ? 1 : 0));
    state.liveGain = plainGainAt (run, count - 1);
    traceVcaRun (node, state, start, count);
    constexpr std::uint64_t pairBits = 0b11;
    changeOutputShape (node, start, {node.stereoOutputs & ~pairBits, node.currentNoteOutputs});
}
} // namespace

void makeVcaState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<VcaState>();
    state.gain.setLength (0.005, context.sampleRate);
    state.trace.setUp (context.sampleRate);
}

void traceVcaRun (ModuleNode& node, VcaState& state, int start, int count) noexcept
{
    if (!node.display.hasDisplay || node.runtime == nullptr || count <= 0)
        return;
    state.trace.addRun (state.scope, node.runtime->display, node.display.peaks, node.output (output::left) + start,
                        node.output (output::right) + start, count);
}

void publishVcaDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = module.shown != nullptr ? kindStateOf<VcaState> (*module.shown) : nullptr;
    showLiveValue (record, live_values::vca::gain, state != nullptr ? state->liveGain : 0.0f);
}

void processVca (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<VcaState> (node);
    if (state == nullptr)
        return;

    const int voice = context.voiceFor (node);
    const float gainTarget = node.parameters[parameter::gain];
    const bool exponential = node.parameters[parameter::response] >= 0.5f;
    const bool rightPatched = inputPatched (node, input::right);
    // A gain that glides with a snapshot morph is followed exactly, not through the ramp.
    const bool gainGlides = node.morph.isGliding() && node.morph.inProgress (0);

    const auto& cvInput = node.input (input::cv);
    const auto& leftInput = node.input (input::left);
    const auto& rightInput = node.input (input::right);
    if (!node.bypassed && !gainGlides && readsPlainValues (leftInput) &&
        (!rightPatched || readsPlainValues (rightInput)) && count > 0)
    {
        const float* left = plainValues (leftInput, start);
        const float* right = rightPatched ? plainValues (rightInput, start) : nullptr;
        // A control of one plain source (or none) is read as its values, as the run reader reads it.
        if (readsPlainValues (cvInput))
        {
            renderPlainRun (node, *state, cvInput.count == 1 ? cvInput.value + start : nullptr, 1.0f, left, right,
                            gainTarget, exponential, start, count);
            return;
        }
        const RunInput cvControl (context.nodes, cvInput, voice, 1.0f, context.at (start));
        float controls[maxRunLength];
        renderPlainRun (node, *state, cvControl.isConstant() ? nullptr : cvControl.valuesAt (start, count, controls),
                        cvControl.constantValue(), left, right, gainTarget, exponential, start, count);
        return;
    }

    const RunInput cvControl (context.nodes, cvInput, voice, 1.0f, context.at (start));

    const RunInput leftSignal (context.nodes, leftInput, voice, 0.0f, context.at (start));
    const RunInput rightSignal (context.nodes, rightInput, voice, 0.0f, context.at (start));

    for (int position = start; position < start + count; ++position)
    {
        const float cv = std::clamp (cvControl (position), 0.0f, 1.0f);
        const float factor = exponential ? cv * cv : cv;
        const auto left = leftSignal.sample (position);
        const auto right = rightPatched ? rightSignal.sample (position) : left;

        if (gainGlides)
            state->gain.jump (gainTarget);
        const float ramped = state->gain.next (gainTarget);
        const float gain = finiteOrZero (gainTarget);
        // A stereo or note cable takes the knob's gain directly; plain signals the ramped one.
        const float leftGain = node.bypassed ? 1.0f : factor * (left.flag ? gain : ramped);
        const float rightGain = node.bypassed ? 1.0f : factor * (right.flag ? gain : ramped);

        writeSample (node, 0, position, left.value * leftGain, left.second * leftGain, left.flag && leftGain != 0.0f);
        writeSample (node, 1, position, right.value * rightGain, right.second * rightGain,
                     right.flag && rightGain != 0.0f);
        state->liveGain = leftGain;
    }
    traceVcaRun (node, *state, start, count);
}
} // namespace tessivane
