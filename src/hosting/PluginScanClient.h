#pragma once

#include "hosting/PluginScanCoordinator.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace PluginScan
{
// What a folder discovery found for one format.
struct DiscoveryResult
{
    enum Status : int
    {
        ok = 0,
        aborted = 1,
        timedOut = 2,
        failed = 3,
    };
    int status = ok;
    juce::StringArray candidates; // files or identifiers to probe, in the worker's order
    juce::StringArray skipped;    // files or identifiers the worker excluded
    juce::String error;           // the reason for timedOut or failed
    // The plug-in's name of a candidate known by an identifier (LV2), in one line, for the scan's
    // progress; candidates without one are missing.
    std::unordered_map<juce::String, juce::String> names;
};

// Asks a worker of its own which files (or identifiers) of one format lie in the format's folders and
// the additional ones. Blocks the calling thread; the abort test is asked between wait steps.
DiscoveryResult discoverCandidatesInWorker (const juce::String& formatName, const juce::FileSearchPath& searchPath,
                                            const std::function<bool()>& shouldAbort, int timeoutMs);

// The same with the worker program given.
DiscoveryResult discoverCandidatesInWorker (const juce::String& formatName, const juce::FileSearchPath& searchPath,
                                            const std::function<bool()>& shouldAbort, int timeoutMs,
                                            const juce::String& workerExecutable);

// Whether the running program finds a scan worker that answers: the worker findScanWorkerExecutable
// names is asked for an LV2 folder discovery, and the outcome is logged as "Scan worker check:
// worker=<path>, answered=yes" (or "answered=no, error=<reason>"). The programs run it when they start
// with $TESSIVANE_SCAN_WORKER_CHECK set, so an installation can be checked without the editor.
bool checkScanWorker();

// At most this many plug-in types are taken from one probe reply.
constexpr int maxTypesPerProbe = 1024;

// What a discovery reply (parsed by parseReply; null when refused) says: failed with the reason
// "The folder discovery worker stopped or returned an invalid result." unless it is a DISCOVERY element.
DiscoveryResult readDiscoveryReply (const juce::XmlElement* reply);

// Appends the types of a probe reply that belong to the probed file or identifier (itself or a file
// inside its bundle), up to maxTypesPerProbe in all. The worker's reason when it refused the request.
[[nodiscard]] std::optional<juce::String> readProbeReply (const juce::XmlElement& reply,
                                                          const juce::String& fileOrIdentifier,
                                                          juce::OwnedArray<juce::PluginDescription>& result);

// The start of the log line of a probe that timed out after `timeoutMs` (whole seconds, rounded down).
juce::String probeTimedOutText (int timeoutMs);
} // namespace PluginScan

// The known plug-in list's custom scanner: every probe runs in the scan worker, so a plug-in that
// crashes or hangs while it is examined takes only the worker down. One worker serves the probes
// that follow each other successfully; a failed, timed-out or aborted probe and the end of a scan
// drop it. Probes of all scanners of this process run one at a time.
class OutOfProcessPluginScanner : public juce::KnownPluginList::CustomScanner
{
public:
    OutOfProcessPluginScanner();
    ~OutOfProcessPluginScanner() override;

    bool findPluginTypesFor (juce::AudioPluginFormat& format, juce::OwnedArray<juce::PluginDescription>& result,
                             const juce::String& fileOrIdentifier) override;
    void scanFinished() override;

    // The probe's worker program; findScanWorkerExecutable unless set.
    juce::String workerExecutable;

    std::unique_ptr<PluginScanCoordinator> coordinator;
    std::function<bool()> shouldAbort;
    std::function<int()> getTimeoutMs;
    std::function<void (const juce::String&)> log;
    // The additional scan folders (search-path text) sent with each probe: the worker loads nothing
    // outside the format's folders and these.
    std::function<juce::String()> getAdditionalFolders;

    // Probes the one file or identifier with the format; the result as findPluginTypesFor.
    bool probe (const juce::String& formatName, juce::OwnedArray<juce::PluginDescription>& result,
                const juce::String& fileOrIdentifier);

private:
    void write (const juce::String& line) const;
};
