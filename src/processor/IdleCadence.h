#pragma once

namespace tessivane
{
// The interval of a message-thread timer that collects what the audio thread and the host leave for
// it. It ticks at its own interval while it finds work; once it has found none for a second, and only
// while resting is allowed (a plug-in instance without an editor), it ticks every 200 ms until it finds
// work again. Each tick of an idle instance costs two threads a wake-up: this keeps an instance that
// only plays its patch from costing more than the sound.
class IdleCadence
{
public:
    static constexpr int restingInterval = 200;

    explicit IdleCadence (int busyIntervalMs) noexcept
        : busyInterval (busyIntervalMs)
    {
    }

    // The interval for the timer after a tick that did or did not find work.
    int next (bool foundWork, bool restAllowed) noexcept
    {
        if (foundWork || !restAllowed)
        {
            quietFor = 0;
            return busyInterval;
        }
        if (quietFor < 1000)
            quietFor += busyInterval;
        return quietFor >= 1000 ? restingInterval : busyInterval;
    }

private:
    const int busyInterval;
    int quietFor = 0; // milliseconds of ticks without work
};
} // namespace tessivane
