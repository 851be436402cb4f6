/*
 * Makes pulses sample by sample from one of three sources: a patched clock, the step position when
 * sync is on, or a free-running phase. Each source puts pulses into the state's queue with a due
 * time in samples, shifted by delay and swing; releaseDuePulses takes them out, rolls the chance
 * and sets how long the four outputs stay high. Within a sample the order is reset, source,
 * release, outputs and then `now`, so a pulse without delay or swing sounds in the sample that
 * queued it.
 */
#include "modules/sequencing/ClockUtility.h"

#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
namespace input = positions::clock_utilities::input;
namespace parameter = positions::clock_utilities::parameter;

// What one sample's timing values are.
struct ClockTiming
{
    double factor = 1.0;
    double period = 1.0; // samples between pulses of the internal clock
    double delay = 0.0;  // samples
    double swing = 0.0;  // fraction of the pulse spacing
    std::uint64_t pulseLength = 1;
};

// Odd pulses are the late ones: with a spacing of 1000 samples and a swing of 0.25, pulse 0 waits
// 0 samples and pulse 1 waits 250, on top of the delay. The clamp keeps the wait within what the
// integer conversion can hold.
void queuePulse (ClockUtilityState& state, const ClockTiming& timing, double spacing, std::int64_t index) noexcept
{
    const double swingOffset = (index & 1) != 0 ? timing.swing * spacing : 0.0;
    const double wait = std::clamp (std::round (timing.delay + swingOffset), 0.0, 1.0e12);
    state.queue.push ({state.now + (std::uint64_t)wait, index});
}

// The counter moves on even when a full queue drops the pulse, so the divided outputs keep their
// place in the count.
void queueNextPulse (ClockUtilityState& state, const ClockTiming& timing, double spacing) noexcept
{
    queuePulse (state, timing, spacing, state.pulseCounter++);
}

void runFreeClock (ClockUtilityState& state, const ClockTiming& timing) noexcept
{
    // The threshold lies a hair under 1 because the summed increments can fall just short of it,
    // which would make the pulse one sample late. With a period of 4 the phase starts at 1, fires,
    // and then reads 0.25, 0.5 and 0.75 before it fires again on the fourth sample after.
    if (state.phase >= 0.9999999999)
    {
        state.phase = std::max (state.phase - 1.0, 0.0);
        queueNextPulse (state, timing, timing.period);
    }
    state.phase += 1.0 / timing.period;
}

// Derives the pulse number from the position instead of counting samples, so the pulses can't
// drift away from it.
void runSyncedClock (ClockUtilityState& state, const ClockTiming& timing, double divisions, bool following,
                     double beats, bool jumped, bool reset) noexcept
{
    // The position in pulses since the reference; the clamp keeps the conversion to an integer in
    // range.
    const double x = std::clamp (timing.factor * (divisions - state.reference), -1.0e12, 1.0e12);
    // The small addition lets a position such as 2.9999999995 count as pulse 3 in spite of
    // rounding.
    const auto k = (std::int64_t)std::floor (x + 1e-9);
    // After any of these changes lastPulse belongs to another count, and comparing with it would
    // fire a stray pulse.
    const bool resync =
        !state.synced || reset || beats != state.lastBeats || following != state.lastFollowing || (jumped && following);
    const double fraction = std::max (0.0, x - (double)k);
    // On a resync a pulse comes just when the position sits on a pulse boundary. At x = 5.3
    // nothing fires, 5 is remembered, and the next pulse comes when k reaches 6.
    const bool due = resync ? fraction < 1e-8 : k != state.lastPulse;
    if (due)
    {
        // Wraps negative positions too: k = -1 gives index 7. Eight values are enough, as the
        // slowest output divides by 8.
        const std::int64_t index = ((k % 8) + 8) % 8;
        queuePulse (state, timing, timing.period, index);
        state.pulseCounter = index + 1;
    }
    state.lastPulse = k;
    state.lastBeats = beats;
    state.lastFollowing = following;
    state.synced = true;
}

