#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace PluginScan
{
// The framework names files by text: a file name that is not UTF-8 comes back from its folder search
// with other characters, so it is either missed or taken for another file. This walks the folders
// the VST3 format searches, the same way (a name ending in ".vst3" is a plug-in; any other folder is
// searched, symbolic links followed, each folder once), but on the names' bytes, and returns the path
// bytes of every plug-in or folder whose name is not clean UTF-8, in the order found.
std::vector<std::string> findVst3NamesThatAreNotText (const juce::FileSearchPath& folders);
} // namespace PluginScan
