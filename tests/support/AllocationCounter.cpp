/*
 * Routes every form of operator new into one of two helpers, plain or over-aligned, which count
 * the call and its requested bytes for the calling thread and then ask the C heap. Every operator
 * delete ends in std::free, which takes memory from both malloc and aligned_alloc, so one release
 * path serves both helpers. The counts only go up and deletes leave them alone, so a caller
 * measures a stretch of code by the difference between two readings on the same thread.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Constant initial values matter: operator new can run before any other code on a thread, and
// these need no initialiser then.
thread_local std::size_t allocationCount = 0;
thread_local std::size_t allocatedBytes = 0;

void* allocate (std::size_t size)
{
    // Counted before the heap is asked, so a request that fails is counted too.
    ++allocationCount;
    allocatedBytes += size;
    // malloc may return null for zero bytes, which would look like failure here; asking for one
    // byte gives a unique pointer, while the byte count still grows by 0.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    ++allocationCount;
    allocatedBytes += size;
    // With alignment 64, a size of 100 gives 163 / 64 * 64 = 128, and a size of 0 gives 64. The
    // counter keeps the requested size, not the rounded one.
    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (auto* memory = std::aligned_alloc (align, rounded))
        return memory;
    throw std::bad_alloc();
}
} // namespace

std::size_t tessivane::test::allocationsOnThisThread() noexcept
{
    return allocationCount;
}

std::size_t tessivane::test::bytesAllocatedOnThisThread() noexcept
{
    return allocatedBytes;
}

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void operator delete (void* memory) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}

// The non-throwing forms (the standard library's temporary buffers use them) must come from the
// same allocator as the deletes above, or a sanitizer reports a mismatched pair.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving this noexcept function would end the program, so failure becomes null.
    try
    {
        return allocate (size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAligned (size, alignment);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateAligned (size, alignment);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
// The language calls these matching forms when a constructor throws after a non-throwing new.
void operator delete (void* memory, const std::nothrow_t&) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, const std::nothrow_t&) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free (memory);
}
