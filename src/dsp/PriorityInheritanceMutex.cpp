/*
 * Wraps one pthread mutex, set up in the constructor and destroyed with the object, behind the
 * standard lock calls. The owner may lock again, and each successful lock or try needs its own
 * unlock.
 */
#include "dsp/PriorityInheritanceMutex.h"

namespace kelvane
{
PriorityInheritanceMutex::PriorityInheritanceMutex() noexcept
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init (&attributes);
    pthread_mutexattr_settype (&attributes, PTHREAD_MUTEX_RECURSIVE);
    const bool inherits = pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_INHERIT) == 0;
    // A system without priority inheritance still gets a working recursive mutex.
    if (pthread_mutex_init (&mutex, &attributes) != 0 && inherits)
    {
        // Only the protocol changes, so the second attempt keeps the recursive type set above.
        pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init (&mutex, &attributes);
    }
    pthread_mutexattr_destroy (&attributes);
}

PriorityInheritanceMutex::~PriorityInheritanceMutex()
{
    pthread_mutex_destroy (&mutex);
}

void PriorityInheritanceMutex::lock() noexcept
{
    pthread_mutex_lock (&mutex);
}

bool PriorityInheritanceMutex::try_lock() noexcept
{
    // Any non-zero result, such as EBUSY while another thread holds the mutex, becomes false.
    return pthread_mutex_trylock (&mutex) == 0;
}

void PriorityInheritanceMutex::unlock() noexcept
{
    pthread_mutex_unlock (&mutex);
}
} // namespace kelvane
