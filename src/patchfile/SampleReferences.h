#pragma once

#include "model/Patch.h"
#include "patchfile/SampleLoading.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// A sample reference is a library reference ("sample-library:" and a file name), an absolute path
// beginning with "/" or "~", or empty. Anything else (relative, Windows-style, too long) names no file.

// Longer references never resolve.
inline constexpr int maximumSamplePathLength = 8192;

// After reading every "\" as "/": begins with "//", or with a drive letter, ":" and "/".
bool isWindowsAbsolutePath (const juce::String& path);

// What "relativeSamplePath" may hold: not empty, at most 8192 characters, not beginning with "/" or
// "~", and containing neither "\" nor ":". It may climb with "..".
bool isSafeRelativeSamplePath (const juce::String& path);

// The file a reference names, or an empty file for none.
juce::File resolveSamplePath (const juce::String& reference, const juce::File& libraryFolder);

// The sample reference of a Sample Player or Granular Oscillator ("samplePath", "relativeSamplePath").
// Other kinds write and read nothing. `patchFolder` is empty when the XML goes to or comes from no file.
void writeSampleReference (juce::XmlElement& element, const Module& module, const juce::File& patchFolder);
juce::String readSampleReference (const juce::XmlElement& element, Module& module, const juce::File& patchFolder);
} // namespace tessivane
