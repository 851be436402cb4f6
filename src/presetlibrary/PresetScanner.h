#pragma once

#include "presetlibrary/PresetPlaces.h"

#include <functional>
#include <memory>

// The scan of the preset library: a walk of the root folders that reads every preset's metadata and
// hands its results to the message thread in batches. It works only on the copies it is given when it
// starts and on the file system.
namespace tessivane::presets
{
// Everything one scan reads besides the file system, copied on the message thread before it starts.
struct ScanJob
{
    PresetPlaces places;
    juce::StringArray excludedFolderNames;
    juce::StringArray favouriteKeys;
    juce::Array<ScanEntry> previousEntries; // the stamp of the applied results
    juce::Array<PresetItem> previousItems;  // a quick check's previous presets; empty for a full scan
    bool quickCheck = false;
    int generation = 0;
};

// The results area the scanner fills and the message thread empties, under one lock.
struct ScanHandOver
{
    juce::CriticalSection lock;
    ScanResults results;
};

struct ScanHooks
{
    std::function<bool()> shouldExit;           // asked before each root, folder entry and preset
    std::function<void()> handedOver;           // after every hand-over
    std::function<juce::uint32()> milliseconds; // the clock that spaces the batches
    // Tests only: called with a folder's path after the walk listed it as a folder and before it is
    // entered, so a test can swap it for a link there. Empty in the programs.
    std::function<void (const juce::String& folder)> enteringFolder;
};

// During a full scan presets are handed over in batches of at least this many...
inline constexpr int firstBatchSize = 32;
// ...and at most one batch per this many milliseconds.
inline constexpr juce::uint32 batchIntervalMs = 100;

// One scan, from the walk to the last hand-over. An exit request ends it without any further hand-over.
void runPresetScan (const ScanJob& job, ScanHandOver& handOver, const ScanHooks& hooks);

// The "Preset Browser Scanner" thread: one scan per start, at low priority.
class PresetScanner
{
public:
    PresetScanner (std::shared_ptr<ScanHandOver> handOver, std::function<void()> handedOver);
    ~PresetScanner();

    // Starts a scan; the previous one must have ended (stop).
    void start (ScanJob job);
    // Asks the running scan to exit and waits for it, at most stopWaitMs. A scan still running then (on a
    // file system that does not answer) is let go: it hands nothing over any more and ends on its own,
    // keeping alive only what it owns and the hand-over area.
    void stop();
    bool isRunning() const;

    static constexpr int stopWaitMs = 2000;

    // The clock that spaces the batches (the millisecond counter unless a test gives its own).
    std::function<juce::uint32()> milliseconds = [] { return juce::Time::getMillisecondCounter(); };

private:
    struct Run;

    const std::shared_ptr<ScanHandOver> handOver;
    const std::function<void()> handedOver;
    std::shared_ptr<Run> running;
};
} // namespace tessivane::presets
