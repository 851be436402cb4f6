#pragma once

#include "engine/interface/BlockGestures.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tessivane
{
// A single-slot mailbox from the message thread to the audio thread under a sequence counter: the
// writer makes the counter odd, writes, and makes it even again; the reader takes a value only when
// the counter was even, new, and unchanged across its read. One writer (serialised by the caller),
// one reader (the audio thread). A newer write replaces a value that was not taken yet.
class GestureMailbox
{
public:
    // Message thread. The stored word keeps the module id in its high half.
    void write (std::int32_t moduleId, std::uint32_t payload, std::uint64_t token) noexcept;

    // Audio thread, once per block: the newest value when there is one it has not taken, else an
    // empty gesture. A value being written at this moment is left for a later block. Defined inline
    // below: returned from another file, the gesture went through memory and cost more than the check.
    TakenGesture take() noexcept;

    // Message thread, while the audio thread is stopped: forget what was written and seen.
    void reset() noexcept;

private:
    std::atomic<std::uint64_t> word{0};
    std::atomic<std::uint64_t> instanceToken{0};
    std::atomic<std::int32_t> sequence{0};
    std::int32_t lastSeen = 0; // audio thread
};

inline TakenGesture GestureMailbox::take() noexcept
{
    const auto seen = sequence.load (std::memory_order_acquire);
    if ((seen & 1) != 0 || seen == lastSeen)
        return {};

    const auto stored = word.load (std::memory_order_relaxed);
    const auto token = instanceToken.load (std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_acquire);
    if (sequence.load (std::memory_order_relaxed) != seen)
        return {}; // torn: a writer came in between; the next block tries again

    lastSeen = seen;
    // Rotated by half a word: the module id comes out in the low half.
    const auto rotated = (stored >> 32) | (stored << 32);
    TakenGesture gesture;
    gesture.present = true;
    gesture.moduleId = (std::int32_t) (std::uint32_t)rotated;
    gesture.payload = (std::uint32_t) (rotated >> 32);
    gesture.token = token;
    return gesture;
}

// Taps on the editor's drum pads, queued for the audio thread. Single producer (the message thread,
// serialised by the caller), single consumer; positions are published with atomic exchanges.
class PadEventRing
{
public:
    static constexpr std::int32_t capacity = 32;

    struct Entry
    {
        std::int32_t moduleId = 0;
        std::int32_t variant = 0; // 1 for the alternative hit (an open hi-hat)
        std::uint64_t token = 0;
    };

    // Message thread. False when the ring is full (31 taps waiting): the tap is dropped.
    bool push (std::int32_t moduleId, bool variant, std::uint64_t token) noexcept;

    // Audio thread: how many taps wait now. The block takes exactly these, even if more arrive.
    std::int32_t queued() const noexcept;

    // Audio thread: the `index`-th waiting tap (0 = the oldest), for index < queued().
    const Entry& peek (std::int32_t index) const noexcept;

    // Audio thread: drops the `count` oldest taps, delivered or not.
    void consume (std::int32_t count) noexcept;

    // While the audio thread is stopped.
    void reset() noexcept;

private:
    std::array<Entry, (size_t)capacity> entries{};
    std::atomic<std::int32_t> readPosition{0};
    std::atomic<std::int32_t> writePosition{0};
};

// The latest motion reading, guarded by a flag that the audio thread only ever tries to take.
class MotionExchange
{
public:
    // The producer's side: may wait briefly while the audio thread copies.
    void publish (const MotionReading& reading) noexcept;

    // Audio thread: copies the latest reading into `copy` unless the producer holds the flag now, in
    // which case `copy` keeps what it had. Never waits.
    [[nodiscard]] bool tryCopy (MotionReading& copy) noexcept;

private:
    std::atomic<std::int32_t> busy{0};
    MotionReading latest;
};

// Packing of the value that travels with each gesture.
std::uint32_t packGesturePosition (int index, float position) noexcept; // round(position x 1000) x 8 + index
} // namespace tessivane
