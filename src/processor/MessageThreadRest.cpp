#include "processor/MessageThreadRest.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
#include "juce_events/native/juce_linux_EventLoopInternal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace juce
{
// The framework's dispatch of one round of its run loop's ready events (its own plug-in message thread
// calls it, then sleeps a millisecond when nothing was ready).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
#endif

namespace tessivane
{
namespace
{
thread_local bool restingHere = false;

#if JUCE_LINUX || JUCE_BSD
std::atomic<bool> restPosted{false};

// Wakes the rest when the thread is asked to stop: the framework stops its message thread when a host
// loop takes over (an editor opens) and when the last instance goes.
class StopWaker final : public juce::Thread::Listener
{
public:
    explicit StopWaker (juce::Thread& threadToWatch)
        : thread (threadToWatch)
        , descriptor (::eventfd (0, EFD_CLOEXEC))
    {
        thread.addListener (this);
    }

    ~StopWaker() override
    {
        thread.removeListener (this);
        if (descriptor >= 0)
            ::close (descriptor);
    }

    void exitSignalSent() override
    {
        if (descriptor < 0)
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (descriptor, &one, sizeof (one));
    }

    int fd() const noexcept { return descriptor; }

private:
    juce::Thread& thread;
    const int descriptor;
};

bool shouldGoOn (juce::Thread& thread)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && !thread.threadShouldExit() && !messages->hasStopMessageBeenSent() &&
           messages->isThisTheMessageThread();
}

// Sleeps until one of the run loop's descriptors (the message queue, the display connection, those of
// hosted plug-ins) or the stop waker is ready, then lets the framework dispatch what is ready. The
// descriptors are read again every round, so ones added or removed meanwhile count from the next.
void rest (juce::Thread& thread)
{
    const StopWaker waker (thread);
    if (waker.fd() < 0)
        return;
    std::vector<pollfd> waiting;
    while (shouldGoOn (thread))
    {
        waiting.clear();
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            waiting.push_back ({fd, POLLIN, 0});
        waiting.push_back ({waker.fd(), POLLIN, 0});
        if (::poll (waiting.data(), (nfds_t)waiting.size(), -1) < 0 && errno != EINTR)
            return;
        if (waiting.back().revents != 0)
            return;
        // Whatever is ready is the framework's to dispatch. A descriptor closed between the listing and
        // the wait reads as invalid and the next listing leaves it out; one that stays ready with
        // nothing to dispatch (closed without being unregistered) is waited out as the framework's own
        // loop would, a millisecond at a time, rather than spun on.
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
}
#endif
} // namespace

bool isMessageThreadResting() noexcept
{
    return restingHere;
}

void restMessageThreadBetweenMessages()
{
#if JUCE_LINUX || JUCE_BSD
    // Only the framework's own background message thread is a framework thread among message threads:
    // a host's thread (an open editor's run loop) or a program's main thread is not.
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (juce::Thread::getCurrentThread() == nullptr || restingHere || messages == nullptr ||
        !messages->isThisTheMessageThread() || restPosted.exchange (true))
        return;
    const bool posted = juce::MessageManager::callAsync (
        []
        {
            restPosted.store (false);
            auto* current = juce::Thread::getCurrentThread();
            if (current == nullptr || restingHere)
                return;
            restingHere = true;
            rest (*current);
            restingHere = false;
        });
    if (!posted)
        restPosted.store (false);
#endif
}
} // namespace tessivane
