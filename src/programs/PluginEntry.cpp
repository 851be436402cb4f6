#include "hosting/PluginScanClient.h"
#include "processor/TessivaneAudioProcessor.h"
#include "processor/ui/TessivaneLookAndFeel.h"

// The framework's plug-in and standalone wrappers make every instance here.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // An installation check: does this program find a scan worker that answers? (See the log.)
    if (juce::SystemStats::getEnvironmentVariable ("TESSIVANE_SCAN_WORKER_CHECK", {}).isNotEmpty())
        PluginScan::checkScanWorker();
    auto processor = std::make_unique<TessivaneAudioProcessor>();
    processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor->edition()));
    return processor.release();
}
