#include "model/UserFolders.h"

namespace tessivane
{
juce::File productDataFolder()
{
    // The base directory rules ignore a relative value: it would depend on the working directory.
    const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base =
        configured.startsWithChar ('/')
            ? juce::File (configured)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Orvanta");
}
} // namespace tessivane
