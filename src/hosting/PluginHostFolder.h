#pragma once

#include "hosting/KnownPlugins.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Small functions that the scan client, the plug-in list and the known plug-in list share.
namespace tessivane
{
// "Orvanta/Tessivane/PluginHost" in the user's application-data folder ($XDG_CONFIG_HOME), created
// (mode 0700) on every call; both editions share it. It holds "plugins.xml", "paths.txt" and
// "scan-pedal.txt".
juce::File getPluginHostFolder();

// Where the scan worker should be for the image (program or plug-in file) that runs this code; its
// existence is not tested.
juce::File findScanWorkerExecutable();

// What the plug-in list says, for every format, while the scan worker is not at `worker`: that scanning
// is unavailable because TessivaneHost was not found, and where it was looked for. Empty when the
// worker is there.
juce::String scanWorkerMissingText (const juce::File& worker);

// The file of the image that runs this code (the standalone's executable or the plug-in's binary in
// its bundle), links followed.
juce::File runningImageFile();

// The rule behind findScanWorkerExecutable: "TessivaneHost" beside the image, which is where the build
// and scripts/install-plugins put it (inside each plug-in bundle, beside the standalone). On macOS the
// innermost enclosing "Contents" folder gives "Contents/Helpers/TessivaneHost.app/Contents/MacOS/
// TessivaneHost" instead.
juce::File scanWorkerExecutableFor (const juce::File& image);

// Writes the text (UTF-8, no byte-order mark) to a private temporary file beside the target and,
// once all of it is written, moves it over the target (mode 0600). False when it could not: the
// target is then as it was.
[[nodiscard]] bool writeTextFileAtomically (const juce::File& target, const juce::String& text);

// True for a ".dll" path (any case) with a folder above it named "VST3" or ending in ".vst3" (any
// case); backslashes count as separators.
bool isVst3SupportDll (const juce::String& path);

// The number of plug-in types the list holds.
int countKnownTypes (const KnownPlugins& list);
} // namespace tessivane
