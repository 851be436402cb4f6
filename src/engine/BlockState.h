#pragma once

#include "engine/DisplayStreams.h"
#include "engine/GraphCrossfade.h"
#include "engine/Mailboxes.h"
#include "engine/PreviewPublication.h"
#include "engine/SnapshotMorph.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/BlockTransport.h"
#include "engine/interface/OutputBuses.h"

#include <atomic>
#include <cstdint>

namespace tessivane
{
// The engine's own state for rendering blocks: what the audio thread keeps between blocks and what
// reaches it from the message thread without a lock.
struct BlockState
{
    // From the message thread, one slot each; the block reads them in the order switch, value,
    // position, reset.
    GestureMailbox switchMailbox;
    GestureMailbox resetMailbox;
    GestureMailbox valueMailbox;
    GestureMailbox positionMailbox;
    PadEventRing padTaps;
    std::atomic<std::int32_t> pitchWheel{-1};      // 0..16383, -1 when nothing new
    std::atomic<std::int32_t> modulationWheel{-1}; // 0..127, -1 when nothing new
    // Moves after every post to a mailbox, the pad ring or a wheel (once the post is complete), so a
    // block that finds it where it was last seen has nothing to take there.
    std::atomic<std::uint32_t> postings{0};
    MotionExchange motion;

    // Message thread: a post is complete.
    void posted() noexcept { postings.fetch_add (1, std::memory_order_release); }
    // Audio thread: whether anything was posted since `seen` was last brought up to date here.
    bool postedSince (std::uint32_t& seen) noexcept
    {
        const auto now = postings.load (std::memory_order_acquire);
        if (now == seen)
            return false;
        seen = now;
        return true;
    }

    // Audio thread only.
    BlockGestures gestures;
    bool gesturesTaken = false; // `gestures` may hold what a block took (each acts in that block alone)
    std::int32_t padTapsTaken = 0;
    // What the mailboxes and the wheels last saw of `postings`; the first block looks in any case.
    std::uint32_t mailboxPostingsSeen = ~0u;
    std::uint32_t wheelPostingsSeen = ~0u;
    MotionReading motionCopy;
    TransportMemory transportMemory;
    BlockTransport transport;
    std::int32_t focusVoice = 0; // the voice that received the latest note
    bool graphChanged = false;   // a new graph, or a new editor, in this block
    bool graphTaken = false;     // a new graph in this block
    GraphCrossfade crossfade;
    RunBuses buses;
    HostInputRuns hostInputs;
    std::int32_t longestRun = maxRunLength;
    PreviewDirectoryCache directory;  // the editor's wishes for display data, as last taken
    bool multiOutMetering = false;    // an Audio Multi Out with bus meters routes to a bus this block
    SnapshotMorphClock morph;         // the running snapshot morph
    MidiNoteState midiNotes;          // what MIDI Out wants held and what went out
    PreviewPublisher publisher;       // what the editor sees, published at the end of every block
    bool randomValuesChanged = false; // a sequencer redrew its random steps: the document should hear

    // A graph whose block threw plays silence until a new graph replaces it; the message thread
    // learns of every failed block through the counter.
    const void* failedGraph = nullptr;
    std::atomic<std::uint32_t> failedBlocks{0};
    void (*faultForTesting)() = nullptr;

    // Message thread, while the audio thread is stopped (prepare).
    void resetForPrepare() noexcept
    {
        for (auto* mailbox : {&switchMailbox, &resetMailbox, &valueMailbox, &positionMailbox})
            mailbox->reset();
        padTaps.reset();
        pitchWheel.store (-1);
        modulationWheel.store (-1);
        gestures = {};
        gesturesTaken = false;
        padTapsTaken = 0;
        mailboxPostingsSeen = wheelPostingsSeen = postings.load() - 1;
        transportMemory = {};
        transport = {};
        focusVoice = 0;
        failedGraph = nullptr;
        directory = {};
        morph.reset();
        publisher.skipBlock();
    }
};
} // namespace tessivane
