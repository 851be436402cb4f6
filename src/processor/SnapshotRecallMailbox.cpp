/*
 * Passes the latest recall request between two threads through relaxed atomics guarded by a
 * sequence counter. take does not spin: a write in progress gives nullopt and the request stays
 * news for a later call.
 */
#include "processor/SnapshotRecallMailbox.h"

namespace tessivane
{
void SnapshotRecallMailbox::publish (const Request& request) noexcept
{
    sequence.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    // Bits 0 to 15 hold the slot, 16 to 31 the kind and 32 to 63 the module: slot 3, kind 1,
    // module 5 give 0x0000000500010003. The unsigned casts and masks keep a negative number's sign
    // bits out of its neighbours.
    const auto packed = ((std::uint64_t) (std::uint32_t)request.slot & 0xFFFFu) |
                        (((std::uint64_t) (std::uint32_t)request.requestKind & 0xFFFFu) << 16) |
                        ((std::uint64_t) (std::uint32_t)request.moduleId << 32);
    word.store (packed, std::memory_order_relaxed);
    generation.store (request.generation, std::memory_order_relaxed);
    token.store (request.token, std::memory_order_relaxed);
    sequence.fetch_add (1, std::memory_order_release);
}

std::optional<SnapshotRecallMailbox::Request> SnapshotRecallMailbox::take() noexcept
{
    const auto before = sequence.load (std::memory_order_acquire);
    if ((before & 1u) != 0 || before == seen)
        return std::nullopt;
    const auto packed = word.load (std::memory_order_relaxed);
    Request request;
    request.generation = generation.load (std::memory_order_relaxed);
    request.token = token.load (std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_acquire);
    if (sequence.load (std::memory_order_relaxed) != before)
        return std::nullopt; // being written: a later tick reads it
    // Moved only after an unbroken copy, so an interrupted read does not lose the request.
    seen = before;
    request.slot = (std::int32_t) (packed & 0xFFFFu);
    request.requestKind = (std::int32_t) ((packed >> 16) & 0xFFFFu);
    request.moduleId = (std::int32_t) (std::uint32_t) (packed >> 32);
    return request;
}
} // namespace tessivane
