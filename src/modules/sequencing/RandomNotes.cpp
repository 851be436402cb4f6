/*
 * Draws a random note, velocity and silence on each clock step and holds them until the next. A
 * drawn step passes through the range filter, which transposes it and either accepts it as the new
 * sounding note or mutes it. Two generators seeded from one parameter supply the draws, so the
 * sequence can be repeated. Seeding comes before the clock within a sample, and drawing before
 * filtering; both orders matter.
 */
#include "modules/sequencing/RandomNotes.h"

#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/sequencing/NoteTuning.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace tessivane
{
namespace
{
namespace input = positions::random_notes::input;
namespace output = positions::random_notes::output;
namespace parameter = positions::random_notes::parameter;

float heldTo (float value, float low, float high) noexcept
{
    return std::clamp (finiteOr (value, low), low, high);
}

// The drawn note and velocity through the range filter: the transposed note held to the range plays
// when its pitch class is allowed; otherwise the last passed note stays, silent.
void passRangeFilter (RandomNotesState& state, const ModuleNode& node, std::uint16_t mask) noexcept
{
    // The two ends of a range may be set in either order, so they are sorted first. The lowest
    // velocity is at least 1/127, so a note that passes doesn't become silent through the clamp.
    const auto& p = node.parameters;
    const float low = heldTo (std::min (p[parameter::noteMin], p[parameter::noteMax]), 0.0f, 127.0f);
    const float high = heldTo (std::max (p[parameter::noteMin], p[parameter::noteMax]), 0.0f, 127.0f);
    const float velocityLow = std::max (
        heldTo (std::min (p[parameter::velocityMin], p[parameter::velocityMax]), 0.0f, 127.0f) / 127.0f, 1.0f / 127.0f);
    const float velocityHigh =
        heldTo (std::max (p[parameter::velocityMin], p[parameter::velocityMax]), 0.0f, 127.0f) / 127.0f;
    // Held to the range after transposing: 120 up 12 with a top of 127 gives 127, whose pitch
    // class is 7. The mask must have bit 7 set for it to play.
    const float note = std::round (std::clamp (state.note + finiteOrZero (p[parameter::transpose]), low, high));
    const int pitchClass = ((int)note % 12 + 12) % 12;
    if (((mask >> pitchClass) & 1u) != 0 && state.velocity > 0.0f)
    {
        state.lastPassedNote = note;
        // The inner max keeps the bounds in order, as std::clamp requires. A velocity maximum of
        // 0.6 is drawn as 1, yet as a bound it lies under 1/127.
        state.velocity = std::clamp (state.velocity, velocityLow, std::max (velocityLow, velocityHigh));
    }
    else
        state.velocity = 0.0f;
}

void drawStep (RandomNotesState& state, const ModuleNode& node, const NoteCandidateList& candidates) noexcept
{
    const auto& p = node.parameters;
    // An empty list mutes the step and leaves the generators where they are. It also keeps the
    // remainder below from dividing by zero.
    if (candidates.count <= 0)
    {
        state.velocity = 0.0f;
        return;
    }
    const auto count = (std::uint32_t)std::min (candidates.count, NoteCandidateList::capacity);
    // The untransposed note is stored; the range filter adds the transposition.
    state.note = (float)candidates.notes[(size_t)(nextXorshift (state.noteWord) % count)];
    const auto roundedVelocity = [&] (int index)
    { return std::clamp ((int)std::lround (finiteOrZero (p[(size_t)index])), 0, 127); };
    const int lo = std::min (roundedVelocity (parameter::velocityMin), roundedVelocity (parameter::velocityMax));
    const int hi = std::max (roundedVelocity (parameter::velocityMin), roundedVelocity (parameter::velocityMax));
    // Both ends can be drawn: 60 to 62 takes the remainder by 3 and gives 60, 61 or 62. A drawn 0
    // makes the step silent.
    state.velocity = (float)(lo + (int)(nextXorshift (state.noteWord) % (std::uint32_t) (hi - lo + 1))) / 127.0f;
    // Silence has its own generator, so changing its chance leaves the sequence of notes and
    // velocities as it was.
    state.silent = unitFromXorshift (nextXorshift (state.silenceWord)) < (double)p[parameter::silence];
}
} // namespace

// The same seed gives the same pair, with unsigned arithmetic wrapping round on purpose. A word
// that comes out as 0 is replaced, since a xorshift generator can't leave 0.
std::pair<std::uint32_t, std::uint32_t> randomNotesGenerators (std::uint32_t s) noexcept
{
    std::uint32_t h = 0u - (((s - 1640531527u) ^ ((((s + 31161u) >> 16) - 25033u) & 0xFFFFu)) * 2048144789u);
    h = 0u - ((h ^ (h >> 13)) * 1028477387u);
    h = h ^ (h >> 16);
    const std::uint32_t a = s == 1640531527u || h == 0 ? 1u : h;
    const std::uint32_t b = (h ^ 0xa511e9b3u) == 0 ? 2769414578u : (h ^ 0xa511e9b3u);
    return {a, b};
}

void makeRandomNotesState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<RandomNotesState>();
}

void prepareRandomNotesNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<RandomNotesState> (node))
        state->resetPending = state->resetPending || resetGestureNames (block, node);
}

void processRandomNotes (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<RandomNotesState> (node);
    const auto* selection = node.settingsAs<NoteSelectionSettings>();
    const auto& p = node.parameters;
    const bool clockPatched = inputPatched (node, input::clock);
    const auto seedValue = (std::uint32_t)std::clamp ((int)std::lround (finiteOr (p[parameter::seed], 1.0f)), 1, 999);
    // The voice index shifts the seed, so voices draw different sequences. Going through 32
    // unsigned bits keeps the result from being negative, so it can't equal the initial -1 and the
    // first sample seeds the generators.
    const auto seed = (std::int64_t) (std::uint32_t) (seedValue - (std::uint32_t)node.voiceIndex * 1640531527u);

    for (int position = start; position < start + count; ++position)
    {
        if (state == nullptr || selection == nullptr || node.bypassed)
        {
            for (int port = output::note; port <= output::clock; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const auto timing =
            sequencerTimingAt (context, node, position, clockPatched, {parameter::run, parameter::host, true});
        auto input =
            stepClockInputAt (context, node, position, timing, input::clock, input::reset, state->resetPending);
        // One step is enough, because the note comes from the draw and not from a position in a
        // row.
        input.steps = 1;
        input.gateLength = p[parameter::width];
        // A reset that rises (not one held high) starts the seeded sequence again.
        const bool resetRose = (input.reset > 0.5f && !state->clock.previousReset) || input.forcedReset;
        // Done before the clock, so a step that starts on the reset sample already draws the
        // sequence's first note. The last passed note stays until then.
        if (seed != state->seed || resetRose)
        {
            state->seed = seed;
            std::tie (state->noteWord, state->silenceWord) = randomNotesGenerators ((std::uint32_t)seed);
        }

        if (processNoteSequencer (state->clock, input).stepped)
        {
            // The filter works on what the draw has just stored, so the two can't be swapped.
            drawStep (*state, node, selection->candidates);
            passRangeFilter (*state, node, selection->noteMask);
        }
        // Tuned on each sample, so a held note follows a change of tuning. A step silenced by
        // chance still moves this pitch if its note passes the filter.
        const auto tuned = tunedNote (context.notes, state->lastPassedNote);
        const bool sounding = !state->silent && state->velocity > 0.0f;
        writeMono (node, output::note, position, tuned.pitch);
        writeMono (node, output::gate, position, state->clock.gate && sounding && tuned.playable ? 1.0f : 0.0f);
        // Not tied to the gate: the velocity stays up for the whole step and falls to 0 when the
        // clock stops running.
        writeMono (node, output::velocity, position, timing.running && sounding ? state->velocity : 0.0f);
        writeMono (node, output::clock, position, state->clock.trigger ? 1.0f : 0.0f);
        node.runtime->display.phase = state->clock.phase;
        node.runtime->display.note = (int)state->lastPassedNote;
    }
}
} // namespace tessivane
