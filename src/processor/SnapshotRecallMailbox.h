#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace tessivane
{
// Carries a Snapshot Switch's recall request from the audio thread to the message thread without a
// lock. One writer (the audio thread) and one reader (the housekeeping tick): the writer makes the
// counter odd, writes, makes it even; the reader uses a copy only when the counter was even and
// unchanged around it. A newer request overwrites one not yet read, so only the latest counts.
class SnapshotRecallMailbox
{
public:
    static constexpr std::int32_t noSlot = 0xFFFF;

    struct Request
    {
        std::int32_t slot = noSlot;
        std::int32_t requestKind = 0; // low 16 bits travel
        std::int32_t moduleId = 0;
        std::uint64_t generation = 0; // the document generation the audio thread saw
        std::uint64_t token = 0;      // the asking module's instance token
    };

    // Audio thread.
    void publish (const Request& request) noexcept;
    // Message thread: the request written since the last take, when one was completely written.
    [[nodiscard]] std::optional<Request> take() noexcept;
    // Message thread: whether a request was written (or is being written) since the last take.
    bool hasNews() const noexcept { return sequence.load (std::memory_order_acquire) != seen; }
    // No request (slot 0xFFFF, generation and token 0), written like a request.
    void clear() noexcept { publish ({}); }

private:
    std::atomic<std::uint32_t> sequence{0};
    std::atomic<std::uint64_t> word{noSlot};
    std::atomic<std::uint64_t> generation{0};
    std::atomic<std::uint64_t> token{0};
    std::uint32_t seen = 0; // message thread only
};
} // namespace tessivane
