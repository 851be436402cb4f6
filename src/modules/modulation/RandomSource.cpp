/*
 * Makes random steps and writes the stepped value on port 0, a smooth glide towards it on port 1
 * and a short pulse on port 2. For a sample, processRandom updates the rate, reseeds or empties
 * the loop if a setting or RESET asks for it, then decides from the clock cable, the beat or its
 * own phase whether a step is due. takeStep picks the value from the loop memory or the generator
 * and sets up the glide. The block's last sample leaves live values on the node, from which
 * publishRandomDisplay fills the record.
 */
#include "modules/modulation/RandomSource.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"

#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::random::input;
namespace parameter = positions::random::parameter;
constexpr double hourOfSamples = 3600.0;

// Uses the top 24 bits of `x`, so the result runs from -1 to just below 1; 8388608 after the shift
// gives 0.
float bipolarDraw (std::uint32_t x) noexcept
{
    return (float)((double)(x >> 8) * (1.0 / 16777216.0) * 2.0 - 1.0);
}

// A phase of 1 makes a free-running step due on the same sample, as the caller tests the phase
// after reseeding. The glide rests at its end with start and target equal, so the gliding value
// sits at 0 until a step.
void reseed (RandomState& state, std::int32_t seed) noexcept
{
    state.generator = randomSeedState (seed);
    state.loop.fill (0.0f);
    state.filled = 0;
    state.loopIndex = -1;
    state.target = state.current = state.glideStart = 0.0f;
    state.phase = 1.0;
    state.glidePosition = 1.0;
    state.samplesSinceEdge = state.period = 0.0;
}

// The rate (and, synced, the beats of a step) for RATE `control`, worked out only when it changed.
void followRate (const BlockContext& context, ModuleNode& node, RandomState& state, float control) noexcept
{
    if (node.sync.cachedControl == control)
        return;
    node.sync.cachedControl = control;
    if (node.parameters[parameter::sync] > 0.5f)
    {
        const auto shifted =
            shiftedDivision (control, node.parameters[parameter::division], context.transport.blockTempo);
        // Synced, the limited rate sets just the glide length; the steps themselves are placed by
        // `beats`.
        state.rate = std::clamp (shifted.rate, 0.001, 100.0);
        state.beats = shifted.beats;
    }
    else
        state.rate = std::clamp (exponentialRate (node.parameters[positions::random::parameter::rate], control, 12.0),
                                 0.02, 40.0);
}

// Moves to the next loop slot and reuses or redraws its value. With a loop of 4, steps 1 to 4 fill
// the slots and step 5 returns to slot 0, keeping its value unless a mutation redraws it. Without
// a loop each step draws, and the 16 slots keep the latest values.
void takeStep (RandomState& state, const ModuleNode& node, int motion, int loopLength, double base) noexcept
{
    const int slots = loopLength > 0 ? loopLength : 16;
    state.loopIndex = (state.loopIndex + 1) % slots;
    const auto slot = (size_t)state.loopIndex;
    const bool slotFilled = ((state.filled >> slot) & 1u) != 0;
    bool draw = loopLength == 0 || !slotFilled;
    if (!draw)
    {
        nextXorshift (state.generator);
        // The quotient lies between 0 and just below 1, so a mutation of 0 keeps a filled loop as
        // it is and 1 redraws at each step.
        draw = (double)(state.generator >> 8) * (1.0 / 16777216.0) <
               (double)node.parameters[positions::random::parameter::mutation];
    }
    if (draw)
    {
        nextXorshift (state.generator);
        const float v = bipolarDraw (state.generator);
        float value = v;
        if (motion == 1)
            value = walkStep (state.target, v);
        else if (motion == 2)
            value = v >= 0.0f ? 1.0f : -1.0f;
        state.loop[slot] = value;
        state.filled |= 1u << slot;
    }
    state.target = state.loop[slot];
    // The glide starts where the last one got to, so a step that cuts it short makes no jump. At
    // 48 kHz and 2 Hz `base` is 24000 samples and a glide of 0.5 takes 12000; the floor of 1 keeps
    // 1 / glideLength finite.
    state.glideStart = state.current;
    state.glidePosition = 0.0;
    state.glideLength =
        std::max (base * (double)std::clamp (node.parameters[positions::random::parameter::glide], 0.0f, 1.0f), 1.0);
}
} // namespace

