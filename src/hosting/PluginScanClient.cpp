/*
 * Asks a separate worker process which plug-in files exist and what types each one holds, and
 * turns its XML replies into results. Discovery starts a worker for the one request and drops it
 * on return, while OutOfProcessPluginScanner keeps its worker from one successful probe to the
 * next. Both send one request and then loop over short waits, testing for an abort and a timeout
 * before each wait. Replies are filtered before use: probe types must belong to the probed file,
 * and candidate names are sanitised.
 */
#include "hosting/PluginScanClient.h"

#include "base/LabelSanitising.h"
#include "hosting/DiagnosticLog.h"
#include "hosting/PluginHostFolder.h"
#include "patchfile/PluginDescriptionXml.h"

#include <chrono>
#include <mutex>

namespace PluginScan
{
namespace
{
const char* const couldNotStart = "Could not start the folder discovery worker.";
const char* const couldNotContact = "Could not contact the folder discovery worker.";
const char* const discoveryTimedOut = "Folder discovery timed out. Check unavailable or network scan folders.";
const char* const invalidResult = "The folder discovery worker stopped or returned an invalid result.";

// The candidate lists stay empty. An abort passes an empty error, so callers must go by the status
// and not by the text.
DiscoveryResult failure (int status, const juce::String& error)
{
    DiscoveryResult result;
    result.status = status;
    result.error = error;
    return result;
}

bool asked (const std::function<bool()>& test)
{
    // Calling an empty std::function throws, so a missing test counts as "no".
    return test && test();
}

// Uses the steady clock, so a change of the system time neither triggers nor delays a timeout.
juce::int64 millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count();
}

// A type the worker describes belongs to the probed file: the file itself or a file inside its bundle.
bool belongsTo (const juce::PluginDescription& type, const juce::String& fileOrIdentifier)
{
    // The added "/" keeps neighbours out: for "/p/A.vst3", "/p/A.vst3/Contents/x" belongs but
    // "/p/A.vst3x" does not.
    return type.fileOrIdentifier == fileOrIdentifier ||
           type.fileOrIdentifier.startsWith (fileOrIdentifier.trimCharactersAtEnd ("/") + "/");
}
} // namespace

juce::String probeTimedOutText (int timeoutMs)
{
    return "Probe timed out after " + juce::String (timeoutMs / 1000) + " seconds";
}

DiscoveryResult discoverCandidatesInWorker (const juce::String& formatName, const juce::FileSearchPath& searchPath,
                                            const std::function<bool()>& shouldAbort, int timeoutMs)
{
    return discoverCandidatesInWorker (formatName, searchPath, shouldAbort, timeoutMs,
                                       tessivane::findScanWorkerExecutable().getFullPathName());
}

DiscoveryResult discoverCandidatesInWorker (const juce::String& formatName, const juce::FileSearchPath& searchPath,
                                            const std::function<bool()>& shouldAbort, int timeoutMs,
                                            const juce::String& workerExecutable)
{
    // Asked before the worker is started, because starting it can block for about three seconds.
    if (asked (shouldAbort))
        return failure (DiscoveryResult::aborted, {});

    // Lives in this function, so every return below, successful or not, also stops the worker and
    // closes its pipe.
    PluginScanCoordinator coordinator (workerExecutable);
    if (!coordinator.ready)
        return failure (DiscoveryResult::failed, couldNotStart);
    if (!coordinator.sendRequest (makeRequest ({discoveryRequest, formatName, searchPath.toString()})))
        return failure (DiscoveryResult::failed, couldNotContact);

    // The time limit counts from here, so the worker's start-up is not part of it.
    const auto sent = std::chrono::steady_clock::now();
    for (;;)
    {
        if (asked (shouldAbort))
            return failure (DiscoveryResult::aborted, {});
        // A timeout of zero or less becomes 1 ms; discovery has no setting that waits without
        // limit.
        if (millisecondsSince (sent) >= std::max (timeoutMs, 1))
            return failure (DiscoveryResult::timedOut, discoveryTimedOut);

        // Blocks for about 50 ms at most, which bounds how late an abort or timeout is noticed.
        const auto response = coordinator.waitForResponse();
        if (response.status == PluginScanCoordinator::Response::pending)
            continue;
        if (response.status != PluginScanCoordinator::Response::received)
            return failure (DiscoveryResult::failed, invalidResult);
        // The XML is null when the reply could not be parsed; readDiscoveryReply turns that into a
        // failure.
        return readDiscoveryReply (response.xml.get());
    }
}

