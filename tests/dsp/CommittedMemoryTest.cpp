// Committed zeroed memory: every page is backed by the system when it is handed out (so the audio
// thread never takes a first-touch fault), it reads as zeroes, and an array of it keeps those rules
// below and above the size that is mapped from the system.

#include "dsp/CommittedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace tessivane::committed_memory_test
{
namespace
{
// The number of the block's system pages that are not resident.
std::size_t pagesNotResident (const void* memory, std::size_t bytes)
{
    const auto page = (std::size_t)::sysconf (_SC_PAGESIZE);
    const auto first = reinterpret_cast<std::uintptr_t> (memory) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t> (memory) + bytes;
    std::vector<unsigned char> resident ((last - first + page - 1) / page);
    EXPECT_EQ (::mincore (reinterpret_cast<void*> (first), last - first, resident.data()), 0);
    return (std::size_t)std::count_if (resident.begin(), resident.end(), [] (unsigned char r) { return (r & 1) == 0; });
}

TEST (CommittedMemory, MappedBlocksAreZeroAndResidentBeforeFirstUse)
{
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, std::size_t{131072}, std::size_t{6 << 20} + 12})
    {
        auto* memory = static_cast<unsigned char*> (mapCommittedZeroes (bytes));
        ASSERT_NE (memory, nullptr) << bytes;
        EXPECT_EQ (pagesNotResident (memory, bytes), 0u) << bytes;
        EXPECT_TRUE (std::all_of (memory, memory + bytes, [] (unsigned char b) { return b == 0; })) << bytes;
        unmapCommittedZeroes (memory, bytes);
    }
    EXPECT_EQ (mapCommittedZeroes (0), nullptr);
}

TEST (CommittedMemory, ArraysAreZeroResidentAndStartOverWhenAllocatedAgain)
{
    using Frame = std::array<float, 2>;
    for (const std::size_t count : {std::size_t{3}, ZeroedArray<Frame>::mappedBytes / sizeof (Frame) - 1,
                                    ZeroedArray<Frame>::mappedBytes / sizeof (Frame), std::size_t{1} << 20})
    {
        ZeroedArray<Frame> frames (count);
        ASSERT_EQ (frames.size(), count);
        EXPECT_EQ (pagesNotResident (frames.data(), count * sizeof (Frame)), 0u) << count;
        EXPECT_TRUE (std::all_of (frames.begin(), frames.end(), [] (const Frame& f) { return f == Frame{}; })) << count;

        std::fill (frames.begin(), frames.end(), Frame{1.0f, -1.0f});
        frames.allocate (count);
        EXPECT_TRUE (std::all_of (frames.begin(), frames.end(), [] (const Frame& f) { return f == Frame{}; })) << count;

        frames[count - 1] = {2.0f, 3.0f};
        ZeroedArray<Frame> moved (std::move (frames));
        EXPECT_TRUE (frames.empty());
        EXPECT_EQ (frames.data(), nullptr);
        ASSERT_EQ (moved.size(), count);
        EXPECT_EQ (moved[count - 1], (Frame{2.0f, 3.0f}));

        frames = std::move (moved);
        EXPECT_EQ (frames.size(), count);
        EXPECT_TRUE (moved.empty());
    }
}
} // namespace
} // namespace tessivane::committed_memory_test
