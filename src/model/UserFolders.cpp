#include "model/UserFolders.h"

namespace tessivane
{
namespace
{
// The base directory rules ignore a relative value: it would depend on the working directory.
juce::File xdgFolder (const char* variable, const char* fallbackBelowHome)
{
    const auto configured = juce::SystemStats::getEnvironmentVariable (variable, {});
    const auto base = configured.startsWithChar ('/')
                          ? juce::File (configured)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackBelowHome);
    return base.getChildFile ("Orvanta");
}
} // namespace

juce::File productDataFolder() { return xdgFolder ("XDG_DATA_HOME", ".local/share"); }

juce::File productApplicationDataFolder() { return xdgFolder ("XDG_CONFIG_HOME", ".config"); }

juce::File productStateFolder() { return xdgFolder ("XDG_STATE_HOME", ".local/state"); }
} // namespace tessivane
