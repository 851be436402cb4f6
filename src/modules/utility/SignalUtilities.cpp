/*
 * Turns control signals into others one sample at a time: arithmetic on two inputs, rectification
 * with range conversion, and a transfer curve of straight segments. A sample carries a value, a
 * second lane and a flag, and the flag or the mode decides whether both lanes are worked out or
 * one plain value is written. Signal math and the shaper need the state their make functions
 * create; the rectifier keeps none. The publish functions read display fields that the processors
 * leave at a block's last sample.
 */
#include "modules/utility/SignalUtilities.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace pair = positions::two_signal_tools::input;
constexpr int minimumOperation = 4, maximumOperation = 5;
constexpr double largestFloat = 3.4028235e38;

// The order matters: processRectifier treats the modes before toUnipolar as working on each lane,
// and the rest as range conversions.
enum RectifierMode
{
    fullWave = 0,
    positiveHalf = 1,
    negativeHalf = 2,
    invert = 3,
    toUnipolar = 4,
    toBipolar = 5
};

// Looks up x on the curve by linear interpolation. A bipolar curve is stored over 0 to 1, so x is
// mapped there and the result back: with points (0, 0) and (1, 0.5), x = 0.5 becomes u = 0.75, y =
// 0.375 and the output -0.25.
float shaped (const cvShaper::Curve& curve, float x) noexcept
{
    x = finiteOrZero (x);
    if (curve.passThrough)
        return std::clamp (x, curve.bipolar ? -1.0f : 0.0f, 1.0f);
    const float u = std::clamp (curve.bipolar ? x * 0.5f + 0.5f : x, 0.0f, 1.0f);
    const int count = std::clamp (curve.count, 0, cvShaper::maxPoints);
    // Starts from the last point, so a u beyond it holds that height; a curve without points
    // returns u itself, and one with a single point is flat.
    float y = count > 0 ? curve.points[(size_t)count - 1].y : u;
    for (int i = 0; i + 1 < count; ++i)
    {
        const auto& left = curve.points[(size_t)i];
        const auto& right = curve.points[(size_t)i + 1];
        if (u <= right.x)
        {
            const float span = right.x - left.x;
            y = span > 0.0f ? left.y + (u - left.x) / span * (right.y - left.y) : right.y;
            break;
        }
    }
    return curve.bipolar ? 2.0f * y - 1.0f : y;
}
} // namespace

float signalMathOperation (int operation, float a, float b) noexcept
{
    const double x = a, y = b;
    double result = 0.0;
    switch (operation)
    {
        case 0:
            result = x * y;
            break;
        case 1:
            result = x + y;
            break;
        case 2:
            result = x - y;
            break;
        case 3:
            result = std::abs (y) < 1.0e-12 ? 0.0 : x / y;
            break;
        case minimumOperation:
            result = std::min (x, y);
            break;
        case maximumOperation:
            result = std::max (x, y);
            break;
        default:
            result = x * y;
            break;
    }
    // The double result can exceed what a float holds: 3e38 times 10 is 3e39 here and is held to
    // the largest float. finiteOrZero comes first, so a result that is infinite or not a number
    // becomes 0 rather than a limit.
    return (float)std::clamp (finiteOrZero (result), -largestFloat, largestFloat);
}

float rectified (int mode, float value) noexcept
{
    switch (mode)
    {
        case fullWave:
            return std::abs (value);
        case positiveHalf:
            return std::max (value, 0.0f);
        case negativeHalf:
            return std::min (value, 0.0f);
        case invert:
            return -value;
        case toUnipolar:
            // Clamping first keeps the result within 0 to 1: -0.5 gives 0.25 and -3 gives 0. The
            // next mode runs the other way, 0.25 to -0.5.
            return std::clamp (value, -1.0f, 1.0f) * 0.5f + 0.5f;
        case toBipolar:
            return std::clamp (value, 0.0f, 1.0f) * 2.0f - 1.0f;
        default:
            return std::abs (value);
    }
}

void makeSignalMathState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<SignalMathState>().attenuator.setLength (0.005, context.sampleRate);
}

void makeCvShaperState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<CvShaperState>();
}

void publishSignalMathDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<SignalMathState> (module);
    showLiveValue (record, live_values::note_logic::input, state != nullptr ? state->displayA : 0.0f);
    showLiveValue (record, live_values::note_logic::secondInput, state != nullptr ? state->displayB : 0.0f);
}

void publishCvShaperDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<CvShaperState> (module);
    record.displayValue = state != nullptr ? state->displayInput : 0.0f;
}

