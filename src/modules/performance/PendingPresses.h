#pragma once

#include <atomic>
#include <cstdint>

namespace tessivane
{
// Takes one from a counter the editor raises (presses waiting, pads held), never going below 0; false
// when there was none. Lock-free on both threads.
inline bool takeOne (std::atomic<std::int32_t>& counter) noexcept
{
    auto pending = counter.load();
    while (pending > 0)
        if (counter.compare_exchange_weak (pending, pending - 1))
            return true;
    return false;
}
} // namespace tessivane
