/*
 * Makes an owner-only folder named after the process id, such as worker-4711, and leaves TMPDIR
 * unchanged when mkdir fails, even for an existing folder.
 */
#include "scanworker/ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace PluginScan
{
void useScratchFolderBeside (const juce::String& pipePath)
{
    const auto folder =
        juce::File (pipePath).getParentDirectory().getChildFile ("worker-" + juce::String ((int)::getpid()));
    if (::mkdir (folder.getFullPathName().toRawUTF8(), S_IRWXU) == 0)
        ::setenv ("TMPDIR", folder.getFullPathName().toRawUTF8(), 1);
}
} // namespace PluginScan
