#include "dsp/BackedAheadMemory.h"

#include "dsp/CommittedMemory.h"

#include <algorithm>
#include <new>

namespace tessivane
{
namespace
{
// The one thread that backs every line of the process; the last line to let go stops it.
class BackingThread : public juce::TimeSliceThread
{
public:
    BackingThread()
        : juce::TimeSliceThread ("Tessivane memory backing")
    {
    }

    // Slices are short and bounded; waiting for the one running is safe.
    ~BackingThread() override { stopThread (-1); }
};

std::shared_ptr<juce::TimeSliceThread> obtainBackingThread()
{
    static juce::SpinLock lock;
    static std::weak_ptr<juce::TimeSliceThread> shared;
    const juce::SpinLock::ScopedLockType guard (lock);
    auto thread = shared.lock();
    if (thread == nullptr)
    {
        thread = std::make_shared<BackingThread>();
        thread->startThread (juce::Thread::Priority::low);
        shared = thread;
    }
    return thread;
}

constexpr std::size_t backingStep = 64 * 1024; // whole stretches, so each call backs a useful amount
} // namespace

BackedAheadMemory::~BackedAheadMemory()
{
    release();
}

void BackedAheadMemory::allocateBytes (std::size_t newBytes)
{
    release();
    if (newBytes == 0)
        return;
    memory = reserveZeroes (newBytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    bytes = newBytes;
    written.store (0, std::memory_order_relaxed);
    backed.store (0, std::memory_order_relaxed);
    lastReport = 0;
    // The line's start is backed before it reaches the audio thread; the thread backs the stretch
    // after it at once.
    const auto first = std::min (bytes, firstBytes);
    if (commitZeroes (memory, first))
        backed.store (first, std::memory_order_relaxed);
    if (backed.load (std::memory_order_relaxed) >= bytes)
        return;
    thread = obtainBackingThread();
    thread->addTimeSliceClient (this, 0);
}

void BackedAheadMemory::release() noexcept
{
    // Waits for a slice of this line that is running, so the thread never sees the memory go.
    if (thread != nullptr)
        thread->removeTimeSliceClient (this);
    thread.reset();
    unmapCommittedZeroes (memory, bytes);
    memory = nullptr;
    bytes = 0;
    written.store (0, std::memory_order_relaxed);
    backed.store (0, std::memory_order_relaxed);
}

bool BackedAheadMemory::backAhead() noexcept
{
    if (memory == nullptr)
        return true;
    const auto from = backed.load (std::memory_order_relaxed);
    const auto reported = written.load (std::memory_order_relaxed);
    // A report behind the last one means the writer came round to the start: the line is all written.
    const auto wanted = reported < lastReport ? bytes : reported + aheadBytes;
    lastReport = reported;
    const auto to = std::min (bytes, (wanted + backingStep - 1) / backingStep * backingStep);
    if (to > from && commitZeroes (static_cast<char*> (memory) + from, to - from))
        backed.store (to, std::memory_order_relaxed);
    return backed.load (std::memory_order_relaxed) >= bytes;
}

int BackedAheadMemory::useTimeSlice()
{
    // Once every page is backed the line leaves the thread's list.
    return backAhead() ? -1 : sliceMilliseconds;
}
} // namespace tessivane
