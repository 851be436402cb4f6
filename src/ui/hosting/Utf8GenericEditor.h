#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tessivane
{
// The framework's generic editor for a hosted LV2 plug-in without an editor of its own, showing the
// plug-in's parameter names, labels and choice texts read as UTF-8 (the framework's LV2 host reads
// choice labels one byte to a character). It shows mirrors of the plug-in's parameters, which pass
// values and gestures on to the plug-in's own and follow their changes.
class Utf8GenericEditor : private std::unique_ptr<juce::AudioProcessor>, public juce::GenericAudioProcessorEditor
{
public:
    explicit Utf8GenericEditor (juce::AudioProcessor& plugin);
    ~Utf8GenericEditor() override;
};

// The generic editor a plug-in without an editor of its own gets: the one above for LV2, the
// framework's own otherwise.
std::unique_ptr<juce::AudioProcessorEditor> makeGenericEditor (juce::AudioPluginInstance& plugin);
} // namespace tessivane
