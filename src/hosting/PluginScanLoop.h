#pragma once

#include "hosting/BrowserState.h"
#include "hosting/PluginScanClient.h"

#include <functional>

namespace tessivane
{
// One scan of the known plug-in list, run on the scan thread: a new scan (only files neither known
// nor failed), a full rescan (the failed list is forgotten first) or the rescan of one selected file. Found types and
// failed files go into the state's known list; every step is logged. Around each probe of a new or full scan the
// candidate is kept in the pedal file, so an entry left there by a probe during which the program ended goes onto the
// failed list at the next new scan.
class PluginScanLoop
{
public:
    PluginScanLoop (BrowserState& state, juce::AudioPluginFormatManager& formats, juce::File pedalFile);

    // The folder discovery; PluginScan::discoverCandidatesInWorker unless replaced.
    std::function<PluginScan::DiscoveryResult (const juce::String&, const juce::FileSearchPath&,
                                               const std::function<bool()>&, int)>
        discoverCandidates;
    // The progress report: step text, number of known types, progress 0 to 1.
    std::function<void (const juce::String&, int, float)> onProgress;
    // A discovery error to show instead of the summary.
    std::function<void (const juce::String&)> onStatusOverride;
    // True when the scan thread is asked to exit.
    std::function<bool()> threadShouldExit;

    // Called once the scan's work is done, before the known list's scan end drops the worker.
    std::function<void()> onFinished;

    // A new scan (false) or a full rescan (true).
    void runScan (bool fullRescan);

    // Probes one file or identifier again with every format that takes it (no pedal file).
    void runSelectedRescan (const juce::String& fileOrIdentifier);

    // Whether a format of this name tries the file or identifier in a selected rescan.
    static bool formatTries (const juce::String& formatName, const juce::String& fileOrIdentifier);

private:
    bool stopped() const;
    void postScanProgress (const juce::String& text, float progress);
    bool insideScanFolders (juce::AudioPluginFormat& format, const juce::String& candidate) const;
    void scanFormat (juce::AudioPluginFormat& format, int index, int count, bool fullRescan);

    BrowserState& state;
    juce::AudioPluginFormatManager& formats;
    const juce::File pedalFile;
};
} // namespace tessivane
