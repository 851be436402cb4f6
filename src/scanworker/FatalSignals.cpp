/*
 * Turns a fatal signal into one diagnostic line and an exit status of 128 plus the signal number,
 * 139 for signal 11. Installing stores the descriptors that the handler writes to; the handler
 * then waits on a counter that is raised when the line has been logged. The shared state is
 * lock-free or sig_atomic_t, as a handler can interrupt other code midway.
 */
#include "scanworker/FatalSignals.h"

#include <atomic>
#include <ctime>
#include <initializer_list>

#include <unistd.h>

namespace PluginScan
{
volatile std::sig_atomic_t workerDiagnosticFd = 0;

namespace
{
volatile std::sig_atomic_t originalErrorOutputFd = -1;
volatile std::sig_atomic_t fatalLineFd = -1;

std::atomic<int> fatalLinesLogged{0};
static_assert (std::atomic<int>::is_always_lock_free, "the signal handler reads the counter");

constexpr int loggedWaitSteps = 100;
constexpr long loggedWaitStepNs = 10'000'000; // 100 steps of 10 ms: one second at most
} // namespace

void noteFatalSignalLineLogged() noexcept
{
    fatalLinesLogged.fetch_add (1);
}

// Afterwards the handler still runs, but writes to standard error alone and does not wait.
void forgetFatalSignalOutputs() noexcept
{
    fatalLineFd = -1;
    originalErrorOutputFd = -1;
}

void exitScanWorkerAfterFatalSignal (int signal)
{
    if (workerDiagnosticFd != 0)
    {
        char line[] = "Scan worker fatal signal: 00\n";
        // The array holds 30 bytes with its terminator, so the digits start at 26; signal 11
        // overwrites both zeros.
        constexpr int digits = sizeof (line) - 4;
        line[digits] = (char)('0' + (signal / 10) % 10);
        line[digits + 1] = (char)('0' + signal % 10);
        // Read before the write: a line logged at once would otherwise already be in the count,
        // and the wait would run its full second.
        const int logged = fatalLinesLogged.load();
        const int logPipe = fatalLineFd;
        [[maybe_unused]] auto written = ::write (logPipe >= 0 ? logPipe : STDERR_FILENO, line, sizeof (line) - 1);
        const bool sentToLog = logPipe >= 0 && written == (ssize_t)sizeof (line) - 1;
        if (originalErrorOutputFd >= 0)
            written = ::write (originalErrorOutputFd, line, sizeof (line) - 1);
        // The capture's thread writes the record, unless the crash holds what it needs.
        const timespec step{0, loggedWaitStepNs};
        for (int waited = 0; sentToLog && waited < loggedWaitSteps && fatalLinesLogged.load() == logged; ++waited)
            ::nanosleep (&step, nullptr);
    }
    ::_exit (128 + signal);
}

void installFatalSignalHandlers (int originalErrorOutput, int fatalLineOutput)
{
    originalErrorOutputFd = originalErrorOutput;
    fatalLineFd = fatalLineOutput;
    workerDiagnosticFd = 1;

    struct sigaction action
    {
    };
    action.sa_handler = exitScanWorkerAfterFatalSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP})
        ::sigaction (signal, &action, nullptr);
}
} // namespace PluginScan
