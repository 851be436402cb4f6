#include "dsp/CommittedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace tessivane
{
namespace
{
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14
#endif

// Touching one word of a system page larger than this would not commit the whole block in useful
// steps; only the last float is touched then.
constexpr long largestTouchedSystemPage = 18727;

// Faults every page in writable without changing a byte: an atomic "or 0" on one byte of each.
void faultInEveryPage (void* memory, std::size_t bytes) noexcept
{
    static const long systemPage = ::sysconf (_SC_PAGESIZE);
    const auto step = (std::size_t) (systemPage > 0 ? systemPage : 4096);
    auto* first = static_cast<unsigned char*> (memory);
    for (std::size_t offset = 0; offset < bytes; offset += step)
        __atomic_fetch_or (first + offset, (unsigned char)0, __ATOMIC_RELAXED);
    __atomic_fetch_or (first + bytes - 1, (unsigned char)0, __ATOMIC_RELAXED);
}

void touchEveryPage (void* memory, std::size_t bytes) noexcept
{
    static const long systemPage = ::sysconf (_SC_PAGESIZE);
    auto* first = static_cast<unsigned char*> (memory);
    if (systemPage > 0 && systemPage <= largestTouchedSystemPage)
        for (std::size_t offset = 0; offset < bytes; offset += (std::size_t)systemPage)
            *reinterpret_cast<volatile unsigned char*> (first + offset) = 0;
    reinterpret_cast<volatile unsigned char*> (first + bytes)[-1] = 0;
}
} // namespace

void* mapCommittedZeroes (std::size_t bytes) noexcept
{
    if (bytes == 0)
        return nullptr;
    void* memory = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    // The system backs every page in one call, far cheaper than a fault per page; a system that does
    // not know the call gets every page touched instead, and one that refuses the memory gets nothing.
    if (::madvise (memory, bytes, MADV_POPULATE_WRITE) != 0)
    {
        if (errno != EINVAL)
        {
            ::munmap (memory, bytes);
            return nullptr;
        }
        touchEveryPage (memory, bytes);
    }
    return memory;
}

void* reserveZeroes (std::size_t bytes) noexcept
{
    if (bytes == 0)
        return nullptr;
    void* memory = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    // A page first written on the audio thread costs the system one small page, never a huge one.
    ::madvise (memory, bytes, MADV_NOHUGEPAGE);
    return memory;
}

bool commitZeroes (void* memory, std::size_t bytes) noexcept
{
    if (memory == nullptr || bytes == 0)
        return true;
    // Populating writes nothing to a page that is backed already, so a page in use keeps its samples.
    if (::madvise (memory, bytes, MADV_POPULATE_WRITE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    faultInEveryPage (memory, bytes);
    return true;
}

void unmapCommittedZeroes (void* memory, std::size_t bytes) noexcept
{
    if (memory != nullptr && bytes > 0)
        ::munmap (memory, bytes);
}
} // namespace tessivane
