/*
 * Drives plug-in scans over the formats JUCE offers. runScan walks the scannable formats and hands
 * each to scanFormat, which calls discoverCandidates, filters the answer and probes what is left
 * one candidate at a time. runSelectedRescan takes a separate route for a single file and runs no
 * discovery. Both routes write their results to the known list in the shared BrowserState, whose
 * abort flag can end either of them early. The callbacks may stay unset except discoverCandidates,
 * which the constructor fills in.
 */
#include "hosting/PluginScanLoop.h"

#include "hosting/DiagnosticLog.h"
#include "hosting/OwnFiles.h"
#include "hosting/PluginHostFolder.h"
#include "hosting/ScanActivity.h"
#include "hosting/ScanFolders.h"

namespace tessivane
{
namespace
{
constexpr int discoveryTimeoutMs = 30000;
constexpr juce::int64 maxPedalFileBytes = 64 * 1024;

void log (const juce::String& text)
{
    AppStorage::appendDiagnosticLog (text);
}
juce::String escaped (const juce::String& text)
{
    return AppStorage::escapeForLog (text);
}

// True for "/usr/lib/a.vst3" and "~/a.vst3", false for an "AudioUnit:" identifier or a URI. The
// display name and the folder check both depend on this split.
bool isPath (const juce::String& candidate)
{
    return candidate.startsWithChar ('~') || candidate.startsWithChar ('/');
}

} // namespace

// Keeps references to the state and the format manager, so both must outlive this object.
PluginScanLoop::PluginScanLoop (BrowserState& scanState, juce::AudioPluginFormatManager& formatManager,
                                juce::File pedal)
    : discoverCandidates ([] (const juce::String& format, const juce::FileSearchPath& path,
                              const std::function<bool()>& abort, int timeoutMs)
                          { return PluginScan::discoverCandidatesInWorker (format, path, abort, timeoutMs); })
    , state (scanState)
    , formats (formatManager)
    , pedalFile (std::move (pedal))
{
}

// Combines the thread's exit request with the user's abort flag; an unset threadShouldExit counts
// as no request.
bool PluginScanLoop::stopped() const
{
    return (threadShouldExit && threadShouldExit()) || state.abortRequested;
}

// The text is escaped for the log alone; onProgress receives it unchanged.
void PluginScanLoop::postScanProgress (const juce::String& text, float progress)
{
    log ("Scan candidate: " + escaped (text));
    if (onProgress)
        onProgress (text, countKnownTypes (state.knownList), progress);
}

void PluginScanLoop::runScan (bool fullRescan)
{
    // Held until the function returns, so ScanActivity::scanRunning() is still true while
    // onFinished runs.
    const ScanActivity::Scope running;
    // Each scan begins a section of the log, which keeps the scan's beginning however much it writes.
    AppStorage::startDiagnosticLogSection (fullRescan ? "Full plug-in rescan started" : "New plug-in scan started");
    if (fullRescan)
    {
        // With the failed list emptied and the pedal file gone, candidates that failed in earlier
        // scans, or ended the program, get another probe.
        state.knownList.clearBlacklistedFiles();
        pedalFile.deleteFile();
    }
    else if (const auto left = readOwnTextFile (pedalFile, maxPedalFileBytes))
    {
        // The pedal file holds exactly one path or identifier, which may itself contain line breaks.
        if (left->trim().isNotEmpty())
            state.knownList.addToBlacklist (*left);
    }

    juce::Array<juce::AudioPluginFormat*> scannable;
    for (auto* format : formats.getFormats())
        if (format->canScanForPlugins())
            scannable.add (format);
    // The stop test comes before each format, so a stop during one format keeps the next from
    // starting. The closing steps below run either way.
    for (int k = 0; k < scannable.size() && !stopped(); ++k)
        scanFormat (*scannable[k], k, scannable.size(), fullRescan);

    log (fullRescan ? "Full plug-in rescan finished" : "New plug-in scan finished");
    if (onFinished)
        onFinished();
    state.knownList.scanFinished();
}

// Discovery comes first, then one probe per accepted candidate. k is the format's zero-based
// position, so each format fills an equal share of the progress range: with four formats, the
// second starts at 0.25.
void PluginScanLoop::scanFormat (juce::AudioPluginFormat& format, int k, int formatCount, bool fullRescan)
{
    const auto name = format.getName();
    log ("Scanning format: " + escaped (name));
    postScanProgress ("folders (" + name + ")", (float)k / (float)formatCount);

    bool skipped = false;
    // Polled during discovery. A stop is tested before a skip, so stopping leaves a pending skip
    // request unconsumed.
    const std::function<bool()> abortTest = [this, &skipped]
    {
        if (stopped())
            return true;
        // The exchange reads and clears the request in one step, so one request skips one
        // discovery and does not carry over to the next format.
        if (state.skipCurrentRequested.exchange (false))
        {
            state.skipHappened = true;
            skipped = true;
            return true;
        }
        return false;
    };
    const auto discovery = discoverCandidates (name, state.additionalFolders, abortTest, discoveryTimeoutMs);
    // A failed or timed-out discovery gives up this format only; runScan goes on with the next
    // one.
    if (discovery.status == PluginScan::DiscoveryResult::failed ||
        discovery.status == PluginScan::DiscoveryResult::timedOut)
    {
        const auto message = name + ": " + discovery.error;
        if (onStatusOverride)
            onStatusOverride (message);
        log (escaped (message));
        return;
    }
    if (discovery.status == PluginScan::DiscoveryResult::aborted)
    {
        // A skipped discovery moves on to the next format; a stopped one ends the scan, since the
        // format loop sees the same stop request.
        return;
    }

    // Entries the discovery excluded are not probed here, so a failed mark from an earlier scan is
    // dropped too.
    for (const auto& entry : discovery.skipped)
        state.knownList.removeFromBlacklist (entry);
    const auto& candidates = discovery.candidates;
    log ("Scan candidates: format=" + escaped (name) + ", queued=" + juce::String (candidates.size()) +
         ", excluded=" + juce::String (discovery.skipped.size()));

    const auto count = std::max (candidates.size(), 1);
    for (int i = 0; i < candidates.size() && !stopped(); ++i)
    {
        const auto& candidate = candidates[i];
        // A full rescan passes this test and probes known files again, which refreshes their
        // entries.
        if (!fullRescan && state.knownList.hasTypeForFile (candidate))
            continue;
        // Applies to full rescans as well: a candidate that failed under an earlier format in this
        // same scan is not tried again under a later one.
        if (state.knownList.isBlacklisted (candidate))
            continue;
        if (!insideScanFolders (format, candidate))
            continue;

        // The name to show comes from the discovery if it gave one, else from the file name
        // ("/x/Reverb.vst3" gives "Reverb"), else it is the identifier itself.
        const auto named = discovery.names.find (candidate);
        const auto display = named != discovery.names.end() ? named->second
                             : isPath (candidate)
                                 ? juce::File::createFileWithoutCheckingPath (candidate).getFileNameWithoutExtension()
                                 : candidate;
        // With two formats, candidate i = 1 of 4 in the second format (k = 1) gives (0.25 + 1) / 2
        // = 0.625.
        postScanProgress (display, ((float)i / (float)count + (float)k) / (float)formatCount);

        // Without the pedal file a crash in this candidate cannot be pinned on it later.
        if (!writeTextFileAtomically (pedalFile, candidate))
            log ("Could not write " + pedalFile.getFullPathName());
        juce::OwnedArray<juce::PluginDescription> found;
        // The false argument asks the list to probe even a file it already knows.
        state.knownList.scanAndAddFile (candidate, false, found, format);
        // Reached only when the probe returned, so a pedal file found at a later start means that
        // it did not.
        pedalFile.deleteFile();

        // A probe cut short by a stop can come back empty too; it must not put a working plug-in
        // on the failed list.
        if (!state.abortRequested && found.isEmpty() && !(threadShouldExit && threadShouldExit()))
        {
            state.knownList.addToBlacklist (candidate);
            log ("Scan failed: format=" + escaped (name) + ", file=" + escaped (candidate) +
                 ", reason=plugin returned no usable types or the scan worker failed");
        }
    }
}

bool PluginScanLoop::insideScanFolders (juce::AudioPluginFormat& format, const juce::String& candidate) const
{
    // The discovery's answer comes from another process: a file it names is probed only when it lies
    // in the folders this format searches. Identifiers (LV2 URIs) name no file; the worker accepts
    // only those it finds in the same folders.
    if (!isPath (candidate) ||
        PluginScan::liesInside (
            candidate, PluginScan::combinedSearchPath (format, PluginScan::searchPathText (state.additionalFolders))))
        return true;
    log ("Scan candidate refused: not inside the scan folders; format=" + escaped (format.getName()) +
         ", file=" + escaped (candidate));
    return false;
}

// Chooses by name and ending, ignoring case: "VST3" takes "Reverb.VST3" but not "Reverb.dll". A
// format name not listed here takes everything and leaves the decision to the probe.
bool PluginScanLoop::formatTries (const juce::String& formatName, const juce::String& file)
{
    if (formatName == "VST3")
        return file.endsWithIgnoreCase (".vst3");
    if (formatName == "VST" || formatName == "VST2")
        return file.endsWithIgnoreCase (".vst") || file.endsWithIgnoreCase (".dll");
    if (formatName == "AudioUnit")
        return file.startsWithIgnoreCase ("AudioUnit:") || file.endsWithIgnoreCase (".component") ||
               file.endsWithIgnoreCase (".appex");
    return true;
}

// Tries the suitable formats in turn until one finds types. The file ends up known, on the failed
// list, or, after an abort, with the failed mark it had before.
void PluginScanLoop::runSelectedRescan (const juce::String& file)
{
    const ScanActivity::Scope running;
    auto& list = state.knownList;
    if (isVst3SupportDll (file))
    {
        // A support DLL is no plug-in, so it is taken off the failed list and not probed.
        list.removeFromBlacklist (file);
        log ("Selected scan skipped: VST3 support DLL; file=" + escaped (file));
    }
    else
    {
        // Read before the next line removes the entry, because an aborted rescan has to restore
        // it.
        const bool wasFailed = list.isBlacklisted (file);
        // Must precede the probe: JUCE's known list turns down a file that is on its failed list.
        list.removeFromBlacklist (file);
        bool tried = false, foundTypes = false;
        for (auto* format : formats.getFormats())
        {
            if (state.abortRequested)
                break;
            if (!format->canScanForPlugins() || !formatTries (format->getName(), file))
                continue;
            juce::OwnedArray<juce::PluginDescription> found;
            const bool returned = list.scanAndAddFile (file, false, found, *format);
            log ("Selected scan result: format=" + escaped (format->getName()) + ", file=" + escaped (file) +
                 ", types=" + juce::String (found.size()) + ", returned=" + (returned ? "true" : "false"));
            tried = true;
            // The first format that yields types wins; later formats are not asked.
            if (!found.isEmpty())
            {
                foundTypes = true;
                break;
            }
        }
        if (state.abortRequested)
        {
            // A stopped rescan leaves the file where it was.
            if (wasFailed)
                list.addToBlacklist (file);
        }
        else if (!foundTypes)
        {
            if (!tried)
                log ("Selected scan failed: file=" + escaped (file) +
                     ", reason=no compatible scan format recognized the file");
            // Also reached when no format took the file, so an unsuitable file is marked as failed
            // without a probe.
            list.addToBlacklist (file);
            log ("Selected scan failed: file=" + escaped (file) + ", reason=no plugin types found");
        }
        list.scanFinished();
    }
    log ("Selected plug-in scan finished: file=" + escaped (file));
    if (onFinished)
        onFinished();
    list.scanFinished();
}
} // namespace tessivane
