/*
 * Turns held notes into a stepped pattern for up to sixteen voices. The first voice owns the
 * pattern: for each sample it runs the clock and, on a step, picks notes from the collector into
 * the slots. The other voices look up that state through the first node, and each voice writes its
 * own slot with the shared clock's gate and trigger. Before a block, reset gestures are latched
 * and the collector gets its channel and hold switches.
 */
#include "modules/sequencing/Arpeggiator.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/NoteTuning.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
namespace input = positions::arpeggiator::input;
namespace output = positions::arpeggiator::output;
namespace parameter = positions::arpeggiator::parameter;

// Scans the collector's notes upward, each with its latest channel; "Play" order sorts them by pressing.
void rebuildList (ArpeggiatorState& state, const ArpNoteCollector& collector, ArpOrder order) noexcept
{
    state.listLength = 0;
    for (int note = 0; note < 128; ++note)
    {
        ArpeggiatorState::ListedNote best;
        for (int channel = 1; channel <= 16; ++channel)
        {
            const auto& entry = collector.entry (channel, note);
            // Pressing note 60 on channel 1 with order 5 and on channel 3 with order 9 lists it
            // once, with channel 3 and that press's velocity. Order 0 marks a note that is not
            // held.
            if (entry.order > best.order)
                best = {entry.order, entry.velocity, note, channel};
        }
        if (best.order != 0)
            state.list[(size_t)state.listLength++] = best;
    }
    if (order == ArpOrder::play)
        std::sort (state.list.begin(), state.list.begin() + state.listLength,
                   [] (const auto& a, const auto& b) { return a.order < b.order; });
}

// Folds down by octaves: 132 becomes 120. No lower limit is needed, because octaves are only ever
// added to listed notes.
float withinMidi (int note) noexcept
{
    while (note > 127)
        note -= 12;
    return (float)note;
}

// Where the bar group starts the pattern again: the position handed to the clock counts from the
// group's start. Returns the group.
std::int64_t applyBarReset (SequencerTiming& timing, const BlockContext& context, int barReset) noexcept
{
    const double q = context.transport.quarterNotesPerBar;
    const double barBeats = timing.followingHost && std::isfinite (q) && q > 0.0 ? q : 4.0;
    // Settings 1, 2 and 3 give groups of 1, 2 and 4 bars. The caller must not pass 0, as the shift
    // would be negative.
    const double groupBeats = barBeats * (double)(1 << (barReset - 1));
    const double beats = timing.host.beatsPerStep;
    const auto group = (std::int64_t)std::floor (timing.beatPosition / groupBeats + 1e-9);
    // Each group is given a whole number of steps, so its start falls on a step. With 4 beats per
    // group and 0.75 per step that is 6: beat 8.75 lies in group 2 and becomes 1 + 12 = 13. The
    // small tolerances keep rounding errors from moving a boundary by one.
    timing.host.positionInSteps = (timing.beatPosition - groupBeats * (double)group) / beats +
                                  (double)group * std::ceil (groupBeats / beats - 1e-9);
    return group;
}

