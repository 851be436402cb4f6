#pragma once

#include "engine/LatencyReport.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/DisplayStream.h"
#include "engine/interface/ModulePreviewRecord.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>

// The live data the engine publishes for the editor at the end of every block. The editor reads it
// without locks: every part is guarded by a sequence counter that is odd while the audio thread
// writes and even when it is done; a copy counts only when the counter was even and unchanged around
// it. Owned by the processor; large, so it lives on the heap.
namespace tessivane
{
// The random step values of the sequencer kinds, for the document.
struct RandomValueRecord
{
    std::int32_t moduleId = 0;
    std::uint64_t revision = 0;
    std::uint64_t changeCounter = 0;
    std::array<float, 32> values{};
};

// The editor's wishes for one module: which display streams (ten bits) and which output meters it shows.
struct PreviewDirectoryEntry
{
    std::int32_t moduleId = 0;
    std::int32_t streamMask = 0;
    std::uint64_t outputMask = 0;
};

struct PreviewState
{
    // Set by the editor while it shows module displays; without it the block data is not written.
    std::atomic<std::uint8_t> displayWanted{0};
    // Set by the editor when it names the streams each module should produce (else every stream).
    std::atomic<std::uint8_t> streamSelection{0};
    // Written by the editor under its generation counter (odd while it writes); entries sorted by
    // module id, unused entries (module id 0) first.
    std::atomic<std::int32_t> directoryGeneration{0};
    std::array<PreviewDirectoryEntry, previewModuleSlots> directory{};

    std::atomic<std::int32_t> sequence{0};
    std::atomic<double> sampleRate{0.0};
    std::atomic<std::uint8_t> positionValid{0};
    std::atomic<std::uint8_t> playing{0};
    std::atomic<float> tempo{0.0f};
    std::atomic<std::uint64_t> morphProgress{0};
    std::atomic<std::uint8_t> changed{0};
    std::array<ModulePreviewRecord, previewModuleSlots> records;

    std::atomic<std::int32_t> randomSequence{0};
    std::array<RandomValueRecord, previewModuleSlots> randomValues;

    std::array<DisplayStream, previewModuleSlots> streams;
    std::array<std::array<DisplayStream, streamGroupSize>, previewModuleSlots> groupStreams;

    // What the processor publishes besides the block data; each value on its own, without a counter.
    std::atomic<bool> editorAttached{false};
    std::atomic<bool> audioRunning{false};
    std::atomic<float> bypassLevel{1.0f};
    std::atomic<float> modWheel{0.0f};
    std::atomic<float> pitchWheel{0.0f};
    std::atomic<std::uint32_t> modWheelChanges{0};
    std::atomic<double> hostTempo{0.0};
    std::atomic<bool> outputMeterRequested{false};
    std::atomic<bool> outputMeterActive{false};
    std::array<std::atomic<float>, 2> outputPeak{};
    std::array<std::atomic<float>, 2> outputRms{};
    std::atomic<std::int32_t> keyboardHeldCount{0};
    std::atomic<std::int32_t> lastKeyboardNote{60};
    std::atomic<float> lastKeyboardVelocity{0.0f};
    std::atomic<std::int32_t> lastKeyboardNoteOn{0}; // note in bits 0-6, a count of note-ons above
    // The latency compensation of the newest graph (its total latency in samples, its status and the
    // modules that caused it), under `previewLock`; the canvas copies the report whole and draws its
    // latency line from the copy.
    std::mutex previewLock;
    LatencyReport latencyReport;

    void switchOutputMeterOff() noexcept
    {
        outputMeterActive.store (false);
        for (size_t channel = 0; channel < 2; ++channel)
        {
            outputPeak[channel].store (0.0f);
            outputRms[channel].store (0.0f);
        }
    }
};

// ---- Sequence counters ------------------------------------------------------------------------------

// Writer side: odd while writing.
inline void beginSequenceWrite (std::atomic<std::int32_t>& counter) noexcept
{
    counter.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
}

inline void endSequenceWrite (std::atomic<std::int32_t>& counter) noexcept
{
    counter.fetch_add (1, std::memory_order_release);
}

// Reader side: copies `bytes` from `source` while the writer may be changing it. Only a copy whose
// counter was even and unchanged around it may be used (readUnderSequence does that check).
void copyWhileWritten (void* destination, const void* source, std::size_t bytes) noexcept;

// Copies `source` into `destination` under `counter`; false when the copy may be torn (the caller
// keeps its older copy and tries again later). At most `attempts` tries.
template <typename Value>
[[nodiscard]] bool readUnderSequence (const std::atomic<std::int32_t>& counter, const Value& source, Value& destination,
                                      int attempts = 4) noexcept
{
    static_assert (std::is_trivially_copyable_v<Value>);
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        const auto before = counter.load (std::memory_order_acquire);
        if ((before & 1) != 0)
            continue;
        copyWhileWritten (&destination, &source, sizeof (Value));
        std::atomic_thread_fence (std::memory_order_acquire);
        if (counter.load (std::memory_order_relaxed) == before)
            return true;
    }
    return false;
}

} // namespace tessivane
