#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginScan
{
// The folders one format searches: its default locations, then the standard per-user and system
// folders of the format, then the request's additional folders (FileSearchPath text), each only once.
juce::FileSearchPath combinedSearchPath (juce::AudioPluginFormat& format, const juce::String& additionalFolders);

// A path as requests give it: "~" alone or followed by "/" stands for this user's home folder; any
// other path that does not start with "/" (another user's "~name", "~\\", a relative path) gives no file.
juce::File expandHome (const juce::String& path);

// The folders of a search path's text (FileSearchPath form) that are absolute paths or start with the
// home folder's "~", in order; a relative entry would mean wherever the program was started, and is
// left out. Reads back every folder searchPathText wrote as it was.
juce::FileSearchPath absoluteFolders (const juce::String& searchPathText);

// The folders as search path text that absoluteFolders reads back the same: quoted when a name holds a
// ";" or white space at an end; a name holding a quote, which the form cannot hold, is left out.
juce::String searchPathText (const juce::FileSearchPath& folders);

// True when the file (a leading "~" standing for the home folder) lies inside one of the folders once
// symbolic links and ".." are resolved. Probes load nothing else.
bool liesInside (const juce::String& file, const juce::FileSearchPath& folders);
} // namespace PluginScan
