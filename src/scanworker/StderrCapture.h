#pragma once

#include <juce_core/juce_core.h>

namespace WorkerDiagnostics
{
// Points the process's error output at a pipe and copies what arrives into the diagnostic log as
// records "Worker stderr: " + text, at most 65536 bytes per second (the rest is read and discarded).
// Plug-in code loaded for a probe may write there; the hosts start the worker with its error output
// sent nowhere. A capture that cannot be set up leaves the error output as it was.
class StderrCapture : private juce::Thread
{
public:
    StderrCapture();
    ~StderrCapture() override;

    // The error output from before the capture, or -1: the fatal-signal line goes there as well.
    int originalErrorOutput() const noexcept { return savedStderrFd; }

private:
    void run() override;

    int pipeReadFd = -1;
    int pipeWriteFd = -1;
    int savedStderrFd = -1;
};
} // namespace WorkerDiagnostics
