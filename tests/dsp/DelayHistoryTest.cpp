/*
 * Checks a paged audio history through the whole life of its memory: sizing, growth, linking into
 * the ring, backing, reading and release. A needed length in frames becomes a target page count,
 * and either the shared pool thread or an offline call makes pages up to it. New pages become
 * usable once the audio side refreshes the count it has seen, and publishing at a page start then
 * links one into the ring. Tests that count pages step by step hold the pool thread in a client of
 * their own first, so that growth happens only where the test calls for it.
 */
#include "dsp/DelayHistory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

namespace kelvane
{
namespace
{
// 16384 frames, as the 44.1 kHz figures below show: 12386304 frames in 756 ring pages. Positions
// are written as a ring page times this number plus an offset.
constexpr int frames = DelayHistory::framesPerPage;

// What sixteen taps 32 s apart need at 44.1 kHz: the whole history.
constexpr double longestNeed = 8.75 * 44100.0 * 32.0 + 4.0;

// Waits (bounded) until `done` holds.
template <typename Condition>
bool eventually (Condition done, std::chrono::seconds limit = std::chrono::seconds (30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        // The clock is read only after the condition has failed, so the condition is tested at
        // least once whatever the limit.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

bool isMapped (const void* page)
{
    // msync fails when part of the range is not mapped, so it can test an address after its
    // release without reading through it. It tells nothing about whether memory backs the page;
    // residence() does that.
    return ::msync (const_cast<void*> (page), DelayHistory::pageBytes, MS_ASYNC) == 0;
}

// Whether every system page of a history page is backed by memory, or none of it (-1: some are).
int residence (const void* page)
{
    static const long systemPage = ::sysconf (_SC_PAGESIZE);
    // mincore fills in one byte for each system page, so the vector must have exactly that many
    // entries.
    std::vector<unsigned char> resident (DelayHistory::pageBytes / (size_t)systemPage);
    // -2 matches neither of the values the tests expect, so an unmapped page fails them instead of
    // passing for an unbacked one.
    if (::mincore (const_cast<void*> (page), DelayHistory::pageBytes, resident.data()) != 0)
        return -2;
    // Only the lowest bit of each byte tells residence; the others are masked off because their
    // meaning is not defined.
    const auto backed = std::count_if (resident.begin(), resident.end(), [] (unsigned char r) { return (r & 1) != 0; });
    return backed == 0 ? 0 : backed == (long)resident.size() ? 1 : -1;
}

// Keeps the pool thread inside a slice of its own, so that a test drives the history's growth alone.
class BusyPool : private juce::TimeSliceClient
{
public:
    BusyPool()
        : pool (DelayHistory::Pool::obtain())
    {
        // The pool serves one client at a time, so once this one's slice has begun no history gets
        // a slice from the thread. The wait below lets the constructor return after that point
        // rather than before it.
        pool->addTimeSliceClient (this);
        entered.wait (10000);
    }

    ~BusyPool() override
    {
        // The signal must come first: removing a client whose slice is running waits for that
        // slice to end, which would otherwise last until the wait in useTimeSlice() runs out.
        // Tests declare the BusyPool before the history, so the history is destroyed while the
        // thread is still held.
        leave.signal();
        pool->removeTimeSliceClient (this);
    }

private:
    int useTimeSlice() override
    {
        entered.signal();
        // Bounded, so a test that never signals cannot hang the thread for good. The hold
        // therefore lasts 20 s at most.
        leave.wait (20000);
        // A negative result tells the time slice thread to drop this client, so it is not called a
        // second time.
        return -1;
    }

    // Shared ownership keeps the pool alive until the destructor has taken this client off it.
    std::shared_ptr<DelayHistory::Pool> pool;
    juce::WaitableEvent entered, leave;
};

struct SizingCase
{
    double sampleRate;
    // Pages of history; the ring is expected to have one more.
    int pageCount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo (const SizingCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz";
}

class DelayHistorySizing : public testing::TestWithParam<SizingCase>
{
};

TEST_P (DelayHistorySizing, HoldsTheLongestHistoryInTheRing)
{
    const auto& c = GetParam();
    EXPECT_EQ (DelayHistory::pageCountFor (c.sampleRate), c.pageCount);

    DelayHistory history;
    // A need of 4 frames is far below the minimum, so the number of pages made here follows from
    // the minimum and the history's size alone.
    history.setUp (c.sampleRate, 4.0);
    EXPECT_EQ (history.getPageCount(), c.pageCount);
    EXPECT_EQ (history.ringSize(), (size_t)c.pageCount + 1);
    const auto capacity = (c.pageCount + 1) * frames;
    EXPECT_EQ (history.getCapacityFrames(), capacity);
    // The longest delay is the capacity less three, never rounded up by the conversion to float.
    const auto longest = history.getMaxDelayFrames();
    EXPECT_LE ((double)longest, (double)capacity - 3.0);
    // Together with the check above this pins the result to the largest float not above the limit.
    // At 131071 ring pages the limit is 2147467261, where floats lie 128 apart: rounding to the
    // nearest would give 2147467264, beyond the limit, so 2147467136 is wanted.
    EXPECT_GT ((double)std::nextafter (longest, std::numeric_limits<float>::infinity()), (double)capacity - 3.0);
    EXPECT_EQ (history.getPagesMade(), std::min (c.pageCount, 256));
}

// The count is the longest need in whole pages plus one: at 44.1 kHz 12348004 / 16384 = 753.7, so
// 754 + 1 = 755. The huge rate stops at 131070 pages, whose ring of 131071 still has a frame count
// that fits an int; one page more would reach 2^31. Zero, negative and non-finite rates give the
// 44.1 kHz size.
INSTANTIATE_TEST_SUITE_P (Rates, DelayHistorySizing,
                          testing::Values (SizingCase{44100.0, 755}, SizingCase{48000.0, 822},
                                           SizingCase{192000.0, 3283}, SizingCase{1000.0, 19}, SizingCase{1.0, 2},
                                           SizingCase{1.0e12, 131070}, SizingCase{0.0, 755}, SizingCase{-48000.0, 755},
                                           SizingCase{std::numeric_limits<double>::quiet_NaN(), 755},
                                           SizingCase{std::numeric_limits<double>::infinity(), 755}));

TEST (DelayHistory, At44100TheRingHolds12386304Frames)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    EXPECT_EQ (history.getPageCount(), 755);
    EXPECT_EQ (history.ringSize(), 756u);
    EXPECT_EQ (history.getCapacityFrames(), 12386304);
    // Below 2^24 a float holds every whole number, so here the capacity less three is exact.
    EXPECT_EQ (history.getMaxDelayFrames(), 12386301.0f);
}

struct TargetCase
{
    // Also becomes the test's name, so names must still differ once their punctuation and spaces
    // are replaced.
    const char* name;
    double sampleRate;
    double neededFrames;
    // Pages that exist already; the target does not drop below them.
    int knownPages;
    int target;
};

void PrintTo (const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class DelayHistoryTarget : public testing::TestWithParam<TargetCase>
{
};

TEST_P (DelayHistoryTarget, AsksForTheMinimumOrWhatTheSettingsNeed)
{
    const auto& c = GetParam();
    DelayHistory history;
    history.setUp (c.sampleRate, 4.0);
    history.computeTarget (c.neededFrames, c.knownPages);
    EXPECT_EQ (history.getTargetPages(), c.target);
}

// A need takes its whole pages plus one, then is held between the minimum of 256 and the history's
// size. 255 pages of frames give 256, and one frame more gives 257. Four taps of 4 s need 485104
// frames, or 31 pages, so the minimum wins; at 1000 Hz the whole history is 19 pages, so the size
// wins over the minimum.
INSTANTIATE_TEST_SUITE_P (
    Cases, DelayHistoryTarget,
    testing::Values (TargetCase{"a few frames", 44100.0, 4.0, 0, 256}, TargetCase{"nothing", 44100.0, 0.0, 0, 256},
                     TargetCase{"negative", 44100.0, -5.0, 0, 256},
                     TargetCase{"not a number", 44100.0, std::numeric_limits<double>::quiet_NaN(), 0, 256},
                     TargetCase{"fills the minimum less one page", 44100.0, 255.0 * frames, 0, 256},
                     TargetCase{"one frame beyond", 44100.0, 255.0 * frames + 1.0, 0, 257},
                     TargetCase{"four taps of 4 s", 44100.0, 2.75 * 44100.0 * 4.0 + 4.0, 0, 256},
                     TargetCase{"sixteen taps of 32 s", 44100.0, longestNeed, 0, 755},
                     TargetCase{"beyond the history", 44100.0, 1.0e12, 0, 755},
                     TargetCase{"infinite", 44100.0, std::numeric_limits<double>::infinity(), 0, 755},
                     TargetCase{"keeps pages that exist", 44100.0, 4.0, 300, 300},
                     TargetCase{"a history smaller than the minimum", 1000.0, 4.0, 0, 19}),
    [] (const testing::TestParamInfo<TargetCase>& info)
    {
        auto name = std::string (info.param.name);
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name.
        for (auto& c : name)
            if (!std::isalnum ((unsigned char)c))
                c = '_';
        return name;
    });

TEST (DelayHistory, SetUpMakesTheFirstPagesAndJoinsThePool)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    EXPECT_TRUE (history.isRegistered());
    EXPECT_NE (history.pool(), nullptr);
    EXPECT_EQ (history.getPagesMade(), 256);
    EXPECT_EQ (history.getPagesMadeSeen(), 256);
    // Pages are made in index order, so the last of the 256 exists and the one after it is null.
    EXPECT_NE (history.page (255), nullptr);
    EXPECT_EQ (history.page (256), nullptr);
    EXPECT_FALSE (history.hasGrowthFailed());

    // A long need is met before the graph plays.
    DelayHistory longHistory;
    longHistory.setUp (44100.0, longestNeed);
    EXPECT_EQ (longHistory.getPagesMade(), 755);
    EXPECT_EQ (longHistory.pool(), history.pool());
}

TEST (DelayHistory, GrowsInSlicesOf32PagesUpToTheTarget)
{
    // Without this the pool thread could make pages between the calls below, and the exact counts
    // would not hold.
    const BusyPool busy;
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    EXPECT_FALSE (history.grow (32)) << "nothing is wanted beyond the first pages";
    EXPECT_EQ (history.getPagesMade(), 256);

    history.computeTarget (longestNeed, history.getPagesMade());
    ASSERT_EQ (history.getTargetPages(), 755);
    int made = 256;
    // Fifteen full slices give 256 + 15 * 32 = 736 pages, which leaves 19 to reach 755.
    for (int slice = 0; slice < 15; ++slice)
    {
        // Zero asks the thread to call again at once, since the target is not reached yet.
        EXPECT_EQ (history.useTimeSlice(), 0) << "slice " << slice;
        made += 32;
        EXPECT_EQ (history.getPagesMade(), made);
    }
    // The last 19 pages end the growth; the thread then looks again after 50 ms.
    EXPECT_EQ (history.useTimeSlice(), 50);
    EXPECT_EQ (history.getPagesMade(), 755);
    EXPECT_NE (history.page (754), nullptr);
    EXPECT_EQ (history.useTimeSlice(), 50);
}

TEST (DelayHistory, ThePoolThreadFillsUpToTheTarget)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    history.computeTarget (longestNeed, history.getPagesMadeSeen());

    // Every count the thread publishes ends a slice of 32 pages, or reaches the target.
    std::set<int> seen;
    ASSERT_TRUE (eventually (
        [&]
        {
            // The thread may publish between two looks, so the set is a sample of the counts and
            // not necessarily all of them. The checks below hold for whichever ones were caught.
            seen.insert (history.getPagesMade());
            return history.getPagesMade() == 755;
        }));
    for (const auto count : seen)
        EXPECT_TRUE (count == 755 || (count - 256) % 32 == 0) << count;
    for (size_t index = 0; index < 755; ++index)
        ASSERT_NE (history.page (index), nullptr) << index;
    // The audio thread works with the pages it saw until it looks again.
    EXPECT_EQ (history.getPagesMadeSeen(), 256);
    history.refreshPagesSeen();
    EXPECT_EQ (history.getPagesMadeSeen(), 755);
}

TEST (DelayHistory, PublicationReusesPagesUntilFreshOnesArrive)
{
    const BusyPool busy;
    DelayHistory history;
    history.setUp (44100.0, 4.0);

    // Takes every made page once, in order, so that the next publication finds no fresh one.
    for (int ringPage = 0; ringPage < 256; ++ringPage)
        history.publishPageAt (ringPage * frames);
    for (size_t ringPage = 0; ringPage < 256; ++ringPage)
        ASSERT_EQ (history.ringPage (ringPage), history.page (ringPage));

    // Only a page start publishes.
    history.publishPageAt (256 * frames + 1);
    EXPECT_EQ (history.ringPage (256), nullptr);

    // No fresh page: the oldest of the ring's pages serves again.
    history.publishPageAt (256 * frames);
    EXPECT_EQ (history.ringPage (256), history.page (0));
    // Reuse leaves the count alone: it counts the pages taken fresh, not the publications.
    EXPECT_EQ (history.getPagesPublished(), 256);

    // Pages made since are taken once the audio thread has seen them.
    history.computeTarget (300.0 * frames, history.getPagesMadeSeen());
    // The target is 301 pages, so a full slice is made and 288 exist. The seen count is still 256,
    // which is why the next publication reuses page 1.
    history.grow (32);
    history.publishPageAt (257 * frames);
    EXPECT_EQ (history.ringPage (257), history.page (1));
    history.refreshPagesSeen();
    history.publishPageAt (258 * frames);
    EXPECT_EQ (history.ringPage (258), history.page (256));
    EXPECT_EQ (history.getPagesPublished(), 257);
}

// Made pages hold no memory until the history comes near them: the pool backs a few pages ahead of
// the last one linked, so a history that asks for 32 MiB holds only what it has recorded.
TEST (DelayHistory, BacksOnlyThePagesJustAheadOfWhatItRecorded)
{
    const BusyPool busy;
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    ASSERT_EQ (history.getPagesMade(), 256);
    const int ahead = DelayHistory::pagesBackedAhead;
    for (int index = 0; index < 256; ++index)
        ASSERT_EQ (residence (history.page ((size_t)index)), index < ahead ? 1 : 0) << "page " << index;

    // The audio thread links and writes ten pages; the pool's next slice backs the next few.
    for (int ringPage = 0; ringPage < 10; ++ringPage)
    {
        history.publishPageAt (ringPage * frames);
        // A step of 256 stereo float frames is 2 KiB, so the writes touch every system page of the
        // history page.
        for (int frame = 0; frame < frames; frame += 256)
            history.write (ringPage * frames + frame, {0.5f, -0.5f});
    }
    history.useTimeSlice();
    // Ten pages are linked, so the backing reaches to the tenth plus the distance kept ahead.
    EXPECT_EQ (history.getPagesBacked(), 10 + ahead);
    for (int index = 0; index < 256; ++index)
        ASSERT_EQ (residence (history.page ((size_t)index)), index < 10 + ahead ? 1 : 0) << "page " << index;
    // Backing ahead left every recorded frame as it was.
    EXPECT_EQ (history.frameAt (9 * frames + 256).left, 0.5f);
    EXPECT_EQ (history.frameAt (9 * frames + 256).right, -0.5f);

    // A history that starts over writes pages backed already: nothing more is backed.
    history.resetPlayback();
    history.publishPageAt (0);
    history.useTimeSlice();
    EXPECT_EQ (history.getPagesBacked(), 10 + ahead);
    EXPECT_EQ (residence (history.page ((size_t)(10 + ahead))), 0);
}

TEST (DelayHistory, ReadsGoThroughTheRingAndUnpublishedHistoryIsSilent)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    history.publishPageAt (0);
    history.publishPageAt (frames);

    history.write (frames + 5, {0.25f, -0.5f});
    EXPECT_EQ (history.frameAt (frames + 5).left, 0.25f);
    EXPECT_EQ (history.frameAt (frames + 5).right, -0.5f);
    EXPECT_EQ (history.ringPage (1)[5].left, 0.25f) << "the frame lives in the linked page";
    EXPECT_EQ (history.frameAt (frames + 6).left, 0.0f) << "fresh memory reads silence";

    // A frame before the write position, or silence when the history is not that full.
    EXPECT_EQ (history.frameBefore (frames + 9, 4, 100).right, -0.5f);
    // The last argument is how many frames are recorded: with only 3, a frame 4 back does not
    // exist yet, though its memory holds a value.
    EXPECT_EQ (history.frameBefore (frames + 9, 4, 3).right, 0.0f);

    // A ring page without a page: writes vanish, reads are silent.
    history.write (5 * frames, {1.0f, 1.0f});
    EXPECT_EQ (history.frameAt (5 * frames).left, 0.0f);
    EXPECT_EQ (history.frameAt (-1).left, 0.0f);
    EXPECT_EQ (history.frameAt (history.getCapacityFrames()).left, 0.0f);

    // Wrapping back across the start of the ring reaches its last page.
    const auto last = history.getCapacityFrames() - frames;
    history.publishPageAt (last);
    history.write (history.getCapacityFrames() - 2, {0.75f, 0.75f});
    // Two frames before position 0 is 12386304 - 2 = 12386302, where the write above went.
    EXPECT_EQ (history.frameBefore (0, 2, 100).left, 0.75f);

    // Non-finite samples read back as silence, so they cannot circulate through whatever reads the
    // history.
    history.write (frames + 7, {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()});
    EXPECT_EQ (history.frameAt (frames + 7).left, 0.0f);
    EXPECT_EQ (history.frameAt (frames + 7).right, 0.0f);
}

TEST (DelayHistory, OfflineGrowthServesTheNewNeedInTheSameCall)
{
    DelayHistory offline;
    offline.setUp (44100.0, 4.0);
    offline.setNonRealtime (true);
    offline.updateTarget (longestNeed);
    EXPECT_EQ (offline.getPagesMadeSeen(), 755);
    EXPECT_EQ (offline.getPagesMade(), 755);
    EXPECT_FALSE (offline.hasGrowthFailed());

    // In real time only the target moves; the audio thread keeps what it saw.
    DelayHistory live;
    live.setUp (44100.0, 4.0);
    live.updateTarget (longestNeed);
    EXPECT_EQ (live.getTargetPages(), 755);
    // The count of pages made is left unchecked here, because the pool thread may already be
    // growing this history.
    EXPECT_EQ (live.getPagesMadeSeen(), 256);
}

TEST (DelayHistory, OfflineGrowthThatFallsShortIsNotRetriedUntilReset)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    history.setNonRealtime (true);
    // Allows ten more mappings, so growth from 256 stops at 266 of the 755 wanted.
    history.limitMappingForTesting (10);
    history.updateTarget (longestNeed);
    EXPECT_EQ (history.getPagesMadeSeen(), 266) << "the pages made before the refusal stay usable";
    EXPECT_NE (history.page (265), nullptr);
    EXPECT_TRUE (history.hasGrowthFailed());

