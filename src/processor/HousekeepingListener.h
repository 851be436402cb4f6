#pragma once

namespace tessivane
{
// A message-thread part of an editor that ticks with the processor's housekeeping instead of with a
// timer of its own. Each timer of an open window costs the framework's timer thread and the message
// thread a wake-up at every tick, also while nothing moves; parts that tick at about the same pace
// share the housekeeping's one. While any listener is registered the housekeeping keeps its busy
// interval (it never rests), so the listeners' pace is steady.
class HousekeepingListener
{
public:
    virtual ~HousekeepingListener() = default;
    // Called after each housekeeping tick, on the message thread.
    virtual void housekeepingTicked() = 0;
};
} // namespace tessivane
