#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace WorkerDiagnostics
{
// Points the process's error output at a pipe and copies what arrives into the diagnostic log, one
// record "Worker stderr: " + line for each line, its control characters escaped, so nothing a plug-in
// writes can split a record or start one of its own. At most 65536 bytes of error output a second are
// taken (the rest is read and discarded); a line longer than 4096 bytes continues in further records,
// and a line left without its line feed is logged once nothing more has come for a while (100 ms unless
// the capture is given another rest, as its tests do to be free of the machine's timing). Plug-in code
// loaded for a probe may write there; the hosts start the worker with its error output sent nowhere.
// A capture that cannot be set up leaves the error output as it was.
//
// A second pipe carries the fatal-signal line, which is logged as it stands, outside the budget.
class StderrCapture : private juce::Thread
{
public:
    explicit StderrCapture (juce::uint32 partialLineRestMs = 100);
    ~StderrCapture() override;

    // The error output from before the capture, or -1: the fatal-signal line goes there as well.
    int originalErrorOutput() const noexcept { return savedStderrFd; }
    // Where the fatal-signal handler writes its line for the log, or -1 when the capture is not in
    // force.
    int fatalLineOutput() const noexcept { return fatalWriteFd; }

private:
    void run() override;
    // Takes what the error output holds now; false when it held nothing.
    bool drainErrorOutput();
    void logCompleteLines();
    void logPendingPart();
    void logFatalLines();

    int pipeReadFd = -1;
    int pipeWriteFd = -1;
    int savedStderrFd = -1;
    int fatalReadFd = -1;
    int fatalWriteFd = -1;

    // How long a line without its line feed rests before it is logged as far as it came.
    const juce::uint32 partialLineRestMs;

    // The drain thread's own: the window of the budget and the line not yet ended.
    juce::uint32 windowStart = 0;
    int taken = 0;
    std::string pending;
    juce::uint32 lastArrival = 0;
};
} // namespace WorkerDiagnostics
