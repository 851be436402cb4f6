#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <atomic>
#include <cstdint>

// Pads (4, 8 or 16): the editor's pad presses become a shared note with gate and trigger, and a note
// and trigger per pad.
namespace tessivane
{
// Written by the editor (presses, the held pads, the event ring) and read by the audio thread.
struct PadState : RuntimeState
{
    static constexpr int maxPads = 16;
    static constexpr int ringSize = 128;

    struct Pad
    {
        std::atomic<std::int32_t> pendingPresses{0};
        std::int32_t countdown = 0;
        bool active = false;
        float trigger = 0.0f;
        float note = 0.0f; // the note output, recomputed when something changed
    };

    struct Event
    {
        float note = 0.0f;
        float value = 0.0f;
    };

    std::int32_t padCount = 0;
    std::int32_t triggerLength = 1;
    std::array<Pad, maxPads> pads;
    std::array<Event, ringSize> ring{};
    std::atomic<std::int32_t> readIndex{0}, writeIndex{0};
    float note = 0.0f, value = 0.0f;
    std::int32_t sharedCountdown = 0;
    bool sharedActive = false;
    std::atomic<std::uint32_t> heldPads{0}; // one bit per pad held down
    bool changed = false;
    bool anyPadActive = false; // some pad was active in the previous sample
    bool gateOn = false;
};

// A pad note as the pads play it: plus its tuning offset, and whether the tuning maps it at all. The
// tuning is the graph's, or while an external master tunes each channel its own, the pads taking the
// channel plain notes come from (channel 1 when notes come from any).
float tunedPadNote (const NoteInputs& notes, float note) noexcept;
bool padNoteMapped (const NoteInputs& notes, float note) noexcept;

void makePadState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processPads (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The editor's side (message thread): a pad pressed with `note` (the pad's note parameter) and a
// value, and a pad let go. A press the full event ring refuses leaves no trace (false): neither the
// pad's trigger nor its held bit counts it.
bool pressPad (PadState& state, int pad, float note, float value) noexcept;
void releasePad (PadState& state, int pad) noexcept;
} // namespace tessivane