DiscoveryResult readDiscoveryReply (const juce::XmlElement* reply)
{
    if (reply == nullptr || !reply->getTagName().equalsIgnoreCase ("DISCOVERY"))
        return failure (DiscoveryResult::failed, invalidResult);

    DiscoveryResult result;
    result.error = reply->getStringAttribute ("error");
    // An empty error attribute counts as success. With an error the candidates are still read, so
    // the status has to be checked before they are used.
    result.status = result.error.isNotEmpty() ? DiscoveryResult::failed : DiscoveryResult::ok;
    for (auto* child : reply->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        if (child->getTagName().equalsIgnoreCase ("CANDIDATE"))
        {
            result.candidates.add (id);
            // A name that is empty after sanitising is left out, so a lookup either fails or gives
            // text that can be shown. If an id occurs twice, its last usable name stays.
            if (const auto name = tessivane::sanitiseLabel (child->getStringAttribute ("name")); name.isNotEmpty())
                result.names[id] = name;
        }
        else if (child->getTagName().equalsIgnoreCase ("SKIPPED"))
            result.skipped.add (id);
    }
    return result;
}

std::optional<juce::String> readProbeReply (const juce::XmlElement& reply, const juce::String& fileOrIdentifier,
                                            juce::OwnedArray<juce::PluginDescription>& result)
{
    // The attribute's presence alone means refusal, even when its text is empty, so callers must
    // test the optional and not the string.
    if (reply.hasAttribute ("error"))
        return reply.getStringAttribute ("error");
    for (auto* child : reply.getChildIterator())
        if (result.size() < maxTypesPerProbe)
            if (auto type = tessivane::readPluginDescription (*child); type && belongsTo (*type, fileOrIdentifier))
                result.add (new juce::PluginDescription (std::move (*type)));
    return {};
}

bool checkScanWorker()
{
    constexpr int checkTimeoutMs = 30000;
    const auto worker = tessivane::findScanWorkerExecutable().getFullPathName();
    // No search path and no abort test are given, so the call can block for the worker's start
    // plus 30 seconds. An empty candidate list still counts as an answer.
    const auto result = discoverCandidatesInWorker ("LV2", {}, {}, checkTimeoutMs, worker);
    const bool answered = result.status == DiscoveryResult::ok;
    AppStorage::appendDiagnosticLog ("Scan worker check: worker=" + AppStorage::escapeForLog (worker) + ", answered=" +
                                     (answered ? "yes" : "no, error=" + AppStorage::escapeForLog (result.error)));
    return answered;
}
} // namespace PluginScan

namespace
{
// One probe at a time in this process, whichever scanner asks.
std::mutex& probeLock()
{
    // Created on first use, which the language makes thread-safe, and shared by all scanners.
    static std::mutex lock;
    return lock;
}
} // namespace

OutOfProcessPluginScanner::OutOfProcessPluginScanner()
    : workerExecutable (tessivane::findScanWorkerExecutable().getFullPathName())
{
}

OutOfProcessPluginScanner::~OutOfProcessPluginScanner()
{
    shouldAbort = nullptr;
    getTimeoutMs = nullptr;
    log = nullptr;
    coordinator.reset();
}

void OutOfProcessPluginScanner::write (const juce::String& line) const
{
    if (log)
        log (line);
}

