#include "scanworker/FatalSignals.h"

#include <initializer_list>

#include <unistd.h>

namespace PluginScan
{
volatile std::sig_atomic_t workerDiagnosticFd = 0;

namespace
{
volatile std::sig_atomic_t originalErrorOutputFd = -1;
} // namespace

void exitScanWorkerAfterFatalSignal (int signal)
{
    if (workerDiagnosticFd != 0)
    {
        char line[] = "Scan worker fatal signal: 00\n";
        constexpr int digits = sizeof (line) - 4;
        line[digits] = (char) ('0' + (signal / 10) % 10);
        line[digits + 1] = (char) ('0' + signal % 10);
        [[maybe_unused]] auto written = ::write (STDERR_FILENO, line, sizeof (line) - 1);
        if (originalErrorOutputFd >= 0)
            written = ::write (originalErrorOutputFd, line, sizeof (line) - 1);
    }
    ::_exit (128 + signal);
}

void installFatalSignalHandlers (int originalErrorOutput)
{
    originalErrorOutputFd = originalErrorOutput;
    workerDiagnosticFd = 1;

    struct sigaction action {};
    action.sa_handler = exitScanWorkerAfterFatalSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : { SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP })
        ::sigaction (signal, &action, nullptr);
}
} // namespace PluginScan