// Passes on or thins out the edges when dividing, and fills the gaps between them when
// multiplying, using the last measured distance between two edges as the forecast for the next.
void runExternalClock (ClockUtilityState& state, const ClockTiming& timing, bool edge) noexcept
{
    const bool multiplies = timing.factor >= 1.0;
    const int n = std::max (1, (int)std::lround (timing.factor));
    if (edge)
    {
        // The first edge has nothing to measure from, so the period stays 0 and no sub-pulses are
        // planned until the second.
        if (state.edgeSeen)
            state.period = (double)(state.now - state.lastEdge);
        state.lastEdge = state.now;
        state.edgeSeen = true;
        // An edge that comes earlier than forecast drops the sub-pulses still outstanding from the
        // previous one.
        state.subPulses = 0;
        if (multiplies)
        {
            queueNextPulse (state, timing, state.period / n);
            if (state.period > 0.0 && n >= 2)
            {
                // The edge itself is the first of the n pulses. At "x4" with edges 1000 samples
                // apart, three more follow after 250, 500 and 750 samples.
                state.subPulses = n - 1;
                state.subSpacing = state.period / n;
                state.nextSubPulse = (double)state.now + state.subSpacing;
            }
        }
        else
        {
            // A factor of 1/3 gives d = 3, which lets edges 0, 3, 6 and so on through.
            const int d = std::max (1, (int)std::lround (1.0 / timing.factor));
            if (state.edgeCount % d == 0)
                queueNextPulse (state, timing, state.period * d);
        }
        // Counted when multiplying as well, so a change of ratio to a division goes on from the
        // running count.
        ++state.edgeCount;
    }
    // The due time is kept as a fraction and rounded for the comparison alone, so rounding errors
    // don't add up over the sub-pulses.
    while (state.subPulses > 0 && (double)state.now >= std::round (state.nextSubPulse))
    {
        queueNextPulse (state, timing, state.subSpacing);
        --state.subPulses;
        state.nextSubPulse += state.subSpacing;
    }
}

void releaseDuePulses (ClockUtilityState& state, float chance, std::uint64_t pulseLength) noexcept
{
    // Several pulses can be due in the same sample, and each gets its own roll.
    while (!state.queue.empty() && state.queue.earliest().due <= state.now)
    {
        const auto index = state.queue.earliest().index;
        state.queue.pop();
        // The roll is made at release, so a change of chance also affects pulses already waiting.
        // A pulse that loses is missing from all four outputs.
        if (!((double)chance > unitFromXorshift (nextXorshift (state.chanceWord))))
            continue;
        // A pulse arriving while an output is still high replaces the end time, so the two join
        // without a low sample between them.
        const auto end = state.now + pulseLength;
        state.ends[0] = end;
        // Index 0 raises all four outputs, index 4 all but "/8", index 2 the first two, and an odd
        // index the first alone.
        if (index % 2 == 0)
            state.ends[1] = end;
        if (index % 4 == 0)
            state.ends[2] = end;
        if (index % 8 == 0)
            state.ends[3] = end;
    }
}
} // namespace

bool PulseQueue::push (Pulse pulse) noexcept
{
    if (size >= capacity)
        return false;
    // The new pulse rises from the last slot while its parent is due later; parents move down into
    // the gap, and the pulse is written once at the end.
    int at = size++;
    while (at > 0)
    {
        const int parent = (at - 1) / 2;
        if (heap[(size_t)parent].due <= pulse.due)
            break;
        heap[(size_t)at] = heap[(size_t)parent];
        at = parent;
    }
    heap[(size_t)at] = pulse;
    return true;
}

// The last pulse fills the gap at the root and sinks below any earlier child. With due times 1, 5,
// 3, 9, the 9 is taken off the end, 3 moves up and 9 takes its place, leaving 3, 5, 9.
void PulseQueue::pop() noexcept
{
    if (size == 0)
        return;
    const auto last = heap[(size_t)--size];
    int at = 0;
    for (;;)
    {
        int child = 2 * at + 1;
        if (child >= size)
            break;
        // The earlier of the two children must move up, or the other would end up below a later
        // pulse.
        if (child + 1 < size && heap[(size_t)child + 1].due < heap[(size_t)child].due)
            ++child;
        if (last.due <= heap[(size_t)child].due)
            break;
        heap[(size_t)at] = heap[(size_t)child];
        at = child;
    }
    heap[(size_t)at] = last;
}

// `now`, the chance word and the previous input levels are kept, so a reset input that stays high
// doesn't count as a new rise.
void ClockUtilityState::clear() noexcept
{
    queue.clear();
    pulseCounter = 0;
    edgeCount = 0;
    ends = {};
    subPulses = 0;
    // A full phase makes the free clock fire on its next sample.
    phase = 1.0;
    edgeSeen = false;
    period = 0.0;
}

double clockRatioFactor (float ratioChoice) noexcept
{
    static constexpr std::array<double, 9> factors{1.0 / 8.0, 0.25, 1.0 / 3.0, 0.5, 1.0, 2.0, 3.0, 4.0, 8.0};
    return factors[(size_t)std::clamp (choiceIndex (ratioChoice), 0, 8)];
}

