#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <sys/types.h>

namespace PluginScan
{
// One started scan worker. It is spawned from an argument list (no shell), with no descriptor of
// this process but its standard streams, which lead to /dev/null. The process is reaped exactly once:
// after that it is never signalled again, so a recycled process id cannot be hit.
class ScanWorkerProcess
{
public:
    ScanWorkerProcess() = default;
    // Kills a worker that still runs and reaps it.
    ~ScanWorkerProcess();

    ScanWorkerProcess (const ScanWorkerProcess&) = delete;
    ScanWorkerProcess& operator= (const ScanWorkerProcess&) = delete;

    // arguments[0] is the program's full path. False when nothing was started.
    bool start (const juce::StringArray& arguments);

    // The process id of the started worker; 0 when none was started.
    pid_t processId() const noexcept { return pid; }

    // Asks without blocking whether the worker still runs; a stopped worker runs. An ended worker is
    // reaped here and its exit recorded.
    bool isRunning();

    // The exit status of an ended worker (128 + signal number when a signal ended it), else -1.
    int exitStatus();

    // Sends SIGKILL to a worker that still runs; true when a signal was sent.
    bool kill();

    // Polls every 2 ms until the worker has ended, at most timeoutMs; true when it has.
    bool waitForProcessToFinish (int timeoutMs);

private:
    bool pollLocked();

    std::mutex lock;
    pid_t pid = 0;
    bool reaped = false;
    int status = -1;
};
} // namespace PluginScan
