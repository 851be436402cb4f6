#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginScan
{
// The folders one format searches: its default locations, then the standard per-user and system
// folders of the format, then the request's additional folders (FileSearchPath text), each only once.
juce::FileSearchPath combinedSearchPath (juce::AudioPluginFormat& format, const juce::String& additionalFolders);

// A path as requests give it: a leading "~" stands for the home folder; a relative path gives no file.
juce::File expandHome (const juce::String& path);

// The folders of a search path's text (FileSearchPath form) that are absolute paths or start with "~",
// in order; a relative entry would mean wherever the program was started, and is left out.
juce::FileSearchPath absoluteFolders (const juce::String& searchPathText);

// True when the file (a leading "~" standing for the home folder) lies inside one of the folders once
// symbolic links and ".." are resolved. Probes load nothing else.
bool liesInside (const juce::String& file, const juce::FileSearchPath& folders);
} // namespace PluginScan
