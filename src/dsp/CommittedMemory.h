#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Zero-filled memory for delay lines and other state that the message thread makes and the audio
// thread writes. Every page is backed before the memory is handed out, so the audio thread never
// takes the fault of a first touch; large blocks come from the system already zero and are never
// written a second time (a vector filled with zeroes pays for the system's zeroing and its own).
namespace tessivane
{
// `bytes` of zeroed, committed memory mapped from the system (page-aligned), or null when the
// system refuses. Give it back with unmapCommittedZeroes and the same size.
void* mapCommittedZeroes (std::size_t bytes) noexcept;
void unmapCommittedZeroes (void* memory, std::size_t bytes) noexcept;

// `bytes` of address space that reads as zero and holds no memory until a page is first written (or
// committed ahead by commitZeroes), or null when the system refuses. The system does not set memory
// aside for it; give it back with unmapCommittedZeroes and the same size.
void* reserveZeroes (std::size_t bytes) noexcept;
// Backs every page of [memory, memory + bytes) inside a reservation that is not backed yet, leaving
// what any page holds as it is (another thread may be writing a page already backed). False when the
// system refuses; the pages left out then commit when they are first written.
bool commitZeroes (void* memory, std::size_t bytes) noexcept;

// A fixed-size array of zero-initialised elements whose storage is committed when made. Blocks of
// at least `mappedBytes` are mapped; smaller ones come from the heap and are cleared there. Made and
// freed on the message thread only.
template <typename T>
class ZeroedArray
{
    // All-zero bytes must be the element's value-initialised state.
    static_assert (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    static constexpr std::size_t mappedBytes = 256 * 1024;

    ZeroedArray() = default;
    explicit ZeroedArray (std::size_t count) { allocate (count); }
    ~ZeroedArray() { release(); }

    ZeroedArray (ZeroedArray&& other) noexcept
        : elements (std::exchange (other.elements, nullptr))
        , count (std::exchange (other.count, 0))
    {
    }

    ZeroedArray& operator= (ZeroedArray&& other) noexcept
    {
        if (this != &other)
        {
            release();
            elements = std::exchange (other.elements, nullptr);
            count = std::exchange (other.count, 0);
        }
        return *this;
    }

    ZeroedArray (const ZeroedArray&) = delete;
    ZeroedArray& operator= (const ZeroedArray&) = delete;

    // Replaces the contents with `newCount` zeroes (throws std::bad_alloc when memory is refused).
    void allocate (std::size_t newCount)
    {
        release();
        if (newCount == 0)
            return;
        const auto bytes = newCount * sizeof (T);
        void* memory = bytes >= mappedBytes ? mapCommittedZeroes (bytes) : ::operator new (bytes, std::nothrow);
        if (memory == nullptr)
            throw std::bad_alloc();
        if (bytes < mappedBytes)
            std::memset (memory, 0, bytes);
        elements = static_cast<T*> (memory);
        count = newCount;
    }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    T* data() noexcept { return elements; }
    const T* data() const noexcept { return elements; }
    T& operator[] (std::size_t index) noexcept { return elements[index]; }
    const T& operator[] (std::size_t index) const noexcept { return elements[index]; }
    T* begin() noexcept { return elements; }
    T* end() noexcept { return elements + count; }
    const T* begin() const noexcept { return elements; }
    const T* end() const noexcept { return elements + count; }

private:
    void release() noexcept
    {
        if (elements == nullptr)
            return;
        const auto bytes = count * sizeof (T);
        if (bytes >= mappedBytes)
            unmapCommittedZeroes (elements, bytes);
        else
            ::operator delete (elements);
        elements = nullptr;
        count = 0;
    }

    T* elements = nullptr;
    std::size_t count = 0;
};
} // namespace tessivane
