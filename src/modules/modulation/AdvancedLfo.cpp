/*
 * A table-reading LFO with amount, offset, start delay and optional tempo sync, whose table is
 * either drawn by the user or made of random steps that are redrawn when a cycle wraps. For a
 * sample, the processor works out the rate, handles restarts and sync changes, counts down the
 * delay, settles the phase and then writes a point on a short straight segment between two table
 * readings. That order matters: a phase jump must clear `segmentLeft` before the segment step, or
 * the output would run on along the old line. The last sample of a block leaves a snapshot for the
 * display.
 */
#include "modules/modulation/AdvancedLfo.h"

#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "engine/interface/DisplayPublication.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/DrawnWaveformSettings.h"
#include "modules/modulation/Lfo.h"
#include "modules/modulation/ModulationRates.h"
#include "modules/modulation/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::advanced_lfo::input;
namespace parameter = positions::advanced_lfo::parameter;

// Eight random levels of 16 points, two of them pushed to +1 and two to -1.
void drawTable (AdvancedLfoState& state) noexcept
{
    // The 16 bits taken from the generator span 0..65535, which the division maps onto -1..1.
    std::array<float, 8> levels{};
    for (auto& level : levels)
    {
        nextXorshift (state.generator);
        level = (float)((double)((state.generator >> 8) & 0xFFFFu) / 32767.5 - 1.0);
    }
    // A shuffle of the indices: its first four entries are distinct, so the two highs and two lows
    // land on four different levels and the table reaches both extremes.
    std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 7; i > 0; --i)
    {
        nextXorshift (state.generator);
        std::swap (order[(size_t)i], order[(size_t)(state.generator % (std::uint32_t) (i + 1))]);
    }
    levels[(size_t)order[0]] = levels[(size_t)order[1]] = 1.0f;
    levels[(size_t)order[2]] = levels[(size_t)order[3]] = -1.0f;
    for (int point = 0; point < AdvancedLfoState::points; ++point)
        state.generated[(size_t)point] = levels[(size_t)(point / 16)];
    state.tableStale = false;
}
} // namespace

// The seed depends on module, voice and restart count alone, so a given restart of a given voice
// draws the same tables again. The unsigned arithmetic is meant to wrap.
std::uint32_t advancedLfoSeed (std::int32_t moduleId, std::int32_t voice, std::int32_t restarts) noexcept
{
    std::uint32_t seed = 0u - (std::uint32_t)voice * 2048144789u;
    seed ^= (std::uint32_t)moduleId;
    seed ^= (std::uint32_t)restarts * 1640531527u + 1640531526u;
    seed ^= 0x92d4860au;
    // Zero must be replaced: a xorshift generator that starts at 0 stays at 0.
    return seed != 0 ? seed : 1831565813u;
}

std::uint32_t advancedLfoInitialSeed (std::int32_t moduleId, std::int32_t voice) noexcept
{
    constexpr std::uint32_t mix = 0x6D2B79F5u;
    const std::uint32_t seed = ((std::uint32_t)moduleId ^ ((std::uint32_t)voice * 0x9E3779B9u)) ^ mix;
    return seed != 0 ? seed : mix;
}

// Reads the table between two loop points with linear interpolation. With a loop of 0..127, phase
// 0.5 falls at 63.5, halfway between points 63 and 64.
float loopedTableValue (const std::array<float, 128>& table, int loopStart, int loopEnd, double phase) noexcept
{
    // The loop spans at least two points: the start stops at 126, and an end at or before the
    // start becomes start + 1.
    const int a = std::clamp (loopStart, 0, 126);
    const int b = a < loopEnd ? std::min (loopEnd, 127) : std::min (a + 1, 127);
    const double x = (double)a + std::clamp (phase, 0.0, 1.0) * (double)(b - a);
    const int i = std::clamp ((int)std::floor (x), a, b);
    // Position b is reached at phase 1, where the fraction is 0, so the neighbour adds nothing
    // there; going back to a keeps the index inside the loop.
    const int next = i < b ? i + 1 : a;
    const double value =
        (double)table[(size_t)i] + (x - std::floor (x)) * (double)(table[(size_t)next] - table[(size_t)i]);
    return std::clamp ((float)finiteOrZero (value), -1.0f, 1.0f);
}

void makeAdvancedLfoState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<AdvancedLfoState>();
    state.generator = advancedLfoInitialSeed (context.node.moduleId, context.voiceIndex);
}

void publishAdvancedLfoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (module.shown == nullptr)
        return;
    const auto& node = *module.shown;
    const auto* drawn = node.settingsAs<DrawnWaveformSettings>();
    const auto* state = kindStateOf<AdvancedLfoState> (node);
    // The random preset is shown from the copy made at the end of a block once the processor has
    // played it, and from the working table before that.
    if (drawn != nullptr && drawn->preset != AdvancedLfoState::generatedPreset)
        record.lfoTable = drawn->points;
    else if (state != nullptr)
        record.lfoTable = state->playedGenerated ? state->editorTable : state->generated;
    if (node.runtime != nullptr)
        record.lfoDisplayValue = node.runtime->display.lfoValue;
    // The amount and the offset in effect: the knobs plus what their inputs carried.
    namespace parameter = positions::advanced_lfo::parameter;
    namespace in_effect = live_values::in_effect;
    for (const auto& [input, knob] : {std::pair{in_effect::advancedLfoAmount, (int)parameter::amount},
                                      std::pair{in_effect::advancedLfoOffset, (int)parameter::offset}})
        showInputInEffect (record, input,
                           std::clamp (node.parameters[(size_t)knob] + record.inputValues[(size_t)input], -1.0f, 1.0f));
}

void processAdvancedLfo (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<AdvancedLfoState> (node);
    const auto* drawn = node.settingsAs<DrawnWaveformSettings>();
    if (state == nullptr || drawn == nullptr || node.bypassed)
    {
        // Returning here leaves phase, delay and edge memory as they were, so a free-running LFO
        // resumes where it stopped.
        for (int position = start; position < start + count; ++position)
            writeSplitOutputs (node, position, 0.0f);
        return;
    }
    const int voice = context.voiceFor (node);
    const bool keyReset = node.parameters[parameter::keyReset] > 0.5f;
    const bool generatedTable = drawn->preset == AdvancedLfoState::generatedPreset;
    // A reference, not a copy: a table redrawn in the middle of the run is heard from the next
    // reading on.
    const auto& table = generatedTable ? state->generated : drawn->points;
    const auto read = [&] (double phase) { return loopedTableValue (table, drawn->loopStart, drawn->loopEnd, phase); };

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        if (generatedTable && !state->playedGenerated)
            state->tableStale = true; // coming back to the random preset draws a new table
        state->playedGenerated = generatedTable;
        const float control = readInput (context.nodes, voice, node.input (input::rate), 0.0f, at);
        bool synced = false;
        double beats = 1.0;
        const double rate =
            std::clamp (lfoRate (context, node, control, state->cachedRate, synced, beats), 0.001, 20000.0);
        // At most 0.45 cycles per sample: at 44100 Hz a rate of 20000 is held to 19845, while at
        // 48000 Hz it is unaffected.
        const double increment = std::min (rate, 0.45 * context.sampleRate) / context.sampleRate;
        const float amount = std::clamp (node.parameters[positions::advanced_lfo::parameter::amount] +
                                             readInput (context.nodes, voice, node.input (input::amount), 0.0f, at),
                                         -1.0f, 1.0f);
        const float offset = std::clamp (node.parameters[parameter::offset] +
                                             readInput (context.nodes, voice, node.input (input::offset), 0.0f, at),
                                         -1.0f, 1.0f);
        // The position counted in LFO cycles: beat 6 with 4 beats to a cycle is 1.5.
        const double cycles = synced ? followedBeatPosition (context, position) / beats : 0.0;
        const bool host = followsHost (context);

        const bool gate = voiceGateHigh (context, node, input::gate, position);
        const bool reset = readInput (context.nodes, voice, node.input (input::reset), 0.0f, at) > 0.5f;
        // Both are rising edges. The gate is remembered even with key reset off, so switching that
        // on under a held note doesn't restart the LFO.
        const bool restart = (reset && !state->previousReset) || (keyReset && gate && !state->previousGate);
        state->previousGate = gate;
        state->previousReset = reset;
        if (restart)
        {
            // The count goes into the seed before it is raised, so successive restarts draw
            // different tables.
            state->generator = advancedLfoSeed (node.moduleId, node.voiceIndex, state->restarts);
            ++state->restarts;
            state->phase = 0.0;
            state->segmentLeft = 0;
            state->generated.fill (0.0f);
            state->tableStale = true;
            // The restart sample is itself the first silent one: 0.25 s at 48000 Hz gives 12000
            // zeros, and the wave starts on the sample after them.
            state->delayLeft = (std::int64_t)std::llround (
                std::clamp (finiteOrZero (node.parameters[parameter::delay]), 0.0f, 10.0f) * context.sampleRate);
            // Cancels the current position, so that a synced phase also starts from 0.
            state->phaseOffset = -cycles;
        }
        if (synced && state->delayLeft == 0)
        {
            // When sync begins, or its cycle length or clock source changes, the offset is dropped
            // and the phase falls back onto the beat grid. A transport jump does the same while
            // the host is followed.
            const bool changed =
                !state->syncSeen || !state->lastSync || state->lastBeats != beats || state->lastHost != host;
            if (changed || (host && context.transport.transportJump && context.isFirstSample (position)))
            {
                state->phaseOffset = 0.0;
                state->segmentLeft = 0;
            }
        }
        state->syncSeen = true;
        state->lastSync = synced;
        state->lastBeats = beats;
        state->lastHost = host;

        if (state->delayLeft > 0)
        {
            // Silence while waiting; the last sample lines the synced phase up to start at 0 next.
            if (--state->delayLeft == 0)
            {
                state->phaseOffset = -(cycles + (synced ? context.transport.beatsPerSample / beats : 0.0));
                state->phase = 0.0;
                state->segmentLeft = 0;
            }
            writeSplitOutputs (node, position, 0.0f);
            continue;
        }

        if (generatedTable && state->tableStale)
            drawTable (*state);
        if (synced)
        {
            const double phase = snappedFraction (cycles + state->phaseOffset);
            // Falling from the upper half to the lower counts as a wrap, such as 0.98 to 0.01; a
            // small step back within one half doesn't redraw the table.
            if (phase < 0.5 && state->phase > 0.5 && generatedTable)
                drawTable (*state);
            if (phase < state->phase)
                state->segmentLeft = 0;
            state->phase = phase;
        }

        // The table is read at both ends of a segment and the samples between are interpolated: 8
        // samples, or 1 above 100 Hz, where a longer line would flatten the wave. A change of
        // amount therefore waits for the next segment, while the offset acts at once.
        if (state->segmentLeft <= 0)
        {
            const int samples = rate > 100.0 ? 1 : 8;
            const double ahead = state->phase + (double)samples * increment;
            const float now = read (state->phase);
            // The look-ahead can pass the end of the cycle, so its whole part is removed: 1.02
            // reads at 0.02.
            const float later = read (ahead - std::floor (ahead));
            const float scaledNow = std::clamp (amount * now, -1.0f, 1.0f);
            const float scaledLater = std::clamp (amount * later, -1.0f, 1.0f);
            state->raw = now;
            state->rawStep = (later - now) / (float)samples;
            state->scaled = scaledNow;
            state->scaledStep = (scaledLater - scaledNow) / (float)samples;
            state->segmentLeft = samples;
        }

        const float mix = std::clamp (offset + state->scaled, -1.0f, 1.0f);
        writeSplitOutputs (node, position, mix);
        state->raw += state->rawStep;
        state->scaled += state->scaledStep;
        --state->segmentLeft;

        state->displayPhase =
            restart ? state->phase : advanceDisplayPhase (state->displayPhase, state->phase, rate, context.sampleRate);
        if (!synced)
        {
            // The phase advances after the output is written, so a restart is heard from phase 0.
            state->phase += increment;
            if (state->phase >= 1.0)
            {
                state->phase -= std::floor (state->phase);
                state->segmentLeft = 0;
                if (generatedTable)
                    drawTable (*state);
            }
        }
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            if (generatedTable)
                state->editorTable = state->generated;
            // These bounds must match those in loopedTableValue, or the marker would leave the
            // curve. With a loop of 32..96, phase 0.5 is point 64, shown at 64 / 127.
            const int a = std::clamp (drawn->loopStart, 0, 126);
            const int b = a < drawn->loopEnd ? std::min (drawn->loopEnd, 127) : std::min (a + 1, 127);
            auto& display = node.runtime->display;
            display.phase = ((double)a + state->phase * (double)(b - a)) / 127.0;
            display.secondPhase = state->displayPhase;
            display.lfoValue = read (state->displayPhase);
            display.value =
                synced ? (float)shiftedDivisionIndex (control, node.parameters[parameter::division]) : (float)rate;
        }
    }
}
} // namespace tessivane
