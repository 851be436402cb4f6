#pragma once

#include "base/PrivateFiles.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// "Orvanta" in the user's data folder ($XDG_DATA_HOME, ~/.local/share when unset): the home of the
// product's shared libraries (presets, wavetables, Scala files, saved groups, global settings).
juce::File productDataFolder();

// "Orvanta" in the user's application-data folder ($XDG_CONFIG_HOME, ~/.config when unset): where the
// product keeps per-user application data, the sample library among it.
juce::File productApplicationDataFolder();

// "Orvanta" in the user's cache folder ($XDG_CACHE_HOME, ~/.cache when unset): caches and temporary
// files.
juce::File productCacheFolder();

// "Orvanta" in the user's state folder ($XDG_STATE_HOME, ~/.local/state when unset): where logs live.
juce::File productStateFolder();

// Whether a folder may be used for the product's files: no part of its path is a symbolic link owned
// by another user or leads into something owned by another user (root counts as the system's, not
// another user's), so nobody else can redirect where the product writes.
bool isTrustedFolder (const juce::File& folder);
} // namespace tessivane
