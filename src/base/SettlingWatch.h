#pragma once

#include <algorithm>

namespace tessivane
{
// Whether periodic work has anything to do at a tick. `Words` is a small struct of values compared
// with ==: the counters and values the work reads, each raised or stored where it changes. The work is
// due when a word moved since the last look, while the caller's `pending` state holds (a flag another
// thread raised and the work has not taken yet), and for `settleMs` after either, for what settles over
// time after a change. Otherwise it is not due, and a tick costs the loads of the words.
template <typename Words>
class SettlingWatch
{
public:
    explicit SettlingWatch (double settleMsToUse) noexcept
        : settleMs (settleMsToUse)
    {
    }

    bool due (const Words& words, double time, bool pending)
    {
        moved = !seenAny || !(words == last);
        const bool news = moved || pending;
        if (!news)
            return time < busyUntil;
        last = words;
        seenAny = true;
        busyUntil = time + settleMs;
        return true;
    }

    // Whether the words moved at the last look (not only a pending state or the settling time).
    bool wordsMoved() const noexcept { return moved; }

    // Work that left something moving stays due for another settling time.
    void keepBusy (double time) noexcept { busyUntil = std::max (busyUntil, time + settleMs); }

private:
    const double settleMs;
    Words last{};
    bool seenAny = false;
    bool moved = false;
    double busyUntil = 0.0;
};
} // namespace tessivane
