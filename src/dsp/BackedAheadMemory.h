#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

// Zeroed memory for a line that is written from its start to its end (a loop of tape) and that holds
// only what has been written. Its address space is reserved when it is made; one process-wide
// background thread backs its pages a stretch ahead of the position the writer last reported, so the
// writer finds its pages backed, and a line that has played for a second holds about a second of
// memory, however long it is. A page the writer reaches before the thread does (a thread held up by
// the system) is backed by the system when it is first written; a stretch never written reads as
// zeroes.
//
// Threads: made, released and destroyed on the message thread; the writer reports from the audio
// thread (one relaxed store, no call into the system); the backing thread only backs pages, never
// writes a value into them.
namespace tessivane
{
class BackedAheadMemory : private juce::TimeSliceClient
{
public:
    // How far ahead of the writer the pages are backed (0.68 s of one channel of floats at 48 kHz, many
    // times the pause between the thread's looks), and that pause.
    static constexpr std::size_t aheadBytes = 128 * 1024;
    static constexpr int sliceMilliseconds = 50;
    // How much of a new line is backed before the line is handed out: the writer's first 40 ms or more
    // (a pair of floats at 96 kHz, 768 KB a second), while the thread, woken at once, backs the rest
    // of the first stretch ahead. A graph build makes many lines, so this keeps it short.
    static constexpr std::size_t firstBytes = 32 * 1024;

    BackedAheadMemory() = default;
    ~BackedAheadMemory() override;

    // The thread holds the memory's address: it stays where it was made.
    BackedAheadMemory (const BackedAheadMemory&) = delete;
    BackedAheadMemory& operator= (const BackedAheadMemory&) = delete;

    // Reserves `bytes` of zeroes in place of what was there, backs its first `firstBytes` and joins the
    // backing thread, which backs the first stretch ahead straight away. Throws std::bad_alloc when the
    // system refuses the address space.
    void allocateBytes (std::size_t bytes);
    // Leaves the thread and gives the memory back.
    void release() noexcept;

    // Audio thread: everything before byte `offset` has been written.
    void reportWritten (std::size_t offset) noexcept { written.store (offset, std::memory_order_relaxed); }

    // Backs the pages up to a stretch past the last report; true once every page is backed. The
    // thread's slice; callable on the message thread too.
    bool backAhead() noexcept;

    std::size_t sizeInBytes() const noexcept { return bytes; }
    std::size_t backedBytes() const noexcept { return backed.load (std::memory_order_relaxed); }

protected:
    void* memory = nullptr;

private:
    int useTimeSlice() override;

    std::size_t bytes = 0;
    std::atomic<std::size_t> written{0};
    std::atomic<std::size_t> backed{0};
    std::size_t lastReport = 0; // the backing side's last look at `written`
    std::shared_ptr<juce::TimeSliceThread> thread;
};

// A fixed-size array of zero-initialised elements in BackedAheadMemory.
template <typename T>
class BackedAheadArray : public BackedAheadMemory
{
    // All-zero bytes must be the element's value-initialised state.
    static_assert (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    // Replaces the contents with `newCount` zeroes (throws std::bad_alloc when memory is refused).
    void allocate (std::size_t newCount)
    {
        count = 0;
        allocateBytes (newCount * sizeof (T));
        count = newCount;
    }

    void release() noexcept
    {
        count = 0;
        BackedAheadMemory::release();
    }

    // Audio thread: elements before `index` have been written.
    void reportWrittenUpTo (std::size_t index) noexcept { reportWritten (index * sizeof (T)); }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return size() == 0; }
    T* data() noexcept { return static_cast<T*> (memory); }
    const T* data() const noexcept { return static_cast<const T*> (memory); }
    T& operator[] (std::size_t index) noexcept { return data()[index]; }
    const T& operator[] (std::size_t index) const noexcept { return data()[index]; }

private:
    std::size_t count = 0;
};
} // namespace tessivane
