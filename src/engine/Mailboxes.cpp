/*
 * Passes gestures, pad taps and motion readings to the audio thread without making it wait. A
 * sequence-counted slot keeps only the newest gesture, a ring keeps taps in order, and a flag
 * guards the motion reading. The slot and the ring each rely on a single writer and a single
 * reader, and are reset only while the audio thread is stopped.
 */
#include "engine/Mailboxes.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace tessivane
{
void GestureMailbox::write (std::int32_t moduleId, std::uint32_t payload, std::uint64_t token) noexcept
{
    const auto start = sequence.load (std::memory_order_relaxed);
    sequence.store (start + 1, std::memory_order_relaxed);
    // Orders the odd counter before the data, so a reader that saw new data also sees the change.
    std::atomic_thread_fence (std::memory_order_release);
    word.store (((std::uint64_t) (std::uint32_t)moduleId << 32) | payload, std::memory_order_relaxed);
    instanceToken.store (token, std::memory_order_relaxed);
    // Pairs with the acquire load in take(): a reader that sees this even value also sees both
    // stores above.
    sequence.store (start + 2, std::memory_order_release);
}

void GestureMailbox::reset() noexcept
{
    // Advances the counter as a write of nothing would, and counts that write as seen: a gesture from
    // before is gone, and the empty value is never taken as one naming module 0.
    write (0, 0, 0);
    lastSeen = sequence.load (std::memory_order_relaxed);
}

bool PadEventRing::push (std::int32_t moduleId, bool variant, std::uint64_t token) noexcept
{
    const auto write = writePosition.load (std::memory_order_relaxed);
    auto waiting = write - readPosition.load (std::memory_order_acquire);
    // With write at 2 and read at 30, -28 becomes 4 waiting taps.
    if (waiting < 0)
        waiting += capacity;
    // One slot stays free, so equal positions can only mean an empty ring.
    if (waiting >= capacity - 1)
        return false;

    entries[(size_t)write] = {moduleId, variant ? 1 : 0, token};
    // Published after the entry is filled, so the consumer never sees a half-written tap.
    writePosition.exchange ((write + 1) % capacity, std::memory_order_acq_rel);
    return true;
}

std::int32_t PadEventRing::queued() const noexcept
{
    auto waiting = writePosition.load (std::memory_order_acquire) - readPosition.load (std::memory_order_relaxed);
    return waiting < 0 ? waiting + capacity : waiting;
}

const PadEventRing::Entry& PadEventRing::peek (std::int32_t index) const noexcept
{
    const auto position = (readPosition.load (std::memory_order_relaxed) + index) % capacity;
    return entries[(size_t)position];
}

void PadEventRing::consume (std::int32_t count) noexcept
{
    if (count <= 0)
        return;
    const auto read = readPosition.load (std::memory_order_relaxed);
    // Frees the slots for the producer, so references from peek() must not be used after this.
    readPosition.exchange ((read + count) % capacity, std::memory_order_acq_rel);
}

void PadEventRing::reset() noexcept
{
    readPosition.store (0);
    writePosition.store (0);
}

void MotionExchange::publish (const MotionReading& reading) noexcept
{
    for (;;)
    {
        // Set again on every try, because a failed exchange overwrites it.
        std::int32_t expected = 0;
        if (busy.compare_exchange_weak (expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            break;
        std::this_thread::yield();
    }
    latest = reading;
    busy.exchange (0, std::memory_order_release);
}

bool MotionExchange::tryCopy (MotionReading& copy) noexcept
{
    // The strong form doesn't fail spuriously, so false means the flag was held.
    std::int32_t expected = 0;
    if (!busy.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return false;
    copy = latest;
    busy.exchange (0, std::memory_order_release);
    return true;
}

std::uint32_t packGesturePosition (int index, float position) noexcept
{
    // Position 0.5 with index 3 gives 500 x 8 + 3 = 4003. The index must be 0 to 7, or it would
    // spill into the position.
    const auto thousandths = (std::uint32_t)std::lround (std::clamp (position, 0.0f, 1.0f) * 1000.0f);
    return thousandths * 8u + (std::uint32_t)index;
}
} // namespace tessivane