void chooseNotes (ArpeggiatorState& state, ArpNoteCollector& collector, const ModuleNode& node, bool restart) noexcept
{
    const auto& p = node.parameters;
    const auto direction = (ArpDirection)std::clamp (choiceIndex (p[parameter::direction]), 0, 3);
    const auto order = (ArpOrder)std::clamp (choiceIndex (p[parameter::order]), 0, 2);
    const int octaves = std::clamp (choiceIndex (p[parameter::octaves]), 1, 4);
    const bool lastVelocity = p[parameter::velocity] >= 0.5f;

    // Key changes between steps wait for this point, so the list is sorted at most once per step.
    if (collector.changed || (int)order != state.lastOrder)
    {
        rebuildList (state, collector, order);
        collector.changed = false;
    }
    const int count = state.listLength;
    if (count == 0)
        return;
    // A chord only moves through octaves, while the other orders move through notes times octaves:
    // 3 notes over 2 octaves make 6 positions. A changed total restarts the pattern, but swapping
    // one note for another while the count stays equal does not.
    const int total = order == ArpOrder::chord ? octaves : count * octaves;
    restart = restart || (int)direction != state.lastDirection || (int)order != state.lastOrder ||
              total != state.lastTotal || state.position >= total;
    state.lastDirection = (int)direction;
    state.lastOrder = (int)order;
    state.lastTotal = total;
    advanceArpPosition (state, direction, total, restart);

    const auto velocityOf = [&] (const ArpeggiatorState::ListedNote& listed)
    { return lastVelocity ? collector.lastVelocity : listed.velocity; };
    if (order == ArpOrder::chord)
    {
        // Each chord note takes one voice, and notes beyond the voice count are left out.
        for (int i = 0; i < std::min (count, node.voices); ++i)
        {
            const auto& listed = state.list[(size_t)i];
            state.slots[(size_t)i] = {withinMidi (listed.note + 12 * state.position), velocityOf (listed), true,
                                      listed.channel};
        }
        return;
    }
    // The position splits into note and octave: with 3 notes, position 4 is the second note one
    // octave up. Only slot 0 is filled, so the first voice plays alone.
    const auto& listed = state.list[(size_t)(state.position % count)];
    state.slots[0] = {withinMidi (listed.note + 12 * (state.position / count)), velocityOf (listed), true,
                      listed.channel};
}

void runPattern (BlockContext& context, ModuleNode& node, ArpeggiatorState& state, int position) noexcept
{
    const auto& p = node.parameters;
    auto& collector = state.notes;
    const bool clockPatched = inputPatched (node, input::clock);
    auto timing = sequencerTimingAt (context, node, position, clockPatched, {parameter::run, parameter::host, true});

    bool restart = std::exchange (collector.restarted, false);
    const int barReset = std::clamp (choiceIndex (p[parameter::reset]), 0, 3);
    if (timing.synced && barReset > 0)
    {
        // This must come before the clock input is built, because it rewrites the host position
        // held in the timing. Entering another group also restarts the pattern.
        const auto group = applyBarReset (timing, context, barReset);
        restart = restart || group != state.lastBarGroup;
        state.lastBarGroup = group;
    }
    restart = restart || (timing.synced && timing.host.jumped);

    auto input = stepClockInputAt (context, node, position, timing, input::clock, input::reset, state.resetPending);
    input.steps = 32;
    input.gateLength = p[parameter::width];
    // The rise is judged against the clock's previous reset value, so it must be read before the
    // clock is processed below.
    const bool resetRose = (input.reset > 0.5f && !state.clock.previousReset) || input.forcedReset;
    restart = restart || resetRose;

    // A restart can arrive between steps or while no notes are held. It stays pending until a step
    // chooses notes.
    state.restartPending = state.restartPending || restart;
    // The clock runs before the test for held notes, so its phase and trigger go on without them.
    const auto result = processNoteSequencer (state.clock, input);
    const bool holdsNotes = collector.noteCount() > 0;
    if (!timing.running || !holdsNotes)
    {
        // Stopping or releasing the last note closes the gates at once instead of at the next
        // step. Pitch and velocity stay in the slots, so the outputs hold their last values.
        for (auto& slot : state.slots)
            slot.active = false;
        return;
    }
    if (!result.stepped)
        return;
    // Clears what the last step used; otherwise a smaller chord, or a change from chord to single
    // notes, would leave old voices sounding.
    for (auto& slot : state.slots)
        slot.active = false;
    chooseNotes (state, collector, node, std::exchange (state.restartPending, false));
}
} // namespace

