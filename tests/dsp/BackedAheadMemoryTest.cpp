// Memory backed ahead of its writer: a long line holds only the stretch just past what has been
// written, the background thread follows the writer's reports, and backing never changes a value.

#include "dsp/BackedAheadMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace tessivane::backed_ahead_memory_test
{
namespace
{
// The number of the bytes' system pages that are resident.
std::size_t residentPages (const void* memory, std::size_t bytes)
{
    const auto page = (std::size_t)::sysconf (_SC_PAGESIZE);
    std::vector<unsigned char> resident ((bytes + page - 1) / page);
    EXPECT_EQ (::mincore (const_cast<void*> (memory), bytes, resident.data()), 0);
    return (std::size_t)std::count_if (resident.begin(), resident.end(), [] (unsigned char r) { return (r & 1) != 0; });
}

std::size_t pagesIn (std::size_t bytes)
{
    const auto page = (std::size_t)::sysconf (_SC_PAGESIZE);
    return (bytes + page - 1) / page;
}

constexpr std::size_t lineFloats = 4 << 20; // 16 MiB, about 87 s of one channel at 48 kHz

// The line's backed bytes once they reach `wanted` (or after 30 s).
std::size_t waitForBacking (const BackedAheadMemory& line, std::size_t wanted)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (line.backedBytes() < wanted && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    return line.backedBytes();
}

TEST (BackedAheadMemory, ALongLineHoldsOnlyTheStretchAheadOfItsWriter)
{
    BackedAheadArray<float> line;
    line.allocate (lineFloats);
    ASSERT_EQ (line.size(), lineFloats);
    const auto bytes = lineFloats * sizeof (float);
    const auto ahead = BackedAheadMemory::aheadBytes;
    EXPECT_GE (line.backedBytes(), BackedAheadMemory::firstBytes) << "the line's start is backed when it is made";
    EXPECT_EQ (waitForBacking (line, ahead), ahead) << "the thread backs the first stretch ahead, no more";
    EXPECT_EQ (residentPages (line.data(), bytes), pagesIn (ahead)) << "only the first stretch is backed";

    // The writer records a second and says so; the next look backs the stretch past it.
    constexpr std::size_t second = 48000;
    for (std::size_t i = 0; i < second; ++i)
        line[i] = 0.25f;
    line.reportWrittenUpTo (second);
    line.backAhead();
    const auto backed = line.backedBytes();
    EXPECT_GE (backed, second * sizeof (float) + ahead);
    EXPECT_LT (backed, second * sizeof (float) + 2 * ahead);
    EXPECT_EQ (residentPages (line.data(), bytes), pagesIn (backed));
    EXPECT_TRUE (std::all_of (line.data(), line.data() + second, [] (float x) { return x == 0.25f; }))
        << "backing leaves what was written";

    // A stretch never written reads as zeroes.
    EXPECT_EQ (line[lineFloats - 1], 0.0f);
    EXPECT_EQ (line[second], 0.0f);
}

TEST (BackedAheadMemory, TheBackgroundThreadFollowsTheWriterToTheEnd)
{
    BackedAheadArray<float> line;
    line.allocate (lineFloats);
    const auto bytes = lineFloats * sizeof (float);

    const auto waitFor = [&line] (std::size_t wanted) { return waitForBacking (line, wanted); };

    line.reportWrittenUpTo (lineFloats / 2);
    EXPECT_GE (waitFor (bytes / 2 + BackedAheadMemory::aheadBytes), bytes / 2 + BackedAheadMemory::aheadBytes);
    EXPECT_LT (line.backedBytes(), bytes) << "nothing is backed beyond the stretch ahead";

    // A writer that comes round to the start has written the whole line.
    line.reportWrittenUpTo (10);
    EXPECT_EQ (waitFor (bytes), bytes);
    EXPECT_EQ (residentPages (line.data(), bytes), pagesIn (bytes));
}

TEST (BackedAheadMemory, ReleaseAndAllocationStartAfresh)
{
    BackedAheadArray<float> line;
    EXPECT_TRUE (line.empty());
    line.allocate (lineFloats);
    line[7] = 1.0f;
    line.allocate (1000); // smaller than one stretch: backed whole at once
    EXPECT_EQ (line.size(), 1000u);
    EXPECT_EQ (line.backedBytes(), 1000 * sizeof (float));
    EXPECT_EQ (line[7], 0.0f);
    line.release();
    EXPECT_TRUE (line.empty());
    EXPECT_EQ (line.data(), nullptr);
}
} // namespace
} // namespace tessivane::backed_ahead_memory_test
