/*
 * Runs two rise-and-fall contours, A and B, that cycle, answer a trigger or gate, or slew towards
 * an input, and writes both, their combination and a pulse when B ends. processSlopePair builds a
 * SlopePairBlock for the run and takes each sample through rate, link change, inputs, contours and
 * outputs. A contour gets its value from the beat position (followCycle) or steps by its own phase
 * (stepContour). The `ended` flags tell handOnEnds what to start next, and its requests are met
 * when the contours next run. HOLD skips the contours but not the outputs.
 */
#include "modules/modulation/SlopePair.h"

#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/effects/EffectTiming.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::slope_pair::input;
constexpr int cycleMode = 0, triggerMode = 1, gateMode = 2, slewMode = 3;
constexpr int parallel = 0, cascade = 1, alternate = 2;
// Just below 1, so a phase summed from many small steps still ends its segment where rounding
// leaves it a hair short.
constexpr double segmentEnd = 0.9999999999;

// What one contour needs of the parameters and of this sample.
struct ContourInput
{
    int mode = cycleMode;
    double curve = 0.0;
    double riseTime = 1.0, fallTime = 1.0;
    bool trigger = false;
    bool startRequested = false;
    bool startsByItself = false;
    CableSample in;
};

// Rises from the present value, so a retrigger halfway through a fall makes no jump; from 0.4 the
// way to 1 still takes the full rise time.
void startRise (SlopeContour& c, double phase = 0.0) noexcept
{
    c.start = c.value;
    c.stage = SlopeContour::rising;
    c.phase = phase;
}

// Moves a rising or falling contour by one sample; `holdAtTop` keeps a finished rise at 1.
void advance (SlopeContour& c, const ContourInput& in, double sampleRate, bool holdAtTop) noexcept
{
    // Idle and holding contours match neither branch and keep their value.
    if (c.stage == SlopeContour::rising)
    {
        // A 0.01 s rise at 48 kHz adds 1 / 480 per sample.
        c.phase += 1.0 / (sampleRate * in.riseTime);
        if (c.phase < segmentEnd)
        {
            c.value = (float)(c.start + slopeShape (c.phase, in.curve) * (1.0 - c.start));
            return;
        }
        c.value = 1.0f;
        if (holdAtTop)
        {
            c.stage = SlopeContour::holding;
            c.phase = 0.0;
            return;
        }
        // The part of the step beyond the top is carried into the fall.
        const double beyond = (c.phase - 1.0) * in.riseTime / in.fallTime;
        // Phase 1.02 after a 0.1 s rise enters a 0.4 s fall at 0.02 x 0.1 / 0.4 = 0.005.
        c.start = 1.0f;
        c.stage = SlopeContour::falling;
        c.phase = std::max (beyond, 0.0);
        return;
    }
    if (c.stage == SlopeContour::falling)
    {
        c.phase += 1.0 / (sampleRate * in.fallTime);
        if (c.phase < segmentEnd)
        {
            // The negated curve makes the fall a mirror image of the rise: with curve 1, a quarter
            // into a fall from 1 and three quarters into a rise from 0 both give 0.5625.
            c.value = (float)(c.start * (1.0 - slopeShape (c.phase, -in.curve)));
            return;
        }
        // Kept as a share of the next rise, for handOnEnds to pass to startRise, so that cycles
        // aren't stretched to whole samples.
        c.pastEnd = std::max ((c.phase - 1.0) * in.fallTime / in.riseTime, 0.0);
        c.value = 0.0f;
        c.stage = SlopeContour::idle;
        c.phase = 0.0;
        c.ended = true;
    }
}

