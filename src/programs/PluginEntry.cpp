#include "processor/TessivaneAudioProcessor.h"

// The framework's plug-in and standalone wrappers make every instance here.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessivaneAudioProcessor();
}
