#include "dsp/DelayHistory.h"

#include "base/FiniteValues.h"
#include "base/SampleRate.h"
#include "dsp/CommittedMemory.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kelvane
{
namespace
{
juce::SpinLock& poolLock()
{
    static juce::SpinLock lock;
    return lock;
}

std::weak_ptr<DelayHistory::Pool>& sharedPool()
{
    static std::weak_ptr<DelayHistory::Pool> pool;
    return pool;
}

float truncatedToFloat (std::int32_t frames) noexcept
{
    auto value = (float)frames;
    if ((double)value > (double)frames)
        value = std::nextafter (value, 0.0f);
    return value;
}

} // namespace

DelayHistory::~DelayHistory()
{
    release();
    // An unregistered history may still hold pages that it made before joining the pool.
    const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
    unmapAllPages();
    poolInUse.reset();
}

int DelayHistory::pageCountFor (double sampleRate) noexcept
{
    const double rate = tessivane::usableSampleRate (sampleRate);
    const double pagesForLongest = std::ceil ((rate * longestSeconds + 4.0) / framesPerPage);
    return (int)std::clamp (pagesForLongest, 1.0, (double)maxRingPages) + 1;
}

void DelayHistory::setUp (double sampleRate, double neededFrames)
{
    release();

    pageCount = pageCountFor (sampleRate);
    {
        const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
        unmapAllPages();
        pages.assign ((size_t)pageCount, nullptr);
        ring.assign ((size_t)pageCount + 1, nullptr);
    }
    pagesLinked.store (0, std::memory_order_relaxed);

    poolInUse = Pool::obtain();
    registered = true;

    pagesMade.store (0, std::memory_order_release);
    pagesMadeSeen = 0;
    computeTarget (neededFrames, 0);

    // The first pages exist before the graph reaches the audio thread, the first few of them backed.
    grow (pageCount);
    {
        const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
        backPagesAhead();
    }
    pagesMadeSeen = getPagesMade();
    growthFailed = false;
    poolInUse->addTimeSliceClient (this, idleSliceMilliseconds);

    capacityFrames = (std::int32_t)ring.size() * framesPerPage;
    maxDelayFrames = truncatedToFloat (capacityFrames - 3);
}

void DelayHistory::release()
{
    if (!registered)
        return;

    // Waits for a slice of this history that is running, so the pool thread never sees freed pages.
    if (poolInUse != nullptr)
        poolInUse->removeTimeSliceClient (this);

    {
        const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
        pagesMade.exchange (-1);
        unmapAllPages();
        pages.clear();
        ring.clear();
    }

    // Dropping the last reference stops the pool thread; this history is no longer one of its clients.
    poolInUse.reset();
    registered = false;
    targetPages.store (0, std::memory_order_relaxed);
    lastTarget = 0;
    pagesPublished = 0;
    reuseIndex = 0;
    pagesMadeSeen = -1;
}

bool DelayHistory::grow (int count)
{
    const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
    const auto made = pagesMade.load (std::memory_order_relaxed);
    if (made < 0 || targetPages.load (std::memory_order_relaxed) <= made)
        return false;

    int madeNow = 0;
    auto index = made;
    // The target is read again before every page: the audio thread may raise it meanwhile.
    while (madeNow < count && index < targetPages.load (std::memory_order_relaxed) && index < pageCount)
    {
        auto* fresh = mapPage (index);
        if (fresh == nullptr)
            break; // the pages made so far stay usable; the next slice tries again
        pages[(size_t)index] = fresh;
        ++index;
        ++madeNow;
    }

    // The entries are written before the count that lets the audio thread use them.
    pagesMade.store (index, std::memory_order_release);
    return madeNow == count && index < targetPages.load (std::memory_order_relaxed);
}

int DelayHistory::useTimeSlice()
{
    const bool more = grow (pagesPerSlice);
    const std::lock_guard<PriorityInheritanceMutex> guard (mutex);
    backPagesAhead();
    return more ? 0 : idleSliceMilliseconds;
}

void DelayHistory::backPagesAhead() noexcept
{
    const auto made = pagesMade.load (std::memory_order_relaxed);
    if (made <= 0 || reservation == nullptr)
        return;
    // A page linked already has been written (and so backed) by the audio thread: it is skipped.
    const auto linked = pagesLinked.load (std::memory_order_relaxed);
    const auto first = std::max (pagesBacked, linked);
    const auto end = std::min (made, linked + pagesBackedAhead);
    if (end > first)
        tessivane::commitZeroes (reservation + (std::size_t)first * framesPerPage,
                                 (std::size_t) (end - first) * pageBytes);
    pagesBacked = std::max (pagesBacked, end);
}

void DelayHistory::computeTarget (double neededFrames, int knownPages) noexcept
{
    const auto base = std::max (std::min (pageCount, minimumTarget), knownPages);
    const double usable =
        std::min ((double)(std::max (pageCount, 1) - 1) * framesPerPage, neededFrames > 0.0 ? neededFrames : 0.0);
    const auto target = usable <= (double)(std::max (base, 1) - 1) * framesPerPage
                            ? base
                            : (std::int32_t)std::ceil (usable / framesPerPage) + 1;
    if (target != lastTarget)
    {
        lastTarget = target;
        targetPages.store (target, std::memory_order_relaxed);
    }
}

void DelayHistory::publishPageAt (std::int32_t position) noexcept
{
    if (position < 0 || (position & (framesPerPage - 1)) != 0)
        return;
    const auto ringIndex = (size_t)(position >> pageShift);
    if (ringIndex >= ring.size())
        return;

    if (pagesPublished < pagesMadeSeen && pages[(size_t)pagesPublished] != nullptr)
    {
        ring[ringIndex] = pages[(size_t)pagesPublished];
        ++pagesPublished;
        pagesLinked.store (pagesPublished, std::memory_order_relaxed);
        return;
    }

    // No fresh page: the oldest history gives way. The owner's fill level keeps reads off it.
    ring[ringIndex] = ring[(size_t)reuseIndex];
    reuseIndex = reuseIndex + 1 < (std::int32_t)ring.size() ? reuseIndex + 1 : 0;
}

void DelayHistory::updateTarget (double neededFrames) noexcept
{
    if (pagesMadeSeen < 0)
        return;
    computeTarget (neededFrames, pagesMadeSeen);
    if (!nonRealtime || growthFailed || getTargetPages() <= pagesMadeSeen)
        return;

    // Offline nobody waits for the block, and a render must not miss history: grow now.
    grow (pageCount);
    pagesMadeSeen = getPagesMade();
    if (pagesMadeSeen < getTargetPages())
        growthFailed = true;
}

void DelayHistory::refreshPagesSeen() noexcept
{
    pagesMadeSeen = getPagesMade();
}

void DelayHistory::resetPlayback() noexcept
{
    pagesPublished = 0;
    pagesLinked.store (0, std::memory_order_relaxed);
    reuseIndex = 0;
    growthFailed = false;
    if (pagesMadeSeen < 0)
        return;
    refreshPagesSeen();
    computeTarget (4.0, pagesMadeSeen);
}

StereoFrame DelayHistory::frameAt (std::int32_t position) const noexcept
{
    if (position < 0)
        return {};
    const auto ringIndex = (size_t)(position >> pageShift);
    if (ringIndex >= ring.size() || ring[ringIndex] == nullptr)
        return {};
    return ring[ringIndex][position & (framesPerPage - 1)];
}

StereoFrame DelayHistory::frameBefore (std::int32_t writePosition, std::int32_t delay,
                                       std::int32_t fillFrames) const noexcept
{
    delay = std::clamp (delay, 1, std::max (1, (std::int32_t)maxDelayFrames));
    if (fillFrames < delay)
        return {};
    auto position = writePosition - delay;
    if (position < 0)
        position += capacityFrames;
    return frameAt (position);
}

void DelayHistory::write (std::int32_t position, StereoFrame frame) noexcept
{
    if (position < 0)
        return;
    const auto ringIndex = (size_t)(position >> pageShift);
    if (ringIndex >= ring.size() || ring[ringIndex] == nullptr)
        return;
    ring[ringIndex][position & (framesPerPage - 1)] = {tessivane::finiteOrZero (frame.left),
                                                       tessivane::finiteOrZero (frame.right)};
}

StereoFrame* DelayHistory::mapPage (std::int32_t index) noexcept
{
    if (mappingBudgetForTesting.load() == 0 || index < 0 || index >= pageCount)
        return nullptr;
    // The whole ring's address space is reserved with its first page (and again after a refusal).
    if (reservation == nullptr)
    {
        reservation = static_cast<StereoFrame*> (tessivane::reserveZeroes ((std::size_t)pageCount * pageBytes));
        if (reservation == nullptr)
            return nullptr;
        reservedPages = pageCount;
        pagesBacked = 0;
    }
    if (mappingBudgetForTesting.load() > 0)
        --mappingBudgetForTesting;
    return reservation + (std::size_t)index * framesPerPage;
}

void DelayHistory::unmapAllPages() noexcept
{
    std::fill (pages.begin(), pages.end(), nullptr);
    std::fill (ring.begin(), ring.end(), nullptr);
    tessivane::unmapCommittedZeroes (reservation, (std::size_t)reservedPages * pageBytes);
    reservation = nullptr;
    reservedPages = 0;
    pagesBacked = 0;
}

DelayHistory::Pool::Pool()
    : juce::TimeSliceThread ("Tessivane Tap Echo allocation")
{
}

DelayHistory::Pool::~Pool()
{
    // Slices are short and bounded; waiting for the one running is safe.
    stopThread (-1);
}

std::shared_ptr<DelayHistory::Pool> DelayHistory::Pool::obtain()
{
    const juce::SpinLock::ScopedLockType guard (poolLock());
    auto pool = sharedPool().lock();
    if (pool == nullptr)
    {
        pool = std::make_shared<Pool>();
        pool->startThread (juce::Thread::Priority::low);
        sharedPool() = pool;
    }
    return pool;
}

std::weak_ptr<DelayHistory::Pool> DelayHistory::Pool::current()
{
    const juce::SpinLock::ScopedLockType guard (poolLock());
    return sharedPool();
}
} // namespace kelvane
