#pragma once

#include <juce_core/juce_core.h>

namespace PluginScan
{
// Points the worker's temporary folder ($TMPDIR, which the plug-in formats and the plug-ins it loads
// use) at a folder of its own inside the host's private pipe folder. The worker usually ends without
// running any destructor, so the host deletes that folder, with whatever was left in it, when it
// closes the pipe.
void useScratchFolderBeside (const juce::String& pipePath);
} // namespace PluginScan
