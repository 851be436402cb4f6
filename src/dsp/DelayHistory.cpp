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
// Pages come zeroed and committed, so that the audio thread never takes the fault of a first touch.
StereoFrame* mapCommittedPage() noexcept
{
    return static_cast<StereoFrame*> (tessivane::mapCommittedZeroes (DelayHistory::pageBytes));
}

void unmapPage (StereoFrame* page) noexcept
{
    tessivane::unmapCommittedZeroes (page, DelayHistory::pageBytes);
}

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
        for (auto index = (size_t)pageCount; index < pages.size(); ++index)
            unmapPage (pages[index]);
        pages.resize ((size_t)pageCount, nullptr);
        ring.assign ((size_t)pageCount + 1, nullptr);
    }

    poolInUse = Pool::obtain();
    registered = true;

    pagesMade.store (0, std::memory_order_release);
    pagesMadeSeen = 0;
    computeTarget (neededFrames, 0);

    // The first pages exist before the graph reaches the audio thread.
    grow (pageCount);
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
        auto* fresh = mapPage();
        if (fresh == nullptr)
            break; // the pages made so far stay usable; the next slice tries again
        auto& entry = pages[(size_t)index];
        unmapPage (entry);
        entry = fresh;
        ++index;
        ++madeNow;
    }

    // The entries are written before the count that lets the audio thread use them.
    pagesMade.store (index, std::memory_order_release);
    return madeNow == count && index < targetPages.load (std::memory_order_relaxed);
}

int DelayHistory::useTimeSlice()
{
    return grow (pagesPerSlice) ? 0 : idleSliceMilliseconds;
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
    ring[ringIndex][position & (framesPerPage - 1)] = {tessivane::finiteOrZero (frame.left), tessivane::finiteOrZero (frame.right)};
}

StereoFrame* DelayHistory::mapPage() noexcept
{
    if (mappingBudgetForTesting.load() == 0)
        return nullptr;
    auto* page = mapCommittedPage();
    if (page != nullptr && mappingBudgetForTesting.load() > 0)
        --mappingBudgetForTesting;
    return page;
}

void DelayHistory::unmapAllPages() noexcept
{
    for (auto& entry : pages)
    {
        unmapPage (entry);
        entry = nullptr;
    }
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