std::uint32_t randomSeedState (std::int32_t seed) noexcept
{
    std::uint32_t h = ((std::uint32_t)seed - 1640531527u) ^ 0x9e37u;
    h = 0u - h * 2048144789u;
    h = 0u - (h ^ (h >> 13)) * 1028477387u;
    h ^= h >> 16;
    return h != 0 ? h : 1831565813u; // an all-zero xorshift would stay at zero
}

// From 0.9 a draw of 0.8 gives 1.18, which reflects to 0.82.
float walkStep (float from, float draw) noexcept
{
    float value = from + 0.35f * draw;
    if (value > 1.0f)
        value = 2.0f - value;
    else if (value < -1.0f)
        value = -value - 2.0f;
    return std::clamp (value, -1.0f, 1.0f);
}

void makeRandomState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<RandomState>();
}

void processRandom (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<RandomState> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    int seed = std::clamp (roundHalfEven (p[positions::random::parameter::seed]), 1, 999);
    // Gives the voices different seeds, wrapped into 1..999: seed 990 on voice 1 becomes 52, and
    // voice 0 keeps the seed as set.
    if (node.voices > 1)
        seed = (seed + 61 * node.voiceIndex - 1) % 999 + 1;
    const int motion = std::clamp (roundHalfEven (p[positions::random::parameter::motion]), 0, 2);
    const int loopLength = std::clamp (roundHalfEven (p[positions::random::parameter::loop]), 0, 16);
    const bool clocked = inputPatched (node, input::clock);
    const bool synced = p[parameter::sync] > 0.5f;

    for (int position = start; position < start + count; ++position)
    {
        if (node.bypassed)
        {
            for (int port = 0; port < 3; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const auto at = context.at (position);
        const auto read = [&] (int input) { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };
        followRate (context, node, *state, read (input::rate));

        const bool reset = read (input::reset) > 0.5f;
        if (seed != state->seed || motion != state->motion || (reset && !state->previousReset))
        {
            state->seed = seed;
            state->motion = motion;
            reseed (*state, seed);
        }
        state->previousReset = reset;
        // A new length empties the memory but lets the generator run on, unlike a reseed.
        if (loopLength != state->loopLength)
        {
            state->loopLength = loopLength;
            state->loop.fill (0.0f);
            state->filled = 0;
            state->loopIndex = -1;
        }
        if (clocked != state->clockMode)
        {
            state->clockMode = clocked;
            state->phase = 1.0;
            state->samplesSinceEdge = state->period = 0.0;
        }

        bool due = false;
        if (clocked)
        {
            const bool clock = read (input::clock) > 0.5f;
            // Counted before the edge test, so edges 24000 samples apart give a period of 24000.
            state->samplesSinceEdge = std::min (state->samplesSinceEdge + 1.0, hourOfSamples * context.sampleRate);
            if (clock && !state->previousClock)
            {
                due = true;
                state->period = state->samplesSinceEdge;
                state->samplesSinceEdge = 0.0;
            }
            state->previousClock = clock;
        }
        else if (synced)
        {
            const double steps = context.transport.beatsAt (context.runStart + position) / state->beats;
            const auto stepNumber = (std::int64_t)std::floor (steps);
            state->phase = snappedFraction (steps);
            // Step numbers of two divisions can't be compared: going from 1 beat to 0.25 at beat
            // 10.1 turns step 10 into 40. After such a change a step is due at once just on a
            // boundary.
            if (!state->lastSynced || state->lastBeats != state->beats)
                due = state->phase < 1.0e-8;
            else
                due = stepNumber != state->lastStep;
            state->lastStep = stepNumber;
            state->lastBeats = state->beats;
        }
        else
            due = state->phase >= 0.9999999999;
        state->lastSynced = synced && !clocked;

        // HOLD freezes the phase and the glide and ends the pulse. Clock edges and beat steps were
        // already noted above, so those that fall in a hold are dropped, while a free-running step
        // waits with its phase at 1.
        if (read (input::hold) > 0.5f)
            state->triggerCountdown = 0;
        else
        {
            if (due)
            {
                const double base = clocked ? state->period : context.sampleRate / state->rate;
                takeStep (*state, node, motion, loopLength, base);
                state->triggerCountdown = pulseSamples (context.sampleRate, 0.001);
                // Keeping the part beyond 1 holds the average rate.
                if (!clocked && !synced)
                    state->phase = std::max (state->phase - 1.0, 0.0);
            }
            if (!clocked && !synced)
                state->phase += std::clamp (state->rate, 0.001, 100.0) / context.sampleRate;
            // Advanced on the step's own sample, so a glide of one sample reaches the target at
            // once. The curve eases at both ends: a quarter of the time covers 0.156 of the
            // distance.
            state->glidePosition = std::min (state->glidePosition + 1.0 / state->glideLength, 1.0);
            const double g = state->glidePosition;
            state->current =
                (float)(state->glideStart + g * g * (3.0 - 2.0 * g) * (double)(state->target - state->glideStart));
        }

        const float amount = p[positions::random::parameter::amount], offset = p[positions::random::parameter::offset];
        const float stepOut = std::clamp (offset + amount * state->target, -1.0f, 1.0f);
        const float flowOut = std::clamp (offset + amount * state->current, -1.0f, 1.0f);
        writeMono (node, 0, position, stepOut);
        writeMono (node, 1, position, flowOut);
        // Tested before it counts down, so a 1 ms pulse at 48 kHz is high for 48 samples.
        writeMono (node, 2, position, state->triggerCountdown > 0 ? 1.0f : 0.0f);
        if (state->triggerCountdown > 0)
            --state->triggerCountdown;

        if (node.display.hasDisplay)
        {
            recordHistory (state->scope, state->historyCountdown, context.sampleRate, stepOut, flowOut);
            if (context.isLastSample (position))
            {
                // Live values 0 to 5 are the record's six random-module values (publishRandomDisplay).
                auto& live = node.runtime->liveValues;
                live[0] = synced ? (float)shiftedDivisionIndex (node.sync.cachedControl, p[parameter::division])
                                 : (float)state->rate;
                live[1] = (float)state->loopIndex;
                // The mask has at most 16 bits, which a float holds exactly.
                live[2] = (float)state->filled;
                live[3] =
                    clocked ? (float)std::min (state->period > 0.0 ? state->samplesSinceEdge / state->period : 0.0, 1.0)
                            : (float)std::min (state->phase, 1.0);
                live[4] = (float)loopLength;
                live[5] = (clocked ? 1.0f : 0.0f) + (read (input::hold) > 0.5f ? 2.0f : 0.0f);
                std::copy (state->loop.begin(), state->loop.end(), live.begin() + 8);
            }
        }
    }
}

void publishRandomDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* runtime = module.shown != nullptr ? module.shown->runtime.get() : nullptr;
    if (runtime == nullptr)
    {
        record.randomValues.fill (0.0f);
        record.randomIntegers.fill (0);
        return;
    }
    std::copy_n (runtime->liveValues.begin(), record.randomValues.size(), record.randomValues.begin());
    // Per loop slot: whether it holds a value yet.
    const auto filled = (std::uint32_t)runtime->liveValues[2];
    for (size_t slot = 0; slot < record.randomIntegers.size(); ++slot)
        record.randomIntegers[slot] = (std::int32_t) ((filled >> slot) & 1u);
}
} // namespace tessivane
