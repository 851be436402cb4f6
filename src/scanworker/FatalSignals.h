#pragma once

#include <csignal>

namespace PluginScan
{
// Set once by the start-up, just before the fatal-signal handlers are installed; the handler writes
// its line only while it is set. (One byte wide; it holds no descriptor.)
extern volatile std::sig_atomic_t workerDiagnosticFd;

// Installs exitScanWorkerAfterFatalSignal for SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV and SIGTRAP,
// each returning to the default action once delivered. originalErrorOutput (or -1) is the error
// output from before the capture: the line is written there too, since the capture pipe dies with
// the process before its drain can read it.
void installFatalSignalHandlers (int originalErrorOutput);

// Writes "Scan worker fatal signal: NN\n" and ends the process with 128 + the signal number. Calls
// only write and _exit.
void exitScanWorkerAfterFatalSignal (int signal);
} // namespace PluginScan