// Moves the position within 0 to total - 1. With nothing to play it returns to 0, which also keeps
// the modulo operations from dividing by zero.
void advanceArpPosition (ArpeggiatorState& state, ArpDirection direction, int total, bool restart) noexcept
{
    if (total <= 0)
    {
        state.position = 0;
        return;
    }
    // Random order draws anew even on a restart and may repeat a position.
    if (direction == ArpDirection::random)
    {
        state.position = (int)(nextXorshift (state.randomWord) % (std::uint32_t)total);
        return;
    }
    if (restart)
    {
        state.upDownDirection = direction == ArpDirection::down ? -1 : 1;
        state.position = direction == ArpDirection::down ? total - 1 : 0;
        return;
    }
    if (direction == ArpDirection::upAndDown)
    {
        // With a single position, turning around would step to -1, so it stays at 0.
        if (total < 2)
            state.position = 0;
        else
        {
            // Turning before the step plays the ends once: 4 positions run 0, 1, 2, 3, 2, 1, 0.
            if (state.position >= total - 1)
                state.upDownDirection = -1;
            else if (state.position <= 0)
                state.upDownDirection = 1;
            state.position += state.upDownDirection;
        }
        return;
    }
    const int step = direction == ArpDirection::down ? -1 : 1;
    // Adding the total keeps the remainder from going negative: down from 0 of 4 is (4 + 0 - 1) %
    // 4 = 3.
    state.position = (total + state.position + step) % total;
}

void prepareArpeggiatorNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    // An earlier reset not yet consumed must survive a block without a gesture, hence the or.
    if (auto* state = kindStateOf<ArpeggiatorState> (node))
        state->resetPending = state->resetPending || resetGestureNames (block, node);
    // The collector follows the channel and hold switches from the block after they change.
    if (auto* state = kindStateOf<ArpeggiatorState> (node); state != nullptr && node.voiceIndex == 0 && !node.bypassed)
    {
        state->notes.setChannelFilter (std::clamp (roundHalfEven (node.parameters[parameter::channel]), 0, 16));
        state->notes.setHold (node.parameters[parameter::hold] > 0.5f);
    }
}

void processArpeggiator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const bool firstVoice = node.voiceIndex == 0;
    const auto firstNode = (size_t)std::clamp<std::int64_t> (node.firstNode, 0, (std::int64_t)context.nodes.size() - 1);
    // Null when the first voice has no such state; all voices then fall silent.
    auto* shared =
        firstVoice ? kindStateOf<ArpeggiatorState> (node) : kindStateOf<ArpeggiatorState> (context.nodes[firstNode]);
    // Voices past the sixteenth would share the last slot.
    const auto slotIndex = (size_t)std::clamp (node.voiceIndex, 0, 15);

    for (int position = start; position < start + count; ++position)
    {
        if (shared == nullptr || node.bypassed)
        {
            // The loop relies on the port numbers running without a gap from note to clock. The
            // pattern does not advance here, so it resumes from where it stood.
            for (int port = output::note; port <= output::clock; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        if (firstVoice)
            runPattern (context, node, *shared, position);
        const auto& slot = shared->slots[slotIndex];
        const auto tuned = tunedNote (context.notes, slot.note, slot.channel);
        // A note the tuning marks as unplayable keeps its gate low, though its pitch is still
        // written.
        const bool gate = slot.active && shared->clock.gate && tuned.playable;
        writeMono (node, output::note, position, tuned.pitch);
        writeMono (node, output::gate, position, gate ? 1.0f : 0.0f);
        writeMono (node, output::velocity, position, slot.velocity);
        writeMono (node, output::clock, position, shared->clock.trigger ? 1.0f : 0.0f);
        node.runtime->display.phase = shared->clock.phase;
        node.runtime->display.note = (int)std::lround (slot.note);
    }
    // The panel shows how many notes the pattern plays from (the voice it shows is the first).
    if (firstVoice && shared != nullptr && count > 0 && context.isLastSample (start + count - 1))
        showLiveValue (node, live_values::arpeggiator::heldNotes,
                       node.bypassed ? 0.0f : (float)shared->notes.noteCount());
}
} // namespace tessivane
