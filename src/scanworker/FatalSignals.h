#pragma once

#include <csignal>

namespace PluginScan
{
// Set once by the start-up, just before the fatal-signal handlers are installed; the handler writes
// its line only while it is set. (One byte wide; it holds no descriptor.)
extern volatile std::sig_atomic_t workerDiagnosticFd;

// Installs exitScanWorkerAfterFatalSignal for SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV and SIGTRAP,
// each returning to the default action once delivered. originalErrorOutput (or -1) is the error
// output from before the capture, which gets the line too. fatalLineOutput (or -1) is the capture's
// pipe for the line: the handler waits up to a second for the capture to log it before the process
// ends, since nothing in the handler itself may take the log's locks.
void installFatalSignalHandlers (int originalErrorOutput, int fatalLineOutput);

// Writes "Scan worker fatal signal: NN\n" and ends the process with 128 + the signal number. Calls
// only write, nanosleep and _exit, and reads one lock-free counter.
void exitScanWorkerAfterFatalSignal (int signal);

// Called by the capture each time it has logged what arrived on the fatal-line pipe.
void noteFatalSignalLineLogged() noexcept;

// Called by the capture before it closes its descriptors: the handler writes to neither of them any
// more (only to the error output of the moment).
void forgetFatalSignalOutputs() noexcept;
} // namespace PluginScan
