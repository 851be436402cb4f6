#pragma once

#include <atomic>

namespace tessivane
{
// The slot through which the message thread offers one object to the audio thread. Both sides use a
// single atomic exchange, so neither ever waits: publishing returns whatever the audio thread has not
// taken yet (the publisher then owns it again), taking empties the slot.
template <typename Item>
class PendingSlot
{
public:
    // Message thread. The release half makes everything written into `item` visible to the taker.
    Item* publish (Item* item) noexcept { return slot.exchange (item, std::memory_order_acq_rel); }

    // Either thread; the acquire half pairs with `publish`.
    Item* take() noexcept { return slot.exchange (nullptr, std::memory_order_acq_rel); }

    // The object waiting now, for the publishing thread's own bookkeeping; it may be taken at any moment.
    Item* peek() const noexcept { return slot.load (std::memory_order_acquire); }

private:
    std::atomic<Item*> slot{nullptr};
};

// Objects that the audio thread has finished with, on their way back to the message thread, linked
// through each item's `retiredLink`. The audio thread pushes with a compare-and-swap loop (no waiting,
// no allocation); the message thread takes the whole list at once. With one taker that always empties
// the list, a pushed item can never reappear under the head while a push is in flight, so the list
// has no ABA hazard.
template <typename Item>
class RetireList
{
public:
    // Audio thread. The release ordering hands the audio thread's last writes to the taker.
    void push (Item* item) noexcept
    {
        auto* head = top.load (std::memory_order_relaxed);
        do
        {
            item->retiredLink = head;
        } while (!top.compare_exchange_weak (head, item, std::memory_order_release, std::memory_order_relaxed));
    }

    // Message thread: the newest item first, followed through `retiredLink`; null when empty.
    Item* takeAll() noexcept { return top.exchange (nullptr, std::memory_order_acquire); }

    bool isEmpty() const noexcept { return top.load (std::memory_order_acquire) == nullptr; }

private:
    std::atomic<Item*> top{nullptr};
};
} // namespace tessivane
