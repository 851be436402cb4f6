#pragma once

#include <pthread.h>

namespace kelvane
{
// A recursive mutex that lends its owner the priority of whoever waits for it, so that a
// low-priority thread holding it cannot keep a higher-priority waiter (an offline render) behind
// ordinary threads. Meets the standard Lockable requirements.
class PriorityInheritanceMutex
{
public:
    PriorityInheritanceMutex() noexcept;
    ~PriorityInheritanceMutex();

    PriorityInheritanceMutex (const PriorityInheritanceMutex&) = delete;
    PriorityInheritanceMutex& operator= (const PriorityInheritanceMutex&) = delete;

    void lock() noexcept;
    [[nodiscard]] bool try_lock() noexcept;
    void unlock() noexcept;

private:
    pthread_mutex_t mutex;
};
} // namespace kelvane