void followSignal (SlopeContour& c, const ContourInput& in, double sampleRate) noexcept
{
    const double target = in.in.value;
    // When the input becomes flagged, lane 1 has no value of its own to move from, so it starts at
    // the present lane 0 value over 127.
    if (in.in.flag && !c.flagged)
        c.secondLane = c.value / 127.0f;
    c.flagged = in.in.flag;
    const double distance = target - (double)c.value;
    if (std::abs (distance) < 1.0e-6)
    {
        c.stage = SlopeContour::idle;
        c.value = (float)target;
        // Once lane 0 has arrived, lane 1 takes its target in one step.
        if (c.flagged)
            c.secondLane = in.in.second;
        return;
    }
    const bool up = distance > 0.0;
    const double seconds = up ? in.riseTime : in.fallTime;
    // With k = 0 a distance of 1 takes `seconds`. Otherwise the speed depends on the distance
    // left: k = 1 gives 1.9 times that speed at a distance of 1 and 0.1 times near the target. The
    // 0.9 below keeps this factor above 0, so the motion doesn't stall.
    const double k = up ? -in.curve : in.curve;
    const double maxStep =
        std::max (0.0, (1.0 + 0.9 * k * (2.0 * std::min (std::abs (distance), 1.0) - 1.0)) / (sampleRate * seconds));
    const double move = std::min (std::abs (distance), maxStep);
    c.value = (float)((double)c.value + std::copysign (move, distance));
    c.stage = up ? SlopeContour::rising : SlopeContour::falling;
    if (c.flagged)
    {
        // Lane 1 covers the same fraction of its way as lane 0.
        const double fraction = move >= std::abs (distance) ? 1.0 : move / std::abs (distance);
        c.secondLane += (float)(fraction * (double)(in.in.second - c.secondLane));
    }
}

void stepContour (SlopeContour& c, const ContourInput& in, double sampleRate) noexcept
{
    c.ended = false;
    // A mode change stops the segment but keeps the value, from which the next one starts.
    if (in.mode != c.lastMode)
    {
        c.lastMode = in.mode;
        c.stage = SlopeContour::idle;
        c.phase = 0.0;
    }
    if (in.mode != slewMode)
        c.flagged = false;
    const bool rise = in.trigger && !c.previousTrigger;
    const bool levelChanged = in.trigger != c.previousTrigger;
    c.previousTrigger = in.trigger;
    switch (in.mode)
    {
        case slewMode:
            followSignal (c, in, sampleRate);
            return;
        case gateMode:
            // Either edge starts a segment from the present value, so a gate that falls during the
            // rise goes down without reaching the top first.
            if (levelChanged)
            {
                c.start = c.value;
                c.phase = 0.0;
                c.stage = in.trigger ? SlopeContour::rising : SlopeContour::falling;
            }
            advance (c, in, sampleRate, in.trigger);
            return;
        default:
            // A trigger edge or a handed-over start restarts even a moving contour; starting by
            // itself waits for idle.
            if (rise || in.startRequested || (in.startsByItself && c.stage == SlopeContour::idle))
                startRise (c);
            advance (c, in, sampleRate, false);
            return;
    }
}

// Whether cycle `cycle` is a new one (the first synced sample only records it).
bool newCycle (SlopeContour& c, std::int64_t cycle) noexcept
{
    const bool changed = c.syncedSeen && cycle != c.lastCycle;
    c.syncedSeen = true;
    c.lastCycle = cycle;
    return changed;
}

// A contour at fraction `f` of a cycle that follows the beat: rising for the first `rise` of it,
// falling for the rest.
void followCycle (SlopeContour& c, double f, double rise, double curve) noexcept
{
    // Worked out from `f` alone, so a jump of the beat lands on the matching value. With rise
    // 0.25, f = 0.1 gives a rise phase of 0.4 and f = 0.7 a fall phase of 0.6. `rise` must lie
    // strictly between 0 and 1, which the callers' limits of 0.02 and 0.98 ensure.
    if (f < rise)
    {
        c.stage = SlopeContour::rising;
        c.phase = f / rise;
        c.value = (float)slopeShape (c.phase, curve);
    }
    else
    {
        c.stage = SlopeContour::falling;
        c.phase = (f - rise) / (1.0 - rise);
        c.value = (float)(1.0 - slopeShape (c.phase, -curve));
    }
}

// A contour at rest at 0 while the other runs its part of an alternating synced cycle.
void rest (SlopeContour& c) noexcept
{
    c.stage = SlopeContour::idle;
    c.phase = 0.0;
    c.value = 0.0f;
}

float combine (int how, float a, float b) noexcept
{
    switch (how)
    {
        case 1:
            return a + b;
        case 2:
            return (a - b) * 0.5f;
        case 3:
            return std::max (a, b);
        case 4:
            return std::min (a, b);
        case 5:
            return a * b;
        default:
            return (a + b) * 0.5f;
    }
}

// A one-pole approach; the last 1e-7 is skipped so that the level lands exactly on its target.
float smoothLevel (float level, float target, float coefficient) noexcept
{
    const float next = level + (target - level) * coefficient;
    return std::abs (target - next) < 1.0e-7f ? target : next;
}
} // namespace

