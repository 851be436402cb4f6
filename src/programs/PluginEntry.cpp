#include "processor/TessivaneAudioProcessor.h"
#include "processor/ui/TessivaneLookAndFeel.h"

// The framework's plug-in and standalone wrappers make every instance here.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto processor = std::make_unique<TessivaneAudioProcessor>();
    processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor->edition()));
    return processor.release();
}
