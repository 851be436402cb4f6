#pragma once

#include <cstddef>

// The test programs replace the global allocation functions (AllocationCounter.cpp) with ones that
// also add to a per-thread counter, so a test can prove that some code allocates nothing without
// being disturbed by other threads.
namespace tessivane::test
{
// Allocations made through operator new (any form) on the calling thread so far.
std::size_t allocationsOnThisThread() noexcept;
// Bytes requested through operator new on the calling thread so far.
std::size_t bytesAllocatedOnThisThread() noexcept;

template <typename Work>
std::size_t allocationsDuring (Work&& work)
{
    const auto before = allocationsOnThisThread();
    work();
    return allocationsOnThisThread() - before;
}

template <typename Work>
std::size_t bytesAllocatedDuring (Work&& work)
{
    const auto before = bytesAllocatedOnThisThread();
    work();
    return bytesAllocatedOnThisThread() - before;
}
} // namespace tessivane::test
