/*
 * Snaps a pitch to the notes of a scale and writes the result with a trigger pulse.
 * processQuantizer works sample by sample: it turns the input into a pitch, runs quantizePitch
 * only when that pitch differs from the cached one, then tunes the cached result and counts down
 * the pulse. The cache and the countdown live in QuantizerState, so they carry over from one block
 * to the next.
 */
#include "modules/utility/Quantizer.h"

#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/sequencing/NoteTuning.h"
#include "modules/sequencing/StepClock.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::quantizer::input;
namespace output = positions::quantizer::output;
namespace parameter = positions::quantizer::parameter;

// The double remainder folds notes below the root into 0 to 11 as well: note -1 with root 0 gives
// -1, then 11, so bit 11 is tested.
bool allowed (std::int64_t note, std::uint16_t mask, int root) noexcept
{
    const auto interval = (int)(((note - root) % 12 + 12) % 12);
    return ((mask >> interval) & 1u) != 0;
}
} // namespace

double quantizePitch (double pitch, std::uint16_t scaleMask, int root, PitchRounding rounding) noexcept
{
    if (!std::isfinite (pitch))
        return 60.0;
    // Bits above 11 match no interval, so a mask holding just those must count as empty or the
    // searches below would not end. With one low bit set, each search stops within 11 steps.
    const auto mask = (std::uint16_t) (scaleMask & 0xfffu);
    if (mask == 0)
        return pitch;
    const double x = std::clamp (pitch, -10000.0, 10000.0);
    auto lower = (std::int64_t)std::floor (x);
    while (!allowed (lower, mask, root))
        --lower;
    auto upper = (std::int64_t)std::ceil (x);
    while (!allowed (upper, mask, root))
        ++upper;
    switch (rounding)
    {
        case PitchRounding::down:
            return (double)lower;
        case PitchRounding::up:
            return (double)upper;
        case PitchRounding::nearest:
        default:
            // With root 0 and bits 0, 2 and 4 set, 61 lies midway between 60 and 62 and gives 60,
            // while 61.2 gives 62.
            return x - (double)lower <= (double)upper - x ? (double)lower : (double)upper;
    }
}

void makeQuantizerState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<QuantizerState>();
}

void processQuantizer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<QuantizerState> (node);
    const auto& p = node.parameters;
    const int voice = context.voiceFor (node);
    const bool patched = inputPatched (node, input::in);
    const bool cvMode = p[parameter::input] >= 0.5f;
    const auto* selection = node.settingsAs<NoteSelectionSettings>();
    const std::uint16_t mask = selection != nullptr ? selection->noteMask : 0;
    const int root = std::clamp (choiceIndex (p[parameter::root]), 0, 11);
    const auto rounding = (PitchRounding)std::clamp (choiceIndex (p[parameter::rounding]), 0, 2);
    const double transpose = finiteOrZero (p[parameter::transpose]);
    const float span = finiteOrZero (p[parameter::span]);

    for (int position = start; position < start + count; ++position)
    {
        const float in =
            patched ? readControlInput (context.nodes, node, input::in, voice, 0.0f, context.at (position)).value
                    : 0.0f;
        if (state == nullptr || node.bypassed)
        {
            writeMono (node, output::note, position, patched ? in : (cvMode ? 0.0f : 60.0f));
            writeMono (node, output::trigger, position, 0.0f);
            continue;
        }
        const float x = !patched ? 60.0f : (cvMode ? 60.0f + in * span : in);
        bool changed = patched != state->inputPatched;
        state->inputPatched = patched;
        // Written as a negated equality so that the initial not-a-number cache counts as different
        // and the first sample is worked out.
        if (!(x == state->cachedInput))
        {
            state->cachedInput = x;
            const double result = quantizePitch ((double)x, mask, root, rounding) + transpose;
            changed = changed || result != state->cachedResult;
            state->cachedResult = result;
        }
        const auto tuned = tunedNote (context.notes, (float)state->cachedResult);
        if (changed && patched)
            state->triggerCountdown = pulseSamples (context.sampleRate);
        writeMono (node, output::note, position, tuned.pitch);
        // The pulse is written before the countdown drops, so it lasts the full pulseSamples
        // count; an unplayable note mutes it without stopping the countdown.
        writeMono (node, output::trigger, position,
                   patched && state->triggerCountdown > 0 && tuned.playable ? 1.0f : 0.0f);
        state->triggerCountdown = std::max (0, state->triggerCountdown - 1);
        if (context.isLastSample (position))
            showLiveValue (node, live_values::note_logic::input, x);
    }
}
} // namespace tessivane
