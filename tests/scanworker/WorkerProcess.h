#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace tessivane::test
{
// The real scan worker started as a child process, its error output read through a pipe.
class WorkerProcess
{
public:
    // Starts TessivaneHost with these arguments after the program path. extraEnvironment holds
    // "NAME=value" entries that replace the test's own.
    explicit WorkerProcess (const std::vector<std::string>& arguments,
                            const std::vector<std::string>& extraEnvironment = {});
    ~WorkerProcess();

    bool started() const noexcept { return pid > 0; }
    int processId() const noexcept { return pid; }

    // The exit status (128 + signal number when it was killed by a signal), or -1 after the wait.
    int waitForExit (int timeoutMs);

    // Everything written to the worker's original error output so far.
    std::string errorOutput();

private:
    int pid = -1;
    int errorPipe = -1;
    int exitStatus = -1;
    std::string collected;
};
} // namespace tessivane::test