    history.limitMappingForTesting (0);
    // A slightly different need that still comes to 755 pages, so there is a reason to grow and
    // only the earlier failure holds it back.
    history.updateTarget (longestNeed - 100.0);
    EXPECT_EQ (history.getPagesMadeSeen(), 266) << "no second synchronous attempt";

    history.limitMappingForTesting (-1);
    history.resetPlayback();
    EXPECT_FALSE (history.hasGrowthFailed());
    // The reset cleared the failure and the limit is lifted, so this call may grow synchronously
    // again.
    history.updateTarget (longestNeed);
    EXPECT_EQ (history.getPagesMadeSeen(), 755);
}

TEST (DelayHistory, ReleaseGivesEverythingBack)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    // Kept for the check after the release; from then on the address may only be asked about, not
    // read.
    const auto* first = history.page (0);
    ASSERT_TRUE (isMapped (first));

    history.release();
    EXPECT_FALSE (history.isRegistered());
    EXPECT_EQ (history.pool(), nullptr);
    // -1 marks a released history, as distinct from one that has made no pages.
    EXPECT_EQ (history.getPagesMade(), -1);
    EXPECT_EQ (history.getPagesMadeSeen(), -1);
    EXPECT_EQ (history.getTargetPages(), 0);
    EXPECT_EQ (history.getPagesPublished(), 0);
    EXPECT_EQ (history.ringSize(), 0u);
    EXPECT_EQ (history.page (0), nullptr);
    EXPECT_FALSE (isMapped (first));

