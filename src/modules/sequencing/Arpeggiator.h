#pragma once

#include "engine/interface/ArpNoteCollector.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "modules/sequencing/StepClock.h"

#include <array>
#include <cstdint>

// The Arpeggiator: the keys held on its channel played one per step (up, up and down, down or at
// random, over up to four octaves) or all at once across its voices. Voice 0 runs the clock and
// chooses; every voice plays its own output slot.
namespace tessivane
{
enum class ArpDirection : int
{
    up = 0,
    upAndDown = 1,
    down = 2,
    random = 3
};

enum class ArpOrder : int
{
    pitch = 0,
    play = 1,
    chord = 2
};

struct ArpeggiatorState : RuntimeState
{
    struct ListedNote
    {
        std::uint64_t order = 0;
        float velocity = 0.0f;
        int note = 0;
        int channel = 1;
    };

    struct Slot
    {
        float note = 60.0f;
        float velocity = 0.0f;
        bool active = false;
        int channel = 1;
    };

    std::array<ListedNote, 128> list{};
    int listLength = 0;
    StepClockState clock;
    int position = 0;
    int upDownDirection = 1;
    std::uint32_t randomWord = 0x33445577u; // the same for every Arpeggiator
    int lastDirection = -1;
    int lastOrder = -1;
    int lastTotal = -1;
    std::int64_t lastBarGroup = -1;
    bool restartPending = false; // a restart asked for since the last step
    bool resetPending = false;   // the editor's reset, taken on the next sample
    std::array<Slot, 16> slots{};
    // The notes arriving at the module, which the engine's note router feeds.
    ArpNoteCollector notes;

    ArpNoteCollector* noteCollector() noexcept override { return &notes; }
};

// The pattern position after a step over `total` notes: `restart` starts the pattern (at the top for
// "Down"); otherwise it moves on in `direction`, turning at the ends for "Up & Down".
void advanceArpPosition (ArpeggiatorState& state, ArpDirection direction, int total, bool restart) noexcept;

void prepareArpeggiatorNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processArpeggiator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
