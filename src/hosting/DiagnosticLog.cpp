#include "hosting/DiagnosticLog.h"

#include "base/PrivateFiles.h"
#include "base/Utf8Text.h"
#include "base/WholeFileWriting.h"
#include "settings/InterProcessFileLock.h"
#include "settings/UserFolders.h"

#include <cstring>

namespace AppStorage
{
namespace
{
constexpr long long logByteBound = 1048576;
constexpr int logGenerations = 2;
constexpr int textBound = 16384;
constexpr int truncatedTextLength = 16360;
constexpr int lineBound = 16384;
constexpr int truncatedLineLength = 16364;
constexpr int lockWaitMs = 250;
constexpr size_t streamBufferBytes = 16384;

juce::File generationFile (const juce::File& file, int generation)
{
    return file.getSiblingFile (file.getFileName() + "." + juce::String (generation));
}

juce::File sectionMarkerFile (const juce::File& file)
{
    return file.getSiblingFile (file.getFileName() + ".section");
}

// Whether the file begins with the line the section marker holds: the first file of the latest section.
bool startsSection (const juce::File& file, const juce::File& marker)
{
    if (!marker.existsAsFile() || !file.existsAsFile() || marker.getSize() > 4 * lineBound)
        return false;
    juce::MemoryBlock expected;
    if (!marker.loadFileAsData (expected) || expected.isEmpty())
        return false;
    juce::FileInputStream input (file);
    juce::MemoryBlock head;
    return input.openedOk() && input.readIntoMemoryBlock (head, (ssize_t)expected.getSize()) == expected.getSize() &&
           head == expected;
}

// Keeps the last byteBound bytes of a file that another writer let grow too large, replacing it whole
// (WholeFileWriting.h): a kill while it is cut leaves the long log or the cut one. On any failure the
// file stays as it was and false comes back.
bool cutToLastBytes (const juce::File& file, long long byteBound)
{
    juce::FileInputStream input (file);
    if (!input.openedOk() || !input.setPosition (input.getTotalLength() - byteBound))
        return false;
    juce::MemoryBlock kept;
    if (input.readIntoMemoryBlock (kept, (ssize_t)byteBound) != (size_t)byteBound)
        return false;
    return tessivane::replaceFilePrivately (file, kept.getData(), kept.getSize());
}

// Moves the file to generation 1 and each generation one further; the last one is deleted. The first
// file of the latest section stays, though: when it is the last generation, the one before it goes.
bool rotate (const juce::File& file, int generations)
{
    if (generations < 1)
        return file.deleteFile();

    auto last = generationFile (file, generations);
    if (generations >= 2 && startsSection (last, sectionMarkerFile (file)))
        last = generationFile (file, --generations);
    if (last.exists() && !last.deleteRecursively())
        return false;
    for (int generation = generations - 1; generation >= 1; --generation)
    {
        const auto older = generationFile (file, generation);
        if (older.exists() && !older.moveFileTo (generationFile (file, generation + 1)))
            return false;
    }
    return !file.exists() || file.moveFileTo (generationFile (file, 1));
}

juce::File legacyLogFile()
{
    return tessivane::productApplicationDataFolder()
        .getChildFile ("Tessivane/PluginHost")
        .getChildFile ("plugin_host.log");
}

// Between the threads and processes of this user that append to the log.
tessivane::InterProcessFileLock& logFileLock()
{
    static tessivane::InterProcessFileLock lock ("TessivanePluginHostLog.lock");
    return lock;
}
} // namespace

juce::File diagnosticLogLockFile()
{
    return logFileLock().getLockFile();
}

juce::File getLogFile()
{
    static const juce::File logFile = []
    {
        const auto folder = tessivane::productStateFolder().getChildFile ("Tessivane");
        tessivane::createPrivateFolder (folder);
        const auto log = folder.getChildFile ("plugin_host.log");
        tessivane::removeWorkFilesLeftIn (folder, tessivane::hiddenSiblingNaming (log));

        const auto legacy = legacyLogFile();
        tessivane::createPrivateFolder (legacy.getParentDirectory());
        if (!log.existsAsFile() && legacy.existsAsFile())
            legacy.moveFileTo (log);
        return log;
    }();
    return logFile;
}

void appendBoundedLog (const juce::File& file, const juce::String& line, long long byteBound, int generations)
{
    for (int generation = 1; generation <= generations; ++generation)
    {
        const auto older = generationFile (file, generation);
        if (older.existsAsFile() && older.getSize() > byteBound && !older.deleteFile())
            return;
    }

    if (file.existsAsFile() && file.getSize() > byteBound && !cutToLastBytes (file, byteBound))
        return;

    const auto bounded =
        line.length() > lineBound ? line.substring (0, truncatedLineLength) + "\n[record truncated]\n" : line;
    const auto bytes = bounded.toStdString();
    const auto byteCount = (size_t)std::min<long long> ((long long)bytes.size(), byteBound);

    if (file.exists() && file.getSize() > byteBound - (long long)byteCount && !rotate (file, generations))
        return;

    if (!tessivane::createPrivateFile (file))
        return;
    juce::FileOutputStream output (file, streamBufferBytes);
    if (output.openedOk() && output.write (bytes.data(), byteCount))
        output.flush();
}

namespace
{
// Runs `write` with the line of one record under the process lock and the inter-process lock; drops
// the record when the other processes keep the lock longer than 250 ms.
template <typename Write>
void writeRecord (const juce::String& text, Write&& write)
{
    static juce::CriticalSection logLock;

    const juce::ScopedLock processLock (logLock);
    auto& interProcessLogLock = logFileLock();
    if (!interProcessLogLock.enter (lockWaitMs))
        return;

    const auto bounded =
        text.length() > textBound ? text.substring (0, truncatedTextLength) + "\n[record truncated]" : text;
    write ("[" + juce::Time::getCurrentTime().toISO8601 (true) + "] " + bounded + "\n");

    interProcessLogLock.exit();
}
} // namespace

void appendDiagnosticLog (const juce::String& text)
{
    writeRecord (text, [] (const juce::String& line)
                 { appendBoundedLog (getLogFile(), line, logByteBound, logGenerations); });
}

void startDiagnosticLogSection (const juce::String& text)
{
    writeRecord (text,
                 [] (const juce::String& line)
                 {
                     const auto log = getLogFile();
                     sectionMarkerFile (log).deleteFile(); // the section before ends here
                     if (log.getSize() > 0 && !rotate (log, logGenerations))
                         return;
                     appendBoundedLog (log, line, logByteBound, logGenerations);
                     // The marker names the section's first line as the file holds it (cut to the line bound).
                     juce::MemoryBlock head;
                     juce::FileInputStream input (log);
                     if (input.openedOk() && input.readIntoMemoryBlock (head, (ssize_t)line.getNumBytesAsUTF8()) > 0)
                         // Without the marker the next trim keeps a little more of the log: nothing is lost.
                         (void)tessivane::replaceFilePrivately (sectionMarkerFile (log), head.getData(),
                                                                head.getSize());
                 });
}

juce::String escapeForLog (const juce::String& text)
{
    // The bytes, not the characters: a string built from outside bytes may hold invalid UTF-8, which
    // the framework's character iterator (and so its byte count) can step past the end of.
    const auto* bytes = text.toRawUTF8();
    return escapeForLog (bytes, std::strlen (bytes));
}

juce::String escapeForLog (const void* bytes, std::size_t size)
{
    const auto escaped = tessivane::escapeBytesForLog ({static_cast<const char*> (bytes), size});
    return juce::String::fromUTF8 (escaped.data(), (int)escaped.size());
}
} // namespace AppStorage
