/*
 * Plays the editor's pad presses as a shared note with gate and trigger, plus a note and a trigger
 * per pad. A press enters an event ring for the shared outputs and its pad's own count for the pad
 * trigger, and the two are consumed independently. The message thread moves only the ring's write
 * index and the audio thread only its read index. Each sample steps the pad pulses, then the
 * shared pulse, and applies the tuning as the outputs are written.
 */
#include "modules/performance/Pads.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "modules/NodeAccess.h"
#include "modules/modulation/ModulationRates.h"
#include "modules/performance/PendingPresses.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace output = positions::pads::output;
// After the shared outputs come all the pad notes, then all the pad triggers: with 4 pads, a pad's
// trigger is 4 ports after its note.
constexpr int firstPadOutput = output::count;

int padCountOf (Kind kind) noexcept
{
    // Any kind other than the two named counts as 16 pads.
    return kind == kinds::pads4 ? 4 : kind == kinds::pads8 ? 8 : 16;
}

int padChannel (const NoteInputs& notes) noexcept
{
    return notes.channelKey >= 1 && notes.channelKey <= 16 ? notes.channelKey : 1;
}

int keyOf (float note) noexcept
{
    // Clamped before rounding, so a huge note becomes key 128 and does not overflow the integer.
    return (int)std::lround (std::clamp (finiteOrZero (note), -1.0f, 128.0f));
}
} // namespace

float tunedPadNote (const NoteInputs& notes, float note) noexcept
{
    // The offset comes from the nearest key but is added to the unrounded note: 60.4 takes key
    // 60's offset and keeps its 0.4.
    return note + notes.tuningOffset (padChannel (notes), keyOf (note));
}

bool padNoteMapped (const NoteInputs& notes, float note) noexcept
{
    return notes.noteMapped (padChannel (notes), keyOf (note));
}

void makePadState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<PadState>();
    state.padCount = padCountOf (context.module.kind);
    state.triggerLength = pulseSamples (context.sampleRate, 0.005);
}

bool pressPad (PadState& state, int pad, float note, float value) noexcept
{
    if (pad < 0 || pad >= state.padCount)
        return false;
    const auto write = state.writeIndex.load();
    // Equal indices mean an empty ring, so one slot stays unused and 127 events fit in 128 slots.
    const auto next = (write + 1) % PadState::ringSize;
    if (next == state.readIndex.load())
        return false;
    // The event is stored before the write index moves, so the audio thread never reads a slot
    // that is not filled yet.
    state.ring[(size_t)write] = {finiteOrZero (note), finiteOrZero (value)};
    state.pads[(size_t)pad].pendingPresses.fetch_add (1);
    state.writeIndex.exchange (next);
    state.heldPads.fetch_or (std::uint32_t{1} << pad);
    return true;
}

void releasePad (PadState& state, int pad) noexcept
{
    if (pad >= 0 && pad < state.padCount)
        state.heldPads.fetch_and (~(std::uint32_t{1} << pad));
}

void processPads (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<PadState> (node);
    if (state == nullptr)
        return;
    // Each pad needs a note port and a trigger port, so the ports after the shared ones are
    // halved.
    const int pads = std::min (state->padCount, ((int)node.outputCount - firstPadOutput) / 2);
    for (int position = start; position < start + count; ++position)
    {
        if (node.bypassed)
        {
            for (int port = 0; port < node.outputCount; ++port)
                writeMono (node, port, position, 0.0f);
            continue;
        }
        const bool ringWaiting = state->readIndex.load() != state->writeIndex.load();
        // Also set on the sample after a pad was last active, so the pad notes are refreshed once
        // more then.
        state->changed = ringWaiting || state->anyPadActive;

        bool anyActive = false;
        for (int p = 0; p < pads; ++p)
        {
            auto& pad = state->pads[(size_t)p];
            // Testing active as well keeps one low sample between pulses: with length 2 and two
            // presses waiting, the trigger runs 1, 1, 0, 1, 1.
            if (pad.countdown == 0 && !pad.active && takeOne (pad.pendingPresses))
                pad.countdown = state->triggerLength;
            pad.active = pad.countdown >= 1;
            pad.trigger = pad.active ? 1.0f : 0.0f;
            if (pad.countdown > 0)
                --pad.countdown;
            anyActive = anyActive || pad.active;
        }
        state->anyPadActive = anyActive;

        bool trigger = false, gate = false;
        // A waiting event is left in the ring while a pulse runs, so each shared note lasts at
        // least a full pulse.
        if (state->sharedCountdown > 0)
            trigger = gate = true;
        else if (ringWaiting)
        {
            const auto read = state->readIndex.load();
            state->note = state->ring[(size_t)read].note;
            state->value = state->ring[(size_t)read].value;
            // The read index moves only after the event is copied, since that frees the slot for
            // the writer.
            state->readIndex.exchange ((read + 1) % PadState::ringSize);
            state->sharedCountdown = state->triggerLength;
            trigger = gate = true;
        }
        else
            gate = state->heldPads.load() != 0;
        // The starting sample is counted here too, so the trigger is high for triggerLength
        // samples in all.
        if (state->sharedCountdown > 0)
            --state->sharedCountdown;
        state->sharedActive = trigger;

        const int sharedKey = keyOf (state->note);
        if (!padNoteMapped (context.notes, state->note))
            gate = false;
        state->gateOn = gate;
        writeMono (node, output::note, position, tunedPadNote (context.notes, state->note));
        writeMono (node, output::gate, position, gate ? 1.0f : 0.0f);
        writeMono (node, output::trigger, position, trigger ? 1.0f : 0.0f);

        // With one voice and no activity, the tuned notes are worked out once per block and reused
        // between.
        const bool refresh = context.isFirstSample (position) || node.voices > 1 || state->changed;
        for (int p = 0; p < pads; ++p)
        {
            auto& pad = state->pads[(size_t)p];
            const float padNote = node.parameters[(size_t)p];
            if (refresh)
                pad.note = tunedPadNote (context.notes, padNote);
            // A pad whose key the tuning does not map still outputs its note, but its trigger and
            // activity light stay off.
            const bool playable = padNoteMapped (context.notes, padNote);
            const float padTrigger = playable ? pad.trigger : 0.0f;
            writeMono (node, firstPadOutput + p, position, pad.note);
            writeMono (node, firstPadOutput + pads + p, position, padTrigger);
            if (padTrigger > 0.5f)
                node.runtime->activity[(size_t)p] = 1.0f;
        }
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            // Shows the key before the tuning offset is added.
            node.runtime->display.note = sharedKey;
            node.runtime->display.state = gate ? 1 : 0;
        }
    }
}
} // namespace tessivane
