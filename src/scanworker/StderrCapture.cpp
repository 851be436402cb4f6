#include "scanworker/StderrCapture.h"

#include "hosting/DiagnosticLog.h"
#include "scanworker/FatalSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace WorkerDiagnostics
{
namespace
{
constexpr int readBytes = 4096;
constexpr int idlePauseMs = 20;
constexpr int budgetBytes = 65536;
constexpr juce::uint32 windowMs = 1000;
// The most bytes of one line in one record.
constexpr std::size_t recordBytes = 4096;

void closeIfOpen (int& descriptor)
{
    if (descriptor >= 0)
        ::close (descriptor);
    descriptor = -1;
}

bool markCloseOnExecAndNonBlocking (int descriptor)
{
    const auto flags = ::fcntl (descriptor, F_GETFL);
    return ::fcntl (descriptor, F_SETFD, FD_CLOEXEC) == 0 && flags >= 0 &&
           ::fcntl (descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool makePipe (int& readEnd, int& writeEnd)
{
    int ends[2];
    if (::pipe (ends) != 0)
        return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    markCloseOnExecAndNonBlocking (readEnd);
    markCloseOnExecAndNonBlocking (writeEnd);
    return true;
}

// Text from a plug-in as one record's text: its bytes escaped as any outside bytes are (controls, line
// separators, backslashes, and bytes that are not clean UTF-8 as "\xHH").
juce::String escapedText (std::string_view bytes)
{
    return AppStorage::escapeForLog (bytes.data(), bytes.size());
}

// Where a piece of at most `limit` bytes of `text` may end without cutting a UTF-8 sequence.
std::size_t pieceEnd (std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    auto end = limit;
    for (int back = 0; back < 3 && end > 1 && ((unsigned char)text[end] & 0xc0) == 0x80; ++back)
        --end;
    return end;
}

// One line of error output as records: one, or one per piece of a line longer than a record holds.
void logLine (std::string_view line)
{
    do
    {
        const auto end = pieceEnd (line, recordBytes);
        AppStorage::appendDiagnosticLog ("Worker stderr: " + escapedText (line.substr (0, end)));
        line.remove_prefix (end);
    } while (!line.empty());
}
} // namespace

StderrCapture::StderrCapture (juce::uint32 partialLineRest)
    : juce::Thread ("Worker diagnostic drain")
    , partialLineRestMs (partialLineRest)
{
    if (!makePipe (pipeReadFd, pipeWriteFd))
        return;

    savedStderrFd = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderrFd < 0 || !makePipe (fatalReadFd, fatalWriteFd) || ::dup2 (pipeWriteFd, STDERR_FILENO) < 0)
    {
        closeIfOpen (pipeReadFd);
        closeIfOpen (pipeWriteFd);
        closeIfOpen (savedStderrFd);
        closeIfOpen (fatalReadFd);
        closeIfOpen (fatalWriteFd);
        return;
    }

    if (!startThread())
    {
        ::dup2 (savedStderrFd, STDERR_FILENO);
        closeIfOpen (savedStderrFd);
        closeIfOpen (pipeWriteFd);
        closeIfOpen (fatalWriteFd);
    }
}

StderrCapture::~StderrCapture()
{
    PluginScan::forgetFatalSignalOutputs();
    if (savedStderrFd >= 0)
    {
        ::dup2 (savedStderrFd, STDERR_FILENO);
        closeIfOpen (savedStderrFd);
        closeIfOpen (pipeWriteFd);
    }
    // The thread takes what is left in the pipe before it ends.
    stopThread (-1);
    closeIfOpen (pipeReadFd);
    closeIfOpen (pipeWriteFd);
    closeIfOpen (savedStderrFd);
    closeIfOpen (fatalReadFd);
    closeIfOpen (fatalWriteFd);
}

void StderrCapture::run()
{
    windowStart = juce::Time::getMillisecondCounter();
    while (!threadShouldExit())
    {
        pollfd wanted[] = {{pipeReadFd, POLLIN, 0}, {fatalReadFd, POLLIN, 0}};
        ::poll (wanted, fatalReadFd >= 0 ? 2 : 1, idlePauseMs);
        // The error output first, so that a plug-in's last words stand before the fatal-signal line.
        while (drainErrorOutput())
        {
        }
        if (!pending.empty() && juce::Time::getMillisecondCounter() - lastArrival >= partialLineRestMs)
            logPendingPart();
        logFatalLines();
    }
    while (drainErrorOutput())
    {
    }
    logPendingPart();
}

bool StderrCapture::drainErrorOutput()
{
    char buffer[readBytes];
    const auto got = ::read (pipeReadFd, buffer, sizeof (buffer));
    if (got <= 0)
        return false;

    const auto now = juce::Time::getMillisecondCounter();
    if (now - windowStart >= windowMs)
    {
        windowStart = now;
        taken = 0;
    }
    if (taken >= budgetBytes)
        return true; // read and discarded, so the pipe never stays full
    const auto count = std::min (budgetBytes - taken, (int)got);
    taken += count;
    pending.append (buffer, (std::size_t)count);
    lastArrival = now;
    logCompleteLines();
    return true;
}

void StderrCapture::logCompleteLines()
{
    for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
    {
        auto line = std::string_view (pending).substr (0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix (1);
        logLine (line);
        pending.erase (0, end + 1);
    }
    // A line that keeps growing is logged piece by piece; a piece ends only once the byte after it is
    // known, so a character that arrives in two reads stays whole.
    while (pending.size() > recordBytes)
    {
        const auto end = pieceEnd (pending, recordBytes);
        logLine (std::string_view (pending).substr (0, end));
        pending.erase (0, end);
    }
}

void StderrCapture::logPendingPart()
{
    if (pending.empty())
        return;
    logLine (pending);
    pending.clear();
}

void StderrCapture::logFatalLines()
{
    char buffer[256];
    const auto got = fatalReadFd >= 0 ? ::read (fatalReadFd, buffer, sizeof (buffer)) : -1;
    if (got <= 0)
        return;
    logPendingPart();
    for (std::string_view rest (buffer, (std::size_t)got); !rest.empty();)
    {
        const auto end = std::min (rest.find ('\n'), rest.size());
        if (end > 0)
            AppStorage::appendDiagnosticLog (escapedText (rest.substr (0, end)));
        rest.remove_prefix (std::min (end + 1, rest.size()));
    }
    PluginScan::noteFatalSignalLineLogged();
}
} // namespace WorkerDiagnostics
