#include "scanworker/StderrCapture.h"

#include "hosting/DiagnosticLog.h"

#include <fcntl.h>
#include <unistd.h>

namespace WorkerDiagnostics
{
namespace
{
constexpr int readBytes = 4096;
constexpr int idlePauseMs = 20;
constexpr int budgetBytes = 65536;
constexpr juce::uint32 windowMs = 1000;

void closeIfOpen (int& descriptor)
{
    if (descriptor >= 0)
        ::close (descriptor);
    descriptor = -1;
}

bool markCloseOnExecAndNonBlocking (int descriptor)
{
    const auto flags = ::fcntl (descriptor, F_GETFL);
    return ::fcntl (descriptor, F_SETFD, FD_CLOEXEC) == 0 && flags >= 0
        && ::fcntl (descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}
} // namespace

StderrCapture::StderrCapture() : juce::Thread ("Worker diagnostic drain")
{
    int ends[2];
    if (::pipe (ends) != 0)
        return;
    pipeReadFd = ends[0];
    pipeWriteFd = ends[1];
    markCloseOnExecAndNonBlocking (pipeReadFd);
    markCloseOnExecAndNonBlocking (pipeWriteFd);

    savedStderrFd = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderrFd < 0 || ::dup2 (pipeWriteFd, STDERR_FILENO) < 0)
    {
        closeIfOpen (pipeReadFd);
        closeIfOpen (pipeWriteFd);
        closeIfOpen (savedStderrFd);
        return;
    }

    if (!startThread())
    {
        ::dup2 (savedStderrFd, STDERR_FILENO);
        closeIfOpen (savedStderrFd);
        closeIfOpen (pipeWriteFd);
    }
}

StderrCapture::~StderrCapture()
{
    if (savedStderrFd >= 0)
    {
        ::dup2 (savedStderrFd, STDERR_FILENO);
        closeIfOpen (savedStderrFd);
        closeIfOpen (pipeWriteFd);
    }
    stopThread (-1);
    closeIfOpen (pipeReadFd);
    closeIfOpen (pipeWriteFd);
    closeIfOpen (savedStderrFd);
}

void StderrCapture::run()
{
    char buffer[readBytes] = {};
    auto windowStart = juce::Time::getMillisecondCounter();
    int taken = 0;

    while (!threadShouldExit())
    {
        const auto got = ::read (pipeReadFd, buffer, sizeof (buffer));
        if (got <= 0)
        {
            wait (idlePauseMs);
            continue;
        }

        const auto now = juce::Time::getMillisecondCounter();
        if (now - windowStart >= windowMs)
        {
            windowStart = now;
            taken = 0;
        }
        if (taken >= budgetBytes)
            continue;

        const auto count = std::min (budgetBytes - taken, (int) got);
        // The chunk as read: a NUL byte ends the text, and a character cut at the end stays cut.
        const auto text = juce::String::fromUTF8 (buffer, (int) ::strnlen (buffer, (size_t) count));
        AppStorage::appendDiagnosticLog ("Worker stderr: " + text);
        taken += count;
    }
}
} // namespace WorkerDiagnostics