double slopeShape (double x, double k) noexcept
{
    x = std::clamp (x, 0.0, 1.0);
    k = std::clamp (k, -1.0, 1.0);
    return x + k * x * (x - 1.0);
}

void makeSlopePairState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<SlopePairState>();
}

namespace
{
namespace parameter = positions::slope_pair::parameter;

// One block of a Slope Pair: what its parameters say for the whole block, and its steps per sample.
struct SlopePairBlock
{
    // Members are initialised in this order, so `node`, `p` and `sampleRate` must stay ahead of
    // those computed from them.
    BlockContext& context;
    ModuleNode& node;
    SlopePairState& state;
    const decltype (ModuleNode::parameters)& p = node.parameters;
    const int voice = context.voiceFor (node);
    const double sampleRate = context.sampleRate;
    const int link = std::clamp (choiceIndex (p[parameter::link]), 0, 2);
    const int how = std::clamp (choiceIndex (p[parameter::combine]), 0, 5);
    const bool synced = p[parameter::sync] > 0.5f;
    // A trigger cable or several voices take the contours off the beat position; they then run on
    // their own phase at the synced rate.
    const bool followsBeat =
        synced && !inputPatched (node, input::trigA) && !inputPatched (node, input::trigB) && node.voices == 1;
    // A time constant of 5 ms: about 0.0042 per sample at 48 kHz.
    const float levelCoefficient = (float)(1.0 - std::exp (-1.0 / (0.005 * sampleRate)));
    // The limits leave both the rise and the fall a part of the cycle, so neither segment time is
    // 0.
    const double riseA = std::clamp ((double)finiteOr (p[parameter::riseA], 0.25f), 0.02, 0.98);
    const double riseB = std::clamp ((double)finiteOr (p[parameter::riseB], 0.65f), 0.02, 0.98);
    const double ratioB = std::max ((double)finiteOr (p[parameter::ratioB], 0.5f), 0.0);

    float read (int input, CablePosition at) const noexcept
    {
        return readInput (context.nodes, voice, node.input (input), 0.0f, at);
    }

    // Rate A, worked out again only when SPEED or the parameters changed.
    void updateRateA (float speed) noexcept
    {
        if (node.sync.cachedControl == speed)
            return;
        node.sync.cachedControl = speed;
        double rate = node.sync.syncedRate;
        if (synced && speed != 0.0f)
            rate = shiftedDivision (speed, p[parameter::division], context.transport.blockTempo).rate;
        else if (!synced && speed != 0.0f)
            rate = exponentialRate (p[parameter::rate], speed, 8.0);
        state.rateA = std::clamp (finiteOr (rate, 1.0), 0.001, 400.0);
    }

    // A new link drops pending starts, and cycling contours start afresh unless they run in parallel.
    void followLinkChange() noexcept
    {
        if (link == state.lastLink)
            return;
        state.requestA = state.requestB = false;
        if (link != parallel && state.lastLink >= 0)
            for (auto* c : {&state.a, &state.b})
                if (c->lastMode == cycleMode)
                    *c = SlopeContour{.lastMode = cycleMode};
        state.lastLink = link;
    }

    std::pair<ContourInput, ContourInput> contourInputs (double rateB, CablePosition at) const noexcept
    {
        ContourInput inA, inB;
        inA.mode = std::clamp (choiceIndex (p[parameter::modeA]), 0, 3);
        inB.mode = std::clamp (choiceIndex (p[parameter::modeB]), 0, 3);
        inA.curve = std::clamp ((double)finiteOrZero (p[parameter::curveA]), -1.0, 1.0);
        inB.curve = std::clamp ((double)finiteOrZero (p[parameter::curveB]), -1.0, 1.0);
        // The two times add up to one cycle: a rise part of 0.25 at 2 Hz gives 0.125 s and 0.375
        // s.
        inA.riseTime = riseA / state.rateA;
        inA.fallTime = (1.0 - riseA) / state.rateA;
        inB.riseTime = riseB / rateB;
        inB.fallTime = (1.0 - riseB) / rateB;
        inA.trigger = read (input::trigA, at) > 0.5f;
        inB.trigger = read (input::trigB, at) > 0.5f;
        inA.in = readControlInput (context.nodes, node, input::inA, voice, 0.0f, at);
        inB.in = readControlInput (context.nodes, node, input::inB, voice, 0.0f, at);
        return {inA, inB};
    }