void makeClockUtilityState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A node without state outputs zeros in processClockUtility.
    if (context.module.bypassed)
        return;
    // Mixes in the voice and the module id, so the voices of one module start their chance rolls
    // from different seeds.
    const auto seed =
        1103515245u ^ ((std::uint32_t)context.voiceIndex * 0x9E3779B9u) ^ (std::uint32_t)context.module.id;
    runtime.makeKindState<ClockUtilityState> (seed);
}

void prepareClockUtilityNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    // Keeps an earlier request that no sample has taken yet.
    if (auto* state = kindStateOf<ClockUtilityState> (node))
        state->resetPending = state->resetPending || resetGestureNames (block, node);
}

void processClockUtility (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<ClockUtilityState> (node);
    const auto& p = node.parameters;
    const bool clockPatched = inputPatched (node, input::clock);
    const bool syncOn = p[parameter::sync] > 0.5f;
    const int voice = context.voiceFor (node);

    ClockTiming timing;
    timing.factor = clockRatioFactor (p[parameter::ratio]);
    const double rate = timing.factor * node.sync.syncedRate;
    // The limits hold the period between 4 samples and 10000 seconds, so it is never zero or
    // infinite in the divisions that use it.
    timing.period = context.sampleRate / std::clamp (finiteOr (rate, 1.0), 1e-4, context.sampleRate / 4.0);
    timing.delay = std::clamp (finiteOrZero ((double)p[parameter::delay]), 0.0, 1.0) * context.sampleRate;
    timing.swing = std::clamp (finiteOrZero ((double)p[parameter::swing]), 0.0, 1.0);
    timing.pulseLength = (std::uint64_t)std::max (
        1.0, std::round (std::clamp (finiteOrZero ((double)p[parameter::width]), 0.0, 10.0) * context.sampleRate));
    const float chance = finiteOrZero (p[parameter::chance]);

    for (int position = start; position < start + count; ++position)
    {
        // `now` stands still during bypass, so pulses in the queue keep the rest of their wait.
        if (state == nullptr || node.bypassed)
        {
            for (int port = 0; port < 4; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const auto at = context.at (position);
        const bool clockHigh = readInput (context.nodes, voice, node.input (input::clock), 0.0f, at) > 0.5f;
        const bool resetHigh = readInput (context.nodes, voice, node.input (input::reset), 0.0f, at) > 0.5f;
        const bool clockEdge = clockHigh && !state->previousClock;
        const bool reset = (resetHigh && !state->previousReset) || std::exchange (state->resetPending, false);
        // Stored before the check for running, so an edge that arrives while stopped is used up
        // and doesn't fire later.
        state->previousClock = clockHigh;
        state->previousReset = resetHigh;

        const auto timingAt =
            sequencerTimingAt (context, node, position, clockPatched, {parameter::run, parameter::host, true});
        if (!timingAt.running)
        {
            // Stopping drops waiting pulses and cuts the outputs at once, but leaves phase and
            // pulseCounter, from which the free clock goes on.
            state->queue.clear();
            state->subPulses = 0;
            state->ends = {};
            ++state->now;
            for (int port = 0; port < 4; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }

        const bool syncedMode = !clockPatched && syncOn;
        // Patching or unpatching the clock, leaving synced mode and a reset all start afresh, so
        // pulses of the old source don't sound in the new one.
        if (clockPatched != state->clockWasPatched || (state->synced && !syncedMode) || reset)
        {
            state->clear();
            if (!syncedMode)
                state->synced = false;
        }
        state->clockWasPatched = clockPatched;
        // Makes the host's present position the new zero, so the reset sample itself gives pulse
        // 0.
        if (reset && syncedMode)
            state->reference = timingAt.followingHost ? timingAt.host.positionInSteps : 0.0;

        if (clockPatched)
            runExternalClock (*state, timing, clockEdge);
        else if (syncedMode)
            runSyncedClock (*state, timing, timingAt.host.positionInSteps, timingAt.followingHost,
                            timingAt.host.beatsPerStep, timingAt.host.jumped, reset);
        else
            runFreeClock (*state, timing);

        releaseDuePulses (*state, chance, timing.pulseLength);
        for (int port = 0; port < 4; ++port)
        {
            const float pulse = state->now < state->ends[(size_t)port] ? 1.0f : 0.0f;
            writeMono (node, port, position, pulse);
            // The output's light on the panel.
            lightActivity (node, port, pulse);
        }
        ++state->now;
    }
}
} // namespace tessivane
