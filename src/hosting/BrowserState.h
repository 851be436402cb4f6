#pragma once

#include "hosting/KnownPlugins.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <unordered_set>

namespace tessivane
{
// What a plug-in chooser window shares with its list panel and its scans: the known plug-in list,
// the additional scan folders and the scan's request flags. With `persistent` set the list and the
// folders are read from and written to the plug-in host folder ("plugins.xml", "paths.txt").
struct BrowserState
{
    explicit BrowserState (bool persistentFiles)
        : persistent (persistentFiles)
    {
    }

    const bool persistent;
    KnownPlugins knownList;
    juce::FileSearchPath additionalFolders;

    std::atomic<bool> abortRequested{false};
    std::atomic<bool> skipCurrentRequested{false};
    std::atomic<bool> skipHappened{false};
    std::atomic<int> probeTimeoutMs{75000};

    // The types (identifier strings) and failed entries that "plugins.xml" held when this state last
    // read or wrote it: a save keeps what other windows added since and drops what this one removed.
    PluginIdentities storedTypes;
    std::unordered_set<juce::String> storedFailed;

    // Set when the list file could not be read: what the list panel tells the user.
    juce::String listProblem;
};
} // namespace tessivane