bool OutOfProcessPluginScanner::findPluginTypesFor (juce::AudioPluginFormat& format,
                                                    juce::OwnedArray<juce::PluginDescription>& result,
                                                    const juce::String& fileOrIdentifier)
{
    return probe (format.getName(), result, fileOrIdentifier);
}

// Sends one request and waits for its outcome. True means the file is not to be held against the
// plug-in, which covers an abort and a reply without types; JUCE's list blacklists a file when its
// scanner returns false.
bool OutOfProcessPluginScanner::probe (const juce::String& formatName,
                                       juce::OwnedArray<juce::PluginDescription>& result,
                                       const juce::String& fileOrIdentifier)
{
    // Held until the probe ends, through all its waiting. The callbacks below run under it, so
    // none of them may start another probe: the mutex is not recursive.
    const std::lock_guard<std::mutex> serialised (probeLock());
    const auto fields =
        "format=" + AppStorage::escapeForLog (formatName) + ", file=" + AppStorage::escapeForLog (fileOrIdentifier);
    write ("Probe started: " + fields);

    // Every exit goes through here. A failure drops the worker, so a late reply to this request
    // can never be taken for the answer to the next one; success keeps it for reuse.
    const auto finish = [&] (bool succeeded)
    {
        if (succeeded)
        {
            write ("Probe completed: " + fields + ", types=" + juce::String (result.size()));
            return true;
        }
        write ("Probe failed: see preceding diagnostic; " + fields);
        coordinator.reset();
        return false;
    };

    // Empty on the first probe, after a failure or abort, and after scanFinished.
    if (coordinator == nullptr)
        coordinator = std::make_unique<PluginScanCoordinator> (workerExecutable);
    if (!coordinator->ready)
    {
        write ("Probe failed: worker launch failed; file=" + AppStorage::escapeForLog (fileOrIdentifier));
        return finish (false);
    }
    // Asked anew for each probe, so a changed folder list counts from the next one.
    const auto folders = getAdditionalFolders ? getAdditionalFolders() : juce::String();
    if (!coordinator->sendRequest (PluginScan::makeRequest ({formatName, fileOrIdentifier, folders})))
    {
        write ("Probe failed: could not send request to worker; " + fields);
        return finish (false);
    }

    const auto sent = std::chrono::steady_clock::now();
    // Without a callback the 0 means no time limit. A callback that returns 0 or less gives 1 ms
    // instead.
    const int timeoutMs = getTimeoutMs ? std::max (getTimeoutMs(), 1) : 0;
    for (;;)
    {
        if (shouldExit() || (shouldAbort && shouldAbort()))
        {
            write ("Probe aborted: scan abort requested; " + fields);
            // finish (true) would keep the worker, which may still be busy with this file, so it
            // is dropped here first.
            coordinator.reset();
            return finish (true);
        }
        if (timeoutMs > 0 && PluginScan::millisecondsSince (sent) >= timeoutMs)
        {
            write (PluginScan::probeTimedOutText (timeoutMs) + "; " + fields);
            return finish (false);
        }
        auto response = coordinator->waitForResponse();
        if (response.status == PluginScanCoordinator::Response::pending)
            continue;
        if (response.status == PluginScanCoordinator::Response::workerGone)
        {
            write ("Probe failed: worker connection lost while waiting for response; " + fields);
            return finish (false);
        }
        if (response.xml == nullptr)
        {
            write ("Probe failed: worker returned invalid XML; " + fields);
            return finish (false);
        }
        // A reply that is not refused has its types added to the result by this call.
        if (const auto refusal = PluginScan::readProbeReply (*response.xml, fileOrIdentifier, result))
        {
            write ("Probe failed: worker refused the request: " + AppStorage::escapeForLog (*refusal) + "; " + fields);
            return finish (false);
        }
        if (result.isEmpty())
            write ("Probe returned no plugin types: " + fields);
        return finish (true);
    }
}

void OutOfProcessPluginScanner::scanFinished()
{
    coordinator.reset();
}
