/*
 * Plays a wavetable one sample at a time. Each sample applies sync, turns the pitch inputs into a
 * level and an increment and the position into a frame and a blend, reads the table at the
 * phase-modulated phase, then advances the phase. The level and frame are cached in the state and
 * worked out again only when the note, or the position or table, changes. The state must be made
 * first, because that fixes the level offset and the position ramp's length for the sample rate.
 * The shown pitch and position are stored on a block's last sample and copied into the preview
 * record separately.
 */
#include "modules/oscillators/WavetableOscillator.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/WavetableSettings.h"
#include "modules/oscillators/OscillatorSteps.h"
#include "wavetables/Wavetable.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::wavetable_oscillator::input;
namespace parameter = positions::wavetable_oscillator::parameter;

void followNote (WavetableOscillatorState& state, float note, double sampleRate) noexcept
{
    // The cached note starts as NaN, which equals nothing, so the first call always computes.
    if (note == state.cachedNote)
        return;
    state.cachedNote = note;
    // Each octave adds one level. At 44100 Hz the offset is about 5.353, so note 69 gives level 5
    // with fraction 0.353 and note 81 gives level 6 with the same fraction.
    const double level = std::clamp (((double)note - 69.0) / 12.0 + state.levelOffset, 0.0, 10.0);
    state.level = (std::int32_t)level;
    state.levelFraction = (float)(level - state.level);
    state.increment = noteIncrement (note, sampleRate);
}

void followPosition (WavetableOscillatorState& state, float position, const Wavetable& table) noexcept
{
    // The table's address is compared too: another table may have a different frame count, so the
    // same position can mean another frame.
    if (position == state.cachedPosition && &table == state.cachedTable)
        return;
    state.cachedPosition = position;
    state.cachedTable = &table;
    // Five frames at position 0.6 give 4 x 0.6 = 2.4: frame 2, blend 0.4. The position must
    // already lie in 0 to 1.
    const float frame = (float)std::max (table.frameCount() - 1, 0) * position;
    state.frame = std::min ((std::int32_t)frame, std::max (table.frameCount() - 1, 0));
    state.frameFraction = frame - (float)state.frame;
}

float readAt (const Wavetable& table, int level, float levelFraction, int frame, float frameFraction,
              double phase) noexcept
{
    // The last frame has no successor, so next equals frame there and the blend is dropped.
    const int next = std::min (frame + 1, table.frameCount() - 1);
    const float blend = next > frame ? frameFraction : 0.0f;
    const float y = table.readLevel (level, frame, blend, phase);
    // The second read is skipped when it would have no weight or when no higher level exists.
    if (levelFraction == 0.0f || level >= Wavetable::levelCount - 1)
        return y;
    return y + levelFraction * (table.readLevel (level + 1, frame, blend, phase) - y);
}
} // namespace

float wavetableLevelOf (double increment) noexcept
{
    // Written as a negated comparison so that NaN also lands here and gives level 0.
    if (!(increment > 1.0 / 4096.0))
        return 0.0f;
    if (increment >= 0.25)
        return 10.0f;
    // An increment of 1/64 gives log2 (64) = 6. The two early returns meet this curve at its ends,
    // 0 and 10.
    return (float)std::clamp (std::log2 (4096.0 * increment), 0.0, 10.0);
}

void makeWavetableOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<WavetableOscillatorState>();
    const double rate = context.sampleRate > 0.0 ? context.sampleRate : 44100.0;
    // This puts note levels on the same scale as wavetableLevelOf, so the process loop can swap
    // one for the other.
    state.levelOffset = std::log2 (1802240.0 / rate);
    state.position.setLength (0.005, rate);
}

void processWavetableOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<WavetableOscillatorState> (node);
    const auto* table = wavetableOf (node);
    // Silence leaves the phase, the ramp and the caches untouched.
    if (state == nullptr || table == nullptr || table->frameCount() < 1 || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            writeMono (node, 0, position, 0.0f);
        return;
    }

    namespace steps = oscillator_steps;
    const auto& p = node.parameters;
    const int voice = context.voiceFor (node);
    const bool fmPatched = inputPatched (node, input::fm);
    const bool positionPatched = inputPatched (node, input::position);
    const bool pmPatched = inputPatched (node, input::pm);
    const float fine = finiteOrZero (p[parameter::fine]) / 100.0f;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        // Sync comes before the phase is read, so a reset is heard in this same sample.
        const bool reset = steps::applySync (context, node, *state, input::sync, voice, at);

        float note = finiteOrZero (p[parameter::tune]) +
                     finiteOr (readPitchInput (context.nodes, node, input::pitch, voice, at), 60.0f) + fine;
        // An FM input of 0.5 raises the pitch by 6 semitones.
        if (fmPatched)
            note += 12.0f * readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
        followNote (*state, std::clamp (note, -60.0f, 160.0f), context.sampleRate);

        // The ramp smooths only the knob; modulation is added after it and acts at once. The sum
        // is then clamped, so 0.9 + 0.3 reads the last frame.
        float place = state->position.next (p[parameter::position]);
        if (positionPatched)
            place += readInput (context.nodes, voice, node.input (input::position), 0.0f, at);
        followPosition (*state, std::clamp (place, 0.0f, 1.0f), *table);

        if (context.isLastSample (position))
        {
            // Fine tuning is taken back out: note 72.25 with fine at 0.25 shows 12.
            state->displayPitch = state->cachedNote - 60.0f - fine;
            state->displayPosition = state->cachedPosition;
        }

        const float pm = pmPatched ? readInput (context.nodes, voice, node.input (input::pm), 0.0f, at) : 0.0f;
        const auto read =
            steps::phaseModulated (*state, state->phase, state->increment, pmPatched, finiteOrZero (pm), reset);
        int level = state->level;
        float levelFraction = state->levelFraction;
        if (read.width > state->increment)
        {
            // A PM jump widens the step: read from a duller level.
            const float widened = wavetableLevelOf (read.width);
            // If the cap lowers the level, the fraction may reach 1 or more, but readAt ignores it
            // at the top level. The cached level stays as it was for the next sample.
            level = std::min ((int)widened, Wavetable::levelCount - 1);
            levelFraction = widened - (float)level;
        }
        const float y = readAt (*table, level, levelFraction, state->frame, state->frameFraction, read.phase);
        writeMono (node, 0, position, 0.4f * y);
        // Only the plain increment is added, so phase modulation shifts the read point without
        // building up in the phase.
        state->phase = wrapPhase (state->phase + state->increment);
    }
}

void publishWavetableOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<WavetableOscillatorState> (module);
    // Cleared first, so a module without state leaves no old values in the record.
    record.kindValues = {};
    if (state != nullptr)
    {
        record.kindValues = {state->displayPitch, state->displayPitch, state->displayPosition};
        showInputInEffect (record, live_values::in_effect::wavetablePosition, state->displayPosition);
    }
}
} // namespace tessivane