    // Alternating contours that both follow the beat share one combined cycle: A's, then B's (1 / ratio
    // B of A's length).
    void followCombinedCycle (double cyclesA, const ContourInput& inA, const ContourInput& inB) noexcept
    {
        // With ratio B at 0.5 the cycle is 3 long: A takes 1, B takes 2. At 5 cycles of A `within`
        // is 2, so B is at (2 - 1) x 0.5, halfway.
        const double length = 1.0 + 1.0 / std::max (ratioB, 1.0e-3);
        const double combined = cyclesA / length;
        const double within = length * snappedFraction (combined);
        const bool aRuns = within < 1.0;
        // Each contour ends when the combined cycle changes, and also when its own part of the
        // combined cycle is over (a host jump can end a part without a new cycle).
        const auto cycle = (std::int64_t)std::floor (combined + 1.0e-9);
        // The stages still come from the last sample here, so these tests must precede followCycle
        // and rest.
        const bool aPartOver = !aRuns && state.a.stage != SlopeContour::idle;
        const bool bPartOver = aRuns && state.b.stage != SlopeContour::idle;
        // newCycle stands first because || could otherwise skip it and leave the cycle unrecorded.
        state.a.ended = newCycle (state.a, cycle) || aPartOver;
        state.b.ended = newCycle (state.b, cycle) || bPartOver;
        if (aRuns)
        {
            followCycle (state.a, within, riseA, inA.curve);
            rest (state.b);
        }
        else
        {
            followCycle (state.b, (within - 1.0) * ratioB, riseB, inB.curve);
            rest (state.a);
        }
    }

    // Each contour follows the beat or steps on its own.
    void followOrStep (bool beatA, bool beatB, double cyclesA, const ContourInput& inA,
                       const ContourInput& inB) noexcept
    {
        if (beatA)
        {
            // The 1e-9 matches the snap in snappedFraction, so number and fraction turn over on
            // the same sample.
            state.a.ended = newCycle (state.a, (std::int64_t)std::floor (cyclesA + 1.0e-9));
            followCycle (state.a, snappedFraction (cyclesA), riseA, inA.curve);
        }
        else
            stepContour (state.a, inA, sampleRate);
        if (beatB && link == parallel)
        {
            const double cyclesB = cyclesA * ratioB;
            state.b.ended = newCycle (state.b, (std::int64_t)std::floor (cyclesB + 1.0e-9));
            followCycle (state.b, snappedFraction (cyclesB), riseB, inB.curve);
        }
        else
            stepContour (state.b, inB, sampleRate);
    }

    // An ended contour starts the next as the link says, pulses END B, or cycles again.
    void handOnEnds (bool beatA, bool beatB, const ContourInput& inA, const ContourInput& inB) noexcept
    {
        if (state.a.ended && link != parallel)
            state.requestB = true;
        if (state.b.ended && link == alternate)
            state.requestA = true;
        if (state.b.ended)
            state.endCountdown = pulseSamples (sampleRate, 0.001);
        // Restarts with the overshoot as the starting phase. In the alternate link A waits for B
        // instead, and on the beat the position itself starts the next cycle.
        if (state.a.ended && inA.mode == cycleMode && link != alternate && !beatA)
            startRise (state.a, state.a.pastEnd);
        if (state.b.ended && inB.mode == cycleMode && link == parallel && !beatB)
            startRise (state.b, state.b.pastEnd);
    }

    void followLevels() noexcept
    {
        // The first call takes the levels as set, without smoothing.
        if (!state.levelsStarted)
        {
            state.levelsStarted = true;
            state.levelA = finiteOrZero (p[parameter::levelA]);
            state.levelB = finiteOrZero (p[parameter::levelB]);
        }
        state.levelA = smoothLevel (state.levelA, finiteOrZero (p[parameter::levelA]), levelCoefficient);
        state.levelB = smoothLevel (state.levelB, finiteOrZero (p[parameter::levelB]), levelCoefficient);
    }

