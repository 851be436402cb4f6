#pragma once

#include "dsp/PriorityInheritanceMutex.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvane
{
// One frame of stereo history.
struct StereoFrame
{
    float left = 0.0f;
    float right = 0.0f;
};

// Minutes of stereo history that cost only what the current settings need.
//
// The history is a ring of fixed-size pages of mapped memory. It is sized for the longest history at
// set-up, but only as many pages are made as the settings ask for; one process-wide low-priority
// thread (the Pool) makes more when the settings grow. The audio thread never maps or unmaps memory
// in real time: at the start of each ring page it links a page that already exists into the ring,
// and it raises the number of pages wanted. Only an offline render grows the history itself, so that
// it never misses history.
//
// A made page is address space, reserved for every page of the ring at set-up: it holds no memory
// until the history reaches it. The pool thread backs the pages just ahead of the last one linked
// (the first few at set-up), so the audio thread writes pages that are backed already; if the pool
// falls behind, a page is backed by the system when it is first written. So a history holds only as
// much memory as it has recorded, however many pages its settings ask for.
//
// Threads: set-up, release and destruction on the message thread (never while the audio thread
// renders this history); growth on the pool thread and, offline, on the audio thread, always under
// the history's own mutex; everything marked "audio thread" below takes no lock, makes no system
// call and allocates nothing in real time.
class DelayHistory : public juce::TimeSliceClient
{
public:
    class Pool;

    static constexpr int framesPerPage = 16384;
    static constexpr int pageShift = 14;
    static constexpr std::size_t pageBytes = (std::size_t)framesPerPage * sizeof (StereoFrame); // 128 KiB
    static constexpr double longestSeconds = 280.0;
    // Keeps (pages + 1) × framesPerPage inside a 32-bit frame count.
    static constexpr int maxRingPages = 131069;
    // A history always asks for this many pages (32 MiB), or all of its pages when it has fewer.
    static constexpr int minimumTarget = 256;
    static constexpr int pagesPerSlice = 32;
    // Pages backed ahead of the last one linked into the ring (at 48 kHz, 0.68 s of history, many
    // times the pool's pause between looks).
    static constexpr int pagesBackedAhead = 2;
    static constexpr int idleSliceMilliseconds = 50;

    DelayHistory() = default;
    ~DelayHistory() override;

    DelayHistory (const DelayHistory&) = delete;
    DelayHistory& operator= (const DelayHistory&) = delete;

    // The pages a history at this rate is sized for (a rate that is not a positive finite number
    // counts as 44100).
    static int pageCountFor (double sampleRate) noexcept;

    // ---- Message thread ------------------------------------------------------------------------------
    // Sizes the history for `sampleRate`, joins the pool, makes the pages that `neededFrames` asks for
    // (at least the minimum target) and leaves the rest to the pool thread.
    void setUp (double sampleRate, double neededFrames);

    // Leaves the pool and gives every page back. A history that is not registered is left alone.
    void release();

    // Makes up to `count` pages toward the target. True when it made all of them and the target
    // still asks for more (the pool thread then comes back at once).
    bool grow (int count);

    // The pool thread's call: a slice of growth, again at once while more is wanted.
    int useTimeSlice() override;

    // Sets the target for `neededFrames` of history, given `knownPages` that exist already: at least
    // the minimum target (or every page) and never fewer than are known to exist.
    void computeTarget (double neededFrames, int knownPages) noexcept;

    // ---- Audio thread --------------------------------------------------------------------------------
    // At the start of a ring page (position a multiple of framesPerPage), links a made page into it,
    // or when none is fresh, reuses one of the ring's own pages, oldest history first.
    void publishPageAt (std::int32_t position) noexcept;

    // The settings now need `neededFrames`. In real time this only raises the target for the pool
    // thread; offline it grows the history at once, and remembers a growth that fell short.
    void updateTarget (double neededFrames) noexcept;

    // Takes in the pages the other threads have made since the last look.
    void refreshPagesSeen() noexcept;

    // The owning module starts over: publication from the first page, the target back to the
    // minimum (keeping what exists), and offline growth allowed again.
    void resetPlayback() noexcept;

    void setNonRealtime (bool offline) noexcept { nonRealtime = offline; }
    void clearGrowthFailed() noexcept { growthFailed = false; }

    // The frame at ring position `position`; silence where no page is linked.
    StereoFrame frameAt (std::int32_t position) const noexcept;
    // The frame `delay` frames before `writePosition` (delay clamped to 1 .. the longest delay);
    // silence when the history holds fewer than `delay` frames (`fillFrames`).
    StereoFrame frameBefore (std::int32_t writePosition, std::int32_t delay, std::int32_t fillFrames) const noexcept;
    // Stores a frame at ring position `position` (silence in place of a value that is not finite);
    // nothing where no page is linked.
    void write (std::int32_t position, StereoFrame frame) noexcept;

    // ---- State -----------------------------------------------------------------------------------------
    bool isRegistered() const noexcept { return registered; }
    const Pool* pool() const noexcept { return poolInUse.get(); }
    std::int32_t getPageCount() const noexcept { return pageCount; }
    std::int32_t getTargetPages() const noexcept { return targetPages.load (std::memory_order_relaxed); }
    std::int32_t getPagesMade() const noexcept { return pagesMade.load (std::memory_order_acquire); }
    std::int32_t getPagesMadeSeen() const noexcept { return pagesMadeSeen; }
    std::int32_t getPagesPublished() const noexcept { return pagesPublished; }
    std::int32_t getPagesBacked() const noexcept { return pagesBacked; }
    std::int32_t getCapacityFrames() const noexcept { return capacityFrames; }
    float getMaxDelayFrames() const noexcept { return maxDelayFrames; }
    bool hasGrowthFailed() const noexcept { return growthFailed; }
    bool isNonRealtime() const noexcept { return nonRealtime; }
    std::size_t ringSize() const noexcept { return ring.size(); }
    // The made page of index `index`, or null.
    const StereoFrame* page (std::size_t index) const noexcept { return index < pages.size() ? pages[index] : nullptr; }
    // The page linked into ring page `index`, or null.
    const StereoFrame* ringPage (std::size_t index) const noexcept
    {
        return index < ring.size() ? ring[index] : nullptr;
    }

    // Lets only `pages` more mappings succeed (negative: no limit), to exercise a system that
    // refuses memory.
    void limitMappingForTesting (int pages) noexcept { mappingBudgetForTesting.store (pages); }

private:
    StereoFrame* mapPage (std::int32_t index) noexcept;
    void unmapAllPages() noexcept;
    // Backs the made pages up to pagesBackedAhead past the last one linked (under the mutex).
    void backPagesAhead() noexcept;

    std::shared_ptr<Pool> poolInUse;
    bool registered = false;
    PriorityInheritanceMutex mutex;
    std::vector<StereoFrame*> pages;
    std::vector<StereoFrame*> ring;     // one entry more than pages
    StereoFrame* reservation = nullptr; // the address space of every page, pageCount pages
    std::int32_t reservedPages = 0;
    std::int32_t pagesBacked = 0;             // pages 0 .. pagesBacked - 1 are backed (under the mutex)
    std::atomic<std::int32_t> pagesLinked{0}; // the audio thread's pagesPublished, for the pool
    std::int32_t pageCount = 0;
    std::atomic<std::int32_t> targetPages{0};
    std::atomic<std::int32_t> pagesMade{0}; // -1 once released
    std::int32_t lastTarget = 0;
    bool growthFailed = false;
    std::int32_t pagesMadeSeen = -1;
    std::int32_t pagesPublished = 0;
    std::int32_t reuseIndex = 0;
    std::int32_t capacityFrames = 0;
    bool nonRealtime = false;
    float maxDelayFrames = 1.0f;
    std::atomic<int> mappingBudgetForTesting{-1};
};

// The one background thread that grows every history of the process. Histories share it; the last
// one to let go stops it.
class DelayHistory::Pool : public juce::TimeSliceThread
{
public:
    Pool();
    ~Pool() override;

    // The pool in use, started now when there is none.
    static std::shared_ptr<Pool> obtain();
    // The pool in use, if any, without starting one or keeping it alive.
    static std::weak_ptr<Pool> current();
};
} // namespace kelvane
