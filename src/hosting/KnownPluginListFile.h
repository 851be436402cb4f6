#pragma once

#include "hosting/BrowserState.h"

#include <optional>
#include <vector>

namespace tessivane
{
// Reads "plugins.xml" (known types and failed entries, newest type first) and "paths.txt" (the
// additional scan folders) of the plug-in host folder into the state, in time linear in their size
// and in the file's order. Nothing is read unless the state is persistent. A missing file gives an
// empty list. A file that is not the user's own is set aside unread ("plugins.xml.untrusted-<time>");
// a list that cannot be read is set aside as it is ("plugins.xml.unreadable-<time>"), so no save
// overwrites it, and the state's listProblem tells the user.
void loadKnownPluginFiles (BrowserState& state);

// Writes "plugins.xml" from the state's known list. The file is read again first, under a lock
// shared by every window of every process of this user: types and failed entries another window
// saved since this state last read or wrote the file are taken into the list, so no window loses
// another's results. A file that cannot be read is set aside first, and nothing is written while it
// cannot be. Does nothing unless the state is persistent; other failures are silent.
void saveKnownPluginList (BrowserState& state);

// Writes "paths.txt" from the state's additional folders; nothing unless the state is persistent.
void saveAdditionalFolders (const BrowserState& state);

// The largest "plugins.xml" that is read.
constexpr juce::int64 maxKnownPluginFileBytes = 16 * 1024 * 1024;
// At most this many types are read from it (far more than any system holds); the rest are left out
// with a log line.
constexpr int maxKnownPluginTypes = 100000;

// What a list file's root element holds, read in one pass: the types in the file's order and the
// failed entries, each once, the types capped at maxKnownPluginTypes. Nothing when the root is not a
// known plug-in list.
struct KnownPluginEntries
{
    std::vector<juce::PluginDescription> types;
    juce::StringArray failed;
    int typesLeftOut = 0;
};
[[nodiscard]] std::optional<KnownPluginEntries> readKnownPluginEntries (const juce::XmlElement& root);

// What the user is told about the list: that it could not be read and where it was kept, while no
// readable list has been saved since; otherwise empty.
juce::String knownPluginListProblem();
} // namespace tessivane