    // A released history stays released: no growth, no target, silent reads.
    history.release();
    EXPECT_FALSE (history.grow (32));
    // Offline mode would grow inside updateTarget() itself, so this shows that even that path
    // leaves a released history alone.
    history.setNonRealtime (true);
    history.updateTarget (longestNeed);
    EXPECT_EQ (history.getPagesMade(), -1);
    history.publishPageAt (0);
    EXPECT_EQ (history.frameAt (0).left, 0.0f);
    history.resetPlayback();
    EXPECT_EQ (history.getPagesMadeSeen(), -1);

    // Set up again, it is whole again.
    history.setUp (44100.0, 4.0);
    EXPECT_EQ (history.getPagesMade(), 256);
    EXPECT_TRUE (history.isRegistered());
}

TEST (DelayHistory, HistoriesShareOnePoolThatStopsWithTheLast)
{
    // A weak pointer, since a shared one would keep the pool alive and hide whether the last
    // history stops it.
    std::weak_ptr<DelayHistory::Pool> shared;
    const void* page = nullptr;
    {
        DelayHistory a, b;
        a.setUp (44100.0, 4.0);
        b.setUp (48000.0, 4.0);
        EXPECT_EQ (a.pool(), b.pool());
        shared = DelayHistory::Pool::current();
        ASSERT_FALSE (shared.expired());
        EXPECT_EQ (shared.lock()->getThreadName(), "Tessivane Tap Echo allocation");
        page = b.page (0);
    }
    EXPECT_TRUE (shared.expired());
    EXPECT_TRUE (DelayHistory::Pool::current().expired());
    EXPECT_FALSE (isMapped (page)) << "destruction unmaps";

    // With the old pool gone, setting up a history has to start a new one with a running thread.
    DelayHistory next;
    next.setUp (44100.0, 4.0);
    EXPECT_NE (next.pool(), nullptr);
    EXPECT_TRUE (next.pool()->isThreadRunning());
}

TEST (DelayHistory, AudioThreadCallsAllocateNothing)
{
    DelayHistory history;
    history.setUp (44100.0, 4.0);
    const auto allocations = tessivane::test::allocationsDuring (
        [&]
        {
            // 300 publications against 256 pages cover both paths: taking a fresh page and reusing
            // the oldest.
            for (int ringPage = 0; ringPage < 300; ++ringPage)
                history.publishPageAt (ringPage * frames);
            history.write (17, {0.5f, 0.5f});
            // The volatile sink keeps the compiler from dropping the reads whose allocations are
            // being counted.
            volatile float sink = history.frameAt (17).left + history.frameBefore (20, 3, 100).right;
            (void)sink;
            // The history is in real-time mode, so this only moves the target; offline it would
            // make the pages in this very call.
            history.updateTarget (longestNeed);
            history.refreshPagesSeen();
            history.resetPlayback();
        });
    EXPECT_EQ (allocations, 0u);
}
} // namespace
} // namespace kelvane
