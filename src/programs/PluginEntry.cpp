#include "hosting/PluginScanClient.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/processor/TessivaneLookAndFeel.h"

// The framework's plug-in and standalone wrappers make every instance here.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // An installation check: does this program find a scan worker that answers? (See the log.)
    if (juce::SystemStats::getEnvironmentVariable ("TESSIVANE_SCAN_WORKER_CHECK", {}).isNotEmpty())
        PluginScan::checkScanWorker();
    const auto edition = tessivane::runningEdition();
    // The effect shows its hosts the buses they can handle (see BusSet): with all nine outputs, an
    // Ardour track takes all eighteen channels and its panner spreads them, so the main pair leaves
    // the track's first two outputs.
    const auto buses = edition == tessivane::Edition::effect ? TessivaneAudioProcessor::BusSet::pluginFormats
                                                             : TessivaneAudioProcessor::BusSet::full;
    auto processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), edition, buses);
    processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor->edition()));
    processor->setEditorFactory ([] (TessivaneAudioProcessor& owner)
                                 { return new TessivaneAudioProcessorEditor (owner); });
    return processor.release();
}
