#pragma once

#include "hosting/BrowserState.h"

namespace tessivane
{
// Reads "plugins.xml" (known types and failed entries, newest type first as the list adds them) and
// "paths.txt" (the additional scan folders) of the plug-in host folder into the state. Nothing is
// read unless the state is persistent. A missing or unreadable file gives an empty list.
void loadKnownPluginFiles (BrowserState& state);

// Writes "plugins.xml" from the state's known list. The file is read again first, under a lock
// shared by every window of every process of this user: types and failed entries another window
// saved since this state last read or wrote the file are taken into the list, so no window loses
// another's results. Does nothing unless the state is persistent; failures are silent.
void saveKnownPluginList (BrowserState& state);

// Writes "paths.txt" from the state's additional folders; nothing unless the state is persistent.
void saveAdditionalFolders (const BrowserState& state);

// The largest "plugins.xml" that is read.
constexpr juce::int64 maxKnownPluginFileBytes = 16 * 1024 * 1024;
} // namespace tessivane