void processSignalMath (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SignalMathState> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    const int operation =
        std::clamp (choiceIndex (node.parameters[positions::signal_math::parameter::operation]), 0, 5);
    const float constant = finiteOr (node.parameters[positions::signal_math::parameter::constant], 1.0f);
    const float attenuatorKnob = finiteOr (node.parameters[positions::signal_math::parameter::attenuator], 1.0f);
    const bool aPatched = inputPatched (node, pair::a);
    const bool bPatched = inputPatched (node, pair::b);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto a = aPatched ? readControlInput (context.nodes, node, pair::a, voice, 0.0f, at) : CableSample{};
        if (node.bypassed)
        {
            writeSample (node, 0, position, a.value, a.second, a.flag);
            continue;
        }

        CableSample b{constant, constant, false};
        // Advances even while B is unpatched, so the ramp keeps following the knob and a cable
        // plugged in later does not start from an old value. The constant itself is not
        // attenuated.
        const float ramped = state->attenuator.next (attenuatorKnob);
        if (bPatched)
        {
            b = readControlInput (context.nodes, node, pair::b, voice, 0.0f, at);
            // A flagged sample takes the knob's value at once, as a gradual gain would lead a note
            // through the values in between.
            const float attenuator = a.flag || b.flag ? attenuatorKnob : ramped;
            b.value *= attenuator;
            b.second *= attenuator;
            // At an attenuation of 0, B is a plain zero and loses its flag, so with an unflagged A
            // the sample is treated as a plain value.
            b.flag = b.flag && attenuator != 0.0f;
        }
        if (context.isLastSample (position))
        {
            state->displayA = a.value;
            state->displayB = b.value;
        }

        const bool flagged = a.flag || b.flag;
        if (flagged && (operation == minimumOperation || operation == maximumOperation))
        {
            // Notes and pairs compare by their second lane and pass whole, with their own flag.
            const bool takeB = operation == minimumOperation ? b.second < a.second : b.second > a.second;
            // A wins a tie. With Minimum, a second lane of 0.4 in A and 0.3 in B passes all of B,
            // so the output does not mix lanes from both inputs.
            const auto& chosen = takeB ? b : a;
            writeSample (node, 0, position, chosen.value, chosen.second, chosen.flag);
            continue;
        }
        const float first = signalMathOperation (operation, a.value, b.value);
        const float second = flagged ? signalMathOperation (operation, a.second, b.second) : first;
        writeSample (node, 0, position, first, second, flagged);
    }
}

void processRectifier (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const bool patched = inputPatched (node, positions::rectifier::input::in);
    const int mode = std::max (choiceIndex (node.parameters[positions::rectifier::parameter::mode]), 0);
    for (int position = start; position < start + count; ++position)
    {
        if (!patched)
        {
            writeSample (node, 0, position, 0.0f, 0.0f, false);
            if (context.isLastSample (position))
                showLiveValue (node, live_values::note_logic::input, 0.0f);
            continue;
        }
        const auto x =
            readControlInput (context.nodes, node, positions::rectifier::input::in, voice, 0.0f, context.at (position));
        if (context.isLastSample (position))
            showLiveValue (node, live_values::note_logic::input, x.value);
        // Modes up to invert treat both lanes alike and keep the flag. The range conversions read
        // the second lane, which for a note is note / 127, and write one plain value: note 60 in
        // toBipolar arrives as about 0.472 and gives -0.055.
        if (node.bypassed)
            writeSample (node, 0, position, x.value, x.second, x.flag);
        else if (mode < toUnipolar)
            writeSample (node, 0, position, rectified (mode, x.value), rectified (mode, x.second), x.flag);
        else
            writeSample (node, 0, position, rectified (mode, x.second), 0.0f, false);
    }
}

void refreshCvShaperCurve (cvShaper::Curve& curve, const ModuleNode& node) noexcept
{
    // The switches follow every change, so a preset chosen later is not mistaken for Linear.
    if (node.bypassed)
        return;
    // The flags must be set first because passThrough is read next. While it is on, the points
    // need no update, as shaped returns before reading them.
    cvShaper::setCurveFlags (curve, node.parameters);
    if (!curve.passThrough)
        curve = cvShaper::curveFromParameters (node.parameters);
}

void prepareCvShaperNode (const BlockPreparation&, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<CvShaperState> (node))
        refreshCvShaperCurve (state->curve, node);
}

void processCvShaper (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<CvShaperState> (node);
    const int voice = context.voiceFor (node);
    const bool patched = inputPatched (node, positions::cv_shaper::input::in);
    for (int position = start; position < start + count; ++position)
    {
        // An unpatched input gives 0 without asking the curve, even where the curve lifts 0 to
        // another value.
        if (!patched)
        {
            writeSample (node, 0, position, 0.0f, 0.0f, false);
            if (context.isLastSample (position))
                showLiveValue (node, live_values::note_logic::input, 0.0f);
            continue;
        }
        const auto x =
            readControlInput (context.nodes, node, positions::cv_shaper::input::in, voice, 0.0f, context.at (position));
        if (node.bypassed || state == nullptr)
        {
            writeSample (node, 0, position, x.value, x.second, x.flag);
            continue;
        }
        if (context.isLastSample (position))
            state->displayInput = finiteOrZero (x.second);
        writeSample (node, 0, position, shaped (state->curve, x.second), 0.0f, false);
    }
}
} // namespace tessivane