    // The contours move while HOLD is low.
    void runContours (ContourInput& inA, ContourInput& inB, int position, float speed) noexcept
    {
        // Requests are moved out and cleared before the contours step, so handOnEnds can set new
        // ones for the next sample.
        inA.startRequested = state.requestA;
        inB.startRequested = state.requestB;
        state.requestA = state.requestB = false;
        // When alternating, A starts itself just when B is idle and not about to start, or both
        // would run at once.
        inA.startsByItself = inA.mode == cycleMode &&
                             (link != alternate || (state.b.stage == SlopeContour::idle && !inB.startRequested));
        inB.startsByItself = inB.mode == cycleMode && link == parallel;

        // Following the beat needs cycle mode; alternating contours share one cycle, so both must
        // be in it. In cascade B steps by itself, started by the ends of A.
        const bool beatA = followsBeat && inA.mode == cycleMode && (link != alternate || inB.mode == cycleMode);
        const bool beatB =
            followsBeat && inB.mode == cycleMode && (link == parallel || (link == alternate && inA.mode == cycleMode));
        const double cyclesA = beatA || beatB ? followedBeatPosition (context, position) /
                                                    effectTiming::syncedBeats (p[parameter::division], 10.0f * speed)
                                              : 0.0;
        if (beatA && link == alternate && beatB)
            followCombinedCycle (cyclesA, inA, inB);
        else
            followOrStep (beatA, beatB, cyclesA, inA, inB);
        handOnEnds (beatA, beatB, inA, inB);
        followLevels();
    }

    // A, B, their combination and the END B pulse.
    void writeOutputs (int position, bool held) noexcept
    {
        const auto& a = state.a;
        const auto& b = state.b;
        const float outA = state.levelA * a.value, outB = state.levelB * b.value;
        const float secondA = a.flagged ? state.levelA * a.secondLane : outA;
        const float secondB = b.flagged ? state.levelB * b.secondLane : outB;
        writeSample (node, 0, position, outA, secondA, a.flagged);
        writeSample (node, 1, position, outB, secondB, b.flagged);
        const bool pair = a.flagged || b.flagged;
        const float first = combine (how, outA, outB);
        const float second = std::clamp (combine (how, secondA, secondB), -128.0f, 128.0f);
        // A flagged pair's first lane is limited just to the finite float range, while an
        // unflagged one is held to +-128.
        writeSample (node, 2, position,
                     pair ? std::clamp (first, -3.4028235e38f, 3.4028235e38f) : std::clamp (first, -128.0f, 128.0f),
                     second, pair);
        // HOLD mutes the pulse without counting it down, so the rest of it follows on release.
        const bool endPulse = !held && state.endCountdown > 0;
        writeMono (node, 3, position, endPulse ? 1.0f : 0.0f);
        if (state.endCountdown > 0 && !held)
            --state.endCountdown;

        if (node.display.hasDisplay)
            recordDisplay (position, held, outA, outB);
    }

    void recordDisplay (int position, bool held, float outA, float outB) noexcept
    {
        auto& display = node.runtime->display;
        recordHistory (state.scope, state.historyCountdown, sampleRate, outA, outB);
        if (context.isLastSample (position))
        {
            display.value = state.a.value;
            display.level = state.b.value;
            // Bits 0 to 2 hold A's stage, 3 to 5 B's and 6 the HOLD flag: stages 1 and 2 while
            // held give 1 + 16 + 64 = 81.
            display.state = (state.a.stage & 7) | ((state.b.stage & 7) << 3) | (held ? 64 : 0);
            display.phase = state.a.phase;
        }
    }
};
} // namespace

void processSlopePair (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SlopePairState> (node);
    if (state == nullptr)
        return;
    SlopePairBlock block{context, node, *state};
    for (int position = start; position < start + count; ++position)
    {
        if (node.bypassed)
        {
            for (int port = 0; port < 4; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const auto at = context.at (position);
        const float speed = block.read (input::speed, at);
        // The order matters: rate B derives from rate A, and a link change must clear old requests
        // before runContours reads them.
        block.updateRateA (speed);
        const double rateB = std::clamp (state->rateA * block.ratioB, 0.001, 800.0);
        block.followLinkChange();
        auto [inA, inB] = block.contourInputs (rateB, at);
        const bool held = block.read (input::hold, at) > 0.5f;
        // While held, previousTrigger isn't updated either, so a trigger that rose during HOLD and
        // is still high counts as an edge on release.
        if (!held)
            block.runContours (inA, inB, position, speed);
        block.writeOutputs (position, held);
    }
}
} // namespace tessivane
